#include "PdfText.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <gtest/gtest.h>

namespace quorvex::test {

namespace {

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
    const QRegularExpressionMatch pages
        = QRegularExpression(QStringLiteral("Pages:\\s+(\\d+)")).match(*info);
    return pages.hasMatch() ? pages.captured(1).toInt() : 0;
}

} // namespace quorvex::test
