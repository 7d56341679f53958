// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfParser.h"

#include <QImage>
#include <algorithm>

namespace quorvex::rtf {

namespace {

using T = RtfToken::Type;

// Maps a list level's number format to a Qt list style. Formats without a case of their own fall
// back to decimal. listSpec() passes 23 when it finds no level, so such lists get bullets.
QTextListFormat::Style styleForNumberFormat(int nfc)
{
    switch (nfc) {
    case 1:
        return QTextListFormat::ListUpperRoman;
    case 2:
        return QTextListFormat::ListLowerRoman;
    case 3:
        return QTextListFormat::ListUpperAlpha;
    case 4:
        return QTextListFormat::ListLowerAlpha;
    case 23:
    case 255:
        return QTextListFormat::ListDisc;
    default:
        return QTextListFormat::ListDecimal;
    }
}

} // namespace

// Drives the whole read: takes one token at a time, lets braces push and pop group states, and
// hands the rest to the handlers. Text passes through m_pendingBytes (undecoded bytes) and m_run
// (decoded text) before it reaches the builder. The loop stops at the end of the input or when the
// document's own group closes, so anything after that brace is not read.
void RtfParser::run()
{
    while (!m_documentClosed) {
        const RtfToken token = m_tokens.next();
        if (token.type == T::End)
            break;
        if (token.type == T::GroupOpen) {
            m_skipCount = 0;
            openGroup();
            continue;
        }
        if (token.type == T::GroupClose) {
            m_skipCount = 0;
            closeGroup();
            continue;
        }
        if (m_stack.size() == 1)
            continue; // nothing before the document's first brace belongs to it
        // The \* mark applies to the one token that follows it, so it is taken and cleared here
        // before that token is looked at.
        const bool ignorable = m_ignorableNext;
        m_ignorableNext = false;
        if (token.type == T::ControlWord) {
            if (m_skipCount > 0) {
                --m_skipCount;
                // A skipped \bin counts as one item, but its raw bytes must still be consumed.
                // Otherwise they would be tokenized as RTF, and a stray brace among them would
                // upset the group nesting.
                if (token.word == "bin" && token.hasParam)
                    m_tokens.takeBinary(token.param);
                continue;
            }
            if (ignorable && !isKnownDestination(rtfKeyword(token.word))) {
                // Text collected so far belongs to the document and is inserted before the group
                // turns into Skip, because closeGroup() does not flush a group with that
                // destination.
                flushRun();
                state().destination = Destination::Skip;
                continue;
            }
            controlWord(token);
        } else if (token.type == T::ControlSymbol) {
            if (m_skipCount > 0) {
                --m_skipCount;
                continue;
            }
            if (token.symbol == '*') {
                m_ignorableNext = true;
                continue;
            }
            controlSymbol(token.symbol);
        } else if (token.type == T::HexByte) {
            if (m_skipCount > 0) {
                --m_skipCount;
                continue;
            }
            const char byte = static_cast<char>(token.hex);
            textBytes(QByteArrayView(&byte, 1), false);
        } else if (token.type == T::Text) {
            QByteArrayView text = token.word;
            if (m_skipCount > 0) {
                const qsizetype n = std::min<qsizetype>(m_skipCount, text.size());
                m_skipCount -= static_cast<int>(n);
                text = text.sliced(n);
            }
            if (!text.isEmpty())
                textBytes(text, true);
        }
    }
    // closeGroup() leaves the document's group on the stack, so the final paragraph still sees its
    // formatting here. If the input ended early, the innermost open group supplies it instead.
    flushRun();
    m_builder.finish(blockFormat(), listSpec(), m_endedWithPar);
}

// A new group starts as a copy of its parent, which is how formatting is inherited. The pending
// run needs no flush, since the format is the same until a control word changes it.
void RtfParser::openGroup()
{
    m_ignorableNext = false;
    if (m_stack.size() >= kMaxStackDepth) {
        // Braces beyond the cap are only counted, so that closeGroup() can match them off before
        // it pops a real state.
        ++m_overflowDepth;
        return;
    }
    const GroupState copy = m_stack.back();
    m_stack.push_back(copy);
}

// Finishes whatever the group was collecting, then restores the parent's state. Work that reads
// the group's own state has to come before the pop.
void RtfParser::closeGroup()
{
    m_ignorableNext = false;
    if (m_overflowDepth > 0) {
        --m_overflowDepth;
        return;
    }
    if (m_stack.size() <= 1)
        return; // one brace too many: nothing to close
    if (m_stack.size() == 2) {
        // The document's own group ends; its last paragraph keeps the formatting in force.
        flushRun();
        m_documentClosed = true;
        return;
    }
    // Subgroups inherit their destination, so a picture or list table is complete only when the
    // parent's destination differs. Closing a nested group inside a picture must not end the
    // picture early.
    const Destination closing = state().destination;
    const Destination parent = m_stack[m_stack.size() - 2].destination;
    // The run takes its format from the top of the stack, so it has to go out before the pop. In
    // {\b bold} plain, a later flush would give "bold" the parent's weight.
    if (closing == Destination::Text)
        flushRun();
    if (closing == Destination::Pict && parent != Destination::Pict)
        endPicture();
    if (closing == Destination::ListTable && parent != Destination::ListTable)
        commitList();
    m_stack.pop_back();
    if (closing == Destination::FontTable && m_fontInTable >= 0
        && (!m_fontName.isEmpty() || !m_fontNameText.isEmpty())) {
        finishFont(); // an entry whose name lacks the closing ";"
    }
}

// An explicit code page in the font entry wins over one derived from its charset. The result is 0
// when the entry gives neither, and the callers then fall back to the document's code page.
int RtfParser::fontTableCodePage() const
{
    const int page = m_fontCodePage > 0 ? m_fontCodePage
        : m_fontCharset >= 0            ? RtfCodePage::codePageForCharset(m_fontCharset)
                                        : 0;
    return page;
}

void RtfParser::flushFontName()
{
    const int page = fontTableCodePage();
    m_codePages.decode(page ? page : m_documentCodePage, m_fontName, m_fontNameText);
    m_fontName.clear();
}

// Stores the current font entry and resets the fields for the next one. A repeated font number
// replaces the earlier entry.
void RtfParser::finishFont()
{
    if (m_fontInTable < 0)
        return;
    // The name must be decoded while the charset and code page of this entry are still set, as
    // both are reset below.
    flushFontName();
    FontEntry entry;
    entry.codePage = fontTableCodePage();
    entry.name = m_fontNameText.trimmed();
    m_fonts[m_fontInTable] = entry;
    // With no current font, tableText() ignores further name bytes, and closeGroup() does not
    // store the same entry twice.
    m_fontInTable = -1;
    m_fontCharset = -1;
    m_fontCodePage = 0;
    m_fontNameText.clear();
    // The cached format may name a font that this entry has just defined or replaced.
    m_formatValid = false;
}

// Files the collected levels under their list id. An id of 0 means none was seen, and the levels
// are then dropped. Both are reset either way, so levels cannot leak into the next list.
void RtfParser::commitList()
{
    if (m_currentListId != 0)
        m_listLevels[m_currentListId] = m_currentLevels;
    m_currentListId = 0;
    m_currentLevels.clear();
}

// Walks outwards from the innermost group to the first one that is neither legacy numbering nor
// bullet text. The reference points into m_stack, so it must not be kept across openGroup() or
// closeGroup().
ParaProps& RtfParser::numberingTarget()
{
    // Legacy numbering words sit in their own group but describe the enclosing paragraph.
    for (std::size_t i = m_stack.size(); i-- > 0;) {
        const Destination d = m_stack[i].destination;
        if (d != Destination::LegacyNumbering && d != Destination::BulletText)
            return m_stack[i].para;
    }
    return m_stack.front().para;
}

// The code page for bytes in the current font: the font's own if it has one, else the document's.
// A negative font number stands for the default font.
int RtfParser::codePage() const
{
    const int font = m_stack.back().chars.font < 0 ? m_defaultFont : m_stack.back().chars.font;
    const auto it = m_fonts.find(font);
    if (it != m_fonts.end() && it->second.codePage != 0)
        return it->second.codePage;
    return m_documentCodePage;
}

void RtfParser::controlSymbol(char symbol)
{
    // Escaped backslashes and braces go in as bytes and join the pending text. The other symbols
    // that produce something are given as Unicode characters, independent of any code page.
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        textBytes(QByteArrayView(&symbol, 1), false);
        break;
    case '~':
        appendChar(0x00A0);
        break;
    case '_':
        appendChar(0x2011);
        break;
    case '-':
        appendChar(0x00AD);
        break; // soft hyphen: shown only at a line end
    case '|':
    case ':':
        break;
    default:
        break;
    }
}

