// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/print/PageCursor.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>

namespace quorvex {

using namespace Qt::StringLiterals;

// Tracks the writing position on paged output and draws a footer as each page is left. The
// constructor keeps two footer lines free at the bottom, and finish() has to be called once at the
// end, because no page change follows the last page. The target made here refers to the device,
// which must outlive it.
PageTarget PageTarget::of(QPagedPaintDevice& device)
{
    return {device, [&device] { return device.newPage(); }};
}

PageCursor::PageCursor(QPainter& painter, PageTarget target, QString footerText)
    : m_painter(painter)
    , m_target(std::move(target))
    , m_footerText(std::move(footerText))
{
    QPaintDevice& device = m_target.device;
    const QFontMetricsF footer(font(8), &device);
    m_body = QRectF(0, 0, device.width(), device.height() - 2 * footer.lineSpacing());
    m_y = m_body.top();
}

QFont PageCursor::font(qreal points, bool bold)
{
    QFont font(u"Liberation Sans"_s);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

qreal PageCursor::mm(qreal millimetres) const
{
    // At 300 dots per inch, 25.4 mm gives 300 units. The vertical resolution serves both
    // directions.
    return millimetres * m_target.device.logicalDpiY() / 25.4;
}

void PageCursor::need(qreal height)
{
    // Something taller than a whole page stays at the top of an untouched page, as a new one would
    // only leave a blank page behind.
    if (height > remaining() && m_y > m_body.top())
        newPage();
}

void PageCursor::newPage()
{
    // The footer must be drawn before the device moves on and the number rises, or it would land
    // on the next page. The position is reset before the callback, so repeated headings start at
    // the top.
    drawFooter();
    m_target.newPage();
    ++m_page;
    m_y = m_body.top();
    if (onNewPage)
        onNewPage();
}

void PageCursor::finish()
{
    drawFooter();
}

void PageCursor::drawFooter()
{
    m_painter.save();
    m_painter.setFont(font(8));
    m_painter.setPen(QColor(90, 90, 90));
    const QRectF footer(
        0, m_body.bottom(), m_target.device.width(), m_target.device.height() - m_body.bottom());
    m_painter.drawText(footer, Qt::AlignLeft | Qt::AlignBottom, m_footerText);
    m_painter.drawText(footer, Qt::AlignRight | Qt::AlignBottom, u"Page %1"_s.arg(m_page));
    m_painter.restore();
}

} // namespace quorvex
