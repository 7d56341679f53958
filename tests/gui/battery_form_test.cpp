// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/BatteryForm.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/PictureBox.h"
#include "support/FormFixture.h"

#include <QBuffer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTextEdit>
#include <QToolButton>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Drives the battery form inside a running main window and checks each step in the widgets, the
// shared state in context.form, the stored rows and the list behind the form. The fixture seeds
// two batteries, then tests open the form for adding or editing, type or click, save or close, and
// read the outcome back. While a form is open context.form holds its mode, record and row, and a
// closed form must leave the mode empty and formOpen false. Several tests break the table or the
// connection on purpose to see that typed text and stored records survive.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

// Record 1 is Duracell and record 2 is Eveready, and the list sorts by brand, so they stand at
// rows 0 and 1. Mind the two numberings: openEdit takes a row, while stored and storedField take a
// record number as text.
class BatteryFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base one has to be called here,
        // before anything is inserted.
        FormFixture::SetUp();
        insert(TableId::Batteries,
            {"AA", "Alkaline", "Duracell", "1.5v", "Duracell Inc", "www.duracell.example", "No",
                "5 Years"});
        // The columns after voltage get no value; a later test relies on this record's lifetime
        // reading back as empty.
        insert(TableId::Batteries, {"C", "Zinc", "Eveready", "1.5v"});
        showTable("Batteries");
        // A fatal failure in SetUp keeps the test body from running, so no test works on a half
        // filled list.
        ASSERT_EQ(list().rowCount(), 2);
    }
};

} // namespace

TEST_F(BatteryFormTest, AddingByTypingStoresWhatWasTypedAndAppendsTheRowAtTheEnd)
{
    BatteryForm* form = openAdd<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new battery to the battery list");
    EXPECT_EQ(context.form.formMode, "Add Battery");
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(messageField(), "Information: " + Prefix + "  Add a new battery to the battery list");
    // An editable combo box holds an inner line edit, and either of the two may be the widget that
    // has the focus.
    EXPECT_TRUE(form->focusWidget() == form->control<QComboBox>("size")
        || form->focusWidget() == form->control<QComboBox>("size")->lineEdit());
    // The combos offer the stored values.
    EXPECT_EQ(offeredValues(form->control<QComboBox>("brand")).size(), 2);
    EXPECT_EQ(form->control<QComboBox>("brand")->itemText(0), "Duracell");
    // Offered values are not chosen beforehand: a new battery starts with an empty brand.
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "");

    // Size, type, brand and lifetime get a capital at the start of each word and keep later
    // capitals: "o'brien mcPower" becomes "O'brien McPower", with the letter after the apostrophe
    // left small. The web address must stay exactly as typed, with its percent sign, underscore
    // and backslash.
    type(form->control<QComboBox>("size"), "aaa");
    type(form->control<QComboBox>("type"), "nickel metal hydride");
    type(form->control<QComboBox>("brand"), "o'brien mcPower");
    type(form->control<QComboBox>("voltage"), "1.2v");
    type(form->control<QComboBox>("manufacturer"), "o'brien ltd"); // not recased
    type(form->control<QComboBox>("manuweb"), "www.obrien.example/a_b%20c\\d");
    type(form->control<QComboBox>("rechargeable"), "yes");
    type(form->control<QLineEdit>("lifetime"), "ten years");
    // Alt+S saves and closes, so from here on the test looks at the shared state, the database and
    // the list, not at the form.
    alt(form, Qt::Key_S);

    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "");
    // The seeded batteries hold records 1 and 2, so the new one is record 3.
    const RecordValues record = stored(TableId::Batteries, "3");
    // The first eight columns are the ones typed above, size to lifetime, in table order.
    EXPECT_EQ(record.mid(0, 8),
        QStringList({"Aaa", "Nickel Metal Hydride", "O'brien McPower", "1.2v", "o'brien ltd",
            "www.obrien.example/a_b%20c\\d", "Yes", "Ten Years"}));
    // The test never enters this column, yet a new record has to carry "No".
    EXPECT_EQ(storedField(TableId::Batteries, "3", "deleted"), "No");

    ASSERT_EQ(list().rowCount(), 3);
    EXPECT_EQ(list().recordAt(2), "3"); // at the end, not at its sorted place
    EXPECT_TRUE(list().cellTexts(2).contains("O'brien McPower"));
}

