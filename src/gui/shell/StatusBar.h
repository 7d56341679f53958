// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/status/StatusMessage.h"

#include <QStatusBar>
#include <array>
#include <functional>

class QLabel;
class QPushButton;

namespace quorvex {

class FittedText;

// The main window's status bar: field 0 (570 px) for messages, field 1 (120 px) for a
// total, field 2 (110 px) for the item count, each with its icon, on light grey.
class StatusBar final : public QStatusBar, public StatusSink
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(StatusBar)

public:
    static constexpr std::array<int, 3> FieldWidths{570, 120, 110};
    static constexpr int Height = 22;
    static constexpr std::size_t CountField = 2;

    explicit StatusBar(QWidget* parent = nullptr);

    // Writes the field of the message kind; any other kind writes nothing. The field is
    // repainted at once, so a long operation's progress shows.
    void SetStat(const QString& text, StatusKind kind) override;
    // A flat button at the end of the message field until the next message.
    void offerAction(const QString& label, std::function<void()> run) override;
    QPushButton* actionButton() const { return m_action; }
    // show() shows the bar, show(message) writes a message.
    using QStatusBar::show;
    using StatusSink::show;

    // Puts a small control (the overdue count) at the right end of the message field; the
    // message gives way to it while it is shown.
    void addIndicator(QWidget* indicator);

    QString fieldText(int field) const;
    QWidget* field(int index) const { return m_fields[std::size_t(index)]; }
    QLabel* fieldIcon(int index) const { return m_icons[std::size_t(index)]; }
    FittedText* fieldPanel(int index) const { return m_texts[std::size_t(index)]; }

private:
    std::array<QWidget*, 3> m_fields{};
    std::array<QLabel*, 3> m_icons{};
    std::array<FittedText*, 3> m_texts{};
    QPushButton* m_action = nullptr;
    std::function<void()> m_run;
};

} // namespace quorvex
