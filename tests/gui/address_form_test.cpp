// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/addresses/AddressExport.h"
#include "gui/forms/AddressForm.h"
#include "gui/forms/FieldKinds.h"
#include "gui/forms/SameCategoryModel.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/PictureBox.h"
#include "support/FormFixture.h"

#include <QBuffer>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTabWidget>
#include <QTextEdit>
#include <QToolButton>
#include <QTreeView>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Drives the address form through typing, pasting, shortcuts and buttons, then checks both the
// controls and the stored columns. New records are made through the form itself, while records to
// be edited are inserted straight into the database, so they can hold values that typing would
// have altered. Saving, or asking the form to close, finishes later, so the tests wait until no
// address form is open before they open another. The recurring themes are the composed display
// name, the filtering of keys and the list of records sharing a category.
const QString Prefix = QString::fromUtf8("<°)))o><²³");

// Starts each test with the address table shown, so list() holds the address rows the tests
// compare after a save.
class AddressFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        showTable("Addresses");
    }

    // Stores an address with the given columns, the rest empty and `custom` "0".
    QString insertAddress(const QList<std::pair<QString, QString>>& values)
    {
        // Goes around the form, so nothing is recased and no display name is composed. `custom` is
        // set before the loop so that a caller's own value can replace it. The returned record
        // number is what openEditOf() and storedField() take.
        const TableInfo& table = tableInfo(TableId::Addresses);
        RecordValues record = emptyRecord(table);
        record[table.columnIndex("custom")] = "0";
        for (const auto& [column, value] : values)
            record[table.columnIndex(column)] = value;
        const SaveResult saved = insertRecord(context.db, table, record);
        // An EXPECT is used because a gtest ASSERT can only stand in a function that returns
        // nothing.
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    // What choosing an entry from a combo's list does.
    static void pick(QComboBox* combo, const QString& text)
    {
        const int index = combo->findText(text);
        ASSERT_GE(index, 0) << text.toStdString();
        // Changing the index in code does not emit `activated`, so the signal that a user's choice
        // would cause is sent separately.
        combo->setCurrentIndex(index);
        emit combo->activated(index);
    }
};

} // namespace

