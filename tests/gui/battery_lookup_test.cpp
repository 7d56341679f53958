// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/NoteText.h"
#include "gui/lookups/BatteryLookup.h"
#include "support/FormFixture.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTextDocument>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Stands for the gadget form: keeps what it was sent.
class RecordingTarget final : public BatteryPasteTarget
{
public:
    // Appends the whole record, so a test can tell from the list's size how often the lookup
    // pasted.
    void pasteBattery(const RecordValues& battery) override { pasted << battery; }
    QList<RecordValues> pasted;
};

// Each test starts with the lookup already open and active over two batteries: record 1 with a
// note of two lines, record 2 without a note.
class BatteryLookupTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        QTextDocument note;
        // Two paragraphs, so that the list has a line break to turn into a space.
        note.setPlainText("first line\nsecond line");
        // size, type, brand, voltage, manufacturer, manuweb, rechargeable, lifetime, picture, note
        insert(TableId::Batteries,
            {"D", "Zinc", "Varta", "1.5v", "Varta AG", "", "No", "", "", SquashNote(note)});
        insert(TableId::Batteries, {"AA", "NiMH", "O'Brien", "1.2v", "", "", "Yes", "3 Years"});
        lookup = OpenLookupBatteryDetails(window->services(), target, window.get());
        // Focus and key presses need an active window.
        ASSERT_TRUE(activated(lookup));
    }

    // Reads one column from top to bottom, so that a single comparison checks both which batteries
    // are listed and their order.
    QStringList column(int index) const
    {
        QStringList texts;
        for (int i = 0; i < lookup->list()->topLevelItemCount(); ++i)
            texts << lookup->list()->topLevelItem(i)->text(index);
        return texts;
    }

    BatteryLookup* lookup = nullptr;
    RecordingTarget target;
    // Another name for the target's own list, so a paste shows up here at once.
    QList<RecordValues>& pasted = target.pasted;
};

} // namespace

TEST_F(BatteryLookupTest, ListsEveryBatteryWithItsColumnsAndNoteOnOneLine)
{
    EXPECT_EQ(lookup->windowTitle(),
        QString::fromUtf8("<°)))o><²³  Lookup battery details and paste them automatically"));
    QStringList headers;
    for (int i = 0; i < lookup->list()->columnCount(); ++i)
        headers << lookup->list()->headerItem()->text(i);
    // The first column is headed "Manufacturer" but shows the brand: record 1 gives "Varta", not
    // "Varta AG".
    EXPECT_EQ(headers,
        QStringList({"Manufacturer", "Size", "Type", "Volts", "R", "Lifetime", "Note", "record"}));
    // Column 7 keeps the record number with each row, out of the user's sight.
    EXPECT_TRUE(lookup->list()->isColumnHidden(7));
    EXPECT_EQ(column(0), QStringList({"Varta", "O'Brien"})); // the database's order
    EXPECT_EQ(column(4), QStringList({"No", "Yes"}));
    EXPECT_EQ(column(6)[0], "first line second line");
    EXPECT_EQ(column(7), QStringList({"1", "2"}));
    EXPECT_EQ(QApplication::focusWidget(), lookup->searchField());
}

TEST_F(BatteryLookupTest, SearchMatchesAnyColumnAsTypedAndSortsByBrand)
{
    // The apostrophe is searched for like any other character and case is ignored, so "'b" finds
    // "O'Brien".
    QTest::keyClicks(lookup->searchField(), "'b");
    EXPECT_EQ(column(0), QStringList({"O'Brien"}));
    lookup->searchField()->clear();
    // Emptying the field is a search too: all batteries return, but sorted by brand and no longer
    // in the database's order.
    EXPECT_EQ(column(0), QStringList({"O'Brien", "Varta"}));
    // This text stands only in the manufacturer column, which the list does not show, so the
    // search covers more than the visible columns.
    lookup->searchField()->setText("varta ag");
    EXPECT_EQ(column(0), QStringList({"Varta"}));
    lookup->searchField()->setText("nothing like it");
    EXPECT_EQ(lookup->list()->topLevelItemCount(), 0);
}

