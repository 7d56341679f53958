// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/vcard/AddressCard.h"

#include "core/addresses/NameFormats.h"
#include "core/catalog/TableCatalog.h"
#include "core/pictures/PictureFiles.h"
#include "core/rtf/NoteText.h"
#include "core/rtf/RtfReader.h"
#include "core/vcard/VCardText.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QRegularExpression>
#include <QUrl>
#include <map>
#include <set>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Converts address records to vCards and back. On reading, CardReader offers the properties one by
// one to take, which puts them into columns; lines it refuses are collected for the note, and
// finish then works out the display name, the note and the exact X-QUORVEX- values. On writing,
// cardFromAddress builds the standard properties, reads that card back through the same reader and
// adds an X-QUORVEX- property for a column that came back different. A change to the reader
// therefore also changes what is exported. The telephone and messenger tables serve both
// directions.
const TableInfo& addresses()
{
    return tableInfo(TableId::Addresses);
}

// Followed by a column name in upper case when written; takeQuorvex cuts it off again to find the
// column.
const QString QuorvexPrefix = u"X-QUORVEX-"_s;
// Reading compares the first 12 characters, "-//Quorvex//", so a card written by another version
// of the program is recognised too.
const QString ProductId = u"-//Quorvex//Quorvex 1.11.0//EN"_s;

// The telephone columns: the slot a TEL goes to, with its prefix column.
struct PhoneSlot
{
    const char* number;
    const char* prefix; // nullptr: no prefix
    QStringList exportTypes;
};

// The order here is the order of the TEL lines in an exported card. The types have to lead
// takePhone back to the same slot: "other" is written as voice alone, which matches none of its
// tests and so ends in the default slot.
const std::vector<PhoneSlot>& phoneSlots()
{
    static const std::vector<PhoneSlot> list{
        {"home", "hprefix", {u"home"_s, u"voice"_s}},
        {"work", "wprefix", {u"work"_s, u"voice"_s}},
        {"fax", "fprefix", {u"fax"_s}},
        {"other", "oprefix", {u"voice"_s}},
        {"mobile", nullptr, {u"cell"_s}},
        {"pager", nullptr, {u"pager"_s}},
    };
    return list;
}

// Messenger columns and the URI schemes of IMPP (the first one is written).
struct Messenger
{
    const char* column;
    QStringList schemes;
    const char* property; // the older X- property some address books write
};

// On reading, any scheme of a row is accepted, so both ymsgr: and yahoo: fill the yahoo column,
// while export writes ymsgr:.
const std::vector<Messenger>& messengers()
{
    static const std::vector<Messenger> list{
        {"aol", {u"aim"_s}, "X-AIM"},
        {"icq", {u"icq"_s}, "X-ICQ"},
        {"yahoo", {u"ymsgr"_s, u"yahoo"_s}, "X-YAHOO"},
        {"msn", {u"msnim"_s, u"msn"_s}, "X-MSN"},
        {"jabber", {u"xmpp"_s, u"jabber"_s}, "X-JABBER"},
    };
    return list;
}

// Qt calls the format jpeg while the file name gets jpg; other format names serve as the extension
// unchanged.
QString pictureExtension(const QByteArray& format)
{
    if (format == "jpeg")
        return u"jpg"_s;
    return QString::fromLatin1(format);
}

// Recognises the format from the data itself, not from what the card claims. The answer is empty
// for no data or an unknown format.
QByteArray pictureFormat(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    if (data.isEmpty() || !buffer.open(QIODevice::ReadOnly))
        return {};
    return QImageReader::imageFormat(&buffer);
}

// A note with one more line of plain text at its end, RTF or not.
QString withLineAppended(const QString& note, const QString& line)
{
    if (note.isEmpty())
        return line;
    // The last closing brace ends the RTF document, so the new line has to go in front of it to be
    // part of the text.
    const qsizetype end = note.lastIndexOf(u'}');
    if (!RtfReader::isRtfText(note) || end < 0)
        return note + u"\n\n"_s + line;
    QString rtf;
    for (const QChar c : line) {
        // Backslash and braces are RTF syntax and need a backslash to stand for themselves.
        if (c == u'\\' || c == u'{' || c == u'}')
            rtf += u'\\';
        if (c.unicode() < 0x80)
            rtf += c;
        else
            rtf += u"\\u%1?"_s.arg(qint16(c.unicode()));
    }
    return note.left(end) + u"\\par "_s + rtf + note.mid(end);
}

