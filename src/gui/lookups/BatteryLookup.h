#pragma once

#include "forms/RecordSql.h"
#include "windows/AppWindow.h"

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorvex {

class Statement;

// Where the battery lookup pastes a battery: the open gadget form.
class BatteryPasteTarget
{
public:
    virtual ~BatteryPasteTarget() = default;
    // Receives the whole battery record (the catalogue's column order).
    virtual void pasteBattery(const RecordValues& battery) = 0;
};

// The battery lookup: every battery in a list that narrows as the user types, from which a
// double click pastes one into the open gadget form. It never writes to the database and
// closing it leaves the form behind it as it was.
class BatteryLookup final : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatteryLookup)

public:
    // The lookup is transient for `owner`, the form it serves, and goes when that form goes.
    BatteryLookup(FormServices& services, BatteryPasteTarget& target, QWidget* owner);

    QTreeWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QPushButton* closeButton() const { return m_close; }
    QToolButton* sendButton() const { return m_send; }

    // Lists every battery in the database's order; false when the query failed (reported).
    bool fillAll();
    // SearchBatteryLookup: the batteries with the search text in any searched column,
    // ordered by brand. A failing search leaves the list empty and reports nothing.
    void SearchBatteryLookup();
    // SelectBatteryPasteMode: pastes the selected battery into the open gadget form; does
    // nothing unless "Gadgets" is the current table, the gadget form is open and a row is
    // selected. True when a battery was handed to the form.
    bool SelectBatteryPasteMode();

private:
    void build();
    void addRows(Statement& query);

    BatteryPasteTarget& m_target;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_close = nullptr;
    QToolButton* m_send = nullptr;
};

// Opens and fills the battery lookup (the gadget form's lookup button and Alt+B).
BatteryLookup* OpenLookupBatteryDetails(
    FormServices& services, BatteryPasteTarget& target, QWidget* owner);

} // namespace quorvex
