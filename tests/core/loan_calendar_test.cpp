// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/db/Schema.h"
#include "core/forms/RecordSql.h"
#include "core/ical/ICalendarText.h"
#include "core/lending/LoanCalendar.h"
#include "core/lending/OpenLoans.h"

#include <QBuffer>
#include <QFileInfo>
#include <QProcess>
#include <QStringDecoder>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

namespace {

// Follows loans from rows in the lending table to calendar text: first the escaping and folding of
// single lines, then which loans are open and in what order, then the events and the exported
// file. The fixture opens a new database for each test, and `lend` fills it before anything is
// read. Two tests give the exported files to Python's icalendar module, so the format is also
// judged by a reader that shares no code with the writer; they are skipped where it is not
// installed. Due dates and the day they are judged against are fixed, so overdue counts do not
// change with the clock.
const QDate Today(2009, 3, 5);
// Takes four octets in UTF-8 and two units in a QString, so a fold that counts units or cuts
// between them shows up.
const QString Emoji = QString::fromUtf8("\U0001F4DA");

// The physical lines of an iCalendar text, without their CRLF.
QList<QByteArray> physicalLines(const QByteArray& text)
{
    // Splits at the LF only, so each line keeps its CR and the tests can check for it. The empty
    // piece after the last LF is dropped.
    QList<QByteArray> lines = text.split('\n');
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

} // namespace

TEST(ICalendarText, TextValuesAreEscapedAndControlCharactersLeftOut)
{
    // The backslash already in the text is doubled, but those added before the comma and the
    // semicolon are not. CRLF counts as one break, and the tab is the control character that
    // stays.
    const std::pair<QString, QString> cases[] = {
        {"O'Brien's book", "O'Brien's book"},
        {"a,b;c\\d", "a\\,b\\;c\\\\d"},
        {"one\r\ntwo\nthree\rfour", "one\\ntwo\\nthree\\nfour"},
        {QString("bell\x07tab\tend"), "belltab\tend"},
        {"Zoë " + Emoji, "Zoë " + Emoji},
    };
    for (const auto& [value, escaped] : cases)
        EXPECT_EQ(icalText(value), escaped) << value.toStdString();
}

TEST(ICalendarText, LongLinesFoldAt75OctetsWithoutSplittingACharacter)
{
    // The limit counts octets, not characters. `SUMMARY:` takes 8, and sixteen emoji bring the
    // line to 72; a seventeenth would end at 76, so the fold has to come early.
    for (const QString& line : {"SUMMARY:" + QString(200, 'x'), "SUMMARY:" + Emoji.repeated(60),
             "SUMMARY:a" + QString::fromUtf8("é").repeated(90), QString("SHORT:ok")}) {
        const QByteArray folded = icalLine(line);
        ASSERT_TRUE(folded.endsWith("\r\n"));
        const QList<QByteArray> lines = physicalLines(folded);
        QByteArray unfolded;
        for (qsizetype i = 0; i < lines.size(); ++i) {
            QByteArray physical = lines[i];
            ASSERT_TRUE(physical.endsWith('\r'));
            physical.chop(1);
            // The 75 octets include the leading space of a continued line but not the CRLF.
            EXPECT_LE(physical.size(), 75);
            // Every physical line is whole UTF-8 on its own.
            QStringDecoder decoder(QStringDecoder::Utf8);
            // Each line gets a new decoder, so a character cut in two is an error here even though
            // the joined text would decode.
            QString decoded = decoder.decode(physical);
            EXPECT_FALSE(decoder.hasError()) << physical.toStdString();
            if (i > 0) {
                // The space belongs to the fold and not to the value, so it goes before the pieces
                // are joined.
                ASSERT_TRUE(physical.startsWith(' '));
                physical.remove(0, 1);
            }
            unfolded += physical;
        }
        EXPECT_EQ(QString::fromUtf8(unfolded), line);
    }
    EXPECT_EQ(icalLine("SHORT:ok"), "SHORT:ok\r\n");
}

class LoanCalendarTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(OpenSystemDatabase(db, folder.file("Home Loans.yvn")).ok); }

    // Stores a loan and returns its record number as text. An empty `returned` leaves the loan
    // open; the item type and the day of borrowing are the same for every loan.
    QString lend(const QString& item, const QString& borrower, const QString& due,
        const QString& returned = {})
    {
        const TableInfo& lending = tableInfo(TableId::Lending);
        RecordValues record = emptyRecord(lending);
        record[lending.columnIndex("itemname")] = item;
        record[lending.columnIndex("borrower")] = borrower;
        record[lending.columnIndex("duedate")] = due;
        record[lending.columnIndex("borrowedon")] = "01/02/2009";
        record[lending.columnIndex("returnedon")] = returned;
        record[lending.columnIndex("itemtype")] = "books";
        const SaveResult saved = insertRecord(db, lending, record);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    // Declared before the database and so destroyed after it: the file is closed before its folder
    // goes.
    TempFolder folder;
    Database db;
};