// Reads a card's properties into the columns of an address.
class CardReader
{
public:
    CardReader(AddressFromCard& result, const OwnUidTest& isOwnUid)
        : m_result(result)
        , m_isOwnUid(isOwnUid)
    { }

    void read(const VCard& card)
    {
        // The order of the card matters: the first property for a column wins, and later ones are
        // kept as lines for the note.
        for (const VCardProperty& property : card.properties)
            if (!take(property))
                m_leftovers << property.line();
        finish();
    }

private:
    // The column has to be one of the catalog's, since the index is used as it comes; takeQuorvex
    // checks names that come from a card before they get here.
    QString get(const QString& column) const
    {
        return m_result.record[addresses().columnIndex(column)];
    }
    void set(const QString& column, const QString& value)
    {
        m_result.record[addresses().columnIndex(column)] = value;
    }
    // Fills an empty column; false when it already holds something.
    bool fill(const QString& column, const QString& value)
    {
        // m_filled also remembers columns filled with an empty value, so an empty first EMAIL
        // still claims the column and a second one goes to the note.
        if (!get(column).isEmpty() || m_filled.count(column))
            return false;
        m_filled.insert(column);
        set(column, value);
        return true;
    }

    // True means the property is fully represented and its line can be dropped. A property can
    // fill a column and still give false: "Acme;Sales" in ORG sets the company to Acme, and the
    // line is kept because Sales has no column.
    bool take(const VCardProperty& p)
    {
        if (p.name.isEmpty() || p.group == "AGENT"_L1)
            return false;
        if (p.name.startsWith(QuorvexPrefix))
            return takeQuorvex(p);
        // For values that are one text. Structured ones (N, ORG, ADR, CATEGORIES) are split from
        // the raw value instead, because after unescaping an escaped separator looks like a real
        // one.
        const QString text = unescapeVCardText(p.value);
        if (p.name == "N"_L1)
            return takeName(p);
        if (p.name == "FN"_L1) {
            if (m_fullName)
                return false;
            m_fullName = text;
            return true;
        }
        if (p.name == "ORG"_L1) {
            const QStringList units = splitVCardValue(p.value, u';');
            return fill(u"company"_s, units.value(0)) && onlyFirst(units);
        }
        if (p.name == "ADR"_L1)
            return takeAddress(p);
        if (p.name == "TEL"_L1)
            return takePhone(p, text);
        if (p.name == "EMAIL"_L1)
            return fill(u"email"_s, text);
        if (p.name == "URL"_L1)
            return fill(u"homepage"_s, text);
        if (p.name == "IMPP"_L1)
            return takeMessenger(text);
        // The X- properties hold the bare name without a scheme, so the text goes into the column
        // directly.
        for (const Messenger& m : messengers())
            if (p.name == QLatin1StringView(m.property))
                return fill(QString::fromLatin1(m.column), text);
        if (p.name == "RELATED"_L1)
            return takeRelated(p, text);
        if (p.name == "X-EVOLUTION-SPOUSE"_L1 || p.name == "X-SPOUSE"_L1
            || p.name == "X-KADDRESSBOOK-X-SPOUSESNAME"_L1)
            return fill(u"spouse"_s, text);
        if (p.name == "NOTE"_L1) {
            m_notes << text;
            return true;
        }
        if (p.name == "UID"_L1 && m_result.uid.isEmpty() && !text.trimmed().isEmpty()) {
            // Kept among the leftovers in its place; finish() decides whether the note needs it.
            m_result.uid = text.trimmed();
            // Remembered as written among the leftovers, so that finish can find and remove
            // exactly this line.
            m_uidLine = p.line();
            return false;
        }
        if (p.name == "CATEGORIES"_L1) {
            const QStringList categories = splitVCardValue(p.value, u',');
            return fill(u"category"_s, categories.value(0)) && onlyFirst(categories);
        }
        if (p.name == "PHOTO"_L1)
            return takePhoto(p);
        // This program's own product id says nothing about the contact.
        return p.name == "PRODID"_L1 && p.value.startsWith(ProductId.left(12));
    }

    // Whether a structured value has nothing after its first part.
    static bool onlyFirst(const QStringList& parts)
    {
        // Empty parts lose nothing, so "Acme;;" still counts as having just a first part.
        for (qsizetype i = 1; i < parts.size(); ++i)
            if (!parts[i].isEmpty())
                return false;
        return true;
    }

