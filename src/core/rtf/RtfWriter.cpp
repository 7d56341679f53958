// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfWriter.h"

#include "core/rtf/RtfCodePage.h"

#include <QBuffer>
#include <QColor>
#include <QHash>
#include <QImage>
#include <QPixmap>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextImageFormat>
#include <QTextList>
#include <QUrl>
#include <cmath>

namespace quorvex {

namespace {

// Turns a text document into RTF bytes in two walks over its blocks. The first walk resolves the
// block and fragment formats and registers their fonts and colours, which fixes font 0 and the
// symbol font's index before anything refers to them. The second appends the paragraphs to a body
// buffer, resolving the formats again and finding the same indexes. The header is built after that
// from the finished font and colour lists and is put ahead of the body.
constexpr double kTwipsPerPixel = 15.0; // at 96 dots per inch
// Counted in bytes of output. It is a threshold, not a limit: the text writer breaks before the
// next character once the line is longer than this.
constexpr qsizetype kLineLength = 200;

// Formatting with all defaults filled in. An invalid colour means that none was set, and
// verticalAlign is 0 for normal, 1 for superscript and 2 for subscript.
struct RunFormat
{
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor foreground;
    QColor background;
    int verticalAlign = 0;
};

// Good for one run() on one document: the body and tables build up in the members, and the
// document is held by reference, so it must outlive the writer.
class Writer final
{
public:
    explicit Writer(const QTextDocument& document)
        : m_document(document)
        , m_defaultFont(document.defaultFont())
    { }

    QByteArray run();

private:
    RunFormat resolve(const QTextCharFormat& format) const;
    int fontIndex(const QString& family);
    int colorIndex(const QColor& color);
    void collect();
    void writeHeader(QByteArray& out) const;
    void writeBlock(const QTextBlock& block);
    void writeListPrefix(const QTextBlock& block, QTextList* list);
    void writeRunStart(const RunFormat& format);
    void writeText(const QString& text);
    void writeImage(const QTextImageFormat& format);
    void word(const char* text, int value);

