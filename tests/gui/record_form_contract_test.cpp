// SPDX-License-Identifier: GPL-3.0-or-later
// The record-form contract, run over every registered form: what the declaration binds,
// the open/add/edit/clear/close paths, refused writes and failed loads, and that a record
// opened and saved unchanged keeps every stored byte.
#include "core/text/Dates.h"
#include "gui/dialogs/HelpTopics.h"
#include "gui/forms/FieldKinds.h"
#include "gui/forms/FormRegistry.h"
#include "gui/forms/RecordForm.h"
#include "support/FormFixture.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <map>
#include <ostream>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Runs each test below once per registered form. The helpers take the table and the declaration
// from the test parameter, so a test body names no particular form. A test usually opens a form
// through the entry, acts on it, then compares three things: the form state in context.form, the
// text of the message field and the stored row.
class RecordFormContract : public FormFixture, public ::testing::WithParamInterface<RecordFormEntry>
{
protected:
    const RecordFormEntry& entry() const { return GetParam(); }
    const TableInfo& table() const { return tableInfo(entry().table); }
    const FormDeclaration& declaration() const { return entry().declared(); }

    RecordForm* openAdd() { return entry().openAdd(window->services()); }
    // The record to edit travels through context.form and not as an argument, so both fields must
    // be set before the entry's function runs. The result is null when a record form is already
    // open.
    RecordForm* openEdit(const QString& record)
    {
        context.form.editRecord = record;
        context.form.editRow = -1;
        return entry().openEdit(window->services());
    }

    // Closing has to be waited for, because a record form that is still open makes the next
    // opening return null. The pointer must not be used afterwards. A failed ASSERT here leaves
    // only this helper, so the calling test carries on.
    void closeAndWait(RecordForm* form)
    {
        form->closeForm();
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    }

    // Every stored column of a record as hex, so that bytes are compared, not text.
    QStringList storedBytes(const QString& record)
    {
        // Each entry is name=HEX in the table's present column order, so a column brand holding
        // "Jam" gives brand=4A616D. A record that does not exist gives an empty list. SQLite's
        // hex() returns an empty string for NULL too, so NULL and empty text look alike in this
        // comparison.
        QStringList bytes;
        // This row is read only for its column names. Asking the database and not TableInfo means
        // that a column added by reorderColumns is compared as well.
        Statement st = context.db.prepare(
            QStringLiteral("SELECT * FROM %1 WHERE record=?").arg(table().sqlName), {record});
        QStringList names;
        if (st.next())
            names = st.columnNames();
        for (const QString& name : names)
            bytes << name + QLatin1Char('=')
                    + context.db.scalar(QStringLiteral("SELECT hex(\"%1\") FROM %2 WHERE record=%3")
                                            .arg(name, table().sqlName, record));
        return bytes;
    }

    // A value no widget can hold as it is, by the kind of control showing the column.
    static QString awkwardValue(FieldKind kind, int index)
    {
        // The index matters only for dates and for the default kinds, where odd and even positions
        // give different values. None of the values is empty, so clearing a field later is sure to
        // change its stored bytes.
        switch (kind) {
        case FieldKind::Date:
            // Odd positions get a day that is not in the calendar, even ones a real date without
            // zero padding and with a trailing space. Parsing and reformatting would lose the
            // first and rewrite the second.
            return index % 2 ? "31/02/2020" : "1/2/2003 ";
        case FieldKind::Check:
            return "yes";
        case FieldKind::Spin:
            // A numeric control can take the 12 at most, so writing back its number would drop the
            // word.
            return "12 boxes";
        case FieldKind::Picture:
            return "missing-picture.png";
        case FieldKind::Status:
            return "7";
        case FieldKind::Note:
            return "{\\rtf1\\ansi never edited\\par}";
        default:
            // The odd case is 40003 characters long, beyond the 32767 a QLineEdit accepts by
            // default, and "end" marks the part a cut would lose. The even case has outer spaces
            // that trimming would remove.
            return index % 2 ? QString(40000, QChar('x')) + "end" : "  van der Berg  ";
        }
    }