    bool takeName(const VCardProperty& p)
    {
        if (m_hasName)
            return false;
        // A flag and not fill, because the parts belong together: a second N must not supply parts
        // that the first left empty.
        m_hasName = true;
        // The parts come as last, first, middle, title and suffix: "Smith;Ann;;Dr;" sets three
        // columns and is used up, while "Smith;Ann;;Dr;Jr" sets the same columns and keeps its
        // line.
        const QStringList parts = splitVCardValue(p.value, u';');
        set(u"last"_s, parts.value(0));
        set(u"first"_s, parts.value(1));
        set(u"middle"_s, parts.value(2));
        set(u"title"_s, parts.value(3));
        // A suffix has no column: the whole name is kept in the note too.
        return parts.value(4).isEmpty() && parts.size() <= 5;
    }

    bool takeAddress(const VCardProperty& p)
    {
        if (m_hasAddress)
            return false;
        m_hasAddress = true;
        const QStringList parts = splitVCardValue(p.value, u';');
        // The first two parts, post office box and extended address, share one column: "Box 5" and
        // "Unit 2" become "Box 5, Unit 2".
        QStringList box;
        for (const QString& part : {parts.value(0), parts.value(1)})
            if (!part.isEmpty())
                box << part;
        set(u"pobox"_s, box.join(u", "_s));
        set(u"street"_s, parts.value(2));
        set(u"suburb"_s, parts.value(3));
        set(u"state"_s, parts.value(4));
        set(u"postcode"_s, parts.value(5));
        set(u"country"_s, parts.value(6));
        return parts.size() <= 7;
    }

    bool takePhone(const VCardProperty& p, QString number)
    {
        // The value may be a URI; the column holds the bare number.
        if (number.startsWith("tel:"_L1, Qt::CaseInsensitive))
            number = number.mid(4);
        // The tests run from the special kinds to the general ones, since a number can have
        // several types: work with fax goes to the fax slot, and work with cell to the mobile
        // slot.
        const char* slot = "other";
        if (p.hasType(u"fax"_s))
            slot = "fax";
        else if (p.hasType(u"cell"_s) || p.hasType(u"mobile"_s))
            slot = "mobile";
        else if (p.hasType(u"pager"_s))
            slot = "pager";
        else if (p.hasType(u"work"_s))
            slot = "work";
        else if (p.hasType(u"home"_s))
            slot = "home";
        for (const PhoneSlot& s : phoneSlots()) {
            if (qstrcmp(s.number, slot) != 0)
                continue;
            const QString column = QString::fromLatin1(s.number);
            if (!s.prefix)
                return fill(column, number);
            // "(03) 9555 1234" gives the prefix 03 and the number.
            static const QRegularExpression prefixed(
                u"^\\((\\d*)\\) ?(.*)$"_s, QRegularExpression::DotMatchesEverythingOption);
            // Only digits count as a prefix. "(+61) 3 9555" does not match and stays whole in the
            // number column, with the prefix cleared.
            const QRegularExpressionMatch match = prefixed.match(number);
            if (!fill(column, match.hasMatch() ? match.captured(2) : number))
                return false;
            set(QString::fromLatin1(s.prefix), match.hasMatch() ? match.captured(1) : QString());
            return true;
        }
        return false;
    }

    bool takeMessenger(const QString& uri)
    {
        // Without a colon the scheme would be the whole text; the test for colon > 0 refuses that
        // case and an empty scheme.
        const qsizetype colon = uri.indexOf(u':');
        const QString scheme = uri.left(colon).toLower();
        for (const Messenger& m : messengers())
            if (colon > 0 && m.schemes.contains(scheme))
                return fill(QString::fromLatin1(m.column),
                    QUrl::fromPercentEncoding(uri.mid(colon + 1).toUtf8()));
        return false;
    }

    bool takeRelated(const VCardProperty& p, const QString& text)
    {
        // RELATED holds a URI unless VALUE says text, and a URI is not a name for these columns.
        if (!p.parameter(u"VALUE"_s).contains(u"text"_s, Qt::CaseInsensitive))
            return false;
        if (p.hasType(u"spouse"_s))
            return fill(u"spouse"_s, text);
        // Goes into the first child column still free; a seventh child finds none and its line is
        // kept.
        if (p.hasType(u"child"_s))
            for (int i = 1; i <= 6; ++i)
                if (fill(u"child"_s + QString::number(i), text))
                    return true;
        return false;
    }

