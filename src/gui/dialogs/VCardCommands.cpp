#include "dialogs/VCardCommands.h"

#include "app/AppContext.h"
#include "catalog/TableCatalog.h"
#include "platform/Requesters.h"
#include "vcard/VCardTransfer.h"
#include "windows/FormServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

const QString Patterns = u"vCard (*.vcf)|*.vcf;*.vcard|All files (*.*)|*.*"_s;

} // namespace

void ImportVCard(FormServices& services)
{
    AppContext& context = services.context;
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    const QString path = requesters->openFile(
        services.mainWindow, u"Import vCard"_s, context.paths.programDir, Patterns);
    if (path.isEmpty())
        return;
    const QString name = QFileInfo(path).fileName();

    QProgressDialog progress(
        u"Importing addresses from %1"_s.arg(name), u"Cancel"_s, 0, 1, services.mainWindow);
    progress.setWindowTitle(u"Import vCard"_s);
    progress.setWindowModality(Qt::WindowModal);
    progress.setMinimumDuration(300);
    const VCardImport result = importVCardFile(
        context.db, context.paths.addressPictures, path, [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            QApplication::processEvents();
            return !progress.wasCanceled();
        });
    progress.reset();

    services.list.rowsChanged(tableInfo(TableId::Addresses));
    const bool failed = !result.error.isEmpty();
    services.status.SetStat(result.summary(name), failed ? StatusKind::Error : StatusKind::Info);
}

void ExportAddressesAsVCard(FormServices& services)
{
    AppContext& context = services.context;
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    const QString path = requesters->saveFile(services.mainWindow, u"Export addresses as vCard"_s,
        context.paths.tempDir + u"Addresses.vcf"_s, Patterns);
    if (path.isEmpty())
        return;
    const VCardExport result
        = exportVCardFile(context.db, context.paths.addressPictures, path, VCardVersion::V40);
    if (!result.error.isEmpty())
        services.status.SetStat(
            u"The addresses could not be exported: "_s + result.error, StatusKind::Error);
    else
        services.status.SetStat(
            u"%1 address(es) exported to %2"_s.arg(result.exported).arg(path), StatusKind::Info);
}

} // namespace quorvex
