// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BatteryPictures.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <cmath>
#include <functional>

namespace quorvex {

namespace {

// Paints four battery pictures and sets them side by side in a row widget. makeBatteryPictures
// calls picture() once for each kind; picture() prepares a transparent canvas and a painter, then
// passes the painter to one drawing function. Those functions use fixed coordinates inside this 64
// by 72 canvas, so a change of size here means redrawing them. They also count on the thin dark
// outline pen that picture() sets beforehand.
constexpr int PictureWidth = 64;
constexpr int PictureHeight = 72;

// A metal or plastic surface lit from the left.
QLinearGradient lit(const QRectF& area, const QColor& colour)
{
    // The gradient runs across the given rectangle only, so each shape needs a brush made from its
    // own area. For the pen cell's body, 16 wide from x 24, the brightest line falls at 24 + 0.35
    // * 16 = 29.6.
    QLinearGradient gradient(area.topLeft(), area.topRight());
    gradient.setColorAt(0, colour.darker(130));
    gradient.setColorAt(0.35, colour.lighter(150));
    gradient.setColorAt(1, colour.darker(170));
    return gradient;
}

// An upright cylindrical cell: the body with its coloured top band and the positive cap.
void drawCell(QPainter& p, const QRectF& body, const QColor& band)
{
    // The cap starts 4 above the body but is 5 tall, so the body, painted afterwards, overlaps it
    // by 1 and no gap shows between them.
    const QRectF cap(body.center().x() - body.width() / 6, body.top() - 4, body.width() / 3, 5);
    p.setBrush(lit(cap, QColor(190, 190, 195)));
    p.drawRoundedRect(cap, 1.5, 1.5);
    p.setBrush(lit(body, QColor(40, 40, 45)));
    p.drawRoundedRect(body, 3, 3);
    const QRectF top(body.left(), body.top(), body.width(), body.height() * 0.3);
    p.setBrush(lit(top, band));
    p.drawRoundedRect(top, 3, 3);
    p.setPen(QPen(Qt::white, 1.5));
    const QPointF plus(body.center().x(), top.center().y());
    p.drawLine(plus - QPointF(3, 0), plus + QPointF(3, 0));
    p.drawLine(plus - QPointF(0, 3), plus + QPointF(0, 3));
    // Puts back the outline pen from picture(); otherwise a shape drawn after the cell would get a
    // white edge.
    p.setPen(QPen(QColor(20, 20, 20), 1));
}

void drawPenCell(QPainter& p)
{
    drawCell(p, QRectF(24, 8, 16, 60), QColor(200, 140, 30));
}

void drawLargeCell(QPainter& p)
{
    // The body ends at 20 + 48 = 68, the same base line as the pen cell and the 9 volt block, so
    // the three stand level in the row.
    drawCell(p, QRectF(12, 20, 40, 48), QColor(40, 110, 200));
}

// A 9 volt block: the case and its two snap terminals.
void drawBlock(QPainter& p)
{
    const QRectF body(14, 18, 36, 50);
    p.setBrush(lit(body, QColor(60, 60, 65)));
    p.drawRoundedRect(body, 3, 3);
    const QRectF label(body.left(), body.top() + 14, body.width(), 20);
    p.setBrush(lit(label, QColor(200, 40, 40)));
    p.drawRect(label);
    // One gradient spans both terminals, from x 18 to 46, so they are shaded as a single piece.
    p.setBrush(lit(QRectF(18, 8, 28, 10), QColor(190, 190, 195)));
    p.drawEllipse(QRectF(18, 8, 10, 10));
    QPainterPath hexagon;
    const QPointF centre(41, 13);
    for (int corner = 0; corner < 6; ++corner) {
        // Corners lie 60 degrees apart at radius 5: corner 0 is at (46, 13) and corner 1 at about
        // (43.5, 17.3).
        const QPointF at
            = centre + QPointF(5 * std::cos(corner * M_PI / 3), 5 * std::sin(corner * M_PI / 3));
        // The first corner has to open the path, since a line there would start from the origin.
        corner == 0 ? hexagon.moveTo(at) : hexagon.lineTo(at);
    }
    hexagon.closeSubpath();
    p.drawPath(hexagon);
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(11);
    font.setBold(true);
    p.setFont(font);
    p.drawText(label, Qt::AlignCenter, QStringLiteral("9V"));
}

// A button cell seen from a little above: its rim and its flat face.
void drawButtonCell(QPainter& p)
{
    const QRectF rim(10, 34, 44, 22);
    p.setBrush(lit(rim, QColor(150, 150, 155)));
    p.drawEllipse(rim.translated(0, 6));
    p.drawRect(QRectF(rim.left(), rim.center().y(), rim.width(), 6));
    p.setPen(Qt::NoPen);
    // Repaints the side wall without a pen to hide the outline between the wall and the lower
    // ellipse. The inset of 0.5 leaves the outer half of the side lines visible, and the extra 0.5
    // of height covers the bottom line.
    p.drawRect(QRectF(rim.left() + 0.5, rim.center().y(), rim.width() - 1, 6.5));
    p.setPen(QPen(QColor(20, 20, 20), 1));
    p.setBrush(lit(rim, QColor(205, 205, 210)));
    p.drawEllipse(rim);
    p.setPen(QPen(QColor(90, 90, 95), 1.5));
    const QPointF plus = rim.center();
    p.drawLine(plus - QPointF(4, 0), plus + QPointF(4, 0));
    p.drawLine(plus - QPointF(0, 3), plus + QPointF(0, 3));
}

QLabel* picture(QWidget* parent, const QString& name, const std::function<void(QPainter&)>& draw)
{
    const qreal ratio = parent->devicePixelRatioF();
    // The pixmap is sized in device pixels, 128 by 144 at a ratio of 2, while the ratio set on it
    // lets the drawing functions keep to 64 by 72.
    QPixmap pixmap(QSize(PictureWidth, PictureHeight) * ratio);
    pixmap.setDevicePixelRatio(ratio);
    // A new pixmap's content is undefined, so it must be filled before painting.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor(20, 20, 20), 1));
    draw(painter);
    painter.end();
    auto* label = new QLabel(parent);
    label->setPixmap(pixmap);
    label->setAccessibleName(name);
    return label;
}

} // namespace

QWidget* makeBatteryPictures(QWidget* parent)
{
    // The parent owns the row and the row owns the labels. The stretches at both ends share the
    // spare width, which keeps the pictures centred.
    auto* row = new QWidget(parent);
    row->setObjectName(QStringLiteral("batteryPictures"));
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addStretch();
    layout->addWidget(picture(row, QStringLiteral("Pen cell"), drawPenCell));
    layout->addWidget(picture(row, QStringLiteral("Large cell"), drawLargeCell));
    layout->addWidget(picture(row, QStringLiteral("9 volt block"), drawBlock));
    layout->addWidget(picture(row, QStringLiteral("Button cell"), drawButtonCell));
    layout->addStretch();
    return row;
}

} // namespace quorvex
