#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <functional>

class QPainter;
class QPagedPaintDevice;

namespace quorvex {

// Walks down the pages of a printout: where the next thing goes, a new page when it does not
// fit, and on every page a footer with the printout's name and the page number.
class PageCursor final
{
public:
    PageCursor(QPainter& painter, QPagedPaintDevice& device, QString footerText);

    QPainter& painter() { return m_painter; }
    QPagedPaintDevice& device() { return m_device; }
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
    QPagedPaintDevice& m_device;
    QString m_footerText;
    QRectF m_body;
    qreal m_y = 0;
    int m_page = 1;
};

} // namespace quorvex
