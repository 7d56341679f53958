#include "forms/BatteryForm.h"
#include "support/FormFixture.h"
#include "widgets/BalloonTips.h"
#include "widgets/PictureBox.h"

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

const QString Prefix = QString::fromUtf8("<°)))o><²³");

class BatteryFormTest : public FormFixture
{
protected:
    void SetUp() override
    {
        FormFixture::SetUp();
        insert(TableId::Batteries,
            {"AA", "Alkaline", "Duracell", "1.5v", "Duracell Inc", "www.duracell.example", "No",
                "5 Years"});
        insert(TableId::Batteries, {"C", "Zinc", "Eveready", "1.5v"});
        showTable("Batteries");
        ASSERT_EQ(list().rowCount(), 2);
    }

    BatteryForm* openAdd()
    {
        window->SelectAddMode();
        BatteryForm* form = openWindow<BatteryForm>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    BatteryForm* openEdit(int row)
    {
        window->highlightRow(row);
        window->SelectEditMode();
        BatteryForm* form = openWindow<BatteryForm>();
        EXPECT_TRUE(activated(form));
        return form;
    }

    static void type(QWidget* field, const QString& text)
    {
        if (auto* combo = qobject_cast<QComboBox*>(field))
            field = combo->lineEdit();
        field->setFocus();
        QTest::keyClicks(field, text);
    }

    static void alt(QWidget* form, Qt::Key key) { QTest::keyClick(form, key, Qt::AltModifier); }
};

} // namespace

TEST_F(BatteryFormTest, AddingByTypingStoresWhatWasTypedAndAppendsTheRowAtTheEnd)
{
    BatteryForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->windowTitle(), Prefix + "  Add a new battery to the battery list");
    EXPECT_EQ(context.form.formMode, "Add Battery");
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(messageField(), "Information: " + Prefix + "  Add a new battery to the battery list");
    EXPECT_TRUE(form->focusWidget() == form->sizeCombo()
        || form->focusWidget() == form->sizeCombo()->lineEdit());
    // The combos offer the stored values.
    EXPECT_EQ(form->brandCombo()->count(), 2);
    EXPECT_EQ(form->brandCombo()->itemText(0), "Duracell");
    EXPECT_EQ(form->brandCombo()->currentText(), "");

    type(form->sizeCombo(), "aaa");
    type(form->typeCombo(), "nickel metal hydride");
    type(form->brandCombo(), "o'brien mcPower");
    type(form->voltageCombo(), "1.2v");
    type(form->manufacturerCombo(), "o'brien ltd"); // not recased
    type(form->homePageCombo(), "www.obrien.example/a_b%20c\\d");
    type(form->rechargeableCombo(), "yes");
    type(form->lifetimeField(), "ten years");
    alt(form, Qt::Key_S);

    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    EXPECT_FALSE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "");
    const RecordValues record = stored(TableId::Batteries, "3");
    EXPECT_EQ(record.mid(0, 8),
        QStringList({"Aaa", "Nickel Metal Hydride", "O'brien McPower", "1.2v", "o'brien ltd",
            "www.obrien.example/a_b%20c\\d", "Yes", "Ten Years"}));
    EXPECT_EQ(record[10], "No");

    ASSERT_EQ(list().rowCount(), 3);
    EXPECT_EQ(list().recordAt(2), "3"); // at the end, not at its sorted place
    EXPECT_TRUE(list().cellTexts(2).contains("O'brien McPower"));
}

TEST_F(BatteryFormTest, EditingLoadsTheRecordAndRewritesItsRowInPlace)
{
    // Rows are sorted by brand: Duracell (record 1), Eveready (record 2).
    BatteryForm* form = openEdit(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.editRecord, "2");
    EXPECT_EQ(form->windowTitle(), Prefix + " Edit the current battery details");
    EXPECT_EQ(context.form.formMode, "Edit Battery");
    EXPECT_EQ(form->sizeCombo()->currentText(), "C");
    EXPECT_EQ(form->brandCombo()->currentText(), "Eveready");

    form->brandCombo()->lineEdit()->selectAll();
    type(form->brandCombo(), "o'brien");
    EXPECT_EQ(form->brandCombo()->currentText(), "O'brien");
    form->saveButton()->click();

    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
    ASSERT_EQ(list().rowCount(), 2);
    EXPECT_EQ(list().recordAt(1), "2");
    EXPECT_TRUE(list().cellTexts(1).contains("O'brien"));
    EXPECT_EQ(
        stored(TableId::Batteries, "2").mid(0, 4), QStringList({"C", "Zinc", "O'brien", "1.5v"}));
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM batteries"), "2");
    // The edited row is highlighted again.
    EXPECT_EQ(window->highlightedRow(), 1);

    // And the quote comes back as one quote in the form.
    form = openEdit(1);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->brandCombo()->currentText(), "O'brien");
}