TEST_F(BatteryFormTest, EditingLoadsTheRecordAndRewritesItsRowInPlace)
{
    // Rows are sorted by brand: Duracell (record 1), Eveready (record 2).
    BatteryForm* form = openEdit<BatteryForm>(1);
    ASSERT_NE(form, nullptr);
    // The form was opened by row 1 but remembers record number 2, which still names the battery if
    // rows move.
    EXPECT_EQ(context.form.editRecord, "2");
    EXPECT_EQ(form->windowTitle(), Prefix + " Edit the current battery details");
    EXPECT_EQ(context.form.formMode, "Edit Battery");
    EXPECT_EQ(form->control<QComboBox>("size")->currentText(), "C");
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "Eveready");

    // Selecting the old text first makes the typed brand replace "Eveready" instead of being added
    // to it.
    form->control<QComboBox>("brand")->lineEdit()->selectAll();
    type(form->control<QComboBox>("brand"), "o'brien");
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "O'brien");
    form->control<QPushButton>("saveButton")->click();

    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().recordAt(1), "2");
    EXPECT_TRUE(list().cellTexts(1).contains("O'brien"));
    // Only the brand may change; the other columns go back as they were loaded.
    EXPECT_EQ(
        stored(TableId::Batteries, "2").mid(0, 4), QStringList({"C", "Zinc", "O'brien", "1.5v"}));
    // Still two records: saving an edit updates the record and adds none.
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM batteries"), "2");
    // The edited row is highlighted again.
    EXPECT_EQ(window->list().highlightedRow(), 1);

    // And the quote comes back as one quote in the form.
    form = openEdit<BatteryForm>(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "O'brien");
}

TEST_F(BatteryFormTest, HostileTextIsStoredByteForByte)
{
    // 10003 characters; if the text were cut anywhere on its way, the "end" would be missing.
    const QString longText = QString(10000, QChar('x')) + "end";
    const QString hostile = QString::fromUtf8("'); DROP TABLE batteries; -- \"q\" 100% a_b \\ 🔋");
    BatteryForm* form = openAdd<BatteryForm>();
    ASSERT_NE(form, nullptr);
    // The text goes in as one piece and without key events. It would end the SQL string early if
    // it were pasted into a statement, and it also holds wildcards, a backslash and a character
    // beyond 16 bits.
    form->control<QComboBox>("manufacturer")->lineEdit()->insert(hostile);
    form->control<QComboBox>("manuweb")->lineEdit()->insert(longText);
    form->control<QLineEdit>("lifetime")->insert("O''Brien");
    auto* note = qobject_cast<QTextEdit*>(form->control("note"));
    ASSERT_NE(note, nullptr);
    note->setPlainText(hostile);
    ASSERT_TRUE(form->save());

    EXPECT_EQ(storedField(TableId::Batteries, "3", "manufacturer"), hostile);
    EXPECT_EQ(storedField(TableId::Batteries, "3", "manuweb"), longText);
    // Both quotes must survive: doubling or halving quotes on the way to the database would show
    // here.
    EXPECT_EQ(storedField(TableId::Batteries, "3", "lifetime"), "O''Brien");

    // Row 2 is the record just added, which was appended behind rows 0 and 1.
    form = openEdit<BatteryForm>(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QComboBox>("manufacturer")->currentText(), hostile);
    EXPECT_EQ(form->control<QComboBox>("manuweb")->currentText(), longText);
    EXPECT_EQ(form->control<QLineEdit>("lifetime")->text(), "O''Brien");
    // The note is a rich text document, so it is compared by its plain text, apart from any
    // formatting.
    EXPECT_EQ(qobject_cast<QTextEdit*>(form->control("note"))->toPlainText(), hostile);
}

