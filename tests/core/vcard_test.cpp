// SPDX-License-Identifier: GPL-3.0-or-later
// vCard reading and writing: the text rules, the cards of real address books, the mapping
// onto the address columns, and export -> import giving the same values back.
#include "TestSupport.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/db/Schema.h"
#include "core/text/ContentLine.h"
#include "core/vcard/AddressCard.h"
#include "core/vcard/VCardParser.h"
#include "core/vcard/VCardText.h"
#include "core/vcard/VCardTransfer.h"
#include "core/vcard/VCardWriter.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QStringDecoder>
#include <QUrl>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::corporaPath;
using quorvex::test::readFile;
using quorvex::test::TempFolder;
using quorvex::test::writeFile;

namespace {

// The tests take column positions from this table description by name, so none of them depends on
// the order of the columns.
const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

QString column(const RecordValues& record, const char* name)
{
    return record.value(addresses().columnIndex(QString::fromLatin1(name)));
}

// Encodes a one-colour square in memory. Tests call it again with the same arguments to get the
// bytes they compare with, and use another colour where the pictures must differ.
QByteArray pngOf(Qt::GlobalColor colour, int size = 12)
{
    QImage image(size, size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray png;
    QBuffer buffer(&png);
    // The buffer writes into png through a pointer, so png has to be declared first and outlive
    // it.
    buffer.open(QIODevice::WriteOnly);
    // The format is named because a buffer has no file name whose suffix could tell it.
    image.save(&buffer, "PNG");
    return png;
}

// A database and a picture folder of its own.
class VCardStore : public ::testing::Test
{
protected:
    // A fatal failure here keeps the test body from running, so the tests can take an open
    // database and an existing picture folder for granted.
    void SetUp() override
    {
        ASSERT_TRUE(OpenSystemDatabase(db, folder.file("test.yvn")).ok);
        // mkpath creates both missing levels, "Pictures" and "Addresses"; a plain mkdir would fail
        // for want of the parent.
        ASSERT_TRUE(QDir().mkpath(pictures()));
    }
    QString pictures() const { return folder.file("Pictures/Addresses"); }
    // The number comes back as text, so tests compare it with "0" or "102" or convert it first.
    // Rows count whatever their "deleted" column says.
    QString count() { return db.scalar("SELECT count(*) FROM addresses"); }
    // Takes the record number as text. Tests ask for "1", "2" and so on, since a fresh table
    // numbers its rows from 1 in the order they went in.
    RecordValues stored(const QString& record)
    {
        return loadRecord(db, addresses(), record).values;
    }

    // Uses EXPECT_TRUE because the ASSERT macros return without a value and so compile only in
    // functions returning void. After a failed insert the test goes on, with the failure recorded.
    QString insert(const RecordValues& record)
    {
        const SaveResult saved = insertRecord(db, addresses(), record);
        EXPECT_TRUE(saved.ok) << saved.error.toStdString();
        return saved.record;
    }

    // Members are destroyed in reverse order, so db goes before the folder its file lies in. Keep
    // this order.
    TempFolder folder;
    Database db;
};

// Every column with a value that tests escaping, folding and the columns no vCard
// property holds: quotes, "%", "_", separators, backslashes, line breaks, emoji and
// surrounding spaces.
RecordValues awkwardAddress()
{
    // Works in two passes: the loop fills all columns with awkward text, then the set() calls
    // replace those that need a particular kind of value.
    RecordValues record = emptyRecord(addresses());
    const QString nasty = QString::fromUtf8("O'Brien \"q\" 100% a_b, c; d\\e 🦘 ");
    // The column's own name leads each value, so no two of these are equal and a round trip that
    // swaps two columns is noticed.
    for (int i = 0; i < int(addresses().columns.size()); ++i)
        record[i] = addresses().columns[i] + u' ' + nasty;
    // Has to run after the loop, which would overwrite its values. The calls cover flags that are
    // neither "0" nor "1" ("yes" and empty), a date no calendar has (31 February), mixed line
    // breaks in one street, a text of 10,005 characters, and phone numbers with the area code
    // inside the number (home) or in its own column (work). All must come back as they were, not
    // tidied up.
    const auto set = [&](const char* name, const QString& value) {
        record[addresses().columnIndex(QString::fromLatin1(name))] = value;
    };
    set("hprivate", "1");
    set("wprivate", "0");
    set("fprivate", "yes");
    set("oprivate", "");
    set("mprivate", "0");
    set("custom", "0");
    set("displayformat", "Title Last, First");
    set("birthday", "31/02/2020");
    set("street", "12 Main St\r\nBack entrance\nLevel 2");
    set("misc7", QString(10000, u'x') + QString::fromUtf8("é end"));
    set("home", "(03)9555-1234");
    set("hprefix", "");
    set("wprefix", "03");
    set("work", "9555 0000");
    set("notes",
        "{\\rtf1\\ansi{\\fonttbl{\\f0 Arial;}}\\f0\\fs24 First line\\par Second \\b "
        "bold\\b0\\par}");
    set("photo", "");
    set("deleted", "0");
    set("record", "");
    // The record number is left empty here; the tests expect the number given on insertion in its
    // place.
    return record;
}

// The value of a card's property as it shows in a field or the note.
QStringList visibleParts(const VCardProperty& p)
{
    // Cuts at semicolons with escapes respected, then at commas as they stand in each piece, so an
    // escaped comma cuts too. That suits the caller, which looks for each part separately: "Box
    // 7;Flat 2,Rear;;" gives "Box 7", "Flat 2" and "Rear", with the empty parts left out.
    QStringList parts;
    for (const QString& part : splitVCardValue(p.value, u';'))
        for (QString piece : part.split(u','))
            if (!piece.trimmed().isEmpty()) {
                if (p.name == "IMPP" && piece.contains(u':'))
                    piece = QUrl::fromPercentEncoding(piece.mid(piece.indexOf(u':') + 1).toUtf8());
                // Drops the four characters of the scheme, so "tel:+61-3-9000" is looked for as
                // "+61-3-9000".
                if (piece.startsWith("tel:", Qt::CaseInsensitive))
                    piece = piece.mid(4);
                parts << piece.trimmed();
            }
    return parts;
}

// Makes a phone number comparable after its area code and punctuation have been taken apart: "(03)
// 9555 1234" becomes "0395551234". A text without digits gives an empty string, which callers must
// rule out before searching for it.
QString digitsOf(const QString& text)
{
    QString digits;
    for (const QChar c : text)
        if (c.isDigit())
            digits += c;
    return digits;
}

} // namespace

TEST(VCardText, EscapesAndFoldsSoThatReadingGivesTheTextBack)
{
    const QString text = QString::fromUtf8("a,b;c\\d\r\ne\nf\rg");
    // CRLF, a lone LF and a lone CR are all written as the same "\n" escape, so the text read back
    // has plain LF in all three places.
    EXPECT_EQ(escapeVCardText(text), "a\\,b\\;c\\\\d\\ne\\nf\\ng");
    EXPECT_EQ(unescapeVCardText(escapeVCardText(text)), "a,b;c\\d\ne\nf\ng");
    // Reading is more lenient than writing: a capital "\N" is a line break too, an escaped colon
    // loses its backslash, and a backslash at the very end stays because nothing follows it.
    EXPECT_EQ(unescapeVCardText("x\\Ny\\:z\\"), "x\ny:z\\");
    // The empty third part must survive, since the meaning of a part depends on its position. The
    // escaped semicolon belongs to the second part and is unescaped there.
    EXPECT_EQ(
        splitVCardValue("Lee;Ann\\;Marie;;Dr", u';'), QStringList({"Lee", "Ann;Marie", "", "Dr"}));

    // 75 octets a line, continuations start with a space, no UTF-8 character is cut.
    const QByteArray line = "NOTE:" + QString::fromUtf8("ü€🦘").repeated(40).toUtf8();
    // The three characters take 2, 3 and 4 octets, so the line has 5 + 40 * 9 = 365. Seven repeats
    // end at octet 68; the next "ü" and "€" reach 73 and the kangaroo would fill 74 to 77. A plain
    // cut after 75 would therefore split it.
    const QByteArray folded = foldContentLine(line);
    ASSERT_TRUE(folded.endsWith("\r\n"));
    // Without its final CRLF the text splits into just the physical lines, with no empty piece at
    // the end. All but the last still carry their CR, which must not count towards the 75 octets.
    for (const QByteArray& physical : folded.chopped(2).split('\n')) {
        const QByteArray bare = physical.endsWith('\r') ? physical.chopped(1) : physical;
        EXPECT_LE(bare.size(), 75);
        // Decoding replaces a broken UTF-8 sequence with U+FFFD, so a line that starts or ends
        // inside a character no longer encodes to the same bytes.
        EXPECT_TRUE(QString::fromUtf8(bare).toUtf8() == bare) << "a character was cut";
    }
    const VCardFile file = parseVCards("BEGIN:VCARD\r\n" + folded + "END:VCARD\r\n");
    ASSERT_EQ(file.cards.size(), 1u);
    // mid(5) leaves out "NOTE:". Unfolding must remove exactly the line break and the one space
    // that folding put in.
    EXPECT_EQ(file.cards[0].properties.at(0).value.toUtf8(), line.mid(5));
}

TEST(VCardParser, ReadsTheWaysOfTheThreeVersions)
{
    // Each line is written in a different style: a Latin-1 name with a quoted-printable soft break
    // in the middle, bare types without "TYPE=", a grouped property with a repeated parameter, a
    // folded note, and base64 broken across lines with a blank line after it.
    const QByteArray v21 = "BEGIN:VCARD\r\nVERSION:2.1\r\n"
                           "N;CHARSET=ISO-8859-1;ENCODING=QUOTED-PRINTABLE:M=FCller;J=\r\n"
                           "=FCrgen\r\n"
                           "TEL;HOME;VOICE:555\r\n"
                           "item1.EMAIL;type=INTERNET;type=pref:a@b.example\r\n"
                           "NOTE:folded\r\n  text\r\n"
                           "PHOTO;ENCODING=BASE64;TYPE=PNG:"
        + pngOf(Qt::red).toBase64().insert(20, "\r\n  ") + "\r\n\r\nEND:VCARD\r\n";
    const VCardFile file = parseVCards(v21);
    ASSERT_TRUE(file.error.isEmpty());
    ASSERT_EQ(file.cards.size(), 1u);
    const VCard& card = file.cards[0];
    EXPECT_EQ(card.version, "2.1");
    // VERSION goes into card.version and is not among the properties, so N, TEL, EMAIL, NOTE and
    // PHOTO make five.
    ASSERT_EQ(card.properties.size(), 5u);
    // The soft break joins "J=" and "=FCrgen" into "J=FCrgen"; byte FC is "ü" in ISO-8859-1. Read
    // as UTF-8 that byte would be invalid.
    EXPECT_EQ(card.properties[0].value, QString::fromUtf8("Müller;Jürgen"));
    // Types match in either case: the file has "HOME" and the question is "home".
    EXPECT_TRUE(card.properties[1].hasType("home"));
    EXPECT_TRUE(card.properties[1].hasType("VOICE"));
    EXPECT_EQ(card.properties[2].group, "item1");
    // Two parameters of the same name are gathered into one list in file order, and their values
    // keep the case they were written in.
    EXPECT_EQ(card.properties[2].parameter("TYPE"), QStringList({"INTERNET", "pref"}));
    // The continuation starts with two spaces. The first belongs to the folding and goes; the
    // second is part of the text and stays.
    EXPECT_EQ(card.properties[3].value, "folded text");
    EXPECT_EQ(card.properties[4].data, pngOf(Qt::red));

    // UTF-16 without a byte order mark, LF line ends, a lower-case BEGIN.
    const QString text = QString::fromUtf8("begin:vCard\nVERSION:3.0\nFN:Zoë\nend:VCARD\n");
    // With its default flags the encoder writes no mark, so the parser has to tell the encoding
    // from the bytes alone, such as 00 62 for the first "b".
    QStringEncoder utf16be(QStringConverter::Utf16BE);
    const VCardFile wide = parseVCards(utf16be.encode(text));
    ASSERT_EQ(wide.cards.size(), 1u);
    EXPECT_EQ(wide.cards[0].properties.at(0).value, QString::fromUtf8("Zoë"));
}

TEST(VCardParser, RefusesWhatIsNoVCardAndSkipsACardCutShort)
{
    EXPECT_FALSE(parseVCards("Name,Email\nAnn,a@b.example\n").error.isEmpty());
    EXPECT_FALSE(parseVCards("").error.isEmpty());
    // The step 7919 shares no factor with 251, so any 251 bytes in a row hold all values from 0 to
    // 250: NULs, control characters and bytes that are not valid UTF-8. The valid BEGIN line in
    // front must not be enough to have this accepted.
    QByteArray binary(4096, '\0');
    for (int i = 0; i < binary.size(); ++i)
        binary[i] = char((i * 7919) % 251);
    EXPECT_EQ(parseVCards("BEGIN:VCARD\r\n" + binary).error,
        "The file holds binary data, not vCard text.");

    // A NUL decoded from quoted-printable is dropped, so that the card can be written again.
    const VCardFile nul = parseVCards(
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN;ENCODING=QUOTED-PRINTABLE:Do=00e;J=00\r\nEND:VCARD\r\n");
    ASSERT_EQ(nul.cards.size(), 1u);
    EXPECT_EQ(nul.cards[0].properties.at(0).value, "Doe;J");

    const VCardFile cut = parseVCards(
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Whole\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Cut");
    // A card cut short is no error of the file: the whole card before it is still returned, and
    // the cut one appears in skipped.
    EXPECT_TRUE(cut.error.isEmpty());
    ASSERT_EQ(cut.cards.size(), 1u);
    ASSERT_EQ(cut.skipped.size(), 1);
    EXPECT_TRUE(cut.skipped[0].contains("cut short")) << cut.skipped[0].toStdString();
}

TEST(VCardParser, EachCardIsReadBetweenItsOwnBeginAndEnd)
{
    const VCardFile file = parseVCards(
        // A quoted-printable value whose soft break is the last thing before END.
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Soft;Ann\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:line one=0D=0Aline =\r\ntwo=\r\nEND:VCARD\r\n"
        // The same before the next card's BEGIN: this card lost its END.
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Lost;End\r\n"
        "NOTE;ENCODING=QUOTED-PRINTABLE:abc=\r\nBEGIN:VCARD\r\nVERSION:3.0\r\nN:After;Lost\r\n"
        "END:VCARD\r\n"
        // A 2.1 AGENT holds a whole card of its own.
        "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Boss;Bea\r\nAGENT:\r\nBEGIN:VCARD\r\n"
        "VERSION:2.1\r\nN:Aide;Al\r\nEND:VCARD\r\nTEL:555\r\nEND:VCARD\r\n"
        "BEGIN:VCARD\r\nVERSION:3.0\r\nN:Last;Lou\r\nEND:VCARD\r\n");
    ASSERT_TRUE(file.error.isEmpty());
    // The four are Soft, After, Boss and Last. Lost is dropped because it has no END of its own,
    // and Aide is part of Boss, not a card beside it.
    ASSERT_EQ(file.cards.size(), 4u);
    QStringList names;
    for (const VCard& card : file.cards)
        names << card.properties.at(0).value;
    EXPECT_EQ(names, QStringList({"Soft;Ann", "After;Lost", "Boss;Bea", "Last;Lou"}));
    // The encoded "=0D=0A" is content and stays as CRLF, while the soft breaks vanish. The last
    // one stands right before END and must not pull that line into the note.
    EXPECT_EQ(file.cards[0].properties.at(1).value, "line one\r\nline two");
    // The number in the message is the card's place in the file, with the damaged card itself
    // counted.
    EXPECT_EQ(file.skipped,
        QStringList{"Card 2: the next card begins before its END:VCARD line (damaged)."});

    const VCard& boss = file.cards[2];
    // Seven is N, AGENT, the four lines of the inner card including its BEGIN and END, and TEL.
    // The inner lines carry the group "AGENT", which keeps Aide's name apart from Boss's; TEL
    // comes after the inner END and so has no group again.
    ASSERT_EQ(boss.properties.size(), 7u);
    EXPECT_EQ(boss.properties[2].group, "AGENT");
    EXPECT_EQ(boss.properties[4].value, "Aide;Al");
    EXPECT_EQ(boss.properties[5].group, "AGENT");
    EXPECT_EQ(boss.properties[6].name, "TEL");
    EXPECT_TRUE(boss.properties[6].group.isEmpty());
}

// Every input that once broke the fuzz target: its cards, written again, read back whole as
// the same addresses.
TEST(VCardParser, KeptFuzzInputsWriteBackAsTheSameAddresses)
{
    const QDir kept(quorvex::test::testDataPath("fuzz/vcard_reader"));
    const QStringList files = kept.entryList(QDir::Files);
    // With a missing or empty folder the loop would check nothing and the test would pass.
    ASSERT_FALSE(files.isEmpty());
    for (const QString& name : files) {
        SCOPED_TRACE(name.toStdString());
        // The error is not checked, since an input need not be a vCard at all; one that yields no
        // card has nothing to write back.
        const VCardFile file = parseVCards(readFile(kept.filePath(name)));
        for (const VCard& card : file.cards) {
            // This first reading may tidy up what the input held. From then on the address must be
            // stable: writing it and reading it again may change no column.
            const AddressFromCard address = addressFromCard(card);
            const QByteArray photo = address.photo ? address.photo->data : QByteArray();
            for (const VCardVersion version : {VCardVersion::V30, VCardVersion::V40}) {
                // The photo and UID are handed over separately because they are not taken from the
                // record, which is the one thing compared below.
                const VCardFile again = parseVCards(
                    writeVCard(cardFromAddress(address.record, photo, version, address.uid)));
                ASSERT_TRUE(again.error.isEmpty()) << again.error.toStdString();
                ASSERT_EQ(again.cards.size(), 1u);
                EXPECT_EQ(addressFromCard(again.cards.front()).record, address.record);
            }
        }
    }
}

TEST(AddressCard, MapsTheFieldsAndKeepsEverythingElseInTheNote)
{
    // Several properties compete for one column here, such as two home numbers and two e-mail
    // addresses. The first takes the column and the later one has to turn up in the note.
    const VCardFile file = parseVCards(
        "BEGIN:VCARD\r\nVERSION:4.0\r\n"
        "FN:Dr Ann Lee\r\nN:Lee;Ann;;Dr;PhD\r\nORG:Acme;Sales\r\n"
        "ADR;TYPE=work:Box 7;Flat 2;1 Main St;Kew;Vic;3101;Australia\r\n"
        "TEL;TYPE=home,voice:(03) 9555 1234\r\nTEL;TYPE=cell:0412 000 000\r\n"
        "TEL;VALUE=uri;TYPE=work:tel:+61-3-9000\r\nTEL;TYPE=home:second home\r\n"
        "EMAIL:ann@x.example\r\nEMAIL:other@x.example\r\nURL:https://ann.example\r\n"
        "IMPP:xmpp:ann%40x.example\r\nIMPP:skype:annlee\r\nX-AIM:annaim\r\n"
        "RELATED;TYPE=spouse;VALUE=text:Sam Lee\r\nRELATED;TYPE=child;VALUE=text:Kim\r\n"
        "RELATED:urn:uuid:1234\r\nBDAY:1980-02-29\r\n"
        "CATEGORIES:Friends,Work\r\nNOTE:Met at\\, the fair\\nin May\r\n"
        "X-CUSTOM;X-P=1:kept\r\nEND:VCARD\r\n");
    ASSERT_EQ(file.cards.size(), 1u);
    const AddressFromCard address = addressFromCard(file.cards[0]);
    const RecordValues& r = address.record;
    EXPECT_EQ(column(r, "title"), "Dr");
    EXPECT_EQ(column(r, "first"), "Ann");
    EXPECT_EQ(column(r, "last"), "Lee");
    EXPECT_EQ(column(r, "company"), "Acme");
    // The first two parts of ADR share one column, joined by a comma and a space.
    EXPECT_EQ(column(r, "pobox"), "Box 7, Flat 2");
    EXPECT_EQ(column(r, "street"), "1 Main St");
    EXPECT_EQ(column(r, "suburb"), "Kew");
    EXPECT_EQ(column(r, "state"), "Vic");
    EXPECT_EQ(column(r, "postcode"), "3101");
    EXPECT_EQ(column(r, "country"), "Australia");
    // The bracketed area code is split off into its own column. The work number below begins with
    // "+61" and stays in one piece.
    EXPECT_EQ(column(r, "hprefix"), "03");
    EXPECT_EQ(column(r, "home"), "9555 1234");
    EXPECT_EQ(column(r, "mobile"), "0412 000 000");
    EXPECT_EQ(column(r, "work"), "+61-3-9000");
    EXPECT_EQ(column(r, "email"), "ann@x.example");
    EXPECT_EQ(column(r, "homepage"), "https://ann.example");
    EXPECT_EQ(column(r, "jabber"), "ann@x.example");
    EXPECT_EQ(column(r, "aol"), "annaim");
    EXPECT_EQ(column(r, "spouse"), "Sam Lee");
    EXPECT_EQ(column(r, "child1"), "Kim");
    EXPECT_EQ(column(r, "category"), "Friends");
    // The format is the one that rebuilds the card's FN: title "Dr", first "Ann" and last "Lee"
    // give "Dr Ann Lee".
    EXPECT_EQ(column(r, "displayformat"), "Title First Last");
    EXPECT_EQ(column(r, "displayas"), "Dr Ann Lee");
    EXPECT_EQ(column(r, "custom"), "0");
    EXPECT_EQ(column(r, "hprivate"), "0");
    EXPECT_EQ(column(r, "deleted"), "0");

    const QString note = column(r, "notes");
    // The card's own NOTE comes first, unescaped, and a blank line separates it from the
    // properties kept below it.
    EXPECT_TRUE(note.startsWith("Met at, the fair\nin May\n\n")) << note.toStdString();
    // A property is kept as a whole line even if part of it reached a column: "ORG:Acme;Sales"
    // stays for the sake of "Sales" although "Acme" is the company, and CATEGORIES stays because
    // the column took just "Friends".
    for (const char* kept : {"N:Lee;Ann;;Dr;PhD", "ORG:Acme;Sales", "TEL;TYPE=home:second home",
             "EMAIL:other@x.example", "IMPP:skype:annlee", "RELATED:urn:uuid:1234",
             "BDAY:1980-02-29", "CATEGORIES:Friends,Work", "X-CUSTOM;X-P=1:kept"})
        EXPECT_TRUE(note.contains(QString::fromLatin1(kept))) << kept;
}

TEST(AddressCard, ACardWithoutNamePartsIsStillListedByAName)
{
    struct Case
    {
        // Raw content lines, each with its CRLF, placed between VERSION and END.
        const char* properties;
        const char* first;
        const char* last;
        const char* format;
        // Expected twice: in the "displayas" column and from listedAddressName(), so the stored
        // name and the one worked out for the list cannot drift apart.
        const char* shown;
        const char* custom;
    };
    // The rows go from most to least to work with. An FN of several words is split before its last
    // word, so "Mary Ann van Dyke" gives "Mary Ann van" and "Dyke"; a single word is a first name.
    // An FN equal to ORG is a company, not a person called "Acme Pty". With neither FN nor ORG the
    // first e-mail address serves as the name. The rows with custom "1" show their text from
    // "displayas".
    const Case cases[] = {
        {"FN:Peter Smith\r\n", "Peter", "Smith", "First Last", "Peter Smith", "0"},
        {"FN:Mary Ann van Dyke\r\n", "Mary Ann van", "Dyke", "First Last", "Mary Ann van Dyke",
            "0"},
        {"FN:Cher\r\n", "Cher", "", "First Middle Last", "Cher", "1"},
        {"FN:Acme Pty\r\nORG:Acme Pty\r\n", "", "", "Company Name", "Acme Pty", "0"},
        {"ORG:Acme Pty\r\nEMAIL:info@acme.example\r\n", "", "", "Company Name", "Acme Pty", "0"},
        {"EMAIL:ann@x.example\r\nEMAIL:b@x.example\r\n", "", "", "First Middle Last",
            "ann@x.example", "1"},
        // Name parts, however few, are the card's own.
        {"N:;Ann;;;\r\nFN:Ann Lee\r\n", "Ann", "", "First Middle Last", "Ann Lee", "1"},
    };
    for (const Case& c : cases) {
        const VCardFile file = parseVCards(
            QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\n") + c.properties + "END:VCARD\r\n");
        ASSERT_EQ(file.cards.size(), 1u) << c.properties;
        // The rows are checked with EXPECT and labelled with their properties, so one wrong row
        // does not hide the others.
        const RecordValues r = addressFromCard(file.cards[0]).record;
        EXPECT_EQ(column(r, "first"), c.first) << c.properties;
        EXPECT_EQ(column(r, "last"), c.last) << c.properties;
        EXPECT_EQ(column(r, "displayformat"), c.format) << c.properties;
        EXPECT_EQ(column(r, "displayas"), c.shown) << c.properties;
        EXPECT_EQ(column(r, "custom"), c.custom) << c.properties;
        EXPECT_EQ(listedAddressName(r), c.shown) << c.properties;
    }
}

TEST(AddressCard, APhotoIsTakenOnlyWhenItIsAPicture)
{
    const QByteArray good = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Ann\r\nPHOTO:data:image/png;base64,"
        + pngOf(Qt::blue).toBase64() + "\r\nEND:VCARD\r\n";
    const AddressFromCard withPhoto = addressFromCard(parseVCards(good).cards.at(0));
    ASSERT_TRUE(withPhoto.photo.has_value());
    EXPECT_EQ(withPhoto.photo->data, pngOf(Qt::blue));
    // The file name is made of the card's name and the picture's type.
    EXPECT_EQ(withPhoto.photo->fileName, "Ann.png");

    // The separators of the data URI escaped, as some address books write them.
    const QByteArray escaped = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\n"
                               "PHOTO;VALUE=uri:data:image/PNG\\;base64\\,"
        + pngOf(Qt::green).toBase64() + "\r\nEND:VCARD\r\n";
    const AddressFromCard escapedPhoto = addressFromCard(parseVCards(escaped).cards.at(0));
    // Both the escaped separators and the capital "PNG" must still lead to the decoded picture.
    ASSERT_TRUE(escapedPhoto.photo.has_value());
    EXPECT_EQ(escapedPhoto.photo->data, pngOf(Qt::green));
    // A photo that became a file must not also be kept as a long base64 line in the note.
    EXPECT_FALSE(column(escapedPhoto.record, "notes").contains("PHOTO"));

    // The base64 is valid and the type says JPEG, but the decoded bytes are plain text, so the
    // decision has to come from the content.
    const QByteArray bad = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nPHOTO;ENCODING=b;TYPE=JPEG:"
        + QByteArray("not a picture at all").toBase64() + "\r\nEND:VCARD\r\n";
    const AddressFromCard without = addressFromCard(parseVCards(bad).cards.at(0));
    EXPECT_FALSE(without.photo.has_value());
    // The card itself is still read; the refused photo is reported as its one problem.
    ASSERT_EQ(without.problems.size(), 1);
    EXPECT_TRUE(without.problems[0].contains("not a picture"));
}

TEST_F(VCardStore, ExportThenImportGivesTheSameValuesInBothVersions)
{
    const QByteArray photo = pngOf(Qt::green, 40);
    ASSERT_TRUE(writeFile(pictures() + "/face.png", photo));
    RecordValues awkward = awkwardAddress();
    awkward[addresses().columnIndex("photo")] = "face.png";
    // The comma belongs to the name of a single category and must not come back as a separator
    // between two.
    awkward[addresses().columnIndex("category")] = "Family, \"close\"";
    // Differs from the first record in the "custom" flag and in having no photo, so the round trip
    // covers both settings of the flag.
    RecordValues custom = awkward;
    custom[addresses().columnIndex("custom")] = "1";
    custom[addresses().columnIndex("photo")] = "";
    RecordValues bare = emptyRecord(addresses());
    // An imported card gets "0" in this column, so the otherwise empty record needs it too for the
    // values to match.
    bare[addresses().columnIndex("deleted")] = "0";
    // The order counts: the rows become records 1, 2 and 3, and originals[i] is later compared
    // with record i + 1 of the target.
    const QList<RecordValues> originals{awkward, custom, bare};
    for (const RecordValues& record : originals)
        insert(record);

    for (const VCardVersion version : {VCardVersion::V40, VCardVersion::V30}) {
        SCOPED_TRACE(version == VCardVersion::V40 ? "4.0" : "3.0");
        // Each version gets a folder and target database of its own, so the second import does not
        // meet the cards or pictures of the first.
        TempFolder other;
        const QString file = other.file("out.vcf");
        const VCardExport exported = exportVCardFile(db, pictures(), file, version);
        ASSERT_TRUE(exported.error.isEmpty()) << exported.error.toStdString();
        EXPECT_EQ(exported.exported, 3);

        Database target;
        ASSERT_TRUE(OpenSystemDatabase(target, other.file("target.yvn")).ok);
        ASSERT_TRUE(QDir().mkpath(other.file("pics")));
        const VCardImport imported = importVCardFile(target, other.file("pics"), file);
        ASSERT_TRUE(imported.error.isEmpty()) << imported.error.toStdString();
        EXPECT_EQ(imported.imported, 3);
        EXPECT_TRUE(imported.skipped.isEmpty());
        const qsizetype notes = addresses().columnIndex("notes");
        for (int i = 0; i < 3; ++i) {
            RecordValues back = loadRecord(target, addresses(), QString::number(i + 1)).values;
            RecordValues expected = originals[i];
            // The original had no number when it was built, so the one given by the target is
            // filled in before comparing.
            expected[addresses().columnIndex("record")] = QString::number(i + 1);
            // The note keeps the card's UID from the other database after its own text.
            const QString uid = recordUid(databaseIdentity(db), RecordKind::Address, i + 1);
            EXPECT_EQ(keptCardUid(back[notes]), uid);
            // The last character is left out because the rich text note ends in a closing brace,
            // and the UID is added before that brace. For the empty note left(-1) gives the empty
            // string, with which any text starts.
            EXPECT_TRUE(back[notes].startsWith(expected[notes].left(expected[notes].size() - 1)))
                << i;
            // The note has been checked above and now differs on purpose, so it is evened out
            // before the loop compares all columns.
            back[notes] = expected[notes];
            for (int c = 0; c < int(addresses().columns.size()); ++c)
                EXPECT_EQ(back.value(c), expected.value(c))
                    << "card " << i << " column " << addresses().columns[c].toStdString();
        }
        EXPECT_EQ(readFile(other.file("pics/face.png")), photo);
    }
}

TEST_F(VCardStore, AnIndependentReaderAcceptsTheExport)
{
    const QString python = "/usr/bin/python3";
    // execute() returns the exit code, or a negative number if Python crashes or cannot be
    // started, so anything but 0 means that the module cannot be used and the test is skipped.
    if (!QFileInfo(python).isExecutable()
        || QProcess::execute(python, {"-c", "import vobject"}) != 0)
        GTEST_SKIP() << "python3-vobject is not installed";
    insert(awkwardAddress());
    RecordValues plain = emptyRecord(addresses());
    plain[addresses().columnIndex("first")] = QString::fromUtf8("Zoë");
    plain[addresses().columnIndex("last")] = "Lee";
    plain[addresses().columnIndex("custom")] = "0";
    plain[addresses().columnIndex("displayformat")] = "First Last";
    insert(plain);

    // Reading fn and n of each card makes Python raise an error and exit with a code other than 0
    // if one is missing. The printed values are those of the second card, whose plain name can be
    // compared exactly.
    const char* script = R"(
import sys, vobject
cards = list(vobject.readComponents(open(sys.argv[1], encoding='utf-8').read()))
for card in cards:
    card.fn.value; card.n.value
print(len(cards))
print(cards[1].fn.value)
print(cards[1].n.value.given)
)";
    for (const VCardVersion version : {VCardVersion::V40, VCardVersion::V30}) {
        const QString file = folder.file("out.vcf");
        ASSERT_TRUE(exportVCardFile(db, pictures(), file, version).error.isEmpty());
        QProcess process;
        process.start(python, {"-c", script, file});
        // Gives up after a minute, so a reader that hangs fails the test instead of blocking the
        // run.
        ASSERT_TRUE(process.waitForFinished(60000));
        EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
        EXPECT_EQ(QString::fromUtf8(process.readAllStandardOutput()),
            QString::fromUtf8("2\nZoë Lee\nZoë\n"));
    }
}

TEST_F(VCardStore, EveryCorpusCardImportsAndNoPropertyIsLost)
{
    const QStringList folders{
        corporaPath("contacts/vcard-ezvcard"), corporaPath("contacts/vcard-roundcube")};
    if (folders[0].isEmpty())
        GTEST_SKIP() << "corpora not present";
    int files = 0;
    for (const QString& path : folders)
        for (const QFileInfo& info : QDir(path).entryInfoList({"*.vcf"}, QDir::Files)) {
            SCOPED_TRACE(info.fileName().toStdString());
            ++files;
            const QByteArray bytes = readFile(info.filePath());
            const VCardFile parsed = parseVCards(bytes);
            ASSERT_TRUE(db.exec("DELETE FROM addresses")); // cards of two files may be one
            const VCardImport imported = importVCards(db, pictures(), bytes);
            ASSERT_TRUE(imported.error.isEmpty()) << imported.error.toStdString();
            EXPECT_TRUE(imported.skipped.isEmpty()) << imported.skipped.join("; ").toStdString();
            // Besides being a check, this is what the loops below rely on: records[i] belongs to
            // parsed.cards[i].
            ASSERT_EQ(imported.imported, int(parsed.cards.size()));
            EXPECT_EQ(count().toInt(), imported.imported);

            for (std::size_t i = 0; i < parsed.cards.size(); ++i) {
                const RecordValues record = imported.records[i];
                // All columns are joined into one text, because a property counts as kept
                // whichever column it ended up in.
                const QString everything = record.join(u'\n');
                for (const VCardProperty& p : parsed.cards[i].properties) {
                    // A photo has three acceptable ends: a file named in the column, a remark to
                    // the user, or its line in the note. The remarks are those of the whole file,
                    // so they are not matched to the card.
                    if (p.name == "PHOTO" && !p.data.isEmpty()) {
                        const bool placed = !column(record, "photo").isEmpty();
                        const bool said = imported.remarks.join(' ').contains("photo");
                        const bool noted = everything.contains(p.line());
                        EXPECT_TRUE(placed || said || noted) << "photo of card " << i;
                        continue;
                    }
                    // A property kept whole in the note, or each of its parts in a field.
                    if (everything.contains(p.line()))
                        continue;
                    // The digits are the second chance for phone numbers whose area code moved to
                    // a column of its own: joining the digits of all columns brings the two back
                    // together. The isEmpty() test is needed because any text contains the empty
                    // string, which would let parts without digits pass.
                    for (const QString& part : visibleParts(p))
                        EXPECT_TRUE(everything.contains(part)
                            || (!digitsOf(part).isEmpty()
                                && digitsOf(everything).contains(digitsOf(part))))
                            << p.line().toStdString() << " of card " << i;
                }
            }
        }
    // Guards against folders that exist but hold few or no cards, where the loops would pass
    // without testing much.
    EXPECT_GE(files, 20);
}

TEST_F(VCardStore, ImportIsAllOrNothing)
{
    // Three people of the same name with red, blue and red pictures: all want the file name
    // "Ann.png", and the first and third have identical bytes.
    QByteArray cards;
    for (const auto& [email, colour] :
        {std::pair{"ann@a", Qt::red}, std::pair{"ann@b", Qt::blue}, std::pair{"ann@c", Qt::red}})
        cards += "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nEMAIL:" + QByteArray(email)
            + "\r\nPHOTO;ENCODING=b;TYPE=PNG:" + pngOf(colour).toBase64() + "\r\nEND:VCARD\r\n";

    // Cancelled after the second card: nothing stored, no photo left behind.
    VCardImport cancelled
        = importVCards(db, pictures(), cards, [](int done, int) { return done < 2; });
    // The callback returns true at 0 and 1 and false at 2. Work has been done by then, so the
    // empty table and folder show that it was undone.
    EXPECT_TRUE(cancelled.cancelled);
    EXPECT_EQ(count(), "0");
    EXPECT_TRUE(QDir(pictures()).isEmpty());

    // A database that refuses the writes: the same.
    ASSERT_TRUE(db.exec("PRAGMA query_only=1"));
    // With query_only set, SQLite still answers reads on this connection but refuses writes, so
    // the import fails in the database and not in the parser.
    const VCardImport refused = importVCards(db, pictures(), cards);
    EXPECT_FALSE(refused.error.isEmpty());
    EXPECT_EQ(refused.imported, 0);
    EXPECT_TRUE(QDir(pictures()).isEmpty());
    // Has to be switched off again, or the import below would fail as well.
    ASSERT_TRUE(db.exec("PRAGMA query_only=0"));

    // Same name, other picture: a free name; the same picture again: reused.
    int calls = 0;
    const VCardImport done = importVCards(db, pictures(), cards, [&](int, int total) {
        EXPECT_EQ(total, 3);
        ++calls;
        return true;
    });
    ASSERT_TRUE(done.error.isEmpty()) << done.error.toStdString();
    EXPECT_EQ(done.imported, 3);
    // Progress is reported once more than there are cards.
    EXPECT_EQ(calls, 4);
    EXPECT_EQ(column(stored("1"), "photo"), "Ann.png");
    // "Ann.png" is taken by the red picture, so the blue one gets a number. The third card's
    // picture equals the file already there and shares it, which leaves two files for three cards.
    EXPECT_EQ(column(stored("2"), "photo"), "Ann-2.png");
    EXPECT_EQ(column(stored("3"), "photo"), "Ann.png");
    EXPECT_EQ(QDir(pictures()).entryList(QDir::Files).size(), 2);
    EXPECT_EQ(done.summary("c.vcf"), "c.vcf: 3 new, 0 already present, 0 updated.");
}

TEST_F(VCardStore, BadFilesAreRefusedWithAMessageAndChangeNothing)
{
    const QString big = folder.file("big.vcf");
    {
        // Resizing gives the file its length without writing 32 MB, one byte above the limit. The
        // braces close it before the import looks at it.
        QFile file(big);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_TRUE(file.resize(MaxVCardFileSize + 1));
    }
    // The binary case states its length of 16 because the bytes contain zeros, at the first of
    // which a plain C string would end.
    const QList<std::pair<QString, QByteArray>> cases{
        {"not a vCard", "first,last\nAnn,Lee\n"},
        {"binary", QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
        {"only a cut card", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann"},
    };
    for (const auto& [what, bytes] : cases) {
        SCOPED_TRACE(what.toStdString());
        const VCardImport result = importVCards(db, pictures(), bytes);
        // A cut card with no whole one beside it makes the import fail, unlike the mixed file at
        // the end of this test, where it is just reported as skipped.
        EXPECT_FALSE(result.error.isEmpty());
        EXPECT_EQ(result.imported, 0);
    }
    const VCardImport tooBig = importVCardFile(db, pictures(), big);
    EXPECT_EQ(tooBig.error,
        "The file is larger than 32 MB, too large for a vCard file; it was not read.");
    EXPECT_EQ(importVCardFile(db, pictures(), folder.file("missing.vcf")).error,
        "The file could not be read: No such file or directory.");
    // Checked after all the refused files together and before the last import, which does add a
    // row.
    EXPECT_EQ(count(), "0");

    // A card cut short next to a whole one: the whole one is imported, the other reported.
    const VCardImport partly = importVCards(db, pictures(),
        "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Whole\r\nEND:VCARD\r\nBEGIN:VCARD\r\nFN:Cut");
    EXPECT_EQ(partly.imported, 1);
    EXPECT_EQ(partly.skipped.size(), 1);
    EXPECT_TRUE(partly.summary("p.vcf").contains("1 skipped"))
        << partly.summary("p.vcf").toStdString();
}

TEST_F(VCardStore, ASoftBreakBeforeEndLeavesTheCardsAfterItWhole)
{
    QByteArray cards;
    // Card 2 alone ends in a soft break directly before its END line. If that line were taken as
    // part of the note, card 2 would run on into card 3 and the count would fall below 102.
    for (int i = 1; i <= 102; ++i) {
        cards += "BEGIN:VCARD\r\nVERSION:2.1\r\nN:Card;" + QByteArray::number(i) + "\r\n";
        if (i == 2)
            cards += "NOTE;CHARSET=UTF-8;ENCODING=QUOTED-PRINTABLE:caf=C3=A9=\r\n";
        cards += "END:VCARD\r\n";
    }
    const QString path = folder.file("phone.vcf");
    ASSERT_TRUE(writeFile(path, cards));
    const VCardImport result = importVCardFile(db, pictures(), path);
    ASSERT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(result.imported, 102);
    EXPECT_TRUE(result.skipped.isEmpty());
    EXPECT_EQ(count(), "102");
    // The last card's first name is its own number, so finding "102" in record 102 shows that no
    // card was lost or shifted on the way.
    EXPECT_EQ(column(stored("102"), "first"), "102");
    // The bytes C3 A9 are "é" in UTF-8, and the soft break after them must not cost the note its
    // last character.
    EXPECT_TRUE(column(stored("2"), "notes").contains(QString::fromUtf8("caf\u00e9")));
}

TEST_F(VCardStore, ExportKeepsToTheChosenCategory)
{
    // "Work" is also the beginning of "Work, Old", so a filter that compared beginnings, or took
    // the comma as a separator, would export the wrong number of cards.
    for (const char* category : {"Work", "Friends", "Work, Old"}) {
        RecordValues record = emptyRecord(addresses());
        record[addresses().columnIndex("category")] = category;
        record[addresses().columnIndex("company")] = QString("Co of ") + category;
        insert(record);
    }
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    const VCardExport exported
        = exportVCards(db, pictures(), out, VCardVersion::V40, QString("Work, Old"));
    EXPECT_EQ(exported.exported, 1);
    const VCardFile back = parseVCards(out.data());
    ASSERT_EQ(back.cards.size(), 1u);
    // The company names the category it was stored with, which shows that the one exported card is
    // the right one.
    EXPECT_EQ(column(addressFromCard(back.cards[0]).record, "company"), "Co of Work, Old");
    // The comma is escaped, so a reader sees one category named "Work, Old" and not two.
    EXPECT_TRUE(out.data().contains("CATEGORIES:Work\\, Old\r\n"));
}