    bool takePhoto(const VCardProperty& p)
    {
        if (m_result.photo)
            return false;
        // Binary data already decoded by the card parser comes first; a data URI is decoded here
        // only when there is none.
        QByteArray data = p.data;
        // Some address books escape the separators of the data URI ("data:image/JPEG\;base64\,").
        const QString value = unescapeVCardText(p.value).trimmed();
        if (data.isEmpty() && value.startsWith("data:"_L1, Qt::CaseInsensitive)) {
            const qsizetype comma = value.indexOf(u',');
            if (comma > 0 && value.left(comma).endsWith(";base64"_L1, Qt::CaseInsensitive))
                data = QByteArray::fromBase64(value.mid(comma + 1).toLatin1());
        }
        if (data.isEmpty())
            return false; // a link to a picture elsewhere stays in the note
        const QByteArray format = pictureFormat(data);
        // The format is judged from the start of the data, so the picture is also decoded in full
        // to find one that is cut short. True is returned although nothing is stored: the problem
        // is reported, and the encoded picture does not end up in the note.
        if (format.isEmpty() || QImage::fromData(data).isNull()) {
            m_result.problems << u"its photo is not a picture that can be read and was left out"_s;
            return true;
        }
        // For now the file name is just the extension, such as ".jpg"; finish puts a name before
        // it once the contact's name is known.
        m_result.photo = CardPhoto{data, u'.' + pictureExtension(format)};
        return true;
    }

    bool takeQuorvex(const VCardProperty& p)
    {
        // X-QUORVEX-HOMEPAGE gives the column homepage. Unknown columns are refused and so kept in
        // the note; record and deleted are never taken from a card.
        const QString column = p.name.mid(QuorvexPrefix.size()).toLower();
        if (addresses().columnIndex(column) < 0 || column == "record"_L1 || column == "deleted"_L1)
            return false;
        // Set aside and not written yet, because finish first fills derived columns that these
        // values have to override. A value with carriage returns arrives as data.
        m_exact[column] = p.data.isEmpty() ? unescapeVCardText(p.value) : QString::fromUtf8(p.data);
        return true;
    }

    // A card without the parts of a name (no N) is still listed by a name: its formatted name
    // split into first and last name at the last space (unless it is the company's), else its
    // company, else its first e-mail address as a name of its own.
    void takeNameWithoutParts(QString& name)
    {
        // One part is enough to leave the name as the card gave it.
        for (const char* part : {"title", "first", "middle", "last"})
            if (!get(QString::fromLatin1(part)).isEmpty())
                return;
        name = name.trimmed();
        const QString company = get(u"company"_s);
        if (!name.isEmpty() && name != company) {
            // "Mary Ann Smith" becomes first name "Mary Ann" and last name "Smith"; a single word
            // becomes the first name.
            const qsizetype space = name.lastIndexOf(u' ');
            set(u"first"_s, space < 0 ? name : name.left(space).trimmed());
            set(u"last"_s, space < 0 ? QString() : name.mid(space + 1));
        } else if (name.isEmpty()) {
            name = company.isEmpty() ? get(u"email"_s) : company;
        }
    }

