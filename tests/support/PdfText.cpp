// SPDX-License-Identifier: GPL-3.0-or-later
#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace quorvex::test {

namespace {

// Reads a PDF back through the command-line tools pdftotext, pdfinfo and pdfimages. runReader
// gives nullopt when the tool is not installed, which the callers pass on as nullopt or -1. A run
// that fails or takes over a minute fails the test and gives an empty text, from which the callers
// get no lines or a count of 0.
std::optional<QString> runReader(const QString& program, const QStringList& arguments)
{
    const QString found = QStandardPaths::findExecutable(program);
    if (found.isEmpty())
        return std::nullopt;
    QProcess reader;
    reader.start(found, arguments);
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0) {
        ADD_FAILURE() << program.toStdString()
                      << " failed: " << reader.readAllStandardError().toStdString();
        return QString();
    }
    return QString::fromUtf8(reader.readAllStandardOutput());
}

} // namespace

std::optional<QStringList> pdfLines(const QString& path)
{
    const auto text = runReader(QStringLiteral("pdftotext"),
        {QStringLiteral("-raw"), QStringLiteral("-enc"), QStringLiteral("UTF-8"), path,
            QStringLiteral("-")});
    if (!text)
        return std::nullopt;
    QStringList lines;
    // pdftotext ends a page with a form feed, so no entry spans two pages.
    for (const QString& line : text->split(QRegularExpression(QStringLiteral("[\n\f]"))))
        if (!line.trimmed().isEmpty())
            lines << line.trimmed();
    return lines;
}

int pdfPageCount(const QString& path)
{
    const auto info = runReader(QStringLiteral("pdfinfo"), {path});
    if (!info)
        return -1;
    // "Pages:   3" gives 3.
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

int pdfImageCount(const QString& path)
{
    const auto list = runReader(QStringLiteral("pdfimages"), {QStringLiteral("-list"), path});
    if (!list)
        return -1;
    // Two heading lines, then a line per picture (and per mask of one).
    int count = 0;
    // The third column is the type: "1 0 image 640 480" counts, a row with "smask" there does not.
    // simplified() first reduces the column padding to single spaces.
    for (const QString& line : list->split(QLatin1Char('\n')).mid(2))
        if (line.simplified().split(QLatin1Char(' ')).value(2) == QLatin1String("image"))
            ++count;
    return count;
}

} // namespace quorvex::test