TEST_F(AddressFormTest, AddingByTypingStoresTheTypedAddressWithItsDisplayName)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new address to the address book");
    EXPECT_EQ(context.form.formMode, "Add Address");
    EXPECT_EQ(form->control<QComboBox>("title")->count(), 23);
    EXPECT_EQ(form->control<QComboBox>("title")->itemText(22), "Sargeant");
    EXPECT_EQ(text(form, "title"), "");
    EXPECT_EQ(text(form, "displayformat"), "First Middle Last");
    EXPECT_EQ(form->control<QComboBox>("displayformat")->count(), 10); // the empty entry and nine

    // The format is chosen before the names so that every later keystroke has a layout to
    // recompose. This one puts the comma after the title, and with the last name still empty the
    // spaces on both sides of it remain, which gives "Dr,  zoë" with two spaces.
    pick(form->control<QComboBox>("displayformat"), "Title Last, First");
    pick(form->control<QComboBox>("title"), "Dr");
    type(form->control("first"), "zoë");
    EXPECT_EQ(text(form, "displayas"), "Dr,  zoë"); // names are not recased
    type(form->control("last"), "o'brien");
    EXPECT_EQ(text(form, "last"), "O'brien");
    EXPECT_EQ(text(form, "displayas"), "Dr, O'brien zoë"); // and so is the last name

    // Each field filters or recases keys in its own way. The postcode drops the letter and the
    // dot, so "30a0.1" becomes "3001". The home number keeps brackets and hyphen but loses spaces
    // and letters, and the pager keeps digits alone. Street, suburb and spouse get capitals at the
    // start of words, though not after an apostrophe, and the email is left as typed.
    type(form->control("street"), "12 main st");
    type(form->control("suburb"), "st kilda");
    type(form->control("postcode"), "30a0.1");
    type(form->control("hprefix"), "03x");
    type(form->control("home"), "(03) 9555-1234 ext");
    type(form->control("pager"), "12-34");
    type(form->control("email"), "Zoe@X.example");
    type(form->control("spouse"), "sam o'brien");
    form->control<NoDatePicker>("birthday")->setText("14/02/1970");
    form->control<QCheckBox>("mprivate")->setChecked(true);
    form->control<QPushButton>("saveButton")->click();

    // The form closes some time after the click, so the wait comes before the stored values are
    // read.
    EXPECT_TRUE(eventually([] { return openWindowCount<AddressForm>() == 0; }));
    const auto field
        = [&](const char* column) { return storedField(TableId::Addresses, "1", column); };
    EXPECT_EQ(field("title"), "Dr");
    EXPECT_EQ(field("first"), "zoë");
    EXPECT_EQ(field("last"), "O'brien");
    EXPECT_EQ(field("street"), "12 Main St");
    EXPECT_EQ(field("suburb"), "St Kilda");
    EXPECT_EQ(field("postcode"), "3001");
    EXPECT_EQ(field("hprefix"), "03");
    EXPECT_EQ(field("home"), "(03)9555-1234");
    EXPECT_EQ(field("pager"), "1234");
    EXPECT_EQ(field("email"), "Zoe@X.example");
    EXPECT_EQ(field("spouse"), "Sam O'brien");
    EXPECT_EQ(field("birthday"), "14/02/1970");
    EXPECT_EQ(field("mprivate"), "1");
    // A box that was never ticked is stored as "0" and not as an empty text.
    EXPECT_EQ(field("hprivate"), "0");
    EXPECT_EQ(field("displayformat"), "Title Last, First");
    EXPECT_EQ(field("displayas"), "Dr, O'brien zoë");
    EXPECT_EQ(field("custom"), "0");
    EXPECT_EQ(field("deleted"), "0");
    EXPECT_EQ(field("notes"), "");
    // The main list must already show the new row under its composed name, without being reloaded
    // by the test.
    ASSERT_EQ(list().rowCount(), 1);
    EXPECT_EQ(list().cellTexts(0).value(0), "Dr, O'brien zoë");
}

TEST_F(AddressFormTest, PastedTextKeepsTheFieldsCharacterSetWhileKeysAreDigitsOnly)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    // Pasting follows a wider rule than typing: the letters in the postcode survive, and only the
    // hyphen and the space are dropped.
    QGuiApplication::clipboard()->setText("3OOO-x y");
    auto* postcode = form->control<QLineEdit>("postcode");
    postcode->setFocus();
    QTest::keyClick(postcode, Qt::Key_V, Qt::ControlModifier);
    EXPECT_EQ(postcode->text(), "3OOOxy");

    // The paste leaves "(03)555-12", with its brackets and hyphen. Of the keys "(9)" only the
    // digit is accepted, and it is added at the end to give "(03)555-129".
    QGuiApplication::clipboard()->setText("(03) 555-12a");
    auto* pager = form->control<QLineEdit>("pager");
    pager->setFocus();
    QTest::keyClick(pager, Qt::Key_V, Qt::ControlModifier);
    QTest::keyClicks(pager, "(9)");
    EXPECT_EQ(pager->text(), "(03)555-129");
}