TEST_F(LoanCalendarTest, OpenLoansComeByDueDateComparedAsDatesWithUndatedOnesLast)
{
    // Lent out of due order on purpose. As text 02/01/2010 would come before 15/12/2009, so only a
    // comparison as dates gives the expected list.
    const QString undated = lend("No date", "Ann Lee", "");
    const QString january = lend("January", "Ann Lee", "02/01/2010");
    lend("Returned", "Ann Lee", "01/01/2009", "03/03/2009");
    const QString december = lend("December", "Ann Lee", "15/12/2009");
    const QString old = lend("Old", "Bo Ng", "01/03/2009");
    const QString today = lend("Today", "Bo Ng", "05/03/2009");
    // A due date that cannot be read counts as none: the loan is still listed, at the end, and is
    // never overdue.
    const QString unreadable = lend("Unreadable", "Bo Ng", "5/3/09");

    const OpenLoansRead read = readOpenLoans(db);
    ASSERT_TRUE(read.ok) << read.error.toStdString();
    QStringList order;
    for (const OpenLoan& loan : read.loans)
        order << loan.record;
    EXPECT_EQ(order, QStringList({old, today, december, january, undated, unreadable}));

    // From 1 to 5 March is four days. A loan due today is not overdue yet and gives 0.
    EXPECT_EQ(daysOverdue(read.loans[0], Today), 4);
    for (std::size_t i = 1; i < read.loans.size(); ++i)
        EXPECT_EQ(daysOverdue(read.loans[i], Today), 0) << read.loans[i].itemName.toStdString();
    EXPECT_EQ(countOverdue(read.loans, Today), 1);
    // By 3 January 2010 all four dated loans are late, the last of them by one day.
    EXPECT_EQ(countOverdue(read.loans, QDate(2010, 1, 3)), 4);
}

TEST_F(LoanCalendarTest, EachDatedOpenLoanIsOneAllDayEventWithAStableUid)
{
    const QString tales = lend("O'Brien's " + Emoji + " Tales, vol; 2", "Zoë O'Lee", "15/12/2009");
    lend("Kept back", "Bo Ng", "");
    lend("Returned", "Bo Ng", "01/01/2009", "03/03/2009");

    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    // 23:30 at one hour ahead of UTC is 22:30 UTC, which the stamp below has to show with its Z.
    const QDateTime stamp(QDate(2009, 3, 5), QTime(23, 30), Qt::OffsetFromUTC, 3600);
    // The database's number is passed in as a fixed value, so the test can work out the expected
    // UID itself.
    const LoanCalendarResult result
        = writeLoanCalendar(buffer, readOpenLoans(db).loans, 0x1234abcd, stamp);
    ASSERT_TRUE(result.ok);
    EXPECT_EQ(result.written, 1);
    // Counts the loan without a due date. The returned one is in neither count, since
    // `readOpenLoans` leaves it out.
    EXPECT_EQ(result.undated, 1);

    const QByteArray text = buffer.data();
    for (const QByteArray& line : physicalLines(text))
        EXPECT_TRUE(line.endsWith('\r')) << line.toStdString();
    // Undoes the folding, so a long line can be searched for as one piece.
    const QString unfolded = QString::fromUtf8(text).remove("\r\n ");
    EXPECT_TRUE(unfolded.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:"));
    EXPECT_TRUE(unfolded.contains(
        "UID:" + recordUid(0x1234abcd, RecordKind::Loan, tales.toLongLong()) + "\r\n"));
    EXPECT_TRUE(unfolded.contains("DTSTAMP:20090305T223000Z\r\n"));
    // The end date of an all-day event is exclusive, so a loan due on the 15th ends on the 16th.
    EXPECT_TRUE(unfolded.contains("DTSTART;VALUE=DATE:20091215\r\nDTEND;VALUE=DATE:20091216\r\n"));
    EXPECT_TRUE(unfolded.contains(
        "SUMMARY:Return O'Brien's " + Emoji + " Tales\\, vol\\; 2 (Zoë O'Lee)\r\n"));
    EXPECT_EQ(unfolded.count("BEGIN:VEVENT"), 1);
    EXPECT_TRUE(unfolded.endsWith("END:VCALENDAR\r\n"));
}

TEST_F(LoanCalendarTest, AnIndependentReaderSeesOneEventPerDatedOpenLoan)
{
    const QString python = "/usr/bin/python3";
    // The module is tried only if the interpreter exists; a failed import gives a nonzero exit
    // code and skips the test.
    if (!QFileInfo(python).isExecutable()
        || QProcess::execute(python, {"-c", "import icalendar"}) != 0)
        GTEST_SKIP() << "python3-icalendar is not installed";
    // The thirty emoji alone take 120 octets, so this title cannot fit on one line.
    const QString long_name = "A very long title " + Emoji.repeated(30) + " that must fold";
    lend("O'Brien's " + Emoji + " Tales", "Zoë O'Lee", "15/12/2009");
    lend(long_name, "Bo Ng", "01/03/2009");
    lend("Drill, cordless", "Ann; Lee", "29/02/2012");
    lend("No date", "Bo Ng", "");
    lend("Back", "Bo Ng", "01/01/2009", "02/01/2009");

    const QString file = folder.file("loans.ics");
    const LoanCalendarResult result
        = exportLoanCalendar(db, file, QDateTime(QDate(2009, 3, 5), QTime(8, 0), Qt::UTC));
    ASSERT_TRUE(result.ok) << result.error.toStdString();
    EXPECT_EQ(result.written, 3);
    EXPECT_EQ(loanCalendarSummary(result, file),
        "3 loan(s) exported to " + file + "; 1 open loan(s) without a due date left out");

    // Prints the type of the start as well: `date` and not `datetime` shows that the reader takes
    // the event as lasting all day.
    const char* script = R"(
import sys, icalendar
calendar = icalendar.Calendar.from_ical(open(sys.argv[1], 'rb').read())
print(calendar['VERSION'])
for event in calendar.walk('VEVENT'):
    start = event.decoded('DTSTART')
    print('%s|%s|%s|%s' % (str(event['SUMMARY']), start.isoformat(), type(start).__name__,
                           event.decoded('DTSTAMP').isoformat()))
)";
    QProcess process;
    process.start(python, {"-c", script, file});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    const QString stamp = "2009-03-05T08:00:00+00:00";
    // The events come in due order, so the long title is first although it was lent second.
    EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
        "2.0\n"
        "Return "
            + long_name + " (Bo Ng)|2009-03-01|date|" + stamp
            + "\n"
              "Return O'Brien's "
            + Emoji + " Tales (Zoë O'Lee)|2009-12-15|date|" + stamp
            + "\n"
              "Return Drill, cordless (Ann; Lee)|2012-02-29|date|"
            + stamp + "\n");
}

