// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A readable description of what a QTextDocument shows: one line per paragraph with its
// layout, one per run of equally formatted text. Two documents that look the same have the
// same description, however their fragments are split.
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace quorvex::test {

// Describes the font as it takes effect, not as it was set. Properties the format leaves open are
// taken from the document's default font, so text explicitly set to 12 pt and text that inherits
// 12 pt get the same description.
inline QString runSignature(const QTextDocument& document, const QTextCharFormat& format)
{
    const QFont font = format.font().resolve(document.defaultFont());
    // A missing brush is written as "-", which keeps "no colour set" apart from an explicit black,
    // "#000000".
    const auto colour = [](const QBrush& brush) {
        return brush.style() == Qt::NoBrush ? QStringLiteral("-") : brush.color().name();
    };
    return QStringLiteral("%1 %2pt%3%4%5%6 fg=%7 bg=%8 va=%9")
        .arg(font.families().value(0, font.family()))
        .arg(font.pointSizeF())
        .arg(font.bold() ? QStringLiteral(" bold") : QString())
        .arg(font.italic() ? QStringLiteral(" italic") : QString())
        .arg(font.underline() ? QStringLiteral(" underline") : QString())
        .arg(font.strikeOut() ? QStringLiteral(" strike") : QString())
        .arg(colour(format.foreground()), colour(format.background()))
        .arg(int(format.verticalAlignment()));
}

// Walks the blocks in order and joins neighbouring fragments of equal description. A property that
// is not written out here cannot make two documents differ, so a new feature of the reader or
// writer needs its property added to be covered by the round trip test.
inline QStringList documentSignature(const QTextDocument& document)
{
    QStringList lines;
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QTextBlockFormat f = block.blockFormat();
        QString list = QStringLiteral("none");
        // Style and indent are recorded, not which list it is: two adjacent lists of the same kind
        // look like one.
        if (QTextList* textList = block.textList())
            list = QStringLiteral("%1/%2")
                       .arg(int(textList->format().style()))
                       .arg(textList->format().indent());
        lines.append(
            QStringLiteral("P align=%1 left=%2 first=%3 right=%4 above=%5 below=%6 list=%7")
                .arg(int(f.alignment() & Qt::AlignHorizontal_Mask))
                .arg(f.leftMargin())
                .arg(f.textIndent())
                .arg(f.rightMargin())
                .arg(f.topMargin())
                .arg(f.bottomMargin())
                .arg(list));
        QString lastFormat;
        QString text;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            QString format = runSignature(document, fragment.charFormat());
            // A picture is a single placeholder character, so its size is added to tell pictures
            // apart. The resource name is left out.
            if (fragment.charFormat().isImageFormat()) {
                const QTextImageFormat image = fragment.charFormat().toImageFormat();
                format += QStringLiteral(" image %1x%2").arg(image.width()).arg(image.height());
            }
            // Writes the collected run once the format changes. Fragments "ab" and "c" in one
            // format followed by a bold "d" give a line for "abc" and one for "d". At the first
            // fragment the text is still empty, so nothing is written.
            if (format != lastFormat && !text.isEmpty()) {
                // Passing both arguments in one call replaces them in a single pass; with chained
                // calls, a "%2" in the document's own text would be taken for a place marker.
                lines.append(QStringLiteral("  [%1] %2").arg(text, lastFormat));
                text.clear();
            }
            lastFormat = format;
            text += fragment.text();
        }
        // The last run has no change of format after it. An empty paragraph has no run and gives
        // just its "P" line.
        if (!text.isEmpty())
            lines.append(QStringLiteral("  [%1] %2").arg(text, lastFormat));
    }
    return lines;
}

} // namespace quorvex::test
