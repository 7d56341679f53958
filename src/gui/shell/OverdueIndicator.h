// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QToolButton>

namespace quorvex {

// The status bar's overdue field: "3 overdue" with a clock, a click away from the due list,
// hidden while no loan is overdue.
class OverdueIndicator final : public QToolButton
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(OverdueIndicator)

public:
    explicit OverdueIndicator(QWidget* parent = nullptr);

    void showCount(int overdue);
    int count() const { return m_count; }

protected:
    void changeEvent(QEvent* event) override;

private:
    int m_count = 0;
};

} // namespace quorvex