// Adds one Unicode character to the run. It has no effect outside visible document text.
void RtfParser::appendChar(char32_t ch)
{
    if (state().destination != Destination::Text || state().chars.hidden)
        return;
    // Bytes that came earlier must be decoded into the run first, or the character would overtake
    // them.
    flushBytes();
    // A high surrogate still waiting here has lost its partner, so U+FFFD takes its place ahead of
    // the new character.
    if (m_highSurrogate != 0 && ch != 0xFFFD) {
        m_highSurrogate = 0;
        m_run += QChar(0xFFFD);
    }
    m_run += QChar::fromUcs4(ch);
    m_endedWithPar = false;
}

void RtfParser::unicodeChar(int value)
{
    // Set before any return below, so the fallback characters are skipped even when the value
    // itself is unusable.
    m_skipCount = state().unicodeSkip;
    // RTF writes units above 32767 as negative numbers: -10179 becomes 55357 (0xD83D), a high
    // surrogate, and -8704 becomes 56832 (0xDE00). Together they form U+1F600.
    if (value < 0)
        value += 65536;
    if (value < 0 || value > 0xFFFF)
        return;
    const char16_t ch = static_cast<char16_t>(value);
    if (state().destination == Destination::FontTable) {
        if (m_fontInTable >= 0 && m_fontNameText.size() < 256 && ch >= 0x20) {
            flushFontName();
            m_fontNameText += QChar(ch);
        }
        return;
    }
    if (QChar::isHighSurrogate(ch)) {
        m_highSurrogate = ch;
        return;
    }
    if (QChar::isLowSurrogate(ch)) {
        if (m_highSurrogate != 0 && state().destination == Destination::Text
            && !state().chars.hidden) {
            flushBytes();
            m_run += QChar(m_highSurrogate);
            m_run += QChar(ch);
            m_endedWithPar = false;
        } else {
            appendChar(0xFFFD);
        }
        m_highSurrogate = 0;
        return;
    }
    if (m_highSurrogate != 0) {
        m_highSurrogate = 0;
        appendChar(0xFFFD);
    }
    // Control characters other than the tab are dropped.
    if (ch == 0 || (ch < 0x20 && ch != '\t'))
        return;
    appendChar(ch);
}

