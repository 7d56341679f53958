// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QComboBox>

namespace quorvex {

// A combo box whose list may be fetched as needed (EarlierValuesModel): before the list is
// shown, or the arrow keys or the wheel step through it, the rows to show or step to are
// fetched.
class EditableCombo final : public QComboBox
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(EditableCombo)

public:
    using QComboBox::QComboBox;

    void showPopup() override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // Fetches the next rows when fewer than `ahead` follow the current one.
    void fetchAhead(int ahead);
};

} // namespace quorvex