    const QTextDocument& m_document;
    QFont m_defaultFont;
    QStringList m_fonts;
    // Position of a family in m_fonts, counted from 0; colour indexes count from 1.
    QHash<QString, int> m_fontIndex;
    QList<QColor> m_colors;
    QHash<QRgb, int> m_colorIndex;
    // Stays -1 without lists; collect() uses 0 as a mark for "needed" before the real index is
    // set.
    int m_symbolFont = -1;
    QByteArray m_body;
    // Offset in m_body where the current output line begins.
    qsizetype m_lineStart = 0;
};

// Used by both walks, so a format gives the same family and colours each time and its indexes are
// already registered when the body is written.
RunFormat Writer::resolve(const QTextCharFormat& format) const
{
    RunFormat run;
    // Attributes set in the format win; the rest come from the document's default font.
    const QFont font = format.font().resolve(m_defaultFont);
    run.family = font.families().value(0, font.family());
    if (run.family.isEmpty())
        run.family = QStringLiteral("Arial");
    double points = font.pointSizeF();
    // For example, 16 pixels become 12 points, written as \fs24.
    if (points <= 0 && font.pixelSize() > 0)
        points = font.pixelSize() * 72.0 / 96.0; // pasted web text is sized in pixels
    if (points <= 0)
        points = 12.0;
    // RTF sizes are whole half-points: 10.5 points give 21. The lower bound keeps a tiny font from
    // rounding to 0.
    run.halfPoints = std::max(1, int(std::lround(points * 2)));
    run.bold = font.weight() >= QFont::DemiBold;
    run.italic = font.italic();
    run.underline = font.underline();
    run.strike = font.strikeOut();
    // Without an explicit brush the colour stays invalid, and the run then names no colour at all.
    if (format.hasProperty(QTextFormat::ForegroundBrush)
        && format.foreground().style() != Qt::NoBrush)
        run.foreground = format.foreground().color();
    if (format.hasProperty(QTextFormat::BackgroundBrush)
        && format.background().style() != Qt::NoBrush)
        run.background = format.background().color();
    if (format.verticalAlignment() == QTextCharFormat::AlignSuperScript)
        run.verticalAlign = 1;
    else if (format.verticalAlignment() == QTextCharFormat::AlignSubScript)
        run.verticalAlign = 2;
    return run;
}

// Returns the family's index and appends it to the table on first sight. Entries are never moved,
// so an index already written stays right.
int Writer::fontIndex(const QString& family)
{
    const auto it = m_fontIndex.constFind(family);
    if (it != m_fontIndex.constEnd())
        return *it;
    m_fonts.append(family);
    const int index = int(m_fonts.size() - 1);
    m_fontIndex.insert(family, index);
    return index;
}

int Writer::colorIndex(const QColor& color)
{
    if (!color.isValid())
        return 0;
    // Transparency has no place in the colour table, so shades that differ only in alpha share one
    // entry.
    const QRgb rgb = color.rgb() | 0xFF000000u;
    const auto it = m_colorIndex.constFind(rgb);
    if (it != m_colorIndex.constEnd())
        return *it;
    m_colors.append(QColor(rgb));
    // Taken after the append, so the first colour gets 1, matching the empty entry the header
    // writes first.
    const int index = int(m_colors.size()); // entry 0 is "auto"
    m_colorIndex.insert(rgb, index);
    return index;
}

// Must visit the same blocks and fragments as writeBlock() and run before it.
void Writer::collect()
{
    // Has to be the first registration, since both \deff0 and the list numbers' \f0 rely on index
    // 0.
    fontIndex(resolve(QTextCharFormat()).family); // \deff0: the document's own font
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next()) {
        if (block.textList())
            m_symbolFont = 0;
        const RunFormat blockRun = resolve(block.charFormat());
        fontIndex(blockRun.family);
        colorIndex(blockRun.foreground);
        colorIndex(blockRun.background);
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const RunFormat run = resolve(it.fragment().charFormat());
            fontIndex(run.family);
            colorIndex(run.foreground);
            colorIndex(run.background);
        }
    }
    // Registered after the walk, so Symbol follows the document's own families, or reuses the
    // entry if the document already has that family.
    if (m_symbolFont == 0)
        m_symbolFont = fontIndex(QStringLiteral("Symbol"));
}

// Adds no delimiter after the number. Whatever comes next must not start with a digit, or it would
// be read as part of the value.
void Writer::word(const char* text, int value)
{
    m_body += '\\';
    m_body += text;
    m_body += QByteArray::number(value);
}

void Writer::writeHeader(QByteArray& out) const
{
    out += "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
    for (qsizetype i = 0; i < m_fonts.size(); ++i) {
        out += "{\\f" + QByteArray::number(i);
        out += (i == m_symbolFont) ? "\\ftech\\fcharset2 " : "\\fnil\\fcharset0 ";
        for (QChar c : m_fonts[i]) {
            const char16_t u = c.unicode();
            // A semicolon ends a font entry, and backslash and braces are RTF syntax, so none of
            // them may be written raw in a name.
            if (u >= 0x20 && u < 0x7F && u != '\\' && u != '{' && u != '}' && u != ';') {
                out += char(u);
            } else if (const unsigned char b = RtfCodePage::toCp1252(u); b >= 0x80) {
                out += "\\'" + QByteArray::number(b, 16).rightJustified(2, '0');
            } else if (u >= 0x80) {
                out += "\\u" + QByteArray::number(u > 0x7FFF ? int(u) - 0x10000 : int(u)) + '?';
            }
        }
        out += ";}";
    }
    // The lone semicolon is entry 0, the automatic colour, which shifts the listed colours to 1
    // and up.
    out += "}\r\n{\\colortbl ;";
    for (const QColor& color : m_colors) {
        out += "\\red" + QByteArray::number(color.red()) + "\\green"
            + QByteArray::number(color.green()) + "\\blue" + QByteArray::number(color.blue()) + ';';
    }
    out += "}\r\n\\viewkind4\r\n";
}