// Routes bytes by the current destination. literal is true for bytes written directly in the input
// and false for escaped ones. The two can need different decoding when the RTF was passed in as
// text.
void RtfParser::textBytes(QByteArrayView bytes, bool literal)
{
    switch (state().destination) {
    case Destination::Text: {
        if (state().chars.hidden)
            return;
        if (m_highSurrogate != 0) {
            m_highSurrogate = 0;
            appendChar(0xFFFD);
        }
        // In text mode, raw bytes are UTF-8 because readText() encoded them so, but \' escapes
        // still follow the font's code page.
        const int page = literal && m_rawTextIsUtf8 ? 65001 : codePage();
        // Bytes are collected, not decoded one by one, since a multi-byte character may be spread
        // over several \' escapes. A batch holds a single code page, so a change of page closes
        // it.
        if (page != m_pendingCodePage)
            flushBytes();
        m_pendingCodePage = page;
        m_pendingBytes.append(bytes);
        m_endedWithPar = false;
        break;
    }
    case Destination::FontTable:
    case Destination::ColorTable:
        tableText(bytes, literal);
        break;
    case Destination::Pict:
        for (char c : bytes) {
            int v = -1;
            if (c >= '0' && c <= '9')
                v = c - '0';
            else if (c >= 'a' && c <= 'f')
                v = c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                v = c - 'A' + 10;
            if (v < 0)
                continue;
            // The first digit of a pair waits in m_picture.highNibble, which survives from call to
            // call because line breaks can split a pair. "4" then "f" gives 4 * 16 + 15 = 79.
            // Characters that are not hex digits are passed over.
            if (m_picture.highNibble < 0) {
                m_picture.highNibble = v;
            } else {
                m_picture.bytes.append(static_cast<char>(m_picture.highNibble * 16 + v));
                m_picture.highNibble = -1;
            }
        }
        break;
    default:
        break;
    }
}