    // Stores awkward values in every bound column of a new record, with one column holding
    // bytes that are not UTF-8.
    QString storeAwkwardRecord()
    {
        // The row is created empty and then filled one column at a time by name, which works for
        // any declaration without a list of its columns here.
        const QString record = insert(entry().table, {});
        int index = 0;
        QString textColumn;
        for (const FormField& field : declaration().fields) {
            // The index advances for every field whatever its kind, so the variant depends on the
            // position in the declaration: a text field at position 0 gets the padded name, one at
            // position 1 the long text.
            const QString value = awkwardValue(field.kind, index++);
            EXPECT_TRUE(context.db.exec(QStringLiteral("UPDATE %1 SET %2=? WHERE record=?")
                                            .arg(table().sqlName, field.column),
                {value, record}));
            // The last Combo or Text field wins, and the awkward value just stored in it is
            // replaced below. A form with neither kind goes without the non-UTF-8 case.
            if (field.kind == FieldKind::Combo || field.kind == FieldKind::Text)
                textColumn = field.column;
        }
        if (!textColumn.isEmpty()) {
            // The cast changes the blob's type to text and leaves its bytes alone. In UTF-8 the
            // byte E9 needs continuation bytes after it and 20 is not one, so decoding this value
            // and encoding it again could not give the same bytes.
            EXPECT_TRUE(context.db.exec(QStringLiteral("UPDATE %1 SET %2=CAST(X'436166E920E0' AS "
                                                       "TEXT) WHERE record=?")
                                            .arg(table().sqlName, textColumn),
                {record}));
        }
        return record;
    }

    // Rebuilds the table with its columns in reverse order and an extra column first, as a
    // database browser might leave it.
    void reorderColumns()
    {
        // This is a copy, so the shared TableInfo keeps its own order. The record column is taken
        // out because it is added last as the primary key: record, a, b becomes extra, b, a,
        // record.
        QStringList reversed = table().columns;
        std::reverse(reversed.begin(), reversed.end());
        reversed.removeAll("record");
        QStringList definitions{"extra TEXT"};
        for (const QString& column : reversed)
            definitions << column + " TEXT";
        definitions << "record INTEGER PRIMARY KEY AUTOINCREMENT";
        const QString name = table().sqlName;
        // The new table is filled before the old one is dropped, and the old name must be free
        // before the rename. Both column lists of the INSERT are written out, so values follow
        // their names and not their positions, and record numbers stay the same.
        ASSERT_TRUE(context.db.exec(
            QStringLiteral("CREATE TABLE shuffled(%1)").arg(definitions.join(','))));
        ASSERT_TRUE(context.db.exec(QStringLiteral("INSERT INTO shuffled(%1,record,extra) SELECT "
                                                   "%1,record,'keep me' FROM %2")
                                        .arg(reversed.join(','), name)));
        ASSERT_TRUE(context.db.exec(QStringLiteral("DROP TABLE %1").arg(name)));
        ASSERT_TRUE(context.db.exec(QStringLiteral("ALTER TABLE shuffled RENAME TO %1").arg(name)));
    }
};

} // namespace

TEST_P(RecordFormContract, EveryDeclaredFieldIsBoundToAColumnOfItsTableWithAFittingControl)
{
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    // Declared fields, and beside them the form's own bindings of encoded columns.
    const QStringList bound = form->boundColumns();
    // A control belongs in this list exactly once when its field is declared as cleared and not at
    // all otherwise, which the count in the loop checks in both directions.
    const std::vector<QWidget*> cleared = form->clearedControls();
    for (const FormField& field : declaration().fields) {
        SCOPED_TRACE(field.column.toStdString());
        // Exactly one binding is wanted: none would leave the column out of loading and saving,
        // and two would let two controls compete for it.
        EXPECT_EQ(bound.count(field.column), 1);
        EXPECT_GE(table().columnIndex(field.column), 0);
        QWidget* control = form->control(field.name());
        ASSERT_NE(control, nullptr);
        EXPECT_TRUE(fieldAdapter(field.kind).fits(control));
        EXPECT_EQ(std::count(cleared.begin(), cleared.end(), control), field.cleared ? 1 : 0);
    }
    // The focus may sit on a widget inside the first field, so an ancestor counts as well. The
    // form's own focusWidget() is asked, which works even when the window is not the active one.
    ASSERT_NE(form->firstField(), nullptr);
    EXPECT_TRUE(form->firstField() == form->focusWidget()
        || form->firstField()->isAncestorOf(form->focusWidget()));
    EXPECT_TRUE(isHelpTopic(declaration().helpTopic)) << declaration().helpTopic.toStdString();
    for (const FormButton& button : declaration().buttons)
        EXPECT_NE(form->commandButton(button.command), nullptr);
}