// Opens a group that the caller must close with a brace. Closing it ends the run's formatting, so
// nothing has to be switched off.
void Writer::writeRunStart(const RunFormat& run)
{
    m_body += '{';
    word("f", fontIndex(run.family));
    word("fs", run.halfPoints);
    if (run.bold)
        m_body += "\\b";
    if (run.italic)
        m_body += "\\i";
    if (run.underline)
        m_body += "\\ul";
    if (run.strike)
        m_body += "\\strike";
    if (run.verticalAlign == 1)
        m_body += "\\super";
    else if (run.verticalAlign == 2)
        m_body += "\\sub";
    if (run.foreground.isValid())
        word("cf", colorIndex(run.foreground));
    if (run.background.isValid())
        word("highlight", colorIndex(run.background));
    // Ends the last control word and is not read as text.
    m_body += ' ';
}

// Escapes one UTF-16 unit at a time. Control characters below 0x20 other than tab, and 0x7F, are
// dropped.
void Writer::writeText(const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Checked between characters, so a break never falls inside an escape; RTF readers ignore
        // these line ends.
        if (m_body.size() - m_lineStart > kLineLength) {
            m_body += "\r\n";
            m_lineStart = m_body.size();
        }
        const char16_t u = text[i].unicode();
        switch (u) {
        case '\\':
            m_body += "\\\\";
            continue;
        case '{':
            m_body += "\\{";
            continue;
        case '}':
            m_body += "\\}";
            continue;
        case '\t':
            // The trailing space belongs to the control word; without it, following letters would
            // be read as part of its name.
            m_body += "\\tab ";
            continue;
        case 0x2028:
            m_body += "\\line ";
            continue;
        case 0x00A0:
            m_body += "\\~";
            continue;
        case 0x2011:
            m_body += "\\_";
            continue;
        case 0x00AD:
            m_body += "\\-";
            continue;
        // Stands in for an embedded object in Qt's text and is no printable character.
        case QChar::ObjectReplacementCharacter:
            continue;
        default:
            break;
        }
        if (u >= 0x20 && u < 0x7F) {
            m_body += char(u);
        } else if (u >= 0x80) {
            word("u", u > 0x7FFF ? int(u) - 0x10000 : int(u));
            const unsigned char fallback = RtfCodePage::toCp1252(u);
            if (fallback >= 0x80)
                m_body += "\\'" + QByteArray::number(fallback, 16).rightJustified(2, '0');
            else
                m_body += '?';
        }
    }
}

// Writes nothing if the picture cannot be found, decoded or encoded; the surrounding run then
// stays empty.
void Writer::writeImage(const QTextImageFormat& format)
{
    const QVariant resource
        = m_document.resource(QTextDocument::ImageResource, QUrl(format.name()));
    QImage image;
    if (resource.typeId() == QMetaType::QImage)
        image = resource.value<QImage>();
    else if (resource.typeId() == QMetaType::QPixmap)
        image = resource.value<QPixmap>().toImage();
    else if (resource.typeId() == QMetaType::QByteArray)
        image.loadFromData(resource.toByteArray());
    if (image.isNull())
        return;
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG"))
        return;
    // A size set in the format overrides the picture's own. It goes into the goal words in twips,
    // so 200 pixels become 3000, while picw and pich keep the real pixel size.
    const double width = format.width() > 0 ? format.width() : image.width();
    const double height = format.height() > 0 ? format.height() : image.height();
    m_body += "{\\pict\\pngblip";
    word("picw", image.width());
    word("pich", image.height());
    word("picwgoal", int(std::lround(width * kTwipsPerPixel)));
    word("pichgoal", int(std::lround(height * kTwipsPerPixel)));
    m_body += "\r\n";
    const QByteArray hex = png.toHex();
    // Rows of 128 hex digits hold 64 bytes of the PNG each.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        m_body += hex.mid(i, 128);
        m_body += "\r\n";
    }
    m_body += '}';
    m_lineStart = m_body.size();
}

