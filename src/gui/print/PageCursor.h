// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPaintDevice;
class QPagedPaintDevice;

namespace quorvex {

// Where a printout's pages go: the device painted on and how its next page starts (a
// printer or PDF file's next sheet, or another image).
struct PageTarget
{
    QPaintDevice& device;
    std::function<bool()> newPage;

    static PageTarget of(QPagedPaintDevice& device);
};

// Walks down the pages of a printout: where the next thing goes, a new page when it does not
// fit, and on every page a footer with the printout's name and the page number.
class PageCursor final
{
public:
    PageCursor(QPainter& painter, PageTarget target, QString footerText);

    QPainter& painter() { return m_painter; }
    QPaintDevice& device() { return m_target.device; }
    // The part of the page above the footer.
    QRectF body() const { return m_body; }
    qreal y() const { return m_y; }
    void advance(qreal height) { m_y += height; }
    qreal remaining() const { return m_body.bottom() - m_y; }
    // Starts a new page when less than `height` is left (and the page holds something).
    void need(qreal height);
    void newPage();
    // Ends the last page.
    void finish();
    int page() const { return m_page; }
    // Millimetres in device units.
    qreal mm(qreal millimetres) const;

    // Run at the top of every page after the first (repeated headings).
    std::function<void()> onNewPage;

    // Fonts of the printouts, in points.
    static QFont font(qreal points, bool bold = false);

private:
    void drawFooter();

    QPainter& m_painter;
    PageTarget m_target;
    QString m_footerText;
    QRectF m_body;
    qreal m_y = 0;
    int m_page = 1;
};

} // namespace quorvex
