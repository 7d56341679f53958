// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/print/PrintedRecord.h"

#include "core/pictures/PictureFiles.h"

#include <QDir>

namespace quorvex {

// Guards the step from text to file name: a stored picture name is taken only if cleaning leaves
// it unchanged, while a title is rewritten until it fits.
QString recordPicturePath(const QString& folder, const QString& storedName)
{
    if (storedName.isEmpty() || safePictureFileName(storedName) != storedName)
        return {};
    return QDir(folder).filePath(storedName);
}

QString pdfFileName(const QString& title)
{
    QString name;
    // "Soup 1/2" becomes "Soup 1_2".
    for (const QChar c : title.left(80))
        name += c.unicode() < 0x20 || QStringLiteral("/\\:*?\"<>|").contains(c) ? QChar(u'_') : c;
    name = name.trimmed();
    // ".notes" becomes "Quorvex.notes".
    if (name.isEmpty() || name.startsWith(u'.'))
        name.prepend(QStringLiteral("Quorvex"));
    return name + QStringLiteral(".pdf");
}

} // namespace quorvex
