// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/VCardTool.h"

#include "core/app/AppPaths.h"
#include "core/db/Database.h"
#include "core/vcard/VCardTransfer.h"

#include <QFileInfo>

namespace quorvex {

using namespace Qt::StringLiterals;

// Turns the arguments of the vCard commands into a request and carries it out on the database.
// Mistakes are told only in request.error, and runVCardRequest does not look at it, so the caller
// must test it between the two calls. Results come back as status messages, which are left to the
// caller to show.
VCardRequest parseVCardArguments(bool import, const QStringList& arguments)
{
    VCardRequest request;
    request.import = import;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // An option that lacks its value at the end of the list fails this test and falls through
        // to the "incomplete" error.
        const bool hasValue = i + 1 < arguments.size();
        if (!import && argument == "--category"_L1 && hasValue) {
            request.category = arguments[++i];
        } else if (!import && argument == "--vcard-version"_L1 && hasValue) {
            const QString version = arguments[++i];
            if (version == "3.0"_L1)
                request.version = VCardVersion::V30;
            else if (version != "4.0"_L1)
                request.error = u"--vcard-version takes 3.0 or 4.0"_s;
        } else if (import && argument == "--update"_L1) {
            request.known = KnownCards::Update;
        } else if (argument.startsWith("--"_L1) || !request.file.isEmpty()) {
            // Also catches a second file name and an option of the other direction, such as
            // --update on export. Reading goes on, and a later mistake replaces this text.
            request.error = u"unknown or incomplete argument '%1'"_s.arg(argument);
        } else {
            request.file = argument;
        }
    }
    // Asks for the file only when nothing else was wrong, so an earlier error is not overwritten.
    if (request.file.isEmpty() && request.error.isEmpty())
        request.error = import ? u"import-vcard needs the file to read"_s
                               : u"export-vcard needs the file to write"_s;
    return request;
}

QList<StatusMessage> runVCardRequest(
    Database& db, const AppPaths& paths, const VCardRequest& request)
{
    if (request.import) {
        const VCardImport result
            = importVCardFile(db, paths.addressPictures, request.file, {}, request.known);
        const QString fileName = QFileInfo(request.file).fileName();
        QList<StatusMessage> said;
        for (const QStringList* problems : {&result.skipped, &result.remarks})
            for (const QString& problem : *problems)
                said << StatusMessage::error(fileName + u": "_s + problem);
        const QString summary = result.summary(fileName);
        // One skipped card or remark is enough to make the summary an error too: with one card
        // skipped and no remarks, two error messages are returned.
        const bool whole = result.error.isEmpty() && result.skipped.isEmpty()
            && result.remarks.isEmpty() && !result.cancelled;
        said << (whole ? StatusMessage::info(summary) : StatusMessage::error(summary));
        return said;
    }
    const VCardExport result = exportVCardFile(
        db, paths.addressPictures, request.file, request.version, request.category);
    if (!result.error.isEmpty())
        return {StatusMessage::error(u"The addresses could not be exported: "_s + result.error)};
    // The count is filled in first, so a "%1" within the file name stays as it is.
    return {StatusMessage::info(
        u"%1 address(es) exported to %2"_s.arg(result.exported).arg(request.file))};
}

} // namespace quorvex
