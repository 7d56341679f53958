// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"

class QTreeWidget;

namespace quorvex {

// The shopping form: one purchase of a grocery item on the "Grocery details" page, and on
// the "Shopping history" page every purchase of the same item, in the order bought.
class ShoppingForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(ShoppingForm)

public:
    explicit ShoppingForm(FormServices& services);

    static const FormDeclaration& declared();

    QTreeWidget* history() const { return m_history; }

    // Fills the history with every purchase of the item named in "Item description".
    void fillItemHistory();

protected:
    void prepareForm() override;
    QString editTitle(const RecordValues& record) const override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;

private:
    QTreeWidget* m_history = nullptr;
};

} // namespace quorvex