TEST_F(BatteryFormTest, HostileTextIsStoredByteForByte)
{
    const QString longText = QString(10000, QChar('x')) + "end";
    const QString hostile = QString::fromUtf8("'); DROP TABLE batteries; -- \"q\" 100% a_b \\ 🔋");
    BatteryForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    form->manufacturerCombo()->lineEdit()->insert(hostile);
    form->homePageCombo()->lineEdit()->insert(longText);
    form->lifetimeField()->insert("O''Brien");
    auto* note = qobject_cast<QTextEdit*>(form->noteEditor());
    ASSERT_NE(note, nullptr);
    note->setPlainText(hostile);
    ASSERT_TRUE(SaveBatteryData(*form));

    const RecordValues record = stored(TableId::Batteries, "3");
    EXPECT_EQ(record[4], hostile);
    EXPECT_EQ(record[5], longText);
    EXPECT_EQ(record[7], "O''Brien");

    form = openEdit(2);
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->manufacturerCombo()->currentText(), hostile);
    EXPECT_EQ(form->homePageCombo()->currentText(), longText);
    EXPECT_EQ(form->lifetimeField()->text(), "O''Brien");
    EXPECT_EQ(qobject_cast<QTextEdit*>(form->noteEditor())->toPlainText(), hostile);
}

TEST_F(BatteryFormTest, ClearEmptiesEveryFieldButTheNote)
{
    BatteryForm* form = openEdit(0);
    ASSERT_NE(form, nullptr);
    auto* note = qobject_cast<QTextEdit*>(form->noteEditor());
    note->setPlainText("keep me");
    type(form->lifetimeField(), "x");
    alt(form->lifetimeField(), Qt::Key_C);

    for (QComboBox* combo :
        {form->sizeCombo(), form->typeCombo(), form->brandCombo(), form->voltageCombo(),
            form->manufacturerCombo(), form->homePageCombo(), form->rechargeableCombo()})
        EXPECT_EQ(combo->currentText(), "");
    EXPECT_EQ(form->lifetimeField()->text(), "");
    EXPECT_EQ(note->toPlainText(), "keep me");
    EXPECT_EQ(form->sizeCombo()->count(), 2); // the offered values stay
    EXPECT_EQ(context.form.formMode, "Edit Battery");
}

TEST_F(BatteryFormTest, EscapeAltEAndTheCloseBoxAllCloseWithoutSavingAndRestoreTheRow)
{
    const std::function<void(BatteryForm*)> closers[] = {
        [](BatteryForm* form) { QTest::keyClick(form->brandCombo()->lineEdit(), Qt::Key_Escape); },
        [](BatteryForm* form) { alt(form->lifetimeField(), Qt::Key_E); },
        [](BatteryForm* form) { form->close(); },
        [](BatteryForm* form) { form->closeButton()->click(); },
    };
    int index = 0;
    for (const auto& closeIt : closers) {
        SCOPED_TRACE(index++);
        BatteryForm* form = openEdit(1);
        ASSERT_NE(form, nullptr);
        type(form->lifetimeField(), "changed");
        window->highlightRow(0);
        closeIt(form);
        EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));
        EXPECT_FALSE(context.form.formOpen);
        EXPECT_EQ(context.form.formMode, "");
        EXPECT_EQ(context.form.editRecord, "");
        EXPECT_EQ(context.form.editRow, -1);
        EXPECT_EQ(window->highlightedRow(), 1);
        EXPECT_EQ(stored(TableId::Batteries, "2")[7], "");
    }
}

TEST_F(BatteryFormTest, OnlyOneFormOpensAtATime)
{
    BatteryForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    window->SelectAddMode();
    window->highlightRow(0);
    window->SelectEditMode();
    EXPECT_EQ(openWindowCount<BatteryForm>(), 1);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    EXPECT_EQ(OpenAddBattery(*window), nullptr);
}

TEST_F(BatteryFormTest, ARefusedWriteKeepsTheFormOpenWithWhatWasTyped)
{
    BatteryForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    type(form->brandCombo(), "varta");
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=1"));
    EXPECT_FALSE(SaveBatteryData(*form));
    EXPECT_TRUE(messageField().startsWith("Error: ")) << messageField().toStdString();
    EXPECT_TRUE(messageField().contains("readonly"));
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(context.form.formOpen);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    EXPECT_EQ(form->brandCombo()->currentText(), "Varta");
    EXPECT_EQ(list().rowCount(), 2);

    // Once the database takes writes again the same form saves.
    ASSERT_TRUE(context.db.exec("PRAGMA query_only=0"));
    EXPECT_TRUE(SaveBatteryData(*form));
    EXPECT_EQ(list().rowCount(), 3);
    EXPECT_EQ(stored(TableId::Batteries, "3")[2], "Varta");
}

