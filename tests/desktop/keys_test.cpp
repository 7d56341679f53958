// SPDX-License-Identifier: GPL-3.0-or-later
// Keys as a user's display delivers them: Escape on an open drop-down list closes only the
// list; closing a form with typed work asks first, by every way a form can be closed.
#include "DesktopFixture.h"
#include "gui/forms/RecordForm.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Drives record forms with keys and clicks sent through the display, then checks which windows
// close and which questions appear. A form opened by the helper here must be active before keys
// are sent, because they go to whatever holds the display's focus. Answers are queued before the
// step that raises a question: the fixture's timer looks for a box every 50 ms, records its text,
// and cancels it if no answer is waiting. A QPointer to the form shows when the form has been
// destroyed.
class DesktopKeys : public DesktopFixture
{
protected:
    RecordForm* openAddForm(const QString& table)
    {
        showTable(table);
        window->SelectAddMode();
        auto* form = openWindow<RecordForm>();
        return shownAndActive(form) ? form : nullptr;
    }

    // The text of the form's first field, typed as the user types it.
    static QString firstFieldText(RecordForm* form)
    {
        if (auto* line = qobject_cast<QLineEdit*>(form->firstField()))
            return line->text();
        if (auto* combo = qobject_cast<QComboBox*>(form->firstField()))
            return combo->currentText();
        return {};
    }

    // Counts a popup of any widget in the program, not just the list under test, so each round
    // must start with none open.
    static bool popupOpen() { return QApplication::activePopupWidget() != nullptr; }
};

TEST_F(DesktopKeys, EscapeOnAnOpenDropDownClosesOnlyTheList)
{
    const struct
    {
        const char* table;
        const char* combo;
    } cases[] = {{"Addresses", "category"}, {"Books", "author"}, {"Documents", "active"},
        {"Gadgets", "room"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.table);
        // A list to drop down.
        const TableInfo* table = findTableByTitle(QString::fromLatin1(c.table));
        ASSERT_NE(table, nullptr);
        insertNamed(
            table->id, {{QString::fromLatin1(c.combo), QStringLiteral("an earlier value")}});
        RecordForm* form = openAddForm(QString::fromLatin1(c.table));
        ASSERT_NE(form, nullptr);
        // The typed text makes the form a changed one, so an Escape that slipped through to it
        // would raise a question instead of going unnoticed.
        typeText("Kept");
        auto* combo = form->control<QComboBox>(QString::fromLatin1(c.combo));
        ASSERT_NE(combo, nullptr);
        // Turns null when the form is destroyed, so the later checks test it before they call
        // isVisible() on the raw pointer.
        const QPointer<RecordForm> alive = form;

        // Opened from the keyboard.
        combo->setFocus();
        pressKeys("alt+Down");
        ASSERT_TRUE(eventually(popupOpen));
        pressKeys("Escape");
        ASSERT_TRUE(eventually([] { return !popupOpen(); }));
        // The list may vanish before a stray Escape has reached the form, so the events are taken
        // first and the form is checked afterwards.
        settle();
        ASSERT_TRUE(alive && form->isVisible());

        // Opened with the mouse, on the list's arrow.
        clickAt(combo->mapToGlobal(QPoint(combo->width() - 6, combo->height() / 2)));
        ASSERT_TRUE(eventually(popupOpen));
        pressKeys("Escape");
        ASSERT_TRUE(eventually([] { return !popupOpen(); }));
        settle();
        ASSERT_TRUE(alive && form->isVisible());
        EXPECT_EQ(firstFieldText(form), "Kept");
        EXPECT_EQ(unanswered, 0) << "no question: the form was not being closed";

        // The form still holds "Kept", so closing it asks. Waiting for its destruction keeps it
        // from being open when the next round starts.
        answerNextBox(QMessageBox::Discard);
        form->closeForm();
        ASSERT_TRUE(eventually([&] { return !alive; }));
    }
}

TEST_F(DesktopKeys, AnUnchangedFormClosesAtOnce)
{
    RecordForm* form = openAddForm("Books");
    ASSERT_NE(form, nullptr);
    const QPointer<RecordForm> alive = form;
    pressKeys("Escape");
    EXPECT_TRUE(eventually([&] { return !alive; }));
    // The list also records boxes that had no answer queued, so an empty list means that no
    // question came at all.
    EXPECT_TRUE(questions.isEmpty());
}