TEST_F(AddressFormTest, TheCustomBoxStopsRecomposingAndTheTypedNameIsListed)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    pick(form->control<QComboBox>("displayformat"), "First Last");
    type(form->control("first"), "Ann");
    type(form->control("last"), "Lee");
    EXPECT_EQ(text(form, "displayas"), "Ann Lee");

    form->control<QCheckBox>("custom")->setChecked(true);
    // The composed name is cleared first so that the typed name stands alone.
    form->control<QLineEdit>("displayas")->clear();
    type(form->control("displayas"), "The Lees");
    // Tries the things that normally recompose the name, which are choosing a format, typing in a
    // part and leaving that part's field. With the box ticked none of them may touch the typed
    // name.
    pick(form->control<QComboBox>("displayformat"), "Last, First");
    type(form->control("first"), "e");
    form->control("street")->setFocus();
    EXPECT_EQ(text(form, "displayas"), "The Lees");

    // Unticking has no effect until the next trigger.
    form->control<QCheckBox>("custom")->setChecked(false);
    EXPECT_EQ(text(form, "displayas"), "The Lees");
    // Choosing the empty format is the next trigger, and a format without parts composes an empty
    // name. The box is then ticked again so that the name typed afterwards is the one saved.
    pick(form->control<QComboBox>("displayformat"), "");
    EXPECT_EQ(text(form, "displayas"), "");
    form->control<QCheckBox>("custom")->setChecked(true);
    type(form->control("displayas"), "The Lees");
    ASSERT_TRUE(form->save());

    EXPECT_EQ(storedField(TableId::Addresses, "1", "custom"), "1");
    EXPECT_EQ(storedField(TableId::Addresses, "1", "displayas"), "The Lees");
    EXPECT_EQ(storedField(TableId::Addresses, "1", "displayformat"), "");
    EXPECT_EQ(list().cellTexts(0).value(0), "The Lees");
    // The row's icon also depends on `custom`, which sets a hand-written name apart in the list.
    EXPECT_EQ(list().iconAt(0, 0), RowIcon::AddressCustom);
}

TEST_F(AddressFormTest, TheComposedNameFollowsEveryPartAndASaveStoresItWhole)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    type(form->control("first"), "Peter");
    type(form->control("last"), "Smith"); // typed last
    // The default format includes the middle name. As it is empty, the spaces around it meet and
    // leave two between the names.
    EXPECT_EQ(text(form, "displayas"), "Peter  Smith");
    // Here the format is chosen before its part has a value, so the name has to follow the company
    // as it is typed.
    pick(form->control<QComboBox>("displayformat"), "Company Name");
    type(form->control("company"), "Acme");
    EXPECT_EQ(text(form, "displayas"), "Acme");
    pick(form->control<QComboBox>("displayformat"), "Title First Last");
    // The title is typed into the combo box instead of being picked, which must recompose the name
    // as well.
    type(form->control("title"), "Prof");
    EXPECT_EQ(text(form, "displayas"), "Prof Peter Smith");
    // A name typed over the composed one without the custom box is not kept.
    form->control<QLineEdit>("displayas")->setText("Pete");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    EXPECT_EQ(storedField(TableId::Addresses, "1", "displayas"), "Prof Peter Smith");
    // Exporting the single column reads the name back from the database, so the result shows what
    // was stored and not what the form displayed.
    QBuffer exported;
    ASSERT_TRUE(exported.open(QIODevice::WriteOnly));
    const int displayAs = tableInfo(TableId::Addresses).columnIndex("displayas");
    ASSERT_TRUE(exportAddresses(context.db, {displayAs}, exported).ok);
    EXPECT_EQ(exported.data(), "\"Prof Peter Smith\"\r\n");
    ASSERT_TRUE(eventually([] { return openWindowCount<AddressForm>() == 0; }));

    // A name stored stale by an earlier version shows as stored and is corrected by a save.
    const QString stale = insertAddress({{"first", "Ann"}, {"last", "Lee"},
        {"displayformat", "First Last"}, {"displayas", "Ann "}, {"custom", "0"}});
    form = openEditOf<AddressForm>(stale);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(text(form, "displayas"), "Ann ");
    // The edited field has no part in the name, so the corrected name can only come from the save
    // composing it again.
    type(form->control("misc7"), "x");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    EXPECT_EQ(storedField(TableId::Addresses, stale, "displayas"), "Ann Lee");
}