// Handles the text of the font and colour tables, where ";" ends an entry.
void RtfParser::tableText(QByteArrayView bytes, bool literal)
{
    Q_UNUSED(literal);
    if (state().destination == Destination::ColorTable) {
        for (char c : bytes) {
            if (c != ';')
                continue;
            // An entry without components becomes an invalid colour, which keeps its index
            // occupied and makes charFormat() leave the colour unset. If just some are given, the
            // missing -1 is clamped to 0, so \red255; gives (255, 0, 0).
            if (m_red < 0 && m_green < 0 && m_blue < 0)
                m_colors.emplace_back(); // "auto"
            else
                m_colors.emplace_back(std::clamp(m_red, 0, 255), std::clamp(m_green, 0, 255),
                    std::clamp(m_blue, 0, 255));
            m_red = m_green = m_blue = -1;
        }
        m_formatValid = false;
        return;
    }
    for (char c : bytes) {
        if (c == ';')
            finishFont();
        else if (m_fontInTable >= 0 && m_fontName.size() + m_fontNameText.size() < 256)
            m_fontName.append(c);
    }
}

// Decodes the pending bytes with the code page they were collected under, which need not be the
// current one.
void RtfParser::flushBytes()
{
    if (m_pendingBytes.isEmpty())
        return;
    if (m_pendingCodePage == 65001)
        m_run += QString::fromUtf8(m_pendingBytes);
    else
        m_codePages.decode(m_pendingCodePage, m_pendingBytes, m_run);
    m_pendingBytes.clear();
}

// Builds the Qt format for the current character properties and caches it, since successive runs
// often share them. Changes to the font or colour table clear m_formatValid, because equal
// properties may then resolve differently. The reference refers to the cache, so a later call can
// change what it shows.
const QTextCharFormat& RtfParser::charFormat()
{
    const CharProps& props = state().chars;
    if (m_formatValid && props == m_formatProps)
        return m_format;
    QTextCharFormat format;
    const auto font = m_fonts.find(props.font < 0 ? m_defaultFont : props.font);
    if (font != m_fonts.end() && !font->second.name.isEmpty())
        format.setFontFamilies(QStringList{font->second.name});
    // Sizes are in half points: 24 gives 12 pt.
    format.setFontPointSize(props.halfPoints / 2.0);
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
    // Index 0 leaves the colour unset, as do an index past the table and an "auto" entry.
    if (props.foreground > 0 && std::size_t(props.foreground) < m_colors.size()
        && m_colors[std::size_t(props.foreground)].isValid())
        format.setForeground(m_colors[std::size_t(props.foreground)]);
    if (props.highlight > 0 && std::size_t(props.highlight) < m_colors.size()
        && m_colors[std::size_t(props.highlight)].isValid())
        format.setBackground(m_colors[std::size_t(props.highlight)]);
    if (props.verticalAlign == 1)
        format.setVerticalAlignment(QTextCharFormat::AlignSuperScript);
    else if (props.verticalAlign == 2)
        format.setVerticalAlignment(QTextCharFormat::AlignSubScript);
    m_format = format;
    m_formatProps = props;
    m_formatValid = true;
    return m_format;
}

// Inserts the collected text with the format in force now. Code that changes character properties
// therefore has to call this first, or the new format would apply to earlier text.
void RtfParser::flushRun()
{
    flushBytes();
    if (m_run.isEmpty())
        return;
    m_builder.insertText(m_run, charFormat());
    m_run.clear();
}