TEST_F(BatteryFormTest, ATableWithoutAColumnLoadsTheRestAndSaysWhatItCannotStore)
{
    // The column is dropped before the form opens, so the form has to cope with the gap while
    // loading as well as while saving.
    ASSERT_TRUE(context.db.exec("ALTER TABLE batteries DROP COLUMN lifetime"));
    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "Duracell");
    EXPECT_TRUE(messageField().contains("no column for lifetime")) << messageField().toStdString();

    // This text has no column to go to. The save must still succeed and store the brand, not fail
    // as a whole.
    type(form->control<QLineEdit>("lifetime"), "ten years");
    form->control<QComboBox>("brand")->setEditText("Varta");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    EXPECT_EQ(storedField(TableId::Batteries, "1", "brand"), "Varta");
}

TEST_F(BatteryFormTest, AnEditedNoteKeepsItsPictures)
{
    QImage green(6, 4, QImage::Format_RGB32);
    green.fill(Qt::green);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes straight into png, so once the image is saved the array holds the encoded
    // file.
    buffer.open(QIODevice::WriteOnly);
    ASSERT_TRUE(green.save(&buffer, "PNG"));
    // In RTF a picture is hex text inside a \pict group; the 6 and 4 after \picw and \pich match
    // the size of the image made above.
    const QString note = "{\\rtf1\\ansi before {\\pict\\pngblip\\picw6\\pich4 "
        + QString::fromLatin1(png.toHex()) + "} after\\par}";
    // The note is bound as a parameter, so its braces and backslashes reach the table unchanged.
    ASSERT_TRUE(context.db.exec("UPDATE batteries SET note=? WHERE record=1", {note}));

    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    auto* editor = form->control<QTextEdit>("note");
    // Typing at the end leaves the picture in the middle alone; any loss of it then comes from
    // loading or saving the note.
    editor->moveCursor(QTextCursor::End);
    editor->insertPlainText(" and more");
    ASSERT_TRUE(form->save());

    const QString stored = storedField(TableId::Batteries, "1", "note");
    EXPECT_TRUE(stored.contains("\\pict")) << stored.toStdString();
    EXPECT_TRUE(stored.contains("and more"));
}

TEST_F(BatteryFormTest, ClearEmptiesEveryFieldButTheNote)
{
    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    auto* note = qobject_cast<QTextEdit*>(form->control("note"));
    // The note gets text first, as an empty one could not show whether Clear had spared it.
    note->setPlainText("keep me");
    type(form->control<QLineEdit>("lifetime"), "x");
    // Alt+C is sent while the cursor is in a field, and must clear the form instead of typing a
    // letter.
    alt(form->control<QLineEdit>("lifetime"), Qt::Key_C);

    for (QComboBox* combo : {form->control<QComboBox>("size"), form->control<QComboBox>("type"),
             form->control<QComboBox>("brand"), form->control<QComboBox>("voltage"),
             form->control<QComboBox>("manufacturer"), form->control<QComboBox>("manuweb"),
             form->control<QComboBox>("rechargeable")})
        EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(form->control<QLineEdit>("lifetime")->text(), "");
    EXPECT_EQ(note->toPlainText(), "keep me");
    EXPECT_EQ(offeredValues(form->control<QComboBox>("size")).size(), 2); // the offered values stay
    // Clearing leaves the form in edit mode; it does not turn into an add form.
    EXPECT_EQ(context.form.formMode, "Edit Battery");
}

TEST_F(BatteryFormTest, EscapeAltEAndTheCloseBoxAllCloseWithoutSavingAndRestoreTheRow)
{
    // Four ways out: Escape inside a combo box, Alt+E, closing the window, and the close button.
    // Each must end in the same state.
    const std::function<void(BatteryForm*)> closers[] = {
        [](BatteryForm* form) {
            QTest::keyClick(form->control<QComboBox>("brand")->lineEdit(), Qt::Key_Escape);
        },
        [](BatteryForm* form) { alt(form->control<QLineEdit>("lifetime"), Qt::Key_E); },
        [](BatteryForm* form) { form->close(); },
        [](BatteryForm* form) { form->control<QPushButton>("closeButton")->click(); },
    };
    int index = 0;
    for (const auto& closeIt : closers) {
        // The trace prints the closer's index with a failure, so a failing 2 means form->close().
        SCOPED_TRACE(index++);
        BatteryForm* form = openEdit<BatteryForm>(1);
        ASSERT_NE(form, nullptr);
        type(form->control<QLineEdit>("lifetime"), "changed");
        // The highlight is moved off the form's row 1, so finding it there after closing proves
        // that it was put back.
        window->list().highlightRow(0);
        closeIt(form);
        EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
        EXPECT_FALSE(context.form.formOpen);
        EXPECT_EQ(context.form.formMode, "");
        EXPECT_EQ(context.form.editRecord, "");
        // The row the form was opened with is highlighted again, and EditRow names it.
        EXPECT_EQ(window->list().highlightedRow(), 1);
        EXPECT_EQ(context.form.editRow, 1);
        // Record 2 was seeded without a lifetime, so an empty value means the typed text was
        // thrown away.
        EXPECT_EQ(storedField(TableId::Batteries, "2", "lifetime"), "");
    }
}

