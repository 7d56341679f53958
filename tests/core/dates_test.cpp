// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/text/Dates.h"

#include <gtest/gtest.h>

using namespace quorvex;

// The tests pin down the exact texts the date functions produce and accept. Stored dates are day,
// month and year as dd/mm/yyyy, and formatDate and parseDate have to be each other's inverse for
// valid days, while an invalid date and an empty text stand for no date. The picker functions sit
// on the same format but also tell an empty text from one that cannot be read. The functions that
// would need today's date take the day as an argument, so results do not depend on the clock.
TEST(Dates, NameListsStartOnSundayAndJanuary)
{
    const QStringList days = DayNames();
    ASSERT_EQ(days.size(), 7);
    EXPECT_EQ(days.first(), QString("Sunday"));
    EXPECT_EQ(days.at(4), QString("Thursday"));
    EXPECT_EQ(days.last(), QString("Saturday"));
    const QStringList months = MonthNames();
    ASSERT_EQ(months.size(), 12);
    EXPECT_EQ(months.first(), QString("January"));
    EXPECT_EQ(months.at(2), QString("March"));
    EXPECT_EQ(months.last(), QString("December"));
}

TEST(Dates, StoredTextRoundTripsWithPadding)
{
    // The samples include a leap day and year 1, whose year must be padded to four digits.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2009, 3, 5), "05/03/2009"},
        {QDate(1999, 12, 31), "31/12/1999"},
        {QDate(2000, 2, 29), "29/02/2000"},
        {QDate(1, 1, 1), "01/01/0001"},
    };
    for (const auto& [date, text] : cases) {
        EXPECT_EQ(formatDate(date), QString(text));
        EXPECT_EQ(parseDate(text), date) << text;
    }
    EXPECT_EQ(formatDate(QDate()), QString());
    EXPECT_EQ(TodayDate(QDate(2009, 3, 5)), QString("05/03/2009"));
}

TEST(Dates, TextThatIsNotADayGivesAnInvalidDate)
{
    // A text must be exactly ten characters with slashes and digits in their places. The signed
    // samples have the right length and would pass a plain number conversion. Well-formed days
    // that do not exist fail too: 2001 is no leap year, and QDate has no year 0.
    for (const char* text : {"", "ab/cd/efgh", "31/02/2009", "29/02/2001", "00/01/2009",
             "01/13/2009", "5/3/2009", "05-03-2009", "05/03/09", "05/03/2009 ", " 05/03/2009",
             "05/03/0000", "+5/03/2009", "05/03/-009"})
        EXPECT_FALSE(parseDate(text).isValid()) << text;
}

TEST(Dates, CompactStampHasFourteenDigits)
{
    // Every part is padded, so 5 March 2009 at 7:08:09 gives 05 03 2009 07 08 09 run together. The
    // day comes first, so these stamps do not sort by time as text.
    EXPECT_EQ(formatStamp(QDateTime(QDate(2009, 3, 5), QTime(7, 8, 9))), QString("05032009070809"));
    EXPECT_EQ(
        formatStamp(QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59))), QString("31121999235959"));
    EXPECT_EQ(formatStamp(QDateTime()), QString());
}

TEST(Dates, LongDateSpellsOutWeekdayDaySuffixMonthAndYear)
{
    // The suffix follows the last digit except for 11, 12 and 13, which take Th: 1, 21 and 31 give
    // St, but 11 does not.
    const std::pair<QDate, const char*> cases[] = {
        {QDate(2009, 3, 5), "Thursday, 5'Th March, 2009"},
        {QDate(2009, 3, 1), "Sunday, 1'St March, 2009"},
        {QDate(2009, 3, 2), "Monday, 2'Nd March, 2009"},
        {QDate(2009, 3, 3), "Tuesday, 3'Rd March, 2009"},
        {QDate(2009, 3, 11), "Wednesday, 11'Th March, 2009"},
        {QDate(2009, 3, 12), "Thursday, 12'Th March, 2009"},
        {QDate(2009, 3, 13), "Friday, 13'Th March, 2009"},
        {QDate(2009, 3, 21), "Saturday, 21'St March, 2009"},
        {QDate(2009, 3, 22), "Sunday, 22'Nd March, 2009"},
        {QDate(2009, 3, 23), "Monday, 23'Rd March, 2009"},
        {QDate(2009, 3, 31), "Tuesday, 31'St March, 2009"},
        {QDate(2024, 1, 30), "Tuesday, 30'Th January, 2024"},
        {QDate(1999, 12, 31), "Friday, 31'St December, 1999"},
    };
    for (const auto& [date, text] : cases)
        EXPECT_EQ(LongDate(date), QString(text));
}

TEST(Dates, MainWindowTitleCarriesThePrefixInUtf8)
{
    const QString title = SetDate(QDate(2009, 3, 5));
    EXPECT_EQ(
        title, QString::fromUtf8("<°)))o><²³  Yalvorn Quorvex v1.11.0 Thursday, 5'Th March, 2009"));
    // The prefix is the ten characters < ° ) ) ) o > < ² ³, not their Latin-1 bytes.
    EXPECT_EQ(TitlePrefix().size(), 10);
    // Those three signs take two bytes each in UTF-8. Bytes misread as Latin-1 would make the
    // prefix 13 characters long instead of 10 and shift these positions.
    EXPECT_EQ(TitlePrefix().at(1), QChar(0xB0));
    EXPECT_EQ(TitlePrefix().at(8), QChar(0xB2));
    EXPECT_EQ(TitlePrefix().at(9), QChar(0xB3));
    EXPECT_TRUE(title.startsWith(TitlePrefix()));
}

TEST(PickerDates, ReadingAPickerGivesStoredTextOrEmpty)
{
    EXPECT_EQ(GetApiGadgetDate(QDate(2009, 3, 7)), QString("07/03/2009"));
    // A picker with no date and one with an invalid date both store an empty text.
    EXPECT_EQ(GetApiGadgetDate(std::nullopt), QString());
    EXPECT_EQ(GetApiGadgetDate(QDate()), QString());
}

TEST(PickerDates, SettingTellsNoDateFromARefusedText)
{
    const PickerDate empty = SetApiGadgetDate("");
    EXPECT_EQ(empty.kind, PickerDate::Kind::NoDate);

    const PickerDate set = SetApiGadgetDate("31/12/1999");
    EXPECT_EQ(set.kind, PickerDate::Kind::Date);
    EXPECT_EQ(set.date, QDate(1999, 12, 31));

    // A single space is refused and not taken as empty: the text is not trimmed, so just the empty
    // string means that no date is set.
    for (const char* bad : {"ab/cd/efgh", "31/02/2009", " ", "tomorrow"}) {
        const PickerDate refused = SetApiGadgetDate(bad);
        EXPECT_EQ(refused.kind, PickerDate::Kind::Refused) << bad;
        EXPECT_FALSE(refused.date.isValid()) << bad;
    }
    // What a picker gives back is what it accepts.
    EXPECT_EQ(SetApiGadgetDate(GetApiGadgetDate(QDate(2009, 3, 7))).date, QDate(2009, 3, 7));
}