TEST_F(BatteryLookupTest, PastesOnlyIntoAnOpenGadgetFormAndLeavesItsStateOnClose)
{
    // Nothing has been searched yet, so item 1 is record 2, O'Brien.
    lookup->list()->setCurrentItem(lookup->list()->topLevelItem(1));
    context.currentTable = TableId::Batteries;
    // Pasting needs both the gadgets table as the current one and an open form; each refusal here
    // lacks one of them or both, and must send nothing.
    EXPECT_FALSE(lookup->SelectBatteryPasteMode());
    context.currentTable = TableId::Gadgets;
    EXPECT_FALSE(lookup->SelectBatteryPasteMode()); // no gadget form open
    EXPECT_TRUE(pasted.isEmpty());

    // Claiming the shared state stands in for a real gadget form, and the values set next show
    // whether the lookup disturbs it.
    ASSERT_TRUE(context.form.claim(FormAction::Edit, TableId::Gadgets, "Edit Gadget"));
    context.form.editRecord = "12";
    context.form.editRow = 3;
    context.form.pictureFile = "gadget.png";
    EXPECT_TRUE(lookup->SelectBatteryPasteMode());
    ASSERT_EQ(pasted.size(), 1);
    EXPECT_EQ(pasted[0].mid(0, 3), QStringList({"AA", "NiMH", "O'Brien"}));
    // The target gets the full record in table order, its number included, not just the texts seen
    // in the list.
    EXPECT_EQ(pasted[0][tableInfo(TableId::Batteries).columnIndex("record")], "2");

    lookup->closeButton()->click();
    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryLookup>() == 0; }));
    // The state belongs to the gadget form, so closing the lookup must not release it as closing a
    // battery form would.
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Edit Gadget");
    EXPECT_EQ(context.form.editRecord, "12");
    EXPECT_EQ(context.form.pictureFile, "gadget.png");
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM batteries"), "2");
}

TEST_F(BatteryLookupTest, EscapeClosesOnlyTheLookup)
{
    ASSERT_TRUE(context.form.claim(FormAction::Add, TableId::Gadgets, "Add Gadget"));
    QTest::keyClick(lookup->searchField(), Qt::Key_Escape);
    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryLookup>() == 0; }));
    // Escape must stop at the lookup: the gadget form's claim stays.
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Add Gadget");
}

TEST_F(BatteryLookupTest, ATableKeptInAnotherColumnOrderShowsEachValueInItsColumn)
{
    ASSERT_TRUE(context.db.exec(
        "CREATE TABLE shuffled(note TEXT, lifetime TEXT, rechargeable TEXT, voltage TEXT, "
        "brand TEXT, manufacturer TEXT, manuweb TEXT, picture TEXT, deleted TEXT, type TEXT, "
        "size TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)"));
    // INSERT with SELECT matches columns by position, so this list has to follow the new table's
    // order exactly.
    ASSERT_TRUE(context.db.exec("INSERT INTO shuffled SELECT note, lifetime, rechargeable, "
                                "voltage, brand, manufacturer, manuweb, picture, deleted, type, "
                                "size, record FROM batteries"));
    // The old table must go before the new one can take its name.
    ASSERT_TRUE(context.db.exec("DROP TABLE batteries"));
    ASSERT_TRUE(context.db.exec("ALTER TABLE shuffled RENAME TO batteries"));

    // The lookup read the old table when it opened, so it has to be filled again.
    ASSERT_TRUE(lookup->fillAll());
    EXPECT_EQ(column(0), QStringList({"Varta", "O'Brien"}));
    // Size is now the eleventh column instead of the first; reading by fixed position would put
    // note text here.
    EXPECT_EQ(column(1), QStringList({"D", "AA"}));
    EXPECT_EQ(column(5), QStringList({"", "3 Years"}));
    // Searching must find the type column by its name as well.
    lookup->searchField()->setText("nimh");
    EXPECT_EQ(column(2), QStringList({"NiMH"}));
}
