// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/text/TextUtils.h"

#include <gtest/gtest.h>

using namespace quorvex;

// Pins down the text helpers with fixed inputs and results: SQL-style quote doubling, recasing of
// names, filtering of typed characters, and the wording of sizes, amounts and day numbers. The
// helpers that work during typing take a text and a caret and return both as an EditResult, so the
// result of one call can be fed into the next. The tests share no state and can run in any order.
TEST(Quoting, RepQuoteDoublesAndKillQuoteUndoesPairsLeftToRight)
{
    EXPECT_EQ(RepQuote("O'Brien"), QString("O''Brien"));
    EXPECT_EQ(KillQuote("O''Brien"), QString("O'Brien"));
    EXPECT_EQ(RepQuote("''"), QString("''''"));
    EXPECT_EQ(KillQuote("'''"), QString("''")); // first pair becomes one, the third stays
    EXPECT_EQ(KillQuote("a'b"), QString("a'b"));
    EXPECT_EQ(RepQuote(""), QString(""));
    const QString mixed = QString::fromUtf8("d'Été 'x' \"y\"");
    // This holds because RepQuote turns each quote into a pair. The other order would not give the
    // text back: "a'b" passes KillQuote unchanged and RepQuote then makes it "a''b".
    EXPECT_EQ(KillQuote(RepQuote(mixed)), mixed);
}

