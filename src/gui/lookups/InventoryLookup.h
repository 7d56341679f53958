#pragma once

#include "lookups/InventoryPasteTarget.h"
#include "windows/AppWindow.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorvex {

// The inventory lookup: the inventory items whose name or supplier holds the typed text,
// from which a double click or the send button copies one into the open gadget form. It
// never writes to the database and closing it leaves the form behind it as it was.
class InventoryLookup final : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(InventoryLookup)

public:
    // The lookup is transient for `owner`, the form it serves, and goes when that form goes.
    InventoryLookup(FormServices& services, InventoryPasteTarget& target, QWidget* owner);

    QTreeWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* searchFieldChoice() const { return m_choice; }
    QToolButton* sendButton() const { return m_send; }
    QPushButton* closeButton() const { return m_close; }

    // SearchInventoryLookup: refills the list from the search text and the chosen field,
    // ordered by item name.
    void SearchInventoryLookup();
    // SelectInventoryPasteMode: copies the selected item into the open gadget form; does
    // nothing unless "Gadgets" is the current table, the gadget form is open and a row is
    // selected. True when an item was handed to the form.
    bool SelectInventoryPasteMode();

private:
    void build();

    InventoryPasteTarget& m_target;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_choice = nullptr;
    QToolButton* m_send = nullptr;
    QPushButton* m_close = nullptr;
};

// OpenLinkInventoryDetails: opens the lookup with an empty list (the gadget form's inventory
// button and Alt+I).
InventoryLookup* OpenLinkInventoryDetails(
    FormServices& services, InventoryPasteTarget& target, QWidget* owner);

} // namespace quorvex