TEST_F(BatteryFormTest, EscapeOnAnOpenDropDownClosesOnlyTheDropDown)
{
    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    auto* brand = form->control<QComboBox>("brand");
    brand->setEditText("Typed");
    brand->showPopup();
    // The key has to wait for the popup, since Escape in the combo box itself would close the
    // form.
    ASSERT_TRUE(eventually([] { return QApplication::activePopupWidget() != nullptr; }));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([] { return QApplication::activePopupWidget() == nullptr; }));
    // A close that is merely delayed gets time to happen; without this wait the form could still
    // be visible for a moment and the check would pass too early.
    QTest::qWait(50);
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(brand->currentText(), "Typed");
    EXPECT_TRUE(context.form.formOpen);
}

TEST_F(BatteryFormTest, OnlyOneFormOpensAtATime)
{
    BatteryForm* form = openAdd<BatteryForm>();
    ASSERT_NE(form, nullptr);
    window->SelectAddMode();
    // With a row highlighted, the edit request has a record to open, so it is the open form that
    // stops it.
    window->list().highlightRow(0);
    window->SelectEditMode();
    EXPECT_EQ(openWindowCount<BatteryForm>(), 1);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    // The function behind the form's opening refuses too, with a null pointer, so callers have to
    // check what they get.
    EXPECT_EQ(openRecordForm<BatteryForm>(window->services(), FormAction::Add), nullptr);
}

TEST_F(BatteryFormTest, ARefusedWriteKeepsTheFormOpenWithWhatWasTyped)
{
    BatteryForm* form = openAdd<BatteryForm>();
    ASSERT_NE(form, nullptr);
    type(form->control<QComboBox>("brand"), "varta");
    // With this setting SQLite refuses writes on the connection but still answers reads, so only
    // the save fails.
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=1"));
    EXPECT_FALSE(form->save());
    EXPECT_TRUE(messageField().startsWith("Error: ")) << messageField().toStdString();
    EXPECT_TRUE(messageField().contains("readonly"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    // The brand shows as "Varta" because typing had already raised the first letter; the failed
    // save takes nothing away.
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "Varta");
    EXPECT_EQ(list().rowCount(), 2);

    // Once the database takes writes again the same form saves.
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=0"));
    EXPECT_TRUE(form->save());
    EXPECT_EQ(list().rowCount(), 3);
    // The refused attempt left no row and used up no number, so the battery becomes record 3.
    EXPECT_EQ(storedField(TableId::Batteries, "3", "brand"), "Varta");
}

TEST_F(BatteryFormTest, ARecordThatFailedToLoadIsNotSavedOver)
{
    // Renaming the table away makes the load fail, though the list still shows the row to open.
    ASSERT_TRUE(context.db.exec("ALTER TABLE batteries RENAME TO old_batteries"));
    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->loadFailed());
    EXPECT_TRUE(messageField().contains("no such table")) << messageField().toStdString();
    // With the table back a write would work again, so the refusal below can come only from the
    // form remembering its failed load. Otherwise its nearly empty fields would replace record 1.
    ASSERT_TRUE(context.db.exec("ALTER TABLE old_batteries RENAME TO batteries"));

    type(form->control<QComboBox>("size"), "d");
    EXPECT_FALSE(form->save());
    EXPECT_TRUE(messageField().startsWith("Error: "));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(storedField(TableId::Batteries, "1", "size"), "AA");
}