    // Runs after all properties, in an order that matters: defaults and name, then the note, then
    // the exact values over both, and last the list of held columns, which looks at the finished
    // record.
    void finish()
    {
        for (const char* flag : {"hprivate", "wprivate", "fprivate", "oprivate", "mprivate"})
            set(QString::fromLatin1(flag), u"0"_s);
        set(u"deleted"_s, addresses().deletedText);

        QString name = m_fullName.value_or(QString());
        takeNameWithoutParts(name);
        const NameParts parts{
            get(u"title"_s), get(u"first"_s), get(u"middle"_s), get(u"last"_s), get(u"company"_s)};
        set(u"displayformat"_s, u"First Middle Last"_s);
        set(u"custom"_s, u"0"_s);
        set(u"displayas"_s, composeDisplayName(u"First Middle Last"_s, parts));
        if (!name.isEmpty()) {
            // The format that composes the card's name, else the name as a custom one.
            set(u"custom"_s, u"1"_s);
            set(u"displayas"_s, name);
            // The first format that gives the card's name is stored, so the listed name follows
            // later changes of its parts. If none does, custom stays 1 and the name is fixed text.
            for (const QString& format : displayFormats())
                if (composeDisplayName(format, parts) == name) {
                    set(u"displayformat"_s, format);
                    set(u"custom"_s, u"0"_s);
                    break;
                }
        }

        QString note = m_notes.join(u"\n\n"_s);
        const auto exactNotes = m_exact.find(u"notes"_s);
        // The line is dropped when the UID is the program's own or a note already contains it.
        // This is tested before the leftovers join the note, as they would bring in the very line
        // in question.
        if (!m_uidLine.isEmpty()
            && ((m_isOwnUid && m_isOwnUid(m_result.uid)) || keptCardUid(note) == m_result.uid
                || (exactNotes != m_exact.end()
                    && keptCardUid(exactNotes->second) == m_result.uid)))
            m_leftovers.removeOne(m_uidLine);
        // What no column could take is kept in the note after a blank line, one property to a
        // line.
        if (!m_leftovers.isEmpty())
            note += (note.isEmpty() ? QString() : u"\n\n"_s) + m_leftovers.join(u'\n');
        set(u"notes"_s, note);

        // An exact note replaces the composed one only if no leftovers would be lost, or if the
        // UID line is the sole leftover and can be added to it. With other leftovers the composed
        // note stays. The photo value is a file name and goes to the picture, not to the record.
        for (const auto& [column, value] : m_exact) {
            if (column == "photo"_L1) {
                if (m_result.photo && !value.isEmpty())
                    m_result.photo->fileName = value;
            } else if (column != "notes"_L1 || m_leftovers.isEmpty()) {
                set(column, value);
            } else if (m_leftovers == QStringList{m_uidLine}) {
                // Another database's card: its exact note, and its UID to know it again by.
                set(column, withLineAppended(value, m_uidLine));
            }
        }
        // A leading dot means the card gave no file name, so one is made from the contact's name.
        if (m_result.photo && m_result.photo->fileName.startsWith(u'.'))
            m_result.photo->fileName = photoName() + m_result.photo->fileName;
        set(u"photo"_s, QString());
        listHeldColumns();
    }

    // The columns with a value from the card; the name's format goes with the name, the
    // other columns every address has (the private flags) only when the card names them.
    void listHeldColumns()
    {
        static const QStringList always{u"record"_s, u"deleted"_s, u"photo"_s, u"hprivate"_s,
            u"wprivate"_s, u"fprivate"_s, u"oprivate"_s, u"mprivate"_s};
        const bool named = m_fullName || m_hasName;
        for (const QString& column : addresses().columns) {
            const bool formatOfName = column == "displayformat"_L1 || column == "custom"_L1;
            // An exact value counts even when it is empty, because the card then states that the
            // column is empty. Columns filled by default need a value and must not be in the list
            // above.
            if (m_exact.count(column)
                || (!always.contains(column) && !get(column).isEmpty() && (!formatOfName || named)))
                m_result.heldColumns << column;
        }
        // An exact photo name would have listed the column, but its value went to the picture.
        m_result.heldColumns.removeOne(u"photo"_s);
    }

    // A picture file name from the contact's name.
    QString photoName() const
    {
        QString name = get(u"displayas"_s).trimmed();
        if (name.isEmpty())
            name = get(u"company"_s).trimmed();
        // Slashes would turn the name into a path. Names are cut to 60 characters before the
        // extension is added.
        name.replace(u'/', u'_').replace(u'\\', u'_');
        return name.isEmpty() ? u"contact"_s : name.left(60);
    }

    AddressFromCard& m_result;
    // Like the result, a reference to what the caller holds, so a reader must not outlive the call
    // that makes it.
    const OwnUidTest& m_isOwnUid;
    QString m_uidLine; // the UID's line among the leftovers
    QStringList m_leftovers;
    QStringList m_notes;
    std::optional<QString> m_fullName;
    bool m_hasName = false;
    bool m_hasAddress = false;
    // Columns claimed through fill, including those claimed with an empty value.
    std::set<QString> m_filled;
    // Values of X-QUORVEX- properties by column name in lower case; a repeated property replaces
    // the earlier value.
    std::map<QString, QString> m_exact;
};

VCardProperty property(
    const QString& name, const QString& value, std::vector<VCardParameter> parameters = {})
{
    return {QString(), name, std::move(parameters), value, {}};
}

} // namespace