TEST_P(RecordFormContract, OpensOneAtATimeAndClosingResetsTheFormState)
{
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(context.form.recordFormOpen(entry().table));
    EXPECT_EQ(context.form.formMode, formModes(entry().table).add);
    EXPECT_TRUE(form->windowTitle().endsWith(formModes(entry().table).addTitle));
    // While one form is open, a second opening is refused in either mode. The mode is checked
    // again afterwards because a refused edit must not replace the state of the add form that is
    // still showing.
    EXPECT_EQ(openAdd(), nullptr);
    EXPECT_EQ(openEdit("1"), nullptr);
    EXPECT_EQ(context.form.formMode, formModes(entry().table).add);

    closeAndWait(form);
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "");
    EXPECT_FALSE(context.form.table.has_value());
}

// Escape closes the form from whichever bound control has the focus: no control may keep
// the key from the window, and a changed form asks before it goes.
TEST_P(RecordFormContract, EscapeFromAnyFieldClosesTheFormAskingWhenItWasChanged)
{
    // This first form only supplies the list of columns. The list is kept as a copy, and each
    // column then gets a fresh form, since Escape closes the one it is tried on.
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    const QStringList columns = form->boundColumns();
    closeAndWait(form);
    for (const QString& column : columns) {
        SCOPED_TRACE(column.toStdString());
        form = openAdd();
        ASSERT_NE(form, nullptr);
        // Keyboard focus exists only in the active window, so the form has to be activated before
        // a control can take the focus.
        ASSERT_TRUE(activated(form));
        QWidget* control = form->control(column);
        // The control's page is shown, as the user would pick it.
        if (auto* tabs = form->findChild<QTabWidget*>(); tabs && control)
            for (int page = 0; page < tabs->count(); ++page)
                if (tabs->widget(page)->isAncestorOf(control))
                    tabs->setCurrentIndex(page);
        // The skipped form is closed too, otherwise the next openAdd would return null and fail
        // the test for the wrong column.
        if (!control || !control->isVisible() || control->focusPolicy() == Qt::NoFocus) {
            closeAndWait(form); // a control named otherwise, or one the user cannot reach
            continue;
        }
        control->setFocus(Qt::TabFocusReason);
        // A control may pass the focus to another widget, so the key goes to whichever widget
        // really holds it, once that is known to lie inside the form.
        QWidget* focused = QApplication::focusWidget();
        ASSERT_TRUE(focused && form->isAncestorOf(focused));
        QTest::keyClick(focused, Qt::Key_Escape);
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    }
    // None of the forms above was changed, so not one of them may have asked about saving.
    EXPECT_TRUE(messages.saveQuestions.isEmpty());

    form = openAdd();
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(activated(form));
    // The first field is either a line edit or a combo box, and typing into a combo goes to its
    // line edit. A combo that is not editable has none, and the assertion below catches that.
    auto* first = qobject_cast<QLineEdit*>(form->firstField());
    if (auto* combo = qobject_cast<QComboBox*>(form->firstField()))
        first = combo->lineEdit();
    ASSERT_NE(first, nullptr);
    first->setFocus();
    QTest::keyClicks(first, "typed");
    // The answer is set before the key is sent because the question is put and answered while the
    // key is handled. Cancel leaves the form open after one question. Discard then closes it and
    // leaves the table with 0 rows.
    messages.saveAnswer = MessageBoxes::SaveChoice::Cancel;
    QTest::keyClick(first, Qt::Key_Escape);
    ASSERT_EQ(messages.saveQuestions.size(), 1);
    EXPECT_EQ(messages.saveQuestions.front(), formModes(entry().table).savePrompt(true));
    EXPECT_TRUE(form->isVisible());
    messages.saveAnswer = MessageBoxes::SaveChoice::Discard;
    QTest::keyClick(first, Qt::Key_Escape);
    EXPECT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    EXPECT_EQ(
        context.db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table().sqlName)), "0");
}

