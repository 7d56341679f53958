// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/FittedText.h"

#include <QEvent>
#include <QFontMetrics>
#include <QPainter>

namespace quorvex {

// Shows one line of text fitted to the width of its frame. A new text, a resize or a font change
// runs fit(), which settles the font and the possibly elided text; paintEvent() only draws that
// stored result.
FittedText::FittedText(Fit fit, Qt::TextElideMode elide, QWidget* parent)
    : QFrame(parent)
    , m_fit(fit)
    , m_elide(elide)
    , m_shownFont(font())
{
    setFrameShape(QFrame::Panel);
    setFrameShadow(QFrame::Sunken);
    // The layout ignores the width hint, so a long text cannot widen the window.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
}

void FittedText::setText(const QString& text)
{
    if (text == m_text)
        return;
    m_text = text;
    fit();
}

void FittedText::fit()
{
    const int room = contentsRect().width() - 2 * Margin;
    // Starts from the widget's full font each time, so the text grows back when room returns. A
    // font sized in pixels reports -1 points and is not shrunk.
    QFont shown = font();
    if (m_fit == Fit::Shrink && shown.pointSizeF() > 0) {
        while (QFontMetrics(shown).horizontalAdvance(m_text) > room
            && shown.pointSizeF() - 0.5 >= MinimumPointSize)
            shown.setPointSizeF(shown.pointSizeF() - 0.5);
    }
    m_shownFont = shown;
    // Room is negative in a frame narrower than its margins.
    m_shown = QFontMetrics(shown).elidedText(m_text, m_elide, std::max(room, 0));
    setToolTip(isCut() ? m_text : QString());
    update();
}

void FittedText::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setFont(m_shownFont);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(contentsRect().adjusted(Margin, 0, -Margin, 0),
        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine, m_shown);
}

void FittedText::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fit();
}

void FittedText::changeEvent(QEvent* event)
{
    QFrame::changeEvent(event);
    if (event->type() == QEvent::FontChange)
        fit();
}

} // namespace quorvex
