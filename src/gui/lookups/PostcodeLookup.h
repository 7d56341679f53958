#pragma once

#include "lookups/PostcodePasteTarget.h"
#include "windows/AppWindow.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;
class QTreeWidget;

namespace quorvex {

// The postcode lookup: the postcodes holding the typed text in the chosen field, searched at
// every keystroke; a double click pastes a place into the address form that opened it and
// leaves the lookup open. It never writes to the database itself; its update button runs the
// main window's postcode import.
class PostcodeLookup final : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PostcodeLookup)

public:
    // `form` is the address form behind the lookup; the lookup closes with it.
    PostcodeLookup(FormServices& services, QWidget* form, PostcodePasteTarget& target);

    QTreeWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* fieldSelector() const { return m_field; }
    QToolButton* updateButton() const { return m_update; }
    QPushButton* closeButton() const { return m_close; }

    // SearchPostCodeList: the matching postcodes. A failed query leaves the list empty; its
    // error (a database without a postcode list) is shown once per window.
    void SearchPostCodeList();
    // SelectPostCodePasteMode: pastes the highlighted place into the open address form; true
    // when it did. Does nothing unless "Addresses" is current and its form is open.
    bool SelectPostCodePasteMode();

private:
    void build();
    void importPostcodes();

    QPointer<QWidget> m_form;
    PostcodePasteTarget& m_target;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_field = nullptr;
    QToolButton* m_update = nullptr;
    QPushButton* m_close = nullptr;
    bool m_errorShown = false;
};

// OpenLookupPostCode: opens the lookup for the address form (its postcode button and Alt+A).
PostcodeLookup* OpenLookupPostCode(
    FormServices& services, QWidget* form, PostcodePasteTarget& target);

} // namespace quorvex
