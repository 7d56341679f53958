// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QFont>
#include <QFrame>
#include <QString>

namespace quorvex {

// One line of text in a sunken panel that never shows a text cut off without saying so:
// a text too long for the panel is cut with "…" (at the end, or in the middle so that its
// end stays readable too) and the whole text is its tool tip. A panel that shrinks first
// tries smaller type, down to MinimumPointSize, before it cuts.
class FittedText final : public QFrame
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(FittedText)

public:
    enum class Fit
    {
        Elide, // the panel's font; a long text is cut with "…"
        Shrink, // smaller type until the text fits, then cut with "…"
    };
    static constexpr double MinimumPointSize = 6.5;

    explicit FittedText(Fit fit, Qt::TextElideMode elide, QWidget* parent = nullptr);

    void setText(const QString& text);
    // The whole text, whatever is shown of it.
    const QString& text() const { return m_text; }
    // What the panel shows and in which type.
    const QString& shownText() const { return m_shown; }
    const QFont& shownFont() const { return m_shownFont; }
    bool isCut() const { return m_shown != m_text; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    static constexpr int Margin = 2;
    void fit();

    Fit m_fit;
    Qt::TextElideMode m_elide;
    QString m_text;
    QString m_shown;
    QFont m_shownFont;
};

} // namespace quorvex
