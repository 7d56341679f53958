#pragma once

#include "catalog/TableCatalog.h"
#include "forms/FormBinding.h"
#include "forms/RecordSql.h"

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>
#include <utility>
#include <vector>

class QComboBox;

namespace quorvex {

class MainWindow;

// The mode texts of a record form and the window title text shown for each (after the
// title prefix).
struct FormModes
{
    QString add;
    QString edit;
    QString addTitle;
    QString editTitle;
    bool addMessage = true; // whether opening for adding shows the title in the status bar
};

// The base of every record form: one top-level window bound to one table. A form declares
// its controls with bind(); the base prepares the window (<Table>FormCommon), opens it for
// adding or editing, loads a record into the controls, saves them with an INSERT or UPDATE,
// updates the one master-list row, clears controls by their kind and closes through
// CloseMyWindow.
//
// Departures from the old behaviour, on purpose: a failed INSERT or UPDATE reports the
// database's message and keeps the form open with what was typed; a form whose record
// failed to load refuses to save over it.
class RecordForm : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(RecordForm)

public:
    ~RecordForm() override;

    TableId table() const { return m_table.id; }
    const FormModes& modes() const { return m_modes; }
    MainWindow& mainWindow() const { return m_main; }

    // OpenAdd<Table> and OpenEdit<Table> after the window was made. False (and nothing
    // shown) when another form is already open.
    bool openForAdd();
    bool openForEdit();

    // Save<Table>Data: true when the record was stored and the form closed.
    bool save();
    // The form's clear command: ClearDataForm over the controls the form names.
    void clear();
    // Closes without saving (Escape, Alt+E, the close button and the close box).
    void closeForm();

    // Whether opening for editing could not read the record; such a form does not save.
    bool loadFailed() const { return m_loadFailed; }

    // The sentence a cleared note editor shows.
    static QString donationSentence();

protected:
    RecordForm(MainWindow& main, TableId table, FormModes modes, QWidget* parent = nullptr);

    // Binds a control to a column: QLineEdit (Text), QComboBox (Combo), QCheckBox (Check),
    // NoDatePicker (Date), NoteEditor (Note), PictureBox (Picture), QLabel (Status).
    void bind(QWidget* control, const QString& column, FieldKind kind);
    // A combo offering the distinct stored values of its column; filled when prepared.
    void bindCombo(QComboBox* combo, const QString& column);
    // The controls the clear command empties, in form order.
    void setClearedControls(std::vector<QWidget*> controls) { m_cleared = std::move(controls); }
    // The field that gets the focus when the form opens.
    void setFirstField(QWidget* field) { m_firstField = field; }
    void setHelpTopic(const QString& topic) { m_helpTopic = topic; }
    // The balloon tips of the window, attached when tool tips are on.
    void setTips(std::vector<std::pair<QWidget*, QString>> tips) { m_tips = std::move(tips); }
    // A shortcut bound to the window, working whichever field has the focus.
    void addShortcut(const QKeySequence& key, std::function<void()> action);

    // Per-form steps of <Table>FormCommon after the shared ones.
    virtual void prepareForm() { }
    // Runs after a record was loaded for editing (the book form's loan history).
    virtual void recordLoaded(const RecordValues& record) { Q_UNUSED(record); }

    // Shows an error or information text in the main window's status bar.
    void showError(const QString& text);
    void showInformation(const QString& text);

    void closeEvent(QCloseEvent* event) override;

private:
    struct Binding
    {
        QWidget* control;
        FieldBinding field;
    };

    void prepare();
    bool open(const QString& mode, const QString& titleText, bool message);
    void loadIntoControls(const RecordValues& record);
    RecordValues readControls() const;
    void writeControl(const Binding& binding, const QString& value);
    QString readControl(const Binding& binding) const;
    QStringList writtenColumns() const;

    MainWindow& m_main;
    const TableInfo& m_table;
    FormModes m_modes;
    std::vector<Binding> m_bindings;
    std::vector<std::pair<QComboBox*, QString>> m_filledCombos;
    std::vector<QWidget*> m_cleared;
    std::vector<std::pair<QWidget*, QString>> m_tips;
    QWidget* m_firstField = nullptr;
    QString m_helpTopic;
    RecordValues m_record; // the loaded record (empty for a new one)
    bool m_loadFailed = false;
};

} // namespace quorvex
