// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfDocumentBuilder.h"

#include <QImage>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>

namespace quorvex {

// Fills a QTextDocument through one cursor, a block at a time. Text and pictures go into the
// current block, endParagraph formats that block and opens the next, and finish settles the last
// one. The edit block opened here is closed in finish, so finish must be called once, after
// everything else. Neighbouring list paragraphs are joined through m_lists, and a flag remembers
// whether the last thing written was a cell tab.
RtfDocumentBuilder::RtfDocumentBuilder(QTextDocument& document)
    : m_document(document)
    , m_cursor(&document)
{
    // One edit for the whole document: layout and change signals run once, at the end.
    m_cursor.beginEditBlock();
}

void RtfDocumentBuilder::insertText(const QString& text, const QTextCharFormat& format)
{
    if (text.isEmpty())
        return;
    m_cursor.insertText(text, format);
    m_lastWasCellTab = false;
}

void RtfDocumentBuilder::insertImage(
    const QImage& image, double widthPx, double heightPx, const QTextCharFormat& format)
{
    // The counter gives each picture its own resource name, from "rtfpict:1" on; with a shared
    // name the later image would replace the earlier.
    const QString name = QStringLiteral("rtfpict:%1").arg(++m_imageCount);
    m_document.addResource(QTextDocument::ImageResource, QUrl(name), image);
    QTextImageFormat imageFormat;
    imageFormat.merge(format);
    imageFormat.setName(name);
    imageFormat.setWidth(widthPx);
    imageFormat.setHeight(heightPx);
    m_cursor.insertImage(imageFormat);
    m_lastWasCellTab = false;
}

void RtfDocumentBuilder::formatParagraph(const QTextBlockFormat& block, const RtfListSpec& list)
{
    m_cursor.setBlockFormat(block);
    if (list.key == 0) {
        // A paragraph outside any list ends the open ones, so the same key after it starts a new
        // list.
        m_lists.clear();
        return;
    }
    // A reference into the hash: a new key gives null, and the list created below is stored
    // through it.
    QTextList*& textList = m_lists[list.key];
    if (textList) {
        textList->add(m_cursor.block());
    } else {
        QTextListFormat format;
        format.setStyle(list.style);
        format.setIndent(list.indent);
        textList = m_cursor.createList(format);
    }
}

void RtfDocumentBuilder::endParagraph(
    const QTextBlockFormat& block, const RtfListSpec& list, const QTextCharFormat& nextFormat)
{
    // A block's length counts its separator, so 1 means empty. Without text to carry a format, the
    // block itself takes it.
    if (m_cursor.block().length() <= 1)
        m_cursor.setBlockCharFormat(nextFormat);
    formatParagraph(block, list);
    // The default block format keeps the new paragraph from inheriting alignment, indents or list
    // membership.
    m_cursor.insertBlock(QTextBlockFormat(), nextFormat);
    m_lastWasCellTab = false;
}

void RtfDocumentBuilder::finish(
    const QTextBlockFormat& block, const RtfListSpec& list, bool endedWithPar)
{
    // A final \par has already opened an empty block; deleting back over its separator removes it.
    // The block count test keeps the sole block of an empty document.
    if (endedWithPar && m_cursor.block().length() <= 1 && m_document.blockCount() > 1)
        m_cursor.deletePreviousChar();
    else
        formatParagraph(block, list);
    m_cursor.endEditBlock();
}

void RtfDocumentBuilder::dropTrailingCellTab()
{
    if (m_lastWasCellTab)
        m_cursor.deletePreviousChar();
    m_lastWasCellTab = false;
}

} // namespace quorvex
