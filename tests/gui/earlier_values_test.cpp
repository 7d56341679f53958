// SPDX-License-Identifier: GPL-3.0-or-later
// Every drop-down of earlier values in every form lists what the plain
// "SELECT DISTINCT c FROM t ORDER BY c" lists, in its order, whether the values come from the
// search side file (kept in step with each change) or, with the side file missing or broken,
// from the query itself; and what is typed or stored stays in the field whatever the list holds.
#include "core/search/DistinctValueList.h"
#include "core/search/DistinctValues.h"
#include "core/search/SearchIndex.h"
#include "gui/forms/LendingForm.h"
#include "gui/widgets/EarlierValuesModel.h"
#include "gui/windows/FormServices.h"
#include "support/FormFixture.h"

#include <QAbstractItemModelTester>
#include <QAbstractItemView>
#include <QCompleter>
#include <QFile>
#include <optional>

using namespace quorvex;
using namespace quorvex::test;

namespace {

enum class SideFile
{
    Built, // complete, and kept in step with the rows stored for each case
    Missing,
    Broken // its table of distinct values is gone when the list is read
};

using Value = std::optional<QString>; // nullopt: NULL

struct ValueCase
{
    const char* name;
    std::vector<Value> values; // one row each
};

std::vector<Value> manyValues()
{
    // More than two pages of values that read alike, differ in case or accents, hold numbers
    // or punctuation; each stored twice.
    std::vector<Value> values;
    const QStringList stems{"smith", "Smith", "SMITH", "Émile", "emile", "O'Brien", "item"};
    for (int i = 0; i < 240; ++i) {
        const QString value = stems[i % stems.size()] + QStringLiteral(" %1").arg(i % 35);
        values.push_back(value);
        values.push_back(value);
    }
    return values;
}

const std::vector<ValueCase>& cases()
{
    static const std::vector<ValueCase> all{
        {"many values", manyValues()},
        {"one value", {QStringLiteral("Same"), QStringLiteral("Same"), QStringLiteral("Same")}},
        {"long values",
            {QString(40000, QLatin1Char('x')) + QLatin1Char('b'),
                QString(40000, QLatin1Char('x')) + QLatin1Char('a'), QStringLiteral("short")}},
        {"empty and NULL",
            {std::nullopt, QString(), QStringLiteral("a"), std::nullopt, QStringLiteral("")}},
        {"newline",
            {QStringLiteral("line one\nline two"), QStringLiteral("line one"),
                QStringLiteral("line")}},
    };
    return all;
}

class EarlierValuesTest
    : public FormFixture,
      public ::testing::WithParamInterface<std::tuple<RecordFormEntry, SideFile>>
{
protected:
    const RecordFormEntry& entry() const { return std::get<0>(GetParam()); }
    SideFile sideFile() const { return std::get<1>(GetParam()); }

    // The tables whose values the form's lists offer: its own, and for the gadget form the
    // batteries of its battery page.
    std::vector<TableId> listedTables() const
    {
        std::vector<TableId> tables{entry().table};
        if (entry().table == TableId::Gadgets)
            tables.push_back(TableId::Batteries);
        return tables;
    }

    // Replaces the rows of the listed tables by one row per value, the value in every column
    // a list offers.
    void storeRows(const ValueCase& valueCase)
    {
        Transaction transaction(context.db);
        for (const TableId id : listedTables()) {
            const TableInfo& table = tableInfo(id);
            ASSERT_TRUE(context.db.exec(QStringLiteral("DELETE FROM ") + table.sqlName));
            for (const Value& value : valueCase.values) {
                // Documents are told apart by their fingerprints.
                const QString record = table.columnIndex(QStringLiteral("md5")) >= 0
                    ? insertNamed(id, {{QStringLiteral("md5"), QString::number(++m_rows)}})
                    : insert(id, {});
                for (const QString& column : DistinctValues::columns(id))
                    ASSERT_TRUE(context.db.exec(
                        QStringLiteral("UPDATE %1 SET %2 = %3 WHERE record = ?")
                            .arg(table.sqlName, column, value ? QStringLiteral("?") : "NULL"),
                        value ? QStringList{*value, record} : QStringList{record}));
            }
        }
        ASSERT_TRUE(transaction.commit());
    }

    void prepareSideFile()
    {
        const QString file = SearchIndex::fileOf(context.db);
        if (sideFile() == SideFile::Missing) {
            detachSearchIndex(context.db);
            QFile::remove(file);
            return;
        }
        ASSERT_TRUE(attachSearchIndex(context.db));
        if (sideFile() != SideFile::Broken)
            return;
        // Broken behind the program's back, as by another program or a bad disk.
        Database other;
        ASSERT_TRUE(other.open(file, Database::OpenMode::ExistingOnly));
        for (const TableId id : listedTables())
            ASSERT_TRUE(other.exec(
                QStringLiteral("DROP TABLE ") + DistinctValues::tableName(tableInfo(id))));
    }

    int m_rows = 0;

    QStringList plainQuery(const EarlierValuesModel& model)
    {
        Statement st
            = context.db.prepare(distinctValuesQuery(model.column(), model.table().sqlName));
        QStringList values;
        while (st.next())
            values << st.text(0);
        EXPECT_FALSE(st.failed()) << st.errorText().toStdString();
        return values;
    }
};

TEST_P(EarlierValuesTest, EveryListOffersWhatThePlainQueryListsInItsOrder)
{
    if (sideFile() == SideFile::Built) {
        ASSERT_TRUE(attachSearchIndex(context.db));
    }
    window->ChangeDatabaseTable(entry().table);
    for (const ValueCase& valueCase : cases()) {
        SCOPED_TRACE(valueCase.name);
        storeRows(valueCase);
        if (sideFile() != SideFile::Built)
            prepareSideFile();
        RecordForm* form = entry().openAdd(window->services());
        ASSERT_NE(form, nullptr);
        int lists = 0;
        for (QComboBox* combo : form->findChildren<QComboBox*>()) {
            const auto* model = qobject_cast<EarlierValuesModel*>(combo->model());
            if (!model)
                continue;
            SCOPED_TRACE(model->column().toStdString());
            ++lists;
            QAbstractItemModelTester tester(combo->model());
            const QString shown = combo->currentText();
            EXPECT_EQ(offeredValues(combo), plainQuery(*model));
            EXPECT_EQ(model->readsSideFile(), sideFile() == SideFile::Built);
            EXPECT_EQ(combo->currentText(), shown); // the list never changes the field
        }
        size_t expected = 0;
        for (const TableId id : listedTables())
            expected += size_t(DistinctValues::columns(id).size());
        EXPECT_EQ(size_t(lists), expected)
            << "every list of earlier values is kept in the side file";
        form->closeForm();
        ASSERT_TRUE(eventually([] { return openWindowCount<RecordForm>() == 0; }));
    }
}

// The lending form opens for editing only (a loan starts from its item's row): on the first
// loan stored.
RecordForm* openFirstLoan(FormServices& services)
{
    AppContext& context = services.context;
    context.form.editRecord = context.db.scalar(QStringLiteral("SELECT min(record) FROM lending"));
    context.form.editRow = -1;
    return openRecordForm<LendingForm>(services, FormAction::Edit);
}

std::vector<RecordFormEntry> everyForm()
{
    std::vector<RecordFormEntry> forms(recordForms().begin(), recordForms().end());
    forms.push_back({TableId::Lending, &LendingForm::declared, &openFirstLoan, &openFirstLoan});
    return forms;
}

std::string caseName(const ::testing::TestParamInfo<std::tuple<RecordFormEntry, SideFile>>& info)
{
    static const char* const Names[] = {"SideFileBuilt", "SideFileMissing", "SideFileBroken"};
    return std::get<0>(info.param).declared().className.toStdString() + "_"
        + Names[int(std::get<1>(info.param))];
}

INSTANTIATE_TEST_SUITE_P(EveryForm, EarlierValuesTest,
    ::testing::Combine(::testing::ValuesIn(everyForm()),
        ::testing::Values(SideFile::Built, SideFile::Missing, SideFile::Broken)),
    caseName);

} // namespace

