#pragma once

#include "catalog/TableCatalog.h"
#include "forms/RecordSql.h"
#include "widgets/RecordList.h"
#include "windows/AppWindow.h"

#include <QIcon>
#include <QPointer>
#include <QSize>
#include <QStringList>
#include <functional>
#include <optional>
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

// The button at the left of the bar.
struct LookupButton
{
    QString icon; // a menu icon name
    QString text; // the text of a push button, the accessible name of a small one
    bool push = false; // a push button with its text, else a small button beside the search
    bool sends = true; // a click sends the chosen row; else the lookup connects it itself
};

// Everything a lookup window is built from.
struct LookupDeclaration
{
    QString title; // after the title prefix
    QString helpTopic;
    std::span<const RecordListColumn> columns;
    const char* recordTitle; // the hidden record number column's title; null for none
    QSize listSize = {}; // the list's minimum size, if any
    QString rowIcon = {}; // shown in the first cell of every row
    LookupBar bar = LookupBar::Inline;
    QString caption = {}; // over the search text, with LookupBar::CaptionAbove
    QStringList searchFields = {}; // the field selector's entries; none: no selector
    LookupButton button;
    TableId target; // the table whose open form takes what is sent
    bool onlyWhileTargetCurrent = false; // and only while that table is the current one
    std::function<void()> search; // runs at every change of the search text
    std::function<bool()> send; // a double click (and the button); true when it sent
    // What stands in the list's place, holding the list (the list itself when empty).
    std::function<QWidget*(QTreeWidget* list)> listArea = {};
    struct Tips
    {
        QString list, button, search, field = {};
    } tips;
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

    // Shows the lookup with the focus in its search text. The window may be gone already
    // when this returns false (closed while it opened).
    [[nodiscard]] bool open();

protected:
    LookupWindow(FormServices& services, QWidget* owner);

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
    // The highlighted row, while the target form is open to take it; else null.
    QTreeWidgetItem* chosenRow() const;
    // The whole record behind chosenRow(), by its hidden record number. Nothing when no row
    // can be sent, or the record is gone or could not be read (reported).
    std::optional<RecordValues> chosenRecord(TableId table);

private:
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
