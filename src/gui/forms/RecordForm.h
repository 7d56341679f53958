// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/app/AppContext.h"
#include "core/catalog/FormModes.h"
#include "core/forms/FormState.h"
#include "core/forms/RecordSql.h"
#include "core/print/PrintedRecord.h"
#include "gui/forms/FormDeclaration.h"
#include "gui/windows/AppWindow.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QPointer>
#include <QString>
#include <functional>
#include <stdexcept>
#include <vector>

class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QPushButton;
class QTabWidget;
class QToolButton;
class QVBoxLayout;

namespace quorvex {

// A form whose declaration names a column its table lacks, or binds a control of the wrong
// class: a programming error, reported with the form and the column in every build.
class BindingError : public std::logic_error
{
public:
    using std::logic_error::logic_error;
};

// The base of every record form: one window bound to one table, built from its declaration.
// It prepares the window (<Table>FormCommon), opens it for adding or editing, loads a record
// into the controls by column name, saves with an INSERT or UPDATE in one transaction,
// updates the one master-list row, clears the declared controls and closes through
// CloseMyWindow.
//
// What a user did not change is written back as stored: an edit saves only the columns whose
// controls now read differently from right after loading. A failed write reports the
// database's message and keeps the form open with what was typed; a form whose record
// failed to load refuses to save over it; an edit always saves to the record it was opened
// on.
class RecordForm : public AppWindow
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordForm)

public:
    ~RecordForm() override;

    TableId table() const { return m_table.id; }
    const FormDeclaration& declaration() const { return m_declaration; }
    const FormModes& modes() const { return formModes(m_table.id); }
    FormAction action() const { return m_action; }

    // OpenAdd<Table> and OpenEdit<Table> once the window is made. False (and nothing shown)
    // when another form holds the form slot, and false when the form was closed while it
    // opened (then it may be freed already).
    bool open(FormAction action);

    // Shows a record read-only as a secondary window under the given title: the form takes
    // no form mode and no record of its own, so the form behind it keeps its state; Save,
    // Clear and the commands restrictForView() disables do nothing. A record that is gone
    // leaves the fields empty; a failed query is reported. False when the view was closed
    // while it opened (then it may be freed already).
    bool openView(const QString& recordNumber, const QString& title);
    bool isView() const { return m_view; }

    // Save<Table>Data: true when the record was stored and the form closed.
    bool save();
    // The form's clear command: ClearDataForm over the declared controls.
    void clear();
    // Closes without saving (Escape, Alt+E, the close button, the close box and the window
    // manager's close), after asking whether to save what was changed; true when it closed.
    bool closeForm() { return closeWindow(); }
    // Whether a control reads differently than right after the form was opened (and filled).
    bool hasChanges() const;
    // Takes what the controls show now as the form's unchanged state (an opener that fills
    // in fields after opening).
    void keepAsUnchanged();

    // The record as the form shows it now, typed changes included, to put on paper; and the
    // form's "Print record..." (the print preview) and "Save record as PDF...".
    PrintedRecord printedRecord() const;
    void printRecord();
    void saveRecordAsPdf();

    // Whether opening for editing could not read the record; such a form does not save.
    bool loadFailed() const { return m_loadFailed; }
    // The record as loaded (empty for a new one).
    const RecordValues& loadedRecord() const { return m_record; }

    // A bound control or button by its object name (a field's column unless declared).
    QWidget* control(const QString& name) const;
    template <typename Control> Control* control(const QString& name) const
    {
        return qobject_cast<Control*>(control(name));
    }
    QPushButton* commandButton(FormCommand command) const;
    // The columns the form binds, in declaration order.
    QStringList boundColumns() const;
    // The controls the clear command empties.
    std::vector<QWidget*> clearedControls() const;
    QWidget* firstField() const { return m_firstField; }