TEST_P(RecordFormContract, AddingStoresANewRecordWithTheFixedDeletedText)
{
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    // Nothing is typed first, so an empty form must be accepted. The table starts empty, which is
    // why the new record has number 1.
    ASSERT_TRUE(form->save());
    EXPECT_EQ(
        context.db.scalar(QStringLiteral("SELECT count(*) FROM %1").arg(table().sqlName)), "1");
    EXPECT_EQ(storedField(entry().table, "1", "deleted"), table().deletedText);
    EXPECT_FALSE(context.form.formOpen);
}

TEST_P(RecordFormContract, ARecordOpenedAndSavedUnchangedKeepsEveryByte)
{
    const QString record = storeAwkwardRecord();
    // The deleted column gets the same text that adding a record stores, so the row looks like one
    // a form has written. The bytes are read after this last direct write, leaving the save as the
    // only step that could change them.
    ASSERT_TRUE(context.db.exec(
        QStringLiteral("UPDATE %1 SET deleted=? WHERE record=?").arg(table().sqlName),
        {table().deletedText, record}));
    const QStringList before = storedBytes(record);

    RecordForm* form = openEdit(record);
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    EXPECT_EQ(storedBytes(record), before);
}

TEST_P(RecordFormContract, AnotherColumnOrderAndAnExtraColumnLoadAndSaveByName)
{
    const QString record = storeAwkwardRecord();
    reorderColumns();
    // The bytes are read after the rebuild because storedBytes follows the table's column order
    // and now includes the extra column. Taken earlier, the two lists would not line up.
    const QStringList before = storedBytes(record);

    RecordForm* form = openEdit(record);
    ASSERT_NE(form, nullptr);
    const FormField& first = declaration().fields.front();
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedBytes(record), before);

    // A changed field goes to its own column and nowhere else.
    form = openEdit(record);
    ASSERT_NE(form, nullptr);
    // The field is emptied through the adapter of its own kind, so this works whatever control the
    // form's first field uses.
    fieldAdapter(first.kind).clear(form->control(first.name()), {window->services(), table()});
    ASSERT_TRUE(form->save());
    QStringList after = storedBytes(record);
    EXPECT_EQ(storedField(entry().table, record, first.column), "");
    EXPECT_EQ(
        context.db.scalar(QStringLiteral("SELECT extra FROM %1").arg(table().sqlName)), "keep me");
    int differences = 0;
    // Both lists come from the same table layout, so equal positions mean the same column. Only
    // the cleared column may differ: a second difference would mean the save had touched a column
    // the user left alone.
    for (int i = 0; i < before.size(); ++i)
        differences += before[i] != after[i];
    EXPECT_EQ(differences, 1);
}

TEST_P(RecordFormContract, ARefusedWriteKeepsTheFormOpenAndAFailedLoadIsNotSavedOver)
{
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    // With query_only set, SQLite refuses writes on this connection but still answers reads. It is
    // switched off again before the insert below, which would otherwise be refused too.
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=1"));
    EXPECT_FALSE(form->save());
    EXPECT_TRUE(messageField().startsWith("Error: "));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(context.form.formOpen);
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=0"));
    closeAndWait(form);

    const QString record = insert(entry().table, {});
    const QStringList before = storedBytes(record);
    // With its table renamed, the form cannot read the record, yet it still opens and reports
    // loadFailed().
    ASSERT_TRUE(
        context.db.exec(QStringLiteral("ALTER TABLE %1 RENAME TO moved").arg(table().sqlName)));
    form = openEdit(record);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->loadFailed());
    // The table gets its name back before the save, so the refusal has to come from the failed
    // load and not from a missing table. Saving the unfilled controls would overwrite the record.
    ASSERT_TRUE(
        context.db.exec(QStringLiteral("ALTER TABLE moved RENAME TO %1").arg(table().sqlName)));
    EXPECT_FALSE(form->save());
    EXPECT_EQ(storedBytes(record), before);
}