QTextBlockFormat RtfParser::blockFormat() const
{
    const ParaProps& para = m_stack.back().para;
    QTextBlockFormat format;
    switch (para.align) {
    case 1:
        format.setAlignment(Qt::AlignRight);
        break;
    case 2:
        format.setAlignment(Qt::AlignHCenter);
        break;
    case 3:
        format.setAlignment(Qt::AlignJustify);
        break;
    default:
        break;
    }
    // Inside a list the indentation comes from the list itself, so adding the paragraph's left and
    // first-line indents would shift the text twice.
    const bool inList = listSpec().key != 0;
    // Twips become pixels: 720 / 15 gives a margin of 48.
    if (!inList && para.leftIndent != 0)
        format.setLeftMargin(para.leftIndent / double(kTwipsPerPixel));
    if (!inList && para.firstIndent != 0)
        format.setTextIndent(para.firstIndent / double(kTwipsPerPixel));
    if (para.rightIndent != 0)
        format.setRightMargin(para.rightIndent / double(kTwipsPerPixel));
    if (para.spaceBefore != 0)
        format.setTopMargin(para.spaceBefore / double(kTwipsPerPixel));
    if (para.spaceAfter != 0)
        format.setBottomMargin(para.spaceAfter / double(kTwipsPerPixel));
    return format;
}

// Describes the list the current paragraph belongs to; a key of 0 means none. A \ls index takes
// precedence over legacy numbering. It leads through the override table to a list id, and from
// there to the number format of the level.
RtfListSpec RtfParser::listSpec() const
{
    const ParaProps& para = m_stack.back().para;
    RtfListSpec list;
    if (para.list.listIndex > 0) {
        int nfc = 23;
        const auto override = m_listOverrides.find(para.list.listIndex);
        if (override != m_listOverrides.end()) {
            const auto levels = m_listLevels.find(override->second);
            if (levels != m_listLevels.end()
                && std::size_t(para.list.level) < levels->second.size())
                nfc = levels->second[std::size_t(para.list.level)];
        }
        list.style = styleForNumberFormat(nfc);
        list.indent = para.list.level + 1;
        // The key separates lists and levels: index 2 at level 1 gives 1 + 2 * 16 + 1 = 34.
        list.key = 1 + (para.list.listIndex % 100000) * 16 + para.list.level;
    } else if (para.list.pnKind != 0) {
        list.style = para.list.pnStyle;
        // Without an explicit level, the depth is estimated from the left indent in steps of 600
        // twips: 720 gives 1 and 1440 gives 2.
        list.indent = para.list.pnLevel > 0 ? para.list.pnLevel
                                            : std::max(1, (para.leftIndent + 300) / 600);
        // Qt's list styles are negative numbers, so the inner sum is positive and the key
        // negative, apart from the \ls keys. Decimal (-4) at indent 1 gives -(1 + 64 + 1) = -66.
        list.key = -(1 + -int(list.style) * 16 + list.indent);
    }
    return list;
}

void RtfParser::endParagraph()
{
    // The text has to be in the builder before its paragraph is closed.
    flushRun();
    m_highSurrogate = 0;
    m_builder.endParagraph(blockFormat(), listSpec(), charFormat());
    m_endedWithPar = true;
}

// Decodes the collected picture and inserts it if the enclosing group holds document text.
// Pictures of an unsupported format, without data or that fail to decode are left out. Must run
// before the picture's group is popped, since the parent is looked up one below the top.
void RtfParser::endPicture()
{
    if (m_picture.format == 0 || m_picture.bytes.isEmpty())
        return;
    QImage image;
    if (!image.loadFromData(m_picture.bytes, m_picture.format == 1 ? "PNG" : "JPEG")
        || image.isNull())
        return;
    double width = image.width();
    double height = image.height();
    // The goal size replaces the pixel size only when both dimensions are given. A goal width of
    // 2880 twips is 192 pixels, and a scale of 50 percent makes it 96.
    if (m_picture.widthGoal > 0 && m_picture.heightGoal > 0) {
        width = m_picture.widthGoal / double(kTwipsPerPixel);
        height = m_picture.heightGoal / double(kTwipsPerPixel);
    }
    width = width * std::clamp(m_picture.scaleX, 1, 1000) / 100.0;
    height = height * std::clamp(m_picture.scaleY, 1, 1000) / 100.0;
    m_stack[m_stack.size() - 2].destination == Destination::Text
        ? m_builder.insertImage(image, width, height, charFormat())
        : void();
    m_endedWithPar = false;
}

} // namespace quorvex::rtf
