// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/VCardCommands.h"

#include "core/app/AppContext.h"
#include "core/app/SaveFolders.h"
#include "core/catalog/TableCatalog.h"
#include "core/vcard/VCardTransfer.h"
#include "gui/platform/Requesters.h"
#include "gui/platform/WrittenFile.h"
#include "gui/windows/FormServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QProgressDialog>
#include <optional>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Shared by the open and the save dialog. The first filter also matches .vcard files, though its
// label names only .vcf.
const QString Patterns = u"vCard (*.vcf)|*.vcf;*.vcard|All files (*.*)|*.*"_s;

// Whether known cards that differ from their addresses update them: asked only when the file
// has such cards. Nothing when the user cancels.
std::optional<KnownCards> askAboutKnownCards(FormServices& services, const QString& path)
{
    const VCardPreview preview = previewVCardFile(services.context.db, path);
    // With no differing card there is nothing to decide, and without a message service nobody can
    // be asked; both leave the stored addresses as they are.
    if (preview.differing == 0 || !services.platform.messages)
        return KnownCards::Skip;
    // The total is new plus known cards: with 3 fresh, 5 known and 2 differing the text says 5 of
    // the 8 are known and 2 of those differ.
    const QString text = u"%1 of the %2 card(s) in %3 are already among the addresses, and %4 "
                         u"of those differ from their address.\n\nUpdate existing replaces the "
                         u"fields those cards hold; nothing is deleted."_s.arg(preview.known)
                             .arg(preview.fresh + preview.known)
                             .arg(QFileInfo(path).fileName())
                             .arg(preview.differing);
    // The answer is the position of the button in the list, so the cases must follow the order of
    // the labels.
    switch (services.platform.messages->choose(
        services.mainWindow, u"Import vCard"_s, text, {u"Skip existing"_s, u"Update existing"_s})) {
    case 0:
        return KnownCards::Skip;
    case 1:
        return KnownCards::Update;
    default:
        return std::nullopt;
    }
}

} // namespace

void ImportVCard(FormServices& services)
{
    AppContext& context = services.context;
    Requesters* requesters = services.platform.requesters;
    if (!requesters)
        return;
    // vCard files are looked for where they were last read or written, else in Documents.
    const QString kind = u"vcard"_s;
    const QString path = requesters->openFile(
        services.mainWindow, u"Import vCard"_s, saveFolderFor(context.paths, kind), Patterns);
    if (path.isEmpty())
        return;
    // Remembered as soon as a file is picked, so the folder is kept even when the question or the
    // import is cancelled afterwards.
    rememberSaveFolder(context.paths, kind, path);
    const QString name = QFileInfo(path).fileName();
    const std::optional<KnownCards> known = askAboutKnownCards(services, path);
    if (!known)
        return;

    // The maximum of 1 only holds the place until the first progress call brings the real number
    // of cards.
    QProgressDialog progress(
        u"Importing addresses from %1"_s.arg(name), u"Cancel"_s, 0, 1, services.mainWindow);
    progress.setWindowTitle(u"Import vCard"_s);
    progress.setWindowModality(Qt::WindowModal);
    // An import expected to finish within 300 ms never shows the dialog.
    progress.setMinimumDuration(300);
    const VCardImport result = importVCardFile(
        context.db, context.paths.addressPictures, path,
        [&](int done, int total) {
            progress.setMaximum(total);
            progress.setValue(done);
            // The import keeps this thread busy, so a click on Cancel is noticed only if events
            // are handled here. Returning false then tells the import to stop.
            QApplication::processEvents();
            return !progress.wasCanceled();
        },
        *known);
    progress.reset();

    // The list is told in every case, also after an error or a cancel, before the summary goes to
    // the status line.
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
    const QString kind = u"vcard"_s;
    const QString path = requesters->saveFile(services.mainWindow, u"Export addresses as vCard"_s,
        saveFolderFor(context.paths, kind) + u"/Addresses.vcf"_s, Patterns);
    if (path.isEmpty())
        return;
    const VCardExport result
        = exportVCardFile(context.db, context.paths.addressPictures, path, VCardVersion::V40);
    // A failed export leaves early, so neither the folder is remembered nor a written file
    // announced.
    if (!result.error.isEmpty()) {
        services.status.SetStat(
            u"The addresses could not be exported: "_s + result.error, StatusKind::Error);
        return;
    }
    // Unlike the import, the export remembers the folder only once the file has been written.
    rememberSaveFolder(context.paths, kind, path);
    announceWrittenFile(services.status, services.platform.shell,
        u"%1 address(es) exported to %2"_s.arg(result.exported).arg(path), path);
}

} // namespace quorvex
