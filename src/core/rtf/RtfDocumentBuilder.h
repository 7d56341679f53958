// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QHash>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextListFormat>

class QImage;
class QTextDocument;
class QTextList;

namespace quorvex {

// What list, if any, a paragraph read from RTF belongs to.
struct RtfListSpec
{
    int key = 0; // 0: not in a list; equal keys on neighbouring paragraphs share one list
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int indent = 1;
};

// Writes what the RTF reader finds into a QTextDocument: text runs, pictures and paragraphs,
// gathering neighbouring list paragraphs into one QTextList.
class RtfDocumentBuilder final
{
public:
    explicit RtfDocumentBuilder(QTextDocument& document);

    void insertText(const QString& text, const QTextCharFormat& format);
    void insertImage(
        const QImage& image, double widthPx, double heightPx, const QTextCharFormat& format);
    // Ends the current paragraph with its own formatting; the next one starts with nextFormat.
    void endParagraph(
        const QTextBlockFormat& block, const RtfListSpec& list, const QTextCharFormat& nextFormat);
    // Formats the last paragraph; an empty one after a final \par is dropped.
    void finish(const QTextBlockFormat& block, const RtfListSpec& list, bool endedWithPar);
    // Drops a tab just written for a table cell when the row ends.
    void dropTrailingCellTab();
    bool lastWasCellTab() const { return m_lastWasCellTab; }
    void markCellTab() { m_lastWasCellTab = true; }

private:
    void formatParagraph(const QTextBlockFormat& block, const RtfListSpec& list);

    QTextDocument& m_document;
    QTextCursor m_cursor;
    QHash<int, QTextList*> m_lists;
    int m_imageCount = 0;
    bool m_lastWasCellTab = false;
};

} // namespace quorvex
