/*
 * Takes the user from choosing a file to a replaced postcode list. The file is size-checked,
 * decoded into lines and handed to importPostcodes; a failure at any of these steps puts its
 * message in the status bar and ends the run.
 */
#include "dialogs/PostcodeImport.h"

#include "app/AppContext.h"
#include "platform/Requesters.h"
#include "postcodes/PostcodeList.h"
#include "windows/FormServices.h"

#include <QFile>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Far above any real list (the whole of Australia is about 3 MB with extra columns).
constexpr qint64 MaxPostcodeFileBytes = 64 * 1024 * 1024;

} // namespace

bool ImportPostCodes(FormServices& services)
{
    if (!services.platform.requesters)
        return false;
    const QString path = services.platform.requesters->openFile(services.mainWindow,
        u"Select postcode file"_s, QString(), u"CSV (*.txt)|*.txt;*.bat|All files (*.*)|*.*"_s);
    // An empty path counts as a cancelled choice, so it ends without a message.
    if (path.isEmpty())
        return false;

    StatusSink& status = services.status;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        status.SetStat(
            u"Cannot open the postcode file: "_s + file.errorString(), StatusKind::Error);
        return false;
    }
    // Checked before readAll, which loads the whole file into memory. The limit is 67,108,864
    // bytes, and a file of exactly that size still passes.
    if (file.size() > MaxPostcodeFileBytes) {
        status.SetStat(
            u"The postcode file is too large to be a postcode list."_s, StatusKind::Error);
        return false;
    }
    const PostcodeFileText text = decodePostcodeFile(file.readAll());
    if (!text.error.isEmpty()) {
        status.SetStat(text.error, StatusKind::Error);
        return false;
    }

    const PostcodeImportResult result = importPostcodes(
        services.context.db, text.lines, [&status](int, int, const PostcodeEntry& last) {
            status.SetStat(
                last.postcode + u", "_s + last.suburb + u", "_s + last.state, StatusKind::Info);
        });
    if (!result.ok) {
        status.SetStat(result.error, StatusKind::Error);
        return false;
    }
    // Refused lines do not undo the import, so the result is true although the message is shown as
    // an error. Three good and two refused lines report 3 and 2, and quote just the first refusal.
    if (!result.rejected.isEmpty()) {
        status.SetStat(u"%1 postcodes imported, %2 lines refused (%3)"_s.arg(result.imported)
                           .arg(result.rejected.size())
                           .arg(result.rejected.first()),
            StatusKind::Error);
        return true;
    }
    status.SetStat(u"%1 postcodes imported"_s.arg(result.imported), StatusKind::Info);
    return true;
}

} // namespace quorvex