namespace {

class EarlierValuesTyping : public FormFixture
{
};

TEST_F(EarlierValuesTyping, WhatIsTypedWhileTheListIsFetchingIsSavedAsTyped)
{
    {
        Transaction transaction(context.db);
        for (int i = 0; i < 450; ++i)
            insertNamed(
                TableId::Books, {{"title", "t"}, {"author", QStringLiteral("Author %1").arg(i)}});
        ASSERT_TRUE(transaction.commit());
    }
    const QString record
        = insertNamed(TableId::Books, {{"title", "mine"}, {"author", "Zz only here"}});
    ASSERT_TRUE(attachSearchIndex(context.db));
    showTable("Books");
    RecordForm* form = openEditOf<RecordForm>(record);
    ASSERT_NE(form, nullptr);
    auto* author = form->control<QComboBox>("author");
    EXPECT_EQ(author->currentText(), "Zz only here");

    // The list opens on its first rows; the stored value shows though the list has not
    // reached it.
    author->showPopup();
    const int firstRows = author->count();
    EXPECT_GT(firstRows, 0);
    EXPECT_LT(firstRows, 451);
    EXPECT_EQ(author->currentText(), "Zz only here");
    author->hidePopup();

    author->lineEdit()->selectAll();
    type(author, "Author 1 Typed"); // as the recasing leaves it
    author->model()->fetchMore({}); // the list goes on filling while the field holds the text
    EXPECT_GT(author->count(), firstRows);
    EXPECT_EQ(author->currentText(), "Author 1 Typed");
    ASSERT_TRUE(form->save());
    EXPECT_EQ(storedField(TableId::Books, record, "author"), "Author 1 Typed");
}

TEST_F(EarlierValuesTyping, TypingOffersTheValuesThatBeginWithItAndChangesNothingUntilPicked)
{
    for (const char* author : {"Smith, John", "smith, anna", "Jones", "Xsmith"})
        insertNamed(TableId::Books, {{"title", "t"}, {"author", author}});
    ASSERT_TRUE(attachSearchIndex(context.db));
    showTable("Books");
    RecordForm* form = openAdd<RecordForm>();
    ASSERT_NE(form, nullptr);
    auto* author = form->control<QComboBox>("author");
    type(author, "smi");
    QCompleter* completer = author->lineEdit()->completer();
    ASSERT_NE(completer, nullptr);
    ASSERT_TRUE(eventually([&] { return completer->popup()->isVisible(); }));
    QStringList offered;
    for (int row = 0; row < completer->completionModel()->rowCount(); ++row)
        offered << completer->completionModel()->index(row, 0).data().toString();
    EXPECT_EQ(offered, QStringList({"smith, anna", "Smith, John"}));
    EXPECT_EQ(author->currentText(), "Smi"); // as typed and recased

    type(author, "q");
    EXPECT_TRUE(eventually([&] { return !completer->popup()->isVisible(); }));
    EXPECT_EQ(author->currentText(), "Smiq");

    // Keys reach the open pop-up, as the display sends them to it.
    author->lineEdit()->backspace();
    type(author, "t");
    ASSERT_TRUE(eventually([&] { return completer->popup()->isVisible(); }));
    QTest::keyClick(completer->popup(), Qt::Key_Down);
    const QString highlighted = completer->popup()->currentIndex().data().toString();
    EXPECT_TRUE(offered.contains(highlighted)) << highlighted.toStdString();
    QTest::keyClick(completer->popup(), Qt::Key_Return);
    EXPECT_EQ(author->currentText(), highlighted);
}

} // namespace