TEST_F(AddressFormTest, EditingFillsEveryColumnAndStoresOnlyWhatChanged)
{
    const TableInfo& table = tableInfo(TableId::Addresses);
    // This form is opened just to learn which fields are declared. It is closed again before the
    // record under test is opened.
    AddressForm* probe = openAdd<AddressForm>();
    ASSERT_NE(probe, nullptr);
    const std::vector<FormField>& fields = probe->declaration().fields;
    probe->closeForm();
    ASSERT_TRUE(eventually([] { return openWindowCount<AddressForm>() == 0; }));

    // A value of its own in every column, as the kind of control can show it.
    QList<std::pair<QString, QString>> values;
    // Text fields get their own column name plus a surname, such as "suburb O'Brien", so a value
    // landing in the wrong control would be noticed. The lower-case start matters too: it would
    // change if loading or saving treated the value as typed. Notes and pictures are left out of
    // the comparison.
    for (const FormField& field : fields) {
        QString value = field.column + " O'Brien";
        if (field.kind == FieldKind::Check)
            value = "1";
        else if (field.kind == FieldKind::Date)
            value = "01/02/1990";
        else if (field.kind == FieldKind::Note || field.kind == FieldKind::Picture)
            continue;
        values.append({field.column, value});
    }
    const auto replace = [&](const QString& column, const QString& value) {
        for (auto& entry : values)
            if (entry.first == column)
                entry.second = value;
    };
    // These values break the typing rules on purpose, with spaces in the phone number and a
    // lower-case last name. They have to survive loading and saving because nobody retypes them.
    replace("home", "+61 3 9555 1234");
    replace("last", "van der Berg");
    replace("misc7", "Misc Seven");
    replace("displayformat", "Surname Only"); // not one of the ten
    const QString record = insertAddress(values);
    // Gives `deleted` a value the form would not write, so that the "0" found at the end must come
    // from the save.
    ASSERT_TRUE(context.db.exec("UPDATE addresses SET deleted='x' WHERE record=?", {record}));

    AddressForm* form = openEditOf<AddressForm>(record);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Edit the current address details");
    FormServices& services = window->services();
    for (const auto& [column, value] : values) {
        const FormField* field = nullptr;
        for (const FormField& candidate : fields)
            if (candidate.column == column)
                field = &candidate;
        ASSERT_NE(field, nullptr);
        // Reading goes through the adapter for the field's kind, which lets check boxes and dates
        // be compared with their column text in the same way as plain fields.
        EXPECT_EQ(fieldAdapter(field->kind).read(form->control(column), {services, table}), value)
            << column.toStdString();
    }
    EXPECT_EQ(text(form, "home"), "+61 3 9555 1234");
    EXPECT_EQ(text(form, "last"), "van der Berg");
    EXPECT_EQ(text(form, "displayformat"), "Surname Only");
    EXPECT_TRUE(form->control<QCheckBox>("custom")->isChecked());

    // Moves the cursor to the end without selecting, so the typed text is added to the value
    // instead of replacing it.
    form->control<QLineEdit>("misc7")->end(false);
    type(form->control("misc7"), " more");
    ASSERT_TRUE(form->save()) << messageField().toStdString();
    // `this->` is needed because the local variable has the same name as the fixture's method.
    const RecordValues stored = this->stored(TableId::Addresses, record);
    for (const auto& [column, value] : values) {
        // Only the edited field is recased, from "Misc Seven more" to "Misc Seven More". The
        // made-up display name stays as it was because `custom` is ticked in this record, which
        // keeps the save from composing a new one.
        const QString expected = column == "misc7" ? "Misc Seven More" : value;
        EXPECT_EQ(stored.value(table.columnIndex(column)), expected) << column.toStdString();
    }
    EXPECT_EQ(stored.value(table.columnIndex("deleted")), "0");
}

