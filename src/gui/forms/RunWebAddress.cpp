#include "forms/RunWebAddress.h"

#include "shell/MainWindow.h"
#include "shell/StatusBar.h"

#include <QUrl>

namespace quorvex {

void RunWebAddress(MainWindow& main, const QString& address)
{
    if (address.isEmpty()) {
        main.status().SetStat(
            QStringLiteral("The web address field is empty, nothing to do."), StatusKind::Info);
        return;
    }
    main.status().SetStat(QStringLiteral("Launching: ") + address, StatusKind::Info);
    if (Shell* shell = main.platform().shell)
        shell->openUrl(QUrl::fromUserInput(address));
}

} // namespace quorvex