// Every way of closing a form with typed work asks "Save the changes to …?"; Escape on the
// question cancels, Discard closes without storing, Save (the default, Enter) stores.
TEST_F(DesktopKeys, ClosingAChangedFormAsksAndEachAnswerDoesWhatItSays)
{
    showTable("Books");
    // Only the mouse way uses the form it is given; the keyboard ways act on the window that has
    // the focus.
    const struct
    {
        const char* name;
        std::function<void(RecordForm*)> close;
    } ways[] = {
        {"Escape", [](RecordForm*) { pressKeys("Escape"); }},
        {"the close button",
            [](RecordForm* form) { clickOn(form->commandButton(FormCommand::Close)); }},
        {"Alt+E", [](RecordForm*) { pressKeys("alt+e"); }},
        {"the window manager's close (Alt+F4)", [](RecordForm*) { pressKeys("alt+F4"); }},
    };
    // Books saved so far. The table is not emptied between rounds, so the second round expects 1
    // after Discard and 2 after Save.
    int stored = 0;
    for (const auto& way : ways) {
        SCOPED_TRACE(way.name);
        RecordForm* form = openAddForm("Books");
        ASSERT_NE(form, nullptr);
        const QPointer<RecordForm> alive = form;
        typeText("Dune");
        // The list grows through the whole test, by three questions a round, so the second round
        // starts from 3 rather than 0.
        const int asked = int(questions.size());

        answerNextBox(QStringLiteral("Escape"));
        way.close(form);
        ASSERT_TRUE(eventually([&] { return questions.size() == asked + 1; }));
        EXPECT_EQ(questions.last(), "Save the changes to the new book?");
        // The question's text is recorded before Escape is sent to the box, so the count alone
        // does not show that the box has gone.
        settle();
        ASSERT_TRUE(alive && form->isVisible()) << "Cancel keeps the form";
        EXPECT_EQ(firstFieldText(form), "Dune");

        answerNextBox(QMessageBox::Discard);
        way.close(form);
        ASSERT_TRUE(eventually([&] { return !alive; }));
        EXPECT_EQ(context.db.scalar("SELECT count(*) FROM books"), QString::number(stored));

        form = openAddForm("Books");
        ASSERT_NE(form, nullptr);
        const QPointer<RecordForm> again = form;
        typeText("Emma");
        // Return is pressed without choosing a button first, which is what shows that Save is the
        // default.
        answerNextBox(QStringLiteral("Return"));
        way.close(form);
        ASSERT_TRUE(eventually([&] { return !again; }));
        ++stored;
        EXPECT_EQ(context.db.scalar("SELECT count(*) FROM books"), QString::number(stored));
        EXPECT_EQ(
            context.db.scalar("SELECT title FROM books ORDER BY record DESC LIMIT 1"), "Emma");
    }
    EXPECT_EQ(unanswered, 0);
}

TEST_F(DesktopKeys, QuittingWithAChangedFormAsksAndCancelKeepsTheProgram)
{
    RecordForm* form = openAddForm("Books");
    ASSERT_NE(form, nullptr);
    typeText("Dune");
    QSignalSpy quit(window.get(), &MainWindow::quitRequested);
    answerNextBox(QStringLiteral("Escape"));
    window->requestQuit();
    // These checks do not wait, so they rely on requestQuit() returning only after the question
    // has been answered.
    EXPECT_EQ(questions.size(), 1);
    EXPECT_EQ(quit.count(), 0);
    EXPECT_TRUE(form->isVisible());

    const QPointer<RecordForm> alive = form;
    answerNextBox(QMessageBox::Discard);
    window->requestQuit();
    // Accepts a form that is already destroyed as well as one that is only hidden.
    EXPECT_FALSE(alive && alive->isVisible());
    // The spy has listened since before the first request, so a total of 1 also shows that the
    // cancelled request sent no signal.
    EXPECT_EQ(quit.count(), 1);
}

} // namespace