// Writes each item's marker twice: as plain \pntext for readers without numbering support, and as
// a \pn group for those that number items themselves.
void Writer::writeListPrefix(const QTextBlock& block, QTextList* list)
{
    const QTextListFormat format = list->format();
    const int indent = std::max(1, format.indent());
    // Level 2 gives \li1200; the negative first-line indent then hangs the marker to the left of
    // the text.
    word("li", indent * 600);
    m_body += "\\fi-360";
    const QTextListFormat::Style style = format.style();
    // Qt's built-in styles are negative, so zero and above means undefined or custom, which is
    // shown as a bullet.
    const bool bullet = style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare || style >= 0;
    if (bullet) {
        m_body += "{\\pntext";
        word("f", m_symbolFont);
        m_body += "\\'b7\\tab}{\\*\\pn\\pnlvlblt";
        word("pnf", m_symbolFont);
        m_body += "\\pnindent0{\\pntxtb\\'b7}}";
        return;
    }
    const char* kind = "\\pndec";
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        kind = "\\pnlcltr";
        break;
    case QTextListFormat::ListUpperAlpha:
        kind = "\\pnucltr";
        break;
    case QTextListFormat::ListLowerRoman:
        kind = "\\pnlcrm";
        break;
    case QTextListFormat::ListUpperRoman:
        kind = "\\pnucrm";
        break;
    default:
        break;
    }
    m_body += "{\\pntext\\f0 ";
    // Goes through writeText() so that the item's number is escaped like other text.
    writeText(list->itemText(block));
    m_body += "\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnindent0";
    word("pnstart", 1);
    m_body += kind;
    m_body += "{\\pntxta.}}";
}

void Writer::writeBlock(const QTextBlock& block)
{
    const QTextBlockFormat format = block.blockFormat();
    // Resets the paragraph properties, so nothing carries over from the previous block and default
    // values can be left out below.
    m_body += "\\pard";
    const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
    if (align & (Qt::AlignRight | Qt::AlignTrailing))
        m_body += "\\qr";
    else if (align & Qt::AlignHCenter)
        m_body += "\\qc";
    else if (align & Qt::AlignJustify)
        m_body += "\\qj";
    const auto twips = [](double px) { return int(std::lround(px * kTwipsPerPixel)); };
    // A list item's left indents come from its list level alone; the block's own left margin and
    // text indent are not used.
    if (QTextList* list = block.textList()) {
        writeListPrefix(block, list);
    } else {
        // Two indent steps at Qt's default width of 40 pixels make 80 pixels, or \li1200.
        const double left = format.leftMargin() + format.indent() * m_document.indentWidth();
        if (twips(left) != 0)
            word("li", twips(left));
        if (twips(format.textIndent()) != 0)
            word("fi", twips(format.textIndent()));
    }
    if (twips(format.rightMargin()) != 0)
        word("ri", twips(format.rightMargin()));
    if (twips(format.topMargin()) > 0)
        word("sb", twips(format.topMargin()));
    if (twips(format.bottomMargin()) > 0)
        word("sa", twips(format.bottomMargin()));
    // After a closing brace no control word is open, and a space there would show up as text.
    if (!m_body.endsWith('}'))
        m_body += ' '; // ends the last control word

    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        const QTextCharFormat charFormat = fragment.charFormat();
        writeRunStart(resolve(charFormat));
        if (charFormat.isImageFormat()) {
            writeImage(charFormat.toImageFormat());
        } else {
            writeText(fragment.text());
        }
        m_body += '}';
    }
    // The length includes the paragraph separator, so 1 means an empty block.
    if (block.length() <= 1) {
        // An empty paragraph keeps its own character format (its line height).
        writeRunStart(resolve(block.charFormat()));
        // The paragraph mark sits inside the group so that it takes the run's font and size.
        m_body += "\\par}\r\n";
    } else {
        m_body += "\\par\r\n";
    }
    m_lineStart = m_body.size();
}

QByteArray Writer::run()
{
    // Must come first: list prefixes need the symbol font's index while the body is written.
    collect();
    for (QTextBlock block = m_document.begin(); block.isValid(); block = block.next())
        writeBlock(block);
    QByteArray out;
    writeHeader(out);
    out.reserve(out.size() + m_body.size() + 4);
    out += m_body;
    // Closes the group that the header opened with \rtf1.
    out += "}\r\n";
    return out;
}

} // namespace

QByteArray RtfWriter::write(const QTextDocument& document)
{
    return Writer(document).run();
}

} // namespace quorvex