AddressFromCard addressFromCard(const VCard& card, const OwnUidTest& isOwnUid)
{
    AddressFromCard result;
    // The reader writes by column index, so the record needs its full set of columns beforehand.
    result.record = emptyRecord(addresses());
    CardReader(result, isOwnUid).read(card);
    return result;
}

// Finds the UID line that an import left in a note. The search runs on plain text, so it works for
// RTF notes too, and parameters are skipped: "UID;VALUE=text:abc" gives "abc". With several such
// lines the first one counts.
QString keptCardUid(const QString& notes)
{
    static const QRegularExpression uidLine(
        u"^UID(?:;[^:\n]*)?:(.+)$"_s, QRegularExpression::MultilineOption);
    // Spares notes without the letters UID the conversion to plain text.
    if (!notes.contains(u"UID"_s))
        return {};
    const QRegularExpressionMatch match = uidLine.match(notePlainText(notes));
    return match.hasMatch() ? unescapeVCardText(match.captured(1)).trimmed() : QString();
}

QString listedAddressName(const RecordValues& record)
{
    const auto get = [&](const char* column) {
        return record.value(addresses().columnIndex(QString::fromLatin1(column)));
    };
    if (get("custom") == "1"_L1)
        return get("displayas");
    // A record whose custom column is neither 1 nor 0 has no listed name, and the callers have to
    // cope with an empty text.
    if (get("custom") != "0"_L1)
        return {};
    return composeDisplayName(get("displayformat"),
        {get("title"), get("first"), get("middle"), get("last"), get("company")});
}