TEST_F(AddressFormTest, TheSameCategoryListReadsItsRowsAPageAtATimeAsItIsScrolled)
{
    // Makes 900 addresses whose last names are their numbers padded to four digits. Odd ones are
    // in "Club" and even ones in "club", so record 7 should list exactly 450, and a match that
    // ignored case would give 900.
    ASSERT_TRUE(context.db.exec(
        "INSERT INTO addresses(first, last, category, custom) WITH RECURSIVE n(i) AS (SELECT 1 "
        "UNION ALL SELECT i + 1 FROM n WHERE i < 900) SELECT 'First', printf('%04d', i), "
        "CASE WHEN i % 2 THEN 'Club' ELSE 'club' END, '0' FROM n"));
    AddressForm* form = openEditOf<AddressForm>("7");
    ASSERT_NE(form, nullptr);
    QTreeView* same = form->sameCategoryList();
    const QAbstractItemModel* listed = same->model();
    // A lower bound is used because the view may already have asked for more than one page. What
    // matters is that rows are still left to fetch.
    EXPECT_GE(listed->rowCount(), SameCategoryModel::PageSize);
    EXPECT_TRUE(listed->canFetchMore({})); // not all 450 on opening
    auto* pages = form->findChild<QTabWidget*>();
    // The list sits on the last page, which has to be showing before scrolling can make the view
    // fetch rows.
    pages->setCurrentIndex(pages->count() - 1);
    ASSERT_TRUE(same->isVisible());
    ASSERT_TRUE(eventually([&] {
        // The maximum grows as rows arrive, so the bar is pushed to its new end on every try until
        // the model has no more to give.
        same->verticalScrollBar()->setValue(same->verticalScrollBar()->maximum());
        return !listed->canFetchMore({});
    }));
    ASSERT_EQ(listed->rowCount(), 450);
    // Row r must hold number 2r + 1: row 0 is 0001 and row 449 is 0899. A row repeated, skipped or
    // out of order where two pages meet would break this.
    for (int row = 0; row < 450; ++row)
        ASSERT_EQ(
            listed->index(row, 0).data().toString(), QString::asprintf("First %04d", 2 * row + 1));
}

TEST_F(AddressFormTest, TheSameCategoryListShowsTheRecordsOfTheCategory)
{
    // Both kinds of quote are in the category to test how it is passed to the query. The last
    // address has the shorter category "O'Neil" and must stay out, which shows that the whole text
    // is compared.
    const QString category = "O'Neil's \"club\"";
    const QString edited = insertAddress({{"first", "Ann"}, {"last", "Lee"}, {"category", category},
        {"hprefix", "03"}, {"home", "9555"}, {"mobile", "0412"}, {"hprivate", "1"}});
    insertAddress({{"company", "Acme"}, {"first", "Solo"}, {"category", category}});
    insertAddress({{"category", category}, {"home", "111"}});
    insertAddress({{"first", "Other"}, {"last", "Kind"}, {"category", "O'Neil"}});

    AddressForm* form = openEditOf<AddressForm>(edited);
    ASSERT_NE(form, nullptr);
    QTreeView* same = form->sameCategoryList();
    EXPECT_EQ(same->objectName(), "sameCategory");
    const QAbstractItemModel* listed = same->model();
    ASSERT_EQ(listed->rowCount(), 3);
    const auto row = [&](int i) {
        return QStringList{listed->index(i, 0).data().toString(),
            listed->index(i, 1).data().toString(), listed->index(i, 2).data().toString()};
    };
    // The edited record is part of its own list. A prefix is put in brackets before the number, as
    // in "(03) - 9555", while the third row has no prefix and shows the bare "111".
    EXPECT_EQ(row(0), QStringList({"Ann Lee", "(03) - 9555", "0412"})); // privacy not applied
    // The company takes precedence over the first name "Solo", and a record with neither company
    // nor name appears as "<Blank>".
    EXPECT_EQ(row(1), QStringList({"Acme", "", ""}));
    EXPECT_EQ(row(2), QStringList({"<Blank>", "111", ""}));
    EXPECT_EQ(listed->headerData(0, Qt::Horizontal).toString(), "Name");
    EXPECT_EQ(listed->headerData(2, Qt::Horizontal).toString(), "Mobile");
    EXPECT_EQ(same->columnWidth(0), 180);
    EXPECT_EQ(same->columnWidth(1), 114);

    // Clearing the form empties its category, so the list has to empty with it. A new record
    // starts out the same way.
    form->control<QPushButton>("clearButton")->click();
    EXPECT_EQ(listed->rowCount(), 0);
    form->closeForm();
    ASSERT_TRUE(eventually([] { return openWindowCount<AddressForm>() == 0; }));
    form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->sameCategoryList()->model()->rowCount(), 0);
}

