// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/catalog/TableCatalog.h"
#include "core/forms/RecordSql.h"
#include "gui/widgets/RecordList.h"
#include "gui/windows/AppWindow.h"

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>
#include <span>

class QAbstractButton;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace quorvex {

class Statement;

// How the search controls sit under a lookup's list.
enum class LookupBar
{
    Inline, // the button, the search text and Close in one row
    Captioned, // the button, the search text and field selector under their captions, Close
    CaptionAbove, // the caption, the search text and field selector, then the button and Close
};

// The list of a lookup.
struct LookupList
{
    std::span<const RecordListColumn> columns;
    const char* recordTitle; // the hidden record number column's title; null for none
    QSize minimumSize = {};
    QString rowIcon = {}; // shown in the first cell of every row
};

// The search controls of a lookup.
struct LookupSearch
{
    LookupBar bar;
    QStringList fields = {}; // the field selector's entries; none: no selector
    QString caption = {}; // over the search text, with LookupBar::CaptionAbove
};

// The button at the left of the bar.
struct LookupButton
{
    QString icon = QStringLiteral("go-jump"); // a menu icon name
    // The text of a push button, the accessible name of a small one.
    QString text = QStringLiteral("Send");
    bool push = false; // a push button with its text, else a small button beside the search
    bool sends = true; // a click sends the chosen row; else the lookup connects it itself
};

// Where a lookup sends: the open form of a table.
struct LookupTarget
{
    TableId table;
    bool onlyWhileCurrent = false; // and only while that table is the current one
};

// The tips of the search text and the field selector that most lookups share.
QString typeToSearchTip();
QString searchFieldTip();

// Everything a lookup window is built from.
struct LookupDeclaration
{
    QString title; // after the title prefix
    LookupList list;
    LookupSearch search;
    LookupButton button = {};
    LookupTarget target;
    bool announced = false; // the title goes to the status bar as the lookup opens
    struct Tips
    {
        QString list, button;
        QString search = typeToSearchTip();
        QString field = searchFieldTip();
    } tips;
    std::function<void()> onSearch; // runs at every change of the search text
    std::function<bool()> onSend; // a double click (and the button); true when it sent
    // What stands in the list's place, holding the list (the list itself when empty).
    std::function<QWidget*(QTreeWidget* list)> listArea = {};
};

// The frame every lookup shares: a list of records over a search text that searches as the
// user types, an optional field selector, a button and Close. A pick goes to a form that stays
// open behind the lookup; the lookup never writes to the database, and closing it leaves that
// form as it was. It is transient for the form it serves and goes when that form goes.
class LookupWindow : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(LookupWindow)

public:
    QTreeWidget* list() const { return m_list; }
    QLineEdit* searchField() const { return m_search; }
    QComboBox* fieldSelector() const { return m_field; }
    QAbstractButton* actionButton() const { return m_button; }
    QPushButton* closeButton() const { return m_close; }

    // Shows a new lookup with the focus in its search text; null when it was closed while
    // it opened (it may be gone then).
    template <class Lookup> static Lookup* opened(Lookup* lookup)
    {
        return lookup->open() ? lookup : nullptr;
    }

protected:
    LookupWindow(FormServices& services, QWidget* owner, const QString& helpTopic);

    // Builds the window from its declaration (once, from the lookup's constructor).
    void declare(LookupDeclaration declaration);

    // What a failed search does besides ending the refill.
    enum class OnFailure
    {
        Report, // the error goes to the status bar
        Clear, // the list is emptied, quietly
        ClearAndReportOnce, // the list is emptied; the error shows once per window
    };
    // Empties the list and adds a row for each answer of the command: through addRow, or
    // else the answer's columns as they are. False when the query failed.
    bool refill(const SqlCommand& command, OnFailure onFailure = OnFailure::Report,
        const std::function<void(const Statement&)>& addRow = {});
    // A row of the list with the declared row icon.
    QTreeWidgetItem* addRow(const QStringList& cells);
    void report(const QString& error);

    // The selected field, the first for none.
    int chosenField() const;
    // Hands the highlighted row to `send` while the target form is open to take it; true
    // when it did.
    bool sendRow(const std::function<void(const QTreeWidgetItem& row)>& send) const;
    // Hands the whole record behind the highlighted row, read from `table` by its hidden
    // record number, to `send`; false when no row can be sent, or the record is gone or
    // could not be read (reported).
    bool sendRecord(TableId table, const std::function<void(const RecordValues& record)>& send);

private:
    bool open();
    QTreeWidgetItem* chosenRow() const;

    LookupDeclaration m_declaration;
    QPointer<QWidget> m_owner;
    QIcon m_rowIcon;
    QTreeWidget* m_list = nullptr;
    QLineEdit* m_search = nullptr;
    QComboBox* m_field = nullptr;
    QAbstractButton* m_button = nullptr;
    QPushButton* m_close = nullptr;
    bool m_errorShown = false;
};

} // namespace quorvex
