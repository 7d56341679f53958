#pragma once

#include "forms/RecordSql.h"

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorvex {

class MainWindow;

// The battery lookup: every battery in a list that narrows as the user types, from which a
// double click pastes one into the open gadget form. It never writes to the database and
// closing it leaves the form behind it as it was.
class BatteryLookup final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatteryLookup)

public:
    // Receives the whole battery record (declared column order) to paste.
    using PasteTarget = std::function<void(const RecordValues& battery)>;

    BatteryLookup(MainWindow& main, PasteTarget pasteTarget);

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

    void closeLookup();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void addRows(class Statement& query);

    MainWindow& m_main;
    PasteTarget m_pasteTarget;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QPushButton* m_close = nullptr;
    QToolButton* m_send = nullptr;
};

// Opens and fills the battery lookup (the gadget form's lookup button and Alt+B).
BatteryLookup* OpenLookupBatteryDetails(MainWindow& main, BatteryLookup::PasteTarget pasteTarget);

} // namespace quorvex