TEST_F(AddressFormTest, ClearEmptiesEveryPageButTheNote)
{
    // A real image is stored in the picture folder so that the record has a photograph to show
    // and, later, to clear.
    QImage red(30, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(context.paths.addressPictures + "face.png"));
    const QString record = insertAddress({{"title", "Mr"}, {"first", "Al"}, {"hprivate", "1"},
        {"birthday", "01/01/1980"}, {"photo", "face.png"}, {"displayformat", "First Last"},
        {"displayas", "Al "}, {"custom", "1"}, {"misc7", "m"}, {"otherweb", "o"}});
    AddressForm* form = openEditOf<AddressForm>(record);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.pictureFile, "face.png");
    // The note is changed after loading, which makes it plain that Alt+C spares the text in the
    // control itself.
    form->control<QTextEdit>("notes")->setPlainText("keep me");
    QTest::keyClick(form->control("first"), Qt::Key_C, Qt::AltModifier);

    for (const char* name : {"title", "first", "misc7", "otherweb", "displayas", "displayformat"})
        EXPECT_EQ(text(form, name), "") << name;
    EXPECT_FALSE(form->control<QCheckBox>("hprivate")->isChecked());
    EXPECT_FALSE(form->control<QCheckBox>("custom")->isChecked());
    EXPECT_FALSE(form->control<NoDatePicker>("birthday")->hasDate());
    EXPECT_EQ(form->control<QTextEdit>("notes")->toPlainText(), "keep me");
    EXPECT_EQ(context.form.pictureFile, "");
    // Clearing removes the chosen title but not the entries to choose from. The mode checked next
    // stays on editing, so clearing does not turn the form into one for a new record.
    EXPECT_EQ(form->control<QComboBox>("title")->count(), 23); // the list stays
    EXPECT_EQ(context.form.formMode, "Edit Address");
}

