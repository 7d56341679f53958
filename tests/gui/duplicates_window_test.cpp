// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/documents/Fingerprint.h"
#include "gui/documents/DuplicatesWindow.h"
#include "gui/forms/DocumentForm.h"
#include "support/FormFixture.h"

#include <QProgressBar>
#include <QPushButton>
#include <QTreeWidget>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Stores document records with real files behind them, lets the duplicates window scan them, and
// then works on the group it finds. The scan is finished only after the event loop has run for a
// while, so the test waits for it before reading the tree. Opening and deleting act on the
// selected child, and a deletion must show in the database, the main list, the status bar and the
// group alike.
class DuplicatesWindowTest : public FormFixture
{
protected:
    QString store(const QString& name, const QByteArray& content, const QString& md5 = {})
    {
        // The file must exist before the insert below, which takes the fingerprint from it unless
        // one is passed in.
        EXPECT_TRUE(writeFile(folder.file(name), content));
        return insert(TableId::Documents,
            {"", "", "", name, "", "", "", "", "", name, folder.path() + "/", "",
                md5.isEmpty() ? MD5PartCheck(folder.file(name)) : md5});
    }
};

} // namespace

TEST_F(DuplicatesWindowTest, ListsIdenticalFilesAndOpensOrDeletesTheirRecords)
{
    store("first.txt", "identical");
    // Two records hold the same contents when a file was changed after its import.
    store("second.txt", "identical", "stale fingerprint");
    store("alone.txt", "different");
    showTable("Documents");

    window->action(MainWindow::Command::FindDuplicates)->trigger();
    DuplicatesWindow* duplicates = openWindow<DuplicatesWindow>();
    ASSERT_NE(duplicates, nullptr);
    ASSERT_TRUE(eventually([&] { return !duplicates->scanning(); }));
    QTreeWidget* tree = duplicates->list();
    // Only first.txt and second.txt share contents, so alone.txt gets no group.
    ASSERT_EQ(tree->topLevelItemCount(), 1);
    QTreeWidgetItem* group = tree->topLevelItem(0);
    EXPECT_TRUE(group->text(0).startsWith("Same contents")) << group->text(0).toStdString();
    ASSERT_EQ(group->childCount(), 2);
    EXPECT_EQ(group->child(0)->text(2), "1");
    EXPECT_EQ(duplicates->progress()->value(), duplicates->progress()->maximum());

    // The second child is record 2, and it stays selected for the deletion further down.
    tree->setCurrentItem(group->child(1));
    duplicates->findChild<QPushButton*>("openButton")->click();
    DocumentForm* form = openWindow<DocumentForm>();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(form->shownRecord(), "2");
    form->closeForm();
    ASSERT_TRUE(eventually([] { return openWindowCount<DocumentForm>() == 0; }));

    // Taken before the deletion, so the list and the status bar are checked against one row fewer.
    const int rows = list().rowCount();
    duplicates->findChild<QPushButton*>("deleteButton")->click();
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM documents WHERE record='2'"), "0");
    EXPECT_EQ(list().rowCount(), rows - 1);
    EXPECT_EQ(window->status().fieldText(StatusBar::CountField), QString("%1 Items").arg(rows - 1));
    // The same group item is read again, so it must outlive the deletion, even with a single child
    // left.
    EXPECT_EQ(group->childCount(), 1);
    // Deleted with a copy kept: Ctrl+Z brings it back.
    window->UndoDelete();
    EXPECT_EQ(context.db.scalar("SELECT count(*) FROM documents WHERE record='2'"), "1");
}
