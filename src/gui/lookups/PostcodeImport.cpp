// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/lookups/PostcodeImport.h"

#include "core/app/AppContext.h"
#include "core/postcodes/PostcodeFile.h"
#include "core/postcodes/PostcodeList.h"
#include "gui/platform/Platform.h"
#include "gui/platform/Requesters.h"
#include "gui/windows/FormServices.h"

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// "lines 1, 7, 9 …": the first few numbers of the unusable lines.
QString lineNumbers(const QList<int>& lines)
{
    constexpr qsizetype Shown = 5;
    QStringList numbers;
    for (qsizetype i = 0; i < qMin(Shown, lines.size()); ++i)
        numbers << QString::number(lines[i]);
    QString text = (lines.size() == 1 ? u"line "_s : u"lines "_s) + numbers.join(u", "_s);
    if (lines.size() > Shown)
        text += u" …"_s;
    return text;
}

} // namespace

bool ImportPostCodes(FormServices& services)
{
    if (!services.platform.requesters)
        return false;
    const QString path
        = services.platform.requesters->openFile(services.mainWindow, u"Select postcode file"_s,
            QString(), u"Postcode lists (*.csv *.txt)|*.csv;*.txt|All files (*.*)|*.*"_s);
    // A cancelled dialog gives an empty path, and the import ends before anything is read.
    if (path.isEmpty())
        return false;

    StatusSink& status = services.status;
    // The whole file is read and checked before the list is touched.
    const PostcodeFile file = readPostcodeFile(path);
    if (!file.error.isEmpty()) {
        status.SetStat(file.error, StatusKind::Error);
        return false;
    }
    Database& db = services.context.db;
    const qsizetype current = postcodeCount(db);
    // A file without entries skips the question and goes on to importPostcodes, whose result then
    // decides.
    if (!file.entries.isEmpty() && shrinksByMoreThanHalf(current, file.entries.size())) {
        MessageBoxes* messages = services.platform.messages;
        // When there is no way to ask, the answer counts as no and the old list stays.
        if (!messages
            || !messages->confirm(services.mainWindow, u"Update postcode database"_s,
                replacePostcodesQuestion(current, file.entries.size()))) {
            status.SetStat(u"The postcode list was kept as it was."_s, StatusKind::Info);
            return false;
        }
    }

    // The callback ignores the two numbers and shows only the entry it is handed, as "postcode,
    // suburb, state".
    const PostcodeImportResult result
        = importPostcodes(db, file.entries, [&status](int, int, const PostcodeEntry& last) {
              status.SetStat(
                  last.postcode + u", "_s + last.suburb + u", "_s + last.state, StatusKind::Info);
          });
    if (!result.ok) {
        QString text = result.error;
        if (!file.unusable.isEmpty())
            text += u" (unusable: %1)"_s.arg(lineNumbers(file.unusable));
        status.SetStat(text, StatusKind::Error);
        return false;
    }
    QStringList leftOut;
    if (!file.unusable.isEmpty())
        leftOut << u"%1 unusable %2 left out (%3)"_s.arg(file.unusable.size())
                       .arg(file.unusable.size() == 1 ? u"line"_s : u"lines"_s,
                           lineNumbers(file.unusable));
    // Only the first refusal is quoted, after the count of them all.
    if (!result.rejected.isEmpty())
        leftOut << u"%1 refused by the database (%2)"_s.arg(result.rejected.size())
                       .arg(result.rejected.first());
    QString text = u"%1 postcodes imported"_s.arg(result.imported);
    if (!leftOut.isEmpty())
        text += u", "_s + leftOut.join(u", "_s);
    // Anything left out makes the message an error, yet the result is still true because the list
    // was replaced and callers have to refresh.
    status.SetStat(text, leftOut.isEmpty() ? StatusKind::Info : StatusKind::Error);
    return true;
}

} // namespace quorvex