TEST_F(AddressFormTest, ContactButtonsAndKeysHandTheFieldsToTheDesktop)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    // The names contain characters with a meaning in addresses. Unescaped, "&" would begin another
    // parameter and "#" would cut off the rest, so the expected link has them as %26 and %23, with
    // the "ë" as its two UTF-8 bytes.
    type(form->control("first"), "Zoë & Co");
    type(form->control("last"), "#1?");
    type(form->control("email"), "zoe@x.example");
    QTest::keyClick(form->control("email"), Qt::Key_M, Qt::AltModifier);
    ASSERT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(shell.urls.last().toEncoded(),
        "mailto:zoe@x.example?subject=Hello%20Zo%C3%AB%20%26%20Co%20%231%3F&body=");
    EXPECT_EQ(messageField(), "Information: Creating an email message for: zoe@x.example");
    form->control<QToolButton>("emailButton")->click();
    EXPECT_EQ(shell.urls.size(), 2);

    type(form->control("wprefix"), "03");
    type(form->control("work"), "9555-1234");
    form->control<QToolButton>("dialWork")->click();
    // Prefix and number are joined and the hyphen is dropped, so "03" and "9555-1234" are dialled
    // as 0395551234. The message keeps the prefix in brackets for reading.
    EXPECT_EQ(shell.urls.last().toEncoded(), "callto:0395551234");
    EXPECT_EQ(messageField(), "Information: Dialling : (03)95551234");

    type(form->control("homepage"), "/etc/passwd");
    QTest::keyClick(form->control("homepage"), Qt::Key_H, Qt::AltModifier);
    // The count stays at three, two emails and one call, which proves that the local path was not
    // handed over.
    EXPECT_EQ(shell.urls.size(), 3);
    EXPECT_TRUE(messageField().startsWith("Error: Only web addresses"))
        << messageField().toStdString();
    form->control<QLineEdit>("homepage")->setText("www.zoe.example");
    form->control<QToolButton>("homepageButton")->click();
    EXPECT_EQ(shell.urls.last().toString(), "http://www.zoe.example");

    // First and last name are each searched as a quoted phrase, so the spaces inside "Zoë & Co" do
    // not split it. The shortcut and the button must both work, which brings the total to six: two
    // emails, one call, one home page and two searches.
    QTest::keyClick(form->control("email"), Qt::Key_L, Qt::AltModifier);
    EXPECT_EQ(shell.urls.last().toEncoded(),
        "https://www.google.com/search?hl=en&q=%22Zo%C3%AB%20%26%20Co%22+%22%231%3F%22"
        "&btnG=Google+Search&meta=");
    EXPECT_EQ(messageField(), "Information: Looking for: Zoë & Co #1? on Google(tm)");
    form->control<QPushButton>("lookupNameButton")->click();
    EXPECT_EQ(shell.urls.size(), 6);
}

TEST_F(AddressFormTest, PagesIconsTipsAndKeys)
{
    AddressForm* form = openAdd<AddressForm>();
    ASSERT_NE(form, nullptr);
    auto* tabs = form->findChild<QTabWidget*>();
    ASSERT_NE(tabs, nullptr);
    QStringList names;
    for (int i = 0; i < tabs->count(); ++i) {
        names << tabs->tabText(i);
        EXPECT_FALSE(tabs->tabIcon(i).isNull()) << i;
    }
    EXPECT_EQ(
        names, QStringList({"Address", "Contact", "Family", "Notes", "Photograph", "Display as"}));

    BalloonTips& tips = window->tips();
    // An exact count, so adding or removing a control with a tip on this form means changing the
    // number here.
    EXPECT_EQ(tips.countFor(form), 71);
    EXPECT_EQ(tips.tipFor(form->control("oprivate")),
        "Private number, not to be displayed on the master list.");
    EXPECT_EQ(tips.tipFor(form->control<QToolButton>("dialFax")),
        "Ring the facsimile phone number with the default dialler program.");
    EXPECT_EQ(tips.tipFor(form->control<QToolButton>("homepageButton")),
        "Go to this contact's home page, uses your default internet web browser.");
    EXPECT_EQ(tips.tipFor(form->sameCategoryList()),
        "This list contains all people or businesses that belong to the same category as this "
        "record,  for reference only.");
    EXPECT_EQ(tips.tipFor(form->control<QPushButton>("lookupNameButton")),
        "Look up the person's details on Google(tm).");
    EXPECT_EQ(tips.tipFor(form->control<QPushButton>("noteButton")), "Load a note file from disk.");

    QTest::keyClick(form->control("first"), Qt::Key_F1);
    // The help topic is asked for once, from a field inside the first page, so the key has to work
    // while a control has the focus.
    EXPECT_EQ(help.topics, QStringList({"address-tab.html"}));
    EXPECT_NE(qobject_cast<PictureBox*>(form->control("photo")), nullptr);
    // Alt+E closes the form from the keyboard, and as nothing was entered there is no save to wait
    // for.
    QTest::keyClick(form->control("first"), Qt::Key_E, Qt::AltModifier);
    EXPECT_TRUE(eventually([] { return openWindowCount<AddressForm>() == 0; }));
}