protected:
    RecordForm(FormServices& services, const FormDeclaration& declaration);

    // Binds a control the form made itself, with its own way of moving the value.
    struct CustomBinding
    {
        std::function<QString()> read;
        std::function<void(const QString&)> write;
        std::function<void()> clear; // empty: the clear command leaves it
    };
    void bindCustom(const QString& column, QWidget* control, CustomBinding binding);

    // The page of a tab (made when new) and the bottom bar, for a form's own controls. The bar
    // holds the declared buttons, the form's own buttons, the bar's fields (the picture and
    // the status word), the form's own labels and, at the right, Close.
    QVBoxLayout* page(const QString& tab);
    void addBarButton(QWidget* button);
    void addToBottomBar(QWidget* widget, int stretch = 0);
    // The bar's picture for a form whose bar shows no status word.
    void addBarPicture(const QString& icon, int size = 16);
    QTabWidget* tabs() const { return m_tabs; }
    QToolButton* fieldButton(const QString& name) const;

    // Per-form steps of <Table>FormCommon after the shared ones.
    virtual void prepareForm() { }
    // After the clear command emptied the declared controls (lists of the form's own).
    virtual void formCleared() { }
    // The window title of an edit after the title prefix: the mode's, which some forms go on
    // with the record's name.
    virtual QString editTitle(const RecordValues& record) const
    {
        Q_UNUSED(record);
        return modes().editTitle;
    }
    // After a record was loaded for editing (the book form's loan history).
    virtual void recordLoaded(const RecordValues& record) { Q_UNUSED(record); }
    // Save hooks: validate() may refuse (and say why); beforeWrite() adjusts the values;
    // afterWrite() writes other tables in the same transaction and may refuse with a message.
    virtual bool validate() { return true; }
    virtual void beforeWrite(RecordValues& record) { Q_UNUSED(record); }
    virtual bool afterWrite(const RecordValues& record, QString& error)
    {
        Q_UNUSED(record);
        Q_UNUSED(error);
        return true;
    }
    // What a view leaves out. The base disables the Save, Clear, note and picture buttons
    // and leaves the status word empty; forms add their own tabs, controls and columns.
    virtual void restrictForView();
    virtual QStringList columnsHiddenInView() const { return {QStringLiteral("status")}; }
    // After a view showed its record (the gadget's installed battery).
    virtual void viewLoaded(const RecordValues& record) { Q_UNUSED(record); }
    void removeTab(const QString& tab);

    // The save button and Alt+S: the save, and what a form's table adds to it (the lent
    // item's row after a loan).
    virtual bool saveEntry() { return save(); }

    bool mayClose() override;

    void showError(const QString& text);
    void showInformation(const QString& text);

private:
    struct Binding
    {
        QString column;
        QWidget* control;
        const FieldAdapter* adapter; // nullptr for a custom binding
        CustomBinding custom;
        bool cleared;
    };

    void build();
    void buildField(const FormField& field);
    void buildButtons();
    QToolButton* printButton();
    void runCommand(FormCommand command);
    void bind(Binding binding);
    void prepare();
    void loadRecordForEdit();
    QString read(const Binding& binding) const;
    void write(const Binding& binding, const QString& value);
    RecordValues readControls() const;
    QStringList changedColumns() const;
    bool writeRecord(RecordValues& record, QString& error);
    [[noreturn]] void bindingError(const QString& column, const QString& problem) const;

    struct Page
    {
        QString tab;
        QVBoxLayout* layout; // the fields' grid and pictures on top, notes and the rest below
        QHBoxLayout* top;
        QGridLayout* grid;
        QVBoxLayout* side; // pictures, right of the grid
        QHBoxLayout* lastRow = nullptr; // the controls of the grid's last row
        int rows = 0;
    };
    Page& pageOf(const QString& tab);

    const FormDeclaration& m_declaration;
    const TableInfo& m_table;
    QTabWidget* m_tabs = nullptr;
    std::vector<Page> m_pages;
    std::vector<std::pair<QWidget*, QString>> m_tips;
    std::vector<std::pair<QComboBox*, QString>> m_filledCombos; // and their columns
    QHBoxLayout* m_bottomBar = nullptr;
    int m_barButtonsEnd = 0; // where the form's own buttons go
    int m_bottomBarInsert = 0; // where its labels go
    std::vector<Binding> m_bindings;
    std::vector<QString> m_afterLoad; // what each binding read right after opening
    QWidget* m_firstField = nullptr;
    FormAction m_action = FormAction::None;
    RecordValues m_record;
    QStringList m_missingColumns; // bound columns the stored table lacks
    QString m_editRecord; // the record an edit saves to
    int m_editRow = -1;
    bool m_loadFailed = false;
    bool m_view = false;
};

// OpenAdd<Table> / OpenEdit<Table>: makes the form and opens it; nullptr when another form
// holds the form slot.
template <typename Form> Form* openRecordForm(FormServices& services, FormAction action)
{
    if (services.context.form.formOpen) {
        showOpenForm(services);
        return nullptr;
    }
    auto* form = new Form(services);
    const QPointer<Form> made(form);
    if (!form->open(action)) {
        delete made.data(); // unless the close of a form closed while it opened freed it
        return nullptr;
    }
    return form;
}

// Opens a form read-only on a record as a secondary window of `owner` (the lent item's view
// of the lending form); any number of views may be open beside the open record form.
template <typename Form>
Form* openRecordView(
    FormServices& services, const QString& recordNumber, const QString& title, QWidget* owner)
{
    auto* form = new Form(services);
    form->setOwner(owner);
    return form->openView(recordNumber, title) ? form : nullptr;
}

} // namespace quorvex
