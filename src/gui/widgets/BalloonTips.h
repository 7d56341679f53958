// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QObject>
#include <QPointer>
#include <QString>
#include <vector>

class QWidget;

namespace quorvex {

// The texts several windows share on their standard buttons.
namespace CommonTips {
inline QString close()
{
    return QStringLiteral(
        "Exit this form without saving anything. You can also press the ESCape key.");
}
inline QString clear()
{
    return QStringLiteral("Clear the entire form and start again.");
}
inline QString picture()
{
    return QStringLiteral("Load and link a picture from disk.");
}
inline QString note()
{
    return QStringLiteral("Load a note file from disk.");
}
} // namespace CommonTips

// The balloon tool tips of all windows: one entry per control, shown as a blue balloon
// (background 10,140,245, black text wrapped at 290 pixels) while the mouse rests on the
// control. Controls that disappear leave the registry by themselves.
class BalloonTips final : public QObject
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BalloonTips)

public:
    static constexpr int WrapWidth = 290;

    explicit BalloonTips(QObject* parent = nullptr);
    ~BalloonTips() override;

    // Gives `control` of `window` a balloon; a control that already has one keeps it.
    // "\r\n" in the text starts a new line.
    void MyBalloonToolTips(QWidget* window, QWidget* control, const QString& text);
    // Detaches the balloons of every control of `window`.
    void RemoveToolTipW(QWidget* window);

    int count() const { return int(m_entries.size()); }
    int countFor(const QWidget* window) const;
    // The text of a control's balloon, empty when it has none.
    QString tipFor(const QWidget* control) const;

    // The balloon window, created when first shown; nullptr before.
    QLabel* balloon() const { return m_balloon; }
    void showBalloon(const QWidget* control, const QPoint& globalPos);
    void hideBalloon();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Entry
    {
        QPointer<QWidget> window;
        QPointer<QWidget> control;
        QString text;
    };
    const Entry* find(const QObject* control) const;
    void forget(QObject* control);

    std::vector<Entry> m_entries;
    QPointer<QLabel> m_balloon;
};

} // namespace quorvex