TEST_F(BatteryFormTest, ARecordThatFailedToLoadIsNotSavedOver)
{
    ASSERT_TRUE(context.db.exec("ALTER TABLE batteries RENAME TO old_batteries"));
    BatteryForm* form = openEdit(0);
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->loadFailed());
    EXPECT_TRUE(messageField().contains("no such table")) << messageField().toStdString();
    ASSERT_TRUE(context.db.exec("ALTER TABLE old_batteries RENAME TO batteries"));

    type(form->sizeCombo(), "d");
    EXPECT_FALSE(SaveBatteryData(*form));
    EXPECT_TRUE(messageField().startsWith("Error: "));
    EXPECT_TRUE(form->isVisible());
    EXPECT_EQ(stored(TableId::Batteries, "1")[0], "AA");
}

TEST_F(BatteryFormTest, TipsShortcutsAndFixedSize)
{
    BatteryForm* form = openAdd();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(window->tips().tipFor(form->voltageCombo()), "Rated voltage. I.e 1.25v, 1.5v, 9v.");
    EXPECT_EQ(window->tips().tipFor(form->closeButton()),
        "Exit this form without saving anything. You can also press the ESCape key.");
    EXPECT_EQ(window->tips().countFor(form), 15);

    QTest::keyClick(form->sizeCombo()->lineEdit(), Qt::Key_F1);
    EXPECT_EQ(help.topics, QStringList({"add-new-battery.html"}));

    form->webButton()->click();
    EXPECT_EQ(messageField(), "Information: The web address field is empty, nothing to do.");
    type(form->homePageCombo(), "www.varta.example");
    form->webButton()->click();
    EXPECT_EQ(shell.urls.size(), 1);
    EXPECT_EQ(messageField(), "Information: Launching: www.varta.example");

    EXPECT_EQ(form->minimumSize(), form->maximumSize());
}

TEST_F(BatteryFormTest, PicturesLoadWithTheRecordAndFollowTheChosenFile)
{
    QImage red(40, 30, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(context.paths.batteryPictures + "cell.png"));
    ASSERT_TRUE(context.db.exec("UPDATE batteries SET picture='cell.png' WHERE record=1"));
    QImage blue(20, 20, QImage::Format_RGB32);
    blue.fill(Qt::blue);
    const QString chosen = folder.file("chosen.png");
    ASSERT_TRUE(blue.save(chosen));

    BatteryForm* form = openEdit(0);
    ASSERT_NE(form, nullptr);
    auto* box = qobject_cast<PictureBox*>(form->pictureBox());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->size(), QSize(100, 95));
    EXPECT_EQ(context.form.pictureFile, "cell.png");
    EXPECT_EQ(box->shownImage().pixelColor(50, 50), QColor(Qt::red));

    requesters.answer = chosen;
    alt(form->lifetimeField(), Qt::Key_P);
    EXPECT_EQ(context.form.pictureFile, "chosen.png");
    EXPECT_EQ(box->shownImage().pixelColor(50, 50), QColor(Qt::blue));
    ASSERT_TRUE(SaveBatteryData(*form));
    EXPECT_EQ(stored(TableId::Batteries, "1")[8], "chosen.png");
    EXPECT_EQ(context.form.pictureFile, "");

    // A cleared form forgets the picture it showed.
    form = openEdit(0);
    ASSERT_NE(form, nullptr);
    form->clearButton()->click();
    EXPECT_EQ(context.form.pictureFile, "");
    ASSERT_TRUE(SaveBatteryData(*form));
    EXPECT_EQ(stored(TableId::Batteries, "1")[8], "");
}

TEST_F(BatteryFormTest, TheMainWindowsAddAndEditKeysOpenTheForm)
{
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window->masterList(), Qt::Key_A, Qt::ControlModifier);
    BatteryForm* form = openWindow<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Add Battery");
    form->closeButton()->click();
    EXPECT_TRUE(eventually([] { return openWindowCount<BatteryForm>() == 0; }));

    window->highlightRow(0);
    ASSERT_TRUE(activated(window.get()));
    QTest::keyClick(window->masterList(), Qt::Key_E, Qt::ControlModifier);
    form = openWindow<BatteryForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(context.form.formMode, "Edit Battery");
    EXPECT_EQ(form->brandCombo()->currentText(), "Duracell");
}
