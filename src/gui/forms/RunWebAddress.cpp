/*
 * Announces a typed web address in a status message and then hands it to the platform's shell to
 * open.
 */
#include "forms/RunWebAddress.h"

#include "app/StatusMessage.h"
#include "windows/FormServices.h"

#include <QUrl>

namespace quorvex {

void RunWebAddress(FormServices& services, const QString& address)
{
    if (address.isEmpty()) {
        services.status.SetStat(
            QStringLiteral("The web address field is empty, nothing to do."), StatusKind::Info);
        return;
    }
    services.status.SetStat(QStringLiteral("Launching: ") + address, StatusKind::Info);
    // Without a shell the message is still shown, but nothing is opened.
    if (Shell* shell = services.platform.shell)
        shell->openUrl(QUrl::fromUserInput(address));
}

} // namespace quorvex