TEST_F(LoanCalendarTest, AFileThatCannotBeWrittenIsReportedAndLeavesNothing)
{
    lend("Book", "Bo Ng", "15/12/2009");
    // The parent folders do not exist, and the export must not create the file by making them.
    const QString file = folder.file("missing/folder/loans.ics");
    const LoanCalendarResult result = exportLoanCalendar(db, file, QDateTime::currentDateTimeUtc());
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.isEmpty());
    EXPECT_FALSE(QFileInfo::exists(file));
}

TEST_F(LoanCalendarTest, TwoDatabasesOfTheSameNameGiveOneCollectionDistinctUids)
{
    const QString python = "/usr/bin/python3";
    if (!QFileInfo(python).isExecutable()
        || QProcess::execute(python, {"-c", "import icalendar"}) != 0)
        GTEST_SKIP() << "python3-icalendar is not installed";
    TempFolder otherFolder;
    Database other;
    ASSERT_TRUE(OpenSystemDatabase(other, otherFolder.file("Home Loans.yvn")).ok);
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    lend("Here", "Bo Ng", "15/12/2009");
    ASSERT_TRUE(exportLoanCalendar(db, folder.file("a.ics"), stamp).ok);
    ASSERT_TRUE(exportLoanCalendar(db, folder.file("a-again.ics"), stamp).ok);
    // `lend` writes to `db`, so the swap turns it to the second database.
    std::swap(db, other);
    lend("There", "Bo Ng", "15/12/2009"); // the same record number in the other database
    ASSERT_TRUE(exportLoanCalendar(db, folder.file("b.ics"), stamp).ok);

    // One collection of all three calendars: the same loan exported twice is one event.
    const char* script = R"(
import sys, icalendar
events = {}
for name in sys.argv[1:]:
    for event in icalendar.Calendar.from_ical(open(name, 'rb').read()).walk('VEVENT'):
        events[str(event['UID'])] = str(event['SUMMARY'])
print('|'.join(sorted(events.values())))
)";
    QProcess process;
    process.start(python,
        {"-c", script, folder.file("a.ics"), folder.file("a-again.ics"), folder.file("b.ics")});
    ASSERT_TRUE(process.waitForFinished(60000));
    EXPECT_EQ(process.readAllStandardOutput(), "Return Here (Bo Ng)|Return There (Bo Ng)\n")
        << process.readAllStandardError().toStdString();
}