TEST_F(BatteryFormTest, TipsShortcutsAndFixedSize)
{
    BatteryForm* form = openAdd<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window->tips().tipFor(form->control<QComboBox>("voltage")),
        "Rated voltage. I.e 1.25v, 1.5v, 9v.");
    EXPECT_EQ(window->tips().tipFor(form->control<QPushButton>("closeButton")),
        "Exit this form without saving anything. You can also press the ESCape key.");
    EXPECT_EQ(window->tips().countFor(form), 15);

    QTest::keyClick(form->control<QComboBox>("size")->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(help.topics, QStringList({"add-new-battery.html"}));

    form->control<QToolButton>("web")->click();
    EXPECT_EQ(messageField(), "Information: The web address field is empty, nothing to do.");
    type(form->control<QComboBox>("manuweb"), "www.varta.example");
    form->control<QToolButton>("web")->click();
    // One address after two clicks: the first click, with the field empty, launched nothing.
    EXPECT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(messageField(), "Information: Launching: www.varta.example");

    // Equal minimum and maximum sizes are what keep the user from resizing the form.
    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(BatteryFormTest, PicturesLoadWithTheRecordAndFollowTheChosenFile)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(context.paths.batteryPictures + "cell.png"));
    // The record holds only the file's name; the folder comes from the program's paths.
    ASSERT_TRUE(context.db.exec("UPDATE batteries SET picture='cell.png' WHERE record=1"));
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString chosen = folder.file("chosen.png");
    ASSERT_TRUE(blue.save(chosen));

    BatteryForm* form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    auto* box = qobject_cast<PictureBox*>(form->control("picture"));
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(100, 95));
    EXPECT_EQ(context.form.pictureFile, "cell.png");
    // The source is 40 by 30 pixels, so a pixel at (50, 50) exists only because the picture is
    // enlarged for the 100 by 95 box.
    EXPECT_EQ(box->shownImage().pixelColor(50, 50), QColor(Qt::red));

    // The answer must be in place before Alt+P, which asks for a file and gets this path.
    requesters.answer = chosen;
    alt(form->control<QLineEdit>("lifetime"), Qt::Key_P);
    // Only the name is kept, although the chosen file lies in another folder.
    EXPECT_EQ(context.form.pictureFile, "chosen.png");
    EXPECT_EQ(box->shownImage().pixelColor(50, 50), QColor(Qt::blue));
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Batteries, "1", "picture"), "chosen.png");
    EXPECT_EQ(context.form.pictureFile, "");

    // A cleared form forgets the picture it showed.
    form = openEdit<BatteryForm>(0);
    ASSERT_NE(form, nullptr);
    form->control<QPushButton>("clearButton")->click();
    // The record still names chosen.png at this point; it is the save after this that empties the
    // column.
    EXPECT_EQ(context.form.pictureFile, "");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Batteries, "1", "picture"), "");
}

TEST_F(BatteryFormTest, TheMainWindowsAddAndEditKeysOpenTheForm)
{
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window->masterList(), Qt::Key_A, Qt::ControlModifier);
    BatteryForm* form = openWindow<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    // The add form has to go first, as a second form does not open while one is open.
    form->control<QPushButton>("closeButton")->click();
    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));

    window->list().highlightRow(0);
    // The closed form had taken the activation, so the main window needs it back before it gets
    // the next key.
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window->masterList(), Qt::Key_E, Qt::ControlModifier);
    form = openWindow<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Edit Battery");
    EXPECT_EQ(form->control<QComboBox>("brand")->currentText(), "Duracell");
}

TEST_F(BatteryFormTest, ASaveAfterTheListChangedRewritesTheRowThatShowsTheRecord)
{
    BatteryForm* form = openEdit<BatteryForm>(1); // Eveready, record 2
    ASSERT_NE(form, nullptr);
    // The form was opened at row 1, which no longer exists once the search leaves one row. The
    // save must find the row by its record number, not by the row remembered at opening.
    window->searchText()->setText("eveready"); // the list now holds only record 2, at row 0
    ASSERT_EQ(list().rowCount(), 1);
    form->control<QComboBox>("brand")->setEditText("Energizer");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(list().recordAt(0), "2");
    EXPECT_TRUE(list().cellTexts(0).contains("Energizer"));
}