TEST_P(RecordFormContract, SavingARecordDeletedMeanwhileSaysSoAndKeepsTheForm)
{
    const QString record = insert(entry().table, {});
    RecordForm* form = openEdit(record);
    ASSERT_NE(form, nullptr);
    // The row goes after the form has loaded it. In SQL an UPDATE that matches no row still
    // succeeds, so the save has to notice the missing record by other means than a failed
    // statement.
    ASSERT_TRUE(context.db.exec(QStringLiteral("DELETE FROM %1").arg(table().sqlName)));
    EXPECT_FALSE(form->save());
    EXPECT_EQ(messageField(), "Error: This record no longer exists");
    EXPECT_TRUE(form->isVisible());
}

// The status bar shows the whole title, the record's name included, where the form's mode
// gives a message at all.
TEST_P(RecordFormContract, OpeningShowsTheWholeTitleWhereTheModeGivesAMessage)
{
    const FormModes& modes = formModes(entry().table);
    // This text stands in for whatever was shown earlier. If it is still there after opening, the
    // form wrote no message, which is right only for a mode without one.
    window->status().SetStat("before", StatusKind::Info);
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), TitlePrefix() + modes.addTitle);
    EXPECT_EQ(messageField(),
        "Information: " + (modes.addMessage ? form->windowTitle() : QString("before")));
    closeAndWait(form);

    // The apostrophe checks that a quote in a record's name reaches the title and the message
    // field unharmed.
    const QString record = insert(entry().table, {"Mum's Jam"});
    window->status().SetStat("before", StatusKind::Info);
    form = openEdit(record);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->windowTitle().startsWith(TitlePrefix() + modes.editTitle));
    EXPECT_EQ(messageField(),
        "Information: " + (modes.editMessage ? form->windowTitle() : QString("before")));
}

TEST_P(RecordFormContract, TheBottomBarHoldsItsButtonsThenItsPictureAndStatusThenPrintAndClose)
{
    // The lists are compared exactly, in order and in letter case. A registered form whose table
    // has no entry here makes at() throw, so a new form needs its own line.
    static const std::map<TableId, QStringList> bars{
        {TableId::Addresses, {"Save", "Clear", "Look up name", "Print", "Close"}},
        {TableId::Batteries, {"Save", "Clear", "Picture", "Print", "Close"}},
        {TableId::Books, {"Save", "Clear", "picture", "status", "label", "Print", "Close"}},
        {TableId::Documents,
            {"Save", "Clear", "Import", "Relink", "Run", "picture", "stateLine", "Print", "Close"}},
        {TableId::Gadgets,
            {"Save", "Clear", "Battery", "Inventory", "picture", "status", "Print", "Close"}},
        {TableId::Inventory, {"Save", "Clear", "picture", "status", "Print", "Close"}},
        {TableId::Recipes, {"Save", "Clear", "Web", "picture", "Print", "Close"}},
        {TableId::Shopping, {"Save", "Clear", "picture", "Print", "Close"}},
    };
    RecordForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(bottomBarParts(form), bars.at(entry().table));
}

// A form added to the registry gets all these tests without a change here. recordForms() is called
// twice, so both calls must refer to the same container for the range to be valid.
INSTANTIATE_TEST_SUITE_P(EveryForm, RecordFormContract,
    ::testing::ValuesIn(recordForms().begin(), recordForms().end()), formName);

namespace {

// A form whose declaration names a column its table does not have.
class MistypedForm final : public RecordForm
{
public:
    explicit MistypedForm(FormServices& services)
        : RecordForm(services, declared())
    { }
    // The declaration is a function-local static, so it can be passed to the base constructor
    // before the form exists and it outlives the form.
    static const FormDeclaration& declared()
    {
        static const FormDeclaration declaration{.className = "MistypedForm",
            .table = TableId::Batteries,
            .helpTopic = "add-new-battery.html",
            .fields = {{.tab = "Page", .label = "Brand", .column = "brnd"}},
            .buttons = {}};
        return declaration;
    }

protected:
    bool saveEntry() override { return save(); }
};

using BindingCheck = FormFixture;

} // namespace

TEST_F(BindingCheck, AMistypedColumnFailsLoudlyNamingTheFormAndTheColumn)
{
    try {
        // The exception has to come from the constructor, before any window is shown. The text is
        // compared whole, so it must name the form's class, the table and the misspelt column.
        MistypedForm form(window->services());
        FAIL() << "the form was built";
    } catch (const BindingError& error) {
        EXPECT_STREQ(
            error.what(), "MistypedForm: binds a column batteries does not have: \"brnd\"");
    }
}
