// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/RichTextFlow.h"

#include "gui/print/PageCursor.h"

#include <QAbstractTextDocumentLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <vector>

namespace quorvex {

namespace {

// Where each line of the document ends, from its top, in order.
std::vector<qreal> lineBottoms(QTextDocument& document)
{
    std::vector<qreal> bottoms;
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        const QRectF box = layout->blockBoundingRect(block);
        const QTextLayout* lines = block.layout();
        for (int i = 0; lines && i < lines->lineCount(); ++i)
            bottoms.push_back(box.top() + lines->lineAt(i).rect().bottom());
        if (!lines || lines->lineCount() == 0)
            bottoms.push_back(box.bottom());
    }
    return bottoms;
}

} // namespace

void flowRichText(PageCursor& cursor, QTextDocument& document, qreal indent, qreal width)
{
    document.documentLayout()->setPaintDevice(&cursor.device());
    document.setDocumentMargin(0);
    document.setTextWidth(width);
    const std::vector<qreal> bottoms = lineBottoms(document);
    const qreal total = document.size().height();
    qreal shown = 0; // how much of the document is on earlier pages
    std::size_t line = 0;
    while (shown < total) {
        // The slice ends after the last line that fits on this page.
        qreal end = shown + cursor.remaining();
        if (end < total) {
            qreal lastFit = shown;
            std::size_t next = line;
            while (next < bottoms.size() && bottoms[next] <= end)
                lastFit = bottoms[next++];
            if (lastFit <= shown && cursor.y() > cursor.body().top()) {
                cursor.newPage(); // the next line fits on a page of its own
                continue;
            }
            if (lastFit > shown) {
                end = lastFit;
                line = next;
            }
        } else {
            end = total;
        }
        QPainter& painter = cursor.painter();
        painter.save();
        painter.translate(cursor.body().left() + indent, cursor.y() - shown);
        document.drawContents(&painter, QRectF(0, shown, width, end - shown));
        painter.restore();
        cursor.advance(end - shown);
        shown = end;
        if (shown < total)
            cursor.newPage();
    }
}

} // namespace quorvex