TEST(StringMixedCase, LowersThenCapitalisesLettersAfterTheDelimiter)
{
    // Lowering comes first, so "NSW" ends as "Nsw". Only the delimiter, here a space, starts a
    // word: the "n" after the apostrophe and the "s" after the digit stay low.
    const std::pair<const char*, const char*> cases[] = {
        {"NEW SOUTH WALES", "New South Wales"},
        {"o'neil st", "O'neil St"},
        {"NSW", "Nsw"},
        {"NOVEL", "Novel"},
        {"  two  spaces ", "  Two  Spaces "},
        {"1st street", "1st Street"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(StringMixedCase(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
    // Only a-z are raised: an accented first letter stays lower case.
    EXPECT_EQ(
        StringMixedCase(QString::fromUtf8("ÉCOLE NORMALE")), QString::fromUtf8("école Normale"));
    // With a hyphen as the delimiter the space no longer starts a word, so "west" stays low.
    EXPECT_EQ(StringMixedCase("main-road west", QLatin1Char('-')), QString("Main-Road west"));
}

TEST(Recasing, MixedStringCaseRaisesWordStartsAndKeepsInnerCapitals)
{
    struct Case
    {
        const char* text;
        int caret;
        const char* expected;
    };
    // Unlike StringMixedCase this rule lowers nothing, so "mcDonald" keeps its D, and it does
    // raise accented letters. The caret counts characters, not bytes: 4 is the end of "éa ü",
    // which takes six bytes in UTF-8.
    const Case cases[] = {
        {"john smith", 10, "John Smith"},
        {"mcDonald", 8, "McDonald"},
        {"j", 1, "J"},
        {"john ", 5, "John "},
        {"a  b", 2, "A  B"},
        {"éa ü", 4, "Éa Ü"},
        {"x1 2y", 3, "X1 2y"},
    };
    for (const Case& c : cases) {
        const EditResult r = MixedStringCase(QString::fromUtf8(c.text), c.caret, false);
        EXPECT_EQ(r.text, QString::fromUtf8(c.expected)) << c.text;
        EXPECT_EQ(r.caret, c.caret) << c.text;
    }
}

TEST(Recasing, TypingLetterByLetterGivesTheRecasedName)
{
    QString field;
    int caret = 0;
    // Each call gets the text already recased by the one before, so the rule must leave its own
    // output alone and return a caret at which the next letter can go in.
    for (QChar typed : QString("john smith")) {
        field.insert(caret, typed);
        ++caret;
        const EditResult r = MixedStringCase(field, caret, false);
        field = r.text;
        caret = r.caret;
    }
    EXPECT_EQ(field, QString("John Smith"));
    EXPECT_EQ(caret, 10);

    // Typing in the middle keeps the caret where the user types.
    const EditResult middle = MixedStringCase("John  Smith", 5, false);
    EXPECT_EQ(middle.caret, 5);
}

TEST(Recasing, NothingChangesWhileASelectionExistsOrTheTextIsEmpty)
{
    // The three rules share one signature, so a single loop covers them. The last argument says
    // whether text is selected.
    for (auto rule : {&MixedStringCase, &StringFirstUpper, &MixedComboCase}) {
        EXPECT_EQ(rule("john smith", 4, true), (EditResult{"john smith", 4}));
        EXPECT_EQ(rule("", 0, false), (EditResult{"", 0}));
    }
}

TEST(Recasing, StringFirstUpperOnlyRaisesTheFirstCharacter)
{
    EXPECT_EQ(StringFirstUpper("john smith", 3, false), (EditResult{"John smith", 3}));
    // The first character is the space, so the "j" behind it is not raised.
    EXPECT_EQ(StringFirstUpper(" john", 1, false), (EditResult{" john", 1}));
    EXPECT_EQ(StringFirstUpper(QString::fromUtf8("ñu"), 2, false),
        (EditResult{QString::fromUtf8("Ñu"), 2}));
}

TEST(Recasing, ComboRuleIsTheWordRule)
{
    EXPECT_EQ(MixedComboCase("new york city", 13, false), (EditResult{"New York City", 13}));
    // The caret stands inside the first word, yet the word after it is recased too.
    EXPECT_EQ(MixedComboCase("aBC def", 2, false), (EditResult{"ABC Def", 2}));
}

TEST(AllowOnly, EachSetKeepsExactlyItsCharacters)
{
    struct Case
    {
        AllowedChars set;
        const char* typed;
        const char* kept;
    };
    // "+61 ext.5a" loses the plus, the space, the letters and the dot, which leaves "615". Money
    // keeps neither the minus nor the thousands comma, and Alnum takes ASCII letters only, so "é"
    // goes.
    const Case cases[] = {
        {AllowedChars::Phone, "(02) 9555-1234", "(02)9555-1234"},
        {AllowedChars::Phone, "+61 ext.5a", "615"},
        {AllowedChars::Money, "$1,234.50 AUD", "$1234.50"},
        {AllowedChars::Money, "-12", "12"},
        {AllowedChars::UpperAlnum, "AbC-12z", "AC12"},
        {AllowedChars::Alnum, "SW1A 1aa!", "SW1A1aa"},
        {AllowedChars::Alnum, "2000", "2000"},
        {AllowedChars::Alnum, "é", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(AllowOnly(QString::fromUtf8(c.typed), c.set), QString::fromUtf8(c.kept))
            << c.typed << " set " << int(c.set);
    EXPECT_EQ(allowedCharacters(AllowedChars::Phone), QString("()-0123456789"));
    EXPECT_EQ(allowedCharacters(AllowedChars::Money), QString("$0123456789."));
}

// The caret moves back by the number of characters dropped in front of it, and by none for those
// dropped behind it.
TEST(AllowOnly, ATypedRejectedCharacterDisappearsAndTheCaretStepsBack)
{
    // "02 9" with a space just typed at position 2 (caret 3 after it).
    EXPECT_EQ(AllowOnly("02 9", 3, AllowedChars::Phone), (EditResult{"029", 2}));
    // A letter typed at the end.
    EXPECT_EQ(AllowOnly("0295x", 5, AllowedChars::Phone), (EditResult{"0295", 4}));
    // Rejected characters after the caret do not move it.
    EXPECT_EQ(AllowOnly("12ab34", 2, AllowedChars::Phone), (EditResult{"1234", 2}));
    // An accepted character leaves text and caret alone.
    EXPECT_EQ(AllowOnly("(02)", 4, AllowedChars::Phone), (EditResult{"(02)", 4}));
    // Set 3 compares case-sensitively: a typed "a" takes no capital "A" with it.
    EXPECT_EQ(AllowOnly("ABa", 3, AllowedChars::UpperAlnum), (EditResult{"AB", 2}));
}

TEST(ByteCalc, UnitsChangeExactlyAtPowersOf1024)
{
    // The products need 64 bits: TiB is already 2 to the power of 40.
    const qint64 KiB = 1024, MiB = KiB * KiB, GiB = MiB * KiB, TiB = GiB * KiB, PiB = TiB * KiB,
                 EiB = PiB * KiB;
    // The unit is chosen before rounding, so one byte less than a MiB, 1023.999 KB, shows as
    // "1024.00 KB" and not as "1 MB". The requested two decimals apply to KB, GB and PB, while MB,
    // TB and EB show whole numbers. The largest qint64 is one byte short of 8 EiB and rounds up to
    // it.
    const std::pair<qint64, const char*> cases[] = {
        {0, "0 Byte"},
        {500, "500 Byte"},
        {1023, "1023 Byte"},
        {1024, "1.00 KB"},
        {1536, "1.50 KB"},
        {MiB - 1, "1024.00 KB"},
        {MiB, "1 MB"},
        {3 * MiB, "3 MB"},
        {MiB + MiB / 2, "2 MB"}, // MB shows no decimals, rounded
        {GiB, "1.00 GB"},
        {GiB + GiB / 2, "1.50 GB"},
        {TiB, "1 TB"},
        {PiB, "1.00 PB"},
        {EiB, "1 EB"},
        {std::numeric_limits<qint64>::max(), "8 EB"},
    };
    for (const auto& [count, text] : cases)
        EXPECT_EQ(ByteCalc(count, 2), QString(text)) << count;
    EXPECT_EQ(ByteCalc(1536, 0), QString("2 KB"));
    EXPECT_EQ(ByteCalc(1536, 3), QString("1.500 KB"));
}

TEST(GetCurrency, FormatsTheWholeAmountInTheLocale)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(GetCurrency("12.5", us), QString("$12.50"));
    EXPECT_EQ(GetCurrency(" 12.5 ", us), QString("$12.50"));
    EXPECT_EQ(GetCurrency("1234567.891", us), QString("$1,234,567.89")); // never cut short
    EXPECT_EQ(GetCurrency("3.000000", us), QString("$3.00"));
    // The input has a decimal point in either locale; only the output follows the locale, here
    // with a comma and a no-break space before the sign.
    EXPECT_EQ(GetCurrency("12.5", de), QString::fromUtf8("12,50\u00a0€"));
}

TEST(GetCurrency, EmptyGivesTheSymbolAndNonNumbersStayAsTyped)
{
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale de(QLocale::German, QLocale::Germany);
    EXPECT_EQ(GetCurrency("", us), QString("$"));
    EXPECT_EQ(GetCurrency("   ", de), QString::fromUtf8("€"));
    EXPECT_EQ(GetCurrency("abc", us), QString("abc"));
    EXPECT_EQ(GetCurrency("12abc", us), QString("12abc"));
    // QString's own number parsing accepts "inf", so this needs a check beyond a successful
    // conversion.
    EXPECT_EQ(GetCurrency("inf", us), QString("inf"));
    // The user's-locale form is the same rule.
    EXPECT_EQ(GetCurrency("12.5"), GetCurrency("12.5", QLocale()));
}

TEST(AddDateSuffix, EnglishOrdinalsWithTheTeensAsTh)
{
    // The last digit picks the ending, except for 11, 12 and 13, which take 'Th where 21, 22 and
    // 23 do not.
    const std::pair<const char*, const char*> cases[]
        = {{"1", "1'St"}, {"2", "2'Nd"}, {"3", "3'Rd"}, {"4", "4'Th"}, {"11", "11'Th"},
            {"12", "12'Th"}, {"13", "13'Th"}, {"21", "21'St"}, {"22", "22'Nd"}, {"23", "23'Rd"},
            {"24", "24'Th"}, {"30", "30'Th"}, {"31", "31'St"}};
    for (const auto& [day, text] : cases)
        EXPECT_EQ(AddDateSuffix(day), QString(text)) << day;
    EXPECT_EQ(AddDateSuffix("01"), QString("01'Th")); // only texts without a leading zero
}