VCard cardFromAddress(
    const RecordValues& record, const QByteArray& photo, VCardVersion version, const QString& uid)
{
    const bool v4 = version == VCardVersion::V40;
    const auto get
        = [&](const QString& column) { return record.value(addresses().columnIndex(column)); };
    // Escapes part by part, so the semicolons that join N and ADR later remain real separators.
    const auto text
        = [&](const char* column) { return escapeVCardText(get(QString::fromLatin1(column))); };
    VCard card;
    card.version = v4 ? u"4.0"_s : u"3.0"_s;
    auto& out = card.properties;
    out.push_back(property(u"PRODID"_s, ProductId));
    if (!uid.isEmpty())
        out.push_back(property(u"UID"_s, escapeVCardText(uid)));

    // FN is required: the listed name, else whatever names the contact.
    QString fullName
        = listedAddressName(record).trimmed().isEmpty() ? QString() : listedAddressName(record);
    // The first of these that is not empty is used, in the order company, first and last name,
    // e-mail address.
    for (const QString& fallback :
        {get(u"company"_s), (get(u"first"_s) + u' ' + get(u"last"_s)).trimmed(), get(u"email"_s)})
        if (fullName.isEmpty())
            fullName = fallback;
    out.push_back(property(u"FN"_s, escapeVCardText(fullName)));
    // Written even if all parts are empty. The fifth part, the suffix, stays empty so that
    // takeName uses the line up completely.
    out.push_back(property(u"N"_s,
        QStringList{text("last"), text("first"), text("middle"), text("title"), QString()}.join(
            u';')));
    if (!get(u"company"_s).isEmpty())
        out.push_back(property(u"ORG"_s, text("company")));

    // The card has one place for both columns and reading puts it into suburb. With only the city
    // "Perth" stored, suburb reads back as Perth and city as empty, so both get an exact property
    // below, the one for suburb with an empty value.
    const QString locality = get(u"suburb"_s).isEmpty() ? text("city") : text("suburb");
    const QStringList address{text("pobox"), QString(), text("street"), locality, text("state"),
        text("postcode"), text("country")};
    if (!address.join(QString()).isEmpty())
        out.push_back(property(u"ADR"_s, address.join(u';'), {{u"TYPE"_s, {u"home"_s}}}));

    for (const PhoneSlot& slot : phoneSlots()) {
        const QString number = get(QString::fromLatin1(slot.number));
        if (number.isEmpty())
            continue;
        const QString prefix = slot.prefix ? get(QString::fromLatin1(slot.prefix)) : QString();
        // Prefix 03 and number 9555 1234 become "(03) 9555 1234", the form that takePhone takes
        // apart again.
        const QString value = prefix.isEmpty() ? number : u'(' + prefix + u") "_s + number;
        out.push_back(property(u"TEL"_s, escapeVCardText(value), {{u"TYPE"_s, slot.exportTypes}}));
    }
    if (!get(u"email"_s).isEmpty())
        out.push_back(property(u"EMAIL"_s, text("email"),
            v4 ? std::vector<VCardParameter>{}
               : std::vector<VCardParameter>{{u"TYPE"_s, {u"internet"_s}}}));
    if (!get(u"homepage"_s).isEmpty())
        out.push_back(property(u"URL"_s, text("homepage")));
    for (const Messenger& m : messengers()) {
        const QString id = get(QString::fromLatin1(m.column));
        if (!id.isEmpty())
            out.push_back(property(u"IMPP"_s,
                m.schemes.first() + u':' + QString::fromLatin1(QUrl::toPercentEncoding(id, "@"))));
    }
    // RELATED belongs to version 4.0. In a 3.0 card the spouse and children are missing from the
    // standard properties, so the comparison below writes them as exact ones.
    if (v4) {
        const std::vector<VCardParameter> spouse{
            {u"TYPE"_s, {u"spouse"_s}}, {u"VALUE"_s, {u"text"_s}}};
        const std::vector<VCardParameter> child{
            {u"TYPE"_s, {u"child"_s}}, {u"VALUE"_s, {u"text"_s}}};
        if (!get(u"spouse"_s).isEmpty())
            out.push_back(property(u"RELATED"_s, text("spouse"), spouse));
        // Reading fills the child columns from the first one on. If child1 is empty and child2
        // holds a name, the name comes back in child1, and the comparison below corrects both.
        for (int i = 1; i <= 6; ++i) {
            const QString column = u"child"_s + QString::number(i);
            if (!get(column).isEmpty())
                out.push_back(property(u"RELATED"_s, escapeVCardText(get(column)), child));
        }
    }
    // An RTF note goes out as plain text, which differs from the stored one, so the RTF follows as
    // an exact property.
    if (const QString note = notePlainText(get(u"notes"_s)); !note.isEmpty())
        out.push_back(property(u"NOTE"_s, escapeVCardText(note)));
    if (!get(u"category"_s).isEmpty())
        out.push_back(property(u"CATEGORIES"_s, text("category")));

    // Whatever the standard properties do not give back exactly.
    const RecordValues standard = addressFromCard(card, [](const QString&) { return true; }).record;
    for (const QString& column : addresses().columns) {
        if (column == "record"_L1 || column == "deleted"_L1 || column == "photo"_L1)
            continue;
        const QString value = get(column);
        // Only differences are written, which keeps the card of a simple contact free of
        // X-QUORVEX- lines. A difference can also be a column that is empty here but gets a value
        // on reading.
        if (standard.value(addresses().columnIndex(column)) == value)
            continue;
        VCardProperty exact = property(QuorvexPrefix + column.toUpper(), escapeVCardText(value));
        // The value is moved to the data as UTF-8 bytes, which takeQuorvex prefers to the text
        // value.
        if (value.contains(u'\r')) { // a carriage return has no vCard escape
            exact.value.clear();
            exact.data = value.toUtf8();
            exact.parameters.push_back({u"ENCODING"_s, {u"b"_s}});
        }
        out.push_back(exact);
    }

    // Added after the comparison, which skips the photo column. Data in no known picture format is
    // left out along with its file name.
    if (const QByteArray format = pictureFormat(photo); !photo.isEmpty() && !format.isEmpty()) {
        if (v4) {
            out.push_back(property(u"PHOTO"_s,
                u"data:image/"_s + QString::fromLatin1(format) + u";base64,"_s
                    + QString::fromLatin1(photo.toBase64())));
        } else {
            // Version 3.0 carries the bytes as encoded data with the format in TYPE, such as JPEG,
            // where 4.0 uses a data URI.
            VCardProperty picture = property(u"PHOTO"_s, QString(),
                {{u"ENCODING"_s, {u"b"_s}}, {u"TYPE"_s, {QString::fromLatin1(format).toUpper()}}});
            picture.data = photo;
            out.push_back(picture);
        }
        // Gives the picture its stored file name on reading; an empty one is ignored there, and a
        // name is made from the contact's.
        out.push_back(property(QuorvexPrefix + u"PHOTO"_s, text("photo")));
    }
    return card;
}

} // namespace quorvex
