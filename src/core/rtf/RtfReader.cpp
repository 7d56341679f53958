#include "rtf/RtfReader.h"

#include "rtf/RtfCodePage.h"
#include "rtf/RtfDocumentBuilder.h"
#include "rtf/RtfKeywords.h"
#include "rtf/RtfTokenizer.h"

#include <QColor>
#include <QCoreApplication>
#include <QImage>
#include <QTextDocument>
#include <algorithm>
#include <map>
#include <vector>

namespace quorvex {

namespace {

using K = RtfKeyword;
using T = RtfToken::Type;

// Deeper groups than this share the state of the last one kept; real documents nest a few
// dozen levels at most.
constexpr std::size_t kMaxStackDepth = 4096;
constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

enum class Destination : unsigned char
{
    Text,
    FontTable,
    ColorTable,
    Skip,
    Pict,
    ListTable,
    ListOverrideTable,
    LegacyNumbering,
    BulletText
};

struct CharProps
{
    int font = -1; // -1: the document's default font
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    bool hidden = false;
    int foreground = 0;
    int highlight = 0;
    int verticalAlign = 0; // 1 superscript, 2 subscript
    bool operator==(const CharProps&) const = default;
};

struct ListProps
{
    int listIndex = 0; // \lsN
    int level = 0; // \ilvlN
    int pnKind = 0; // legacy numbering: 1 bullets, 2 numbers
    int pnLevel = 0;
    QTextListFormat::Style pnStyle = QTextListFormat::ListDecimal;
};

struct ParaProps
{
    int align = 0; // 0 left, 1 right, 2 centre, 3 justified
    int leftIndent = 0;
    int rightIndent = 0;
    int firstIndent = 0;
    int spaceBefore = 0;
    int spaceAfter = 0;
    ListProps list;
};

struct GroupState
{
    CharProps chars;
    ParaProps para;
    Destination destination = Destination::Text;
    int unicodeSkip = 1;
};

struct FontEntry
{
    QString name;
    int codePage = 0;
};

struct PictureData
{
    int format = 0; // 1 PNG, 2 JPEG
    QByteArray bytes;
    int highNibble = -1;
    int widthGoal = 0;
    int heightGoal = 0;
    int scaleX = 100;
    int scaleY = 100;
};

int clampTwips(int value)
{
    return std::clamp(value, -31680, 31680);
}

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

class RtfParser final
{
public:
    RtfParser(QByteArrayView data, QTextDocument& document, bool rawTextIsUtf8)
        : m_tokens(data)
        , m_builder(document)
        , m_rawTextIsUtf8(rawTextIsUtf8)
    {
        m_stack.reserve(64);
        m_stack.emplace_back();
    }

    void run();

private:
    GroupState& state() { return m_stack.back(); }
    void openGroup();
    void closeGroup();
    void controlWord(const RtfToken& token);
    void controlSymbol(char symbol);
    void textBytes(QByteArrayView bytes, bool literal);
    void tableText(QByteArrayView bytes, bool literal);
    void appendChar(char32_t ch);
    void unicodeChar(int value);
    void flushBytes();
    void flushRun();
    void endParagraph();
    void endPicture();
    const QTextCharFormat& charFormat();
    QTextBlockFormat blockFormat() const;
    RtfListSpec listSpec() const;
    int codePage() const;
    ParaProps& numberingTarget();
    void commitList();
    void finishFont();
    void flushFontName();
    int fontTableCodePage() const;

    RtfTokenizer m_tokens;
    RtfDocumentBuilder m_builder;
    RtfCodePage m_codePages;
    const bool m_rawTextIsUtf8;
    std::vector<GroupState> m_stack;
    std::size_t m_overflowDepth = 0;
    bool m_ignorableNext = false;
    int m_skipCount = 0;
    bool m_endedWithPar = false;
    bool m_documentClosed = false;

    int m_documentCodePage = 1252;
    int m_defaultFont = 0;
    std::map<int, FontEntry> m_fonts;
    int m_fontInTable = -1;
    int m_fontCharset = -1;
    int m_fontCodePage = 0;
    QByteArray m_fontName; // bytes of the name not decoded yet
    QString m_fontNameText; // the name so far
    std::vector<QColor> m_colors;
    int m_red = -1, m_green = -1, m_blue = -1;

    std::map<int, std::vector<int>> m_listLevels; // \listid -> number format per level
    std::map<int, int> m_listOverrides; // \ls -> \listid
    int m_currentListId = 0;
    std::vector<int> m_currentLevels;
    int m_overrideListId = 0;
    int m_overrideIndex = 0;

    PictureData m_picture;

    QByteArray m_pendingBytes;
    int m_pendingCodePage = 0;
    QString m_run;
    char16_t m_highSurrogate = 0;
    CharProps m_formatProps;
    QTextCharFormat m_format;
    bool m_formatValid = false;
};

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
        const bool ignorable = m_ignorableNext;
        m_ignorableNext = false;
        if (token.type == T::ControlWord) {
            if (m_skipCount > 0) {
                --m_skipCount;
                if (token.word == "bin" && token.hasParam)
                    m_tokens.takeBinary(token.param);
                continue;
            }
            if (ignorable && !isKnownDestination(rtfKeyword(token.word))) {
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
    flushRun();
    m_builder.finish(blockFormat(), listSpec(), m_endedWithPar);
}

void RtfParser::openGroup()
{
    m_ignorableNext = false;
    if (m_stack.size() >= kMaxStackDepth) {
        ++m_overflowDepth;
        return;
    }
    const GroupState copy = m_stack.back();
    m_stack.push_back(copy);
}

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
    const Destination closing = state().destination;
    const Destination parent = m_stack[m_stack.size() - 2].destination;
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

void RtfParser::finishFont()
{
    if (m_fontInTable < 0)
        return;
    flushFontName();
    FontEntry entry;
    entry.codePage = fontTableCodePage();
    entry.name = m_fontNameText.trimmed();
    m_fonts[m_fontInTable] = entry;
    m_fontInTable = -1;
    m_fontCharset = -1;
    m_fontCodePage = 0;
    m_fontNameText.clear();
    m_formatValid = false;
}

void RtfParser::commitList()
{
    if (m_currentListId != 0)
        m_listLevels[m_currentListId] = m_currentLevels;
    m_currentListId = 0;
    m_currentLevels.clear();
}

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

void RtfParser::appendChar(char32_t ch)
{
    if (state().destination != Destination::Text || state().chars.hidden)
        return;
    flushBytes();
    if (m_highSurrogate != 0 && ch != 0xFFFD) {
        m_highSurrogate = 0;
        m_run += QChar(0xFFFD);
    }
    m_run += QChar::fromUcs4(ch);
    m_endedWithPar = false;
}

void RtfParser::unicodeChar(int value)
{
    m_skipCount = state().unicodeSkip;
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
    if (ch == 0 || (ch < 0x20 && ch != '\t'))
        return;
    appendChar(ch);
}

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
        const int page = literal && m_rawTextIsUtf8 ? 65001 : codePage();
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

void RtfParser::tableText(QByteArrayView bytes, bool literal)
{
    Q_UNUSED(literal);
    if (state().destination == Destination::ColorTable) {
        for (char c : bytes) {
            if (c != ';')
                continue;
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

const QTextCharFormat& RtfParser::charFormat()
{
    const CharProps& props = state().chars;
    if (m_formatValid && props == m_formatProps)
        return m_format;
    QTextCharFormat format;
    const auto font = m_fonts.find(props.font < 0 ? m_defaultFont : props.font);
    if (font != m_fonts.end() && !font->second.name.isEmpty())
        format.setFontFamilies(QStringList{font->second.name});
    format.setFontPointSize(props.halfPoints / 2.0);
    if (props.bold)
        format.setFontWeight(QFont::Bold);
    if (props.italic)
        format.setFontItalic(true);
    if (props.underline)
        format.setFontUnderline(true);
    if (props.strike)
        format.setFontStrikeOut(true);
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
    const bool inList = listSpec().key != 0;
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

RtfListSpec RtfParser::listSpec() const
{
    const ParaProps& para = m_stack.back().para;
    RtfListSpec spec;
    if (para.list.listIndex > 0) {
        int nfc = 23;
        const auto override = m_listOverrides.find(para.list.listIndex);
        if (override != m_listOverrides.end()) {
            const auto levels = m_listLevels.find(override->second);
            if (levels != m_listLevels.end()
                && std::size_t(para.list.level) < levels->second.size())
                nfc = levels->second[std::size_t(para.list.level)];
        }
        spec.style = styleForNumberFormat(nfc);
        spec.indent = para.list.level + 1;
        spec.key = 1 + (para.list.listIndex % 100000) * 16 + para.list.level;
    } else if (para.list.pnKind != 0) {
        spec.style = para.list.pnStyle;
        spec.indent = para.list.pnLevel > 0 ? para.list.pnLevel
                                            : std::max(1, (para.leftIndent + 300) / 600);
        spec.key = -(1 + -int(spec.style) * 16 + spec.indent);
    }
    return spec;
}

void RtfParser::endParagraph()
{
    flushRun();
    m_highSurrogate = 0;
    m_builder.endParagraph(blockFormat(), listSpec(), charFormat());
    m_endedWithPar = true;
}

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

void RtfParser::controlWord(const RtfToken& token)
{
    const RtfKeyword keyword = rtfKeyword(token.word);
    const int param = token.param;
    const bool on = !token.hasParam || param != 0;
    GroupState& st = state();

    if (keyword == K::Bin) {
        const QByteArrayView data = m_tokens.takeBinary(token.hasParam ? param : 0);
        if (st.destination == Destination::Pict)
            m_picture.bytes.append(data);
        return;
    }
    switch (st.destination) {
    case Destination::Skip:
    case Destination::BulletText:
        return;
    case Destination::FontTable:
        if (keyword == K::Font) {
            finishFont();
            m_fontInTable = std::max(0, param);
        } else if (keyword == K::Charset) {
            m_fontCharset = param;
        } else if (keyword == K::U) {
            unicodeChar(param);
        } else if (keyword == K::CodePage) {
            m_fontCodePage = std::max(0, param); // names the page directly, over \fcharset
        } else if (keyword == K::SkippedDestination) {
            st.destination = Destination::Skip;
        }
        return;
    case Destination::ColorTable:
        if (keyword == K::Red)
            m_red = param;
        else if (keyword == K::Green)
            m_green = param;
        else if (keyword == K::Blue)
            m_blue = param;
        return;
    case Destination::Pict:
        switch (keyword) {
        case K::PngBlip:
            m_picture.format = 1;
            break;
        case K::JpegBlip:
            m_picture.format = 2;
            break;
        case K::PicWidthGoal:
            m_picture.widthGoal = std::clamp(param, 0, 1 << 20);
            break;
        case K::PicHeightGoal:
            m_picture.heightGoal = std::clamp(param, 0, 1 << 20);
            break;
        case K::PicScaleX:
            m_picture.scaleX = param;
            break;
        case K::PicScaleY:
            m_picture.scaleY = param;
            break;
        case K::SkippedDestination:
            st.destination = Destination::Skip;
            break;
        default:
            break;
        }
        return;
    case Destination::ListTable:
        switch (keyword) {
        case K::List:
            commitList();
            break;
        case K::ListId:
            if (m_currentListId == 0)
                m_currentListId = param;
            break;
        case K::ListLevel:
            if (m_currentLevels.size() < 9)
                m_currentLevels.push_back(0);
            break;
        case K::LevelNumberFormat:
            if (!m_currentLevels.empty())
                m_currentLevels.back() = param;
            break;
        case K::SkippedDestination:
            st.destination = Destination::Skip;
            break;
        default:
            break;
        }
        return;
    case Destination::ListOverrideTable:
        switch (keyword) {
        case K::ListOverride:
            m_overrideListId = 0;
            break;
        case K::ListId:
            m_overrideListId = param;
            break;
        case K::ListIndex:
            if (m_listOverrides.size() < 100000)
                m_listOverrides[param] = m_overrideListId;
            break;
        case K::SkippedDestination:
            st.destination = Destination::Skip;
            break;
        default:
            break;
        }
        return;
    case Destination::LegacyNumbering: {
        ListProps& list = numberingTarget().list;
        switch (keyword) {
        case K::PnBullet:
            list.pnKind = 1;
            list.pnStyle = QTextListFormat::ListDisc;
            break;
        case K::PnBody:
            list.pnKind = 2;
            break;
        case K::PnLevel:
            list.pnKind = 2;
            list.pnLevel = std::clamp(param, 1, 9);
            break;
        case K::PnDecimal:
            list.pnStyle = QTextListFormat::ListDecimal;
            break;
        case K::PnLowerLetter:
            list.pnStyle = QTextListFormat::ListLowerAlpha;
            break;
        case K::PnUpperLetter:
            list.pnStyle = QTextListFormat::ListUpperAlpha;
            break;
        case K::PnLowerRoman:
            list.pnStyle = QTextListFormat::ListLowerRoman;
            break;
        case K::PnUpperRoman:
            list.pnStyle = QTextListFormat::ListUpperRoman;
            break;
        case K::BulletBefore:
        case K::TextAfter:
        case K::SkippedDestination:
            st.destination = Destination::BulletText;
            break;
        default:
            break;
        }
        return;
    }
    case Destination::Text:
        break;
    }

    // Document text and its formatting.
    CharProps& ch = st.chars;
    ParaProps& para = st.para;
    const auto changeChars = [this] { flushRun(); };
    switch (keyword) {
    case K::FontTable:
        flushRun();
        st.destination = Destination::FontTable;
        break;
    case K::ColorTable:
        flushRun();
        st.destination = Destination::ColorTable;
        m_colors.clear();
        m_formatValid = false;
        break;
    case K::SkippedDestination:
        flushRun();
        st.destination = Destination::Skip;
        break;
    case K::Pict:
        flushRun();
        st.destination = Destination::Pict;
        m_picture = PictureData();
        break;
    case K::ListTable:
        st.destination = Destination::ListTable;
        break;
    case K::ListOverrideTable:
        st.destination = Destination::ListOverrideTable;
        break;
    case K::LegacyNumbering:
        st.destination = Destination::LegacyNumbering;
        break;
    case K::AnsiCodePage:
        if (param > 0 && param < 100000)
            m_documentCodePage = param;
        break;
    case K::Mac:
        m_documentCodePage = 10000;
        break;
    case K::Pc:
        m_documentCodePage = 437;
        break;
    case K::Pca:
        m_documentCodePage = 850;
        break;
    case K::DefaultFont:
        m_defaultFont = param;
        m_formatValid = false;
        break;
    case K::Uc:
        st.unicodeSkip = std::clamp(param, 0, 255);
        break;
    case K::U:
        unicodeChar(param);
        break;
    case K::Plain:
        changeChars();
        ch = CharProps();
        break;
    case K::Bold:
        changeChars();
        ch.bold = on;
        break;
    case K::Italic:
        changeChars();
        ch.italic = on;
        break;
    case K::Underline:
        changeChars();
        ch.underline = on;
        break;
    case K::UnderlineNone:
        changeChars();
        ch.underline = false;
        break;
    case K::Strike:
        changeChars();
        ch.strike = on;
        break;
    case K::Hidden:
        changeChars();
        ch.hidden = on;
        break;
    case K::Font:
        changeChars();
        ch.font = std::max(0, param);
        break;
    case K::FontSize:
        changeChars();
        ch.halfPoints = token.hasParam && param > 0 ? std::min(param, 3276) : 24;
        break;
    case K::Foreground:
        changeChars();
        ch.foreground = std::max(0, param);
        break;
    case K::Highlight:
        changeChars();
        ch.highlight = std::max(0, param);
        break;
    case K::Super:
        changeChars();
        ch.verticalAlign = on ? 1 : 0;
        break;
    case K::Sub:
        changeChars();
        ch.verticalAlign = on ? 2 : 0;
        break;
    case K::NoSuperSub:
        changeChars();
        ch.verticalAlign = 0;
        break;
    case K::Pard:
        para = ParaProps();
        break;
    case K::AlignLeft:
        para.align = 0;
        break;
    case K::AlignRight:
        para.align = 1;
        break;
    case K::AlignCenter:
        para.align = 2;
        break;
    case K::AlignJustify:
        para.align = 3;
        break;
    case K::LeftIndent:
        para.leftIndent = clampTwips(param);
        break;
    case K::RightIndent:
        para.rightIndent = clampTwips(param);
        break;
    case K::FirstIndent:
        para.firstIndent = clampTwips(param);
        break;
    case K::SpaceBefore:
        para.spaceBefore = std::clamp(param, 0, 31680);
        break;
    case K::SpaceAfter:
        para.spaceAfter = std::clamp(param, 0, 31680);
        break;
    case K::ListIndex:
        para.list.listIndex = std::max(0, param);
        break;
    case K::ListLevelIndex:
        para.list.level = std::clamp(param, 0, 8);
        break;
    case K::Par:
    case K::Page:
        endParagraph();
        break;
    case K::Line:
        appendChar(QChar::LineSeparator);
        break;
    case K::Tab:
        appendChar('\t');
        break;
    case K::Cell:
        if (!ch.hidden) {
            flushRun();
            m_builder.insertText(QStringLiteral("\t"), charFormat());
            m_builder.markCellTab();
            m_endedWithPar = false;
        }
        break;
    case K::Row:
        flushRun();
        m_builder.dropTrailingCellTab();
        endParagraph();
        break;
    case K::Bullet:
        appendChar(0x2022);
        break;
    case K::EmDash:
        appendChar(0x2014);
        break;
    case K::EnDash:
        appendChar(0x2013);
        break;
    case K::LeftQuote:
        appendChar(0x2018);
        break;
    case K::RightQuote:
        appendChar(0x2019);
        break;
    case K::LeftDoubleQuote:
        appendChar(0x201C);
        break;
    case K::RightDoubleQuote:
        appendChar(0x201D);
        break;
    case K::EmSpace:
        appendChar(0x2003);
        break;
    case K::EnSpace:
        appendChar(0x2002);
        break;
    case K::QmSpace:
        appendChar(0x2005);
        break;
    case K::ZeroWidthJoiner:
        appendChar(0x200D);
        break;
    case K::ZeroWidthNonJoiner:
        appendChar(0x200C);
        break;
    case K::LtrMark:
        appendChar(0x200E);
        break;
    case K::RtlMark:
        appendChar(0x200F);
        break;
    default:
        break;
    }
}

} // namespace

bool RtfReader::isRtf(QByteArrayView data)
{
    qsizetype i = 0;
    while (i < data.size()
        && (data[i] == ' ' || data[i] == '\t' || data[i] == '\r' || data[i] == '\n'))
        ++i;
    return data.sliced(i).startsWith("{\\rtf");
}

bool RtfReader::isRtfText(const QString& text)
{
    return isRtf(QByteArrayView(text.left(64).toLatin1()));
}

namespace {

bool readInto(QByteArrayView rtf, QTextDocument& document, QString* error, bool utf8)
{
    if (!RtfReader::isRtf(rtf)) {
        if (error)
            *error = QCoreApplication::translate("RtfReader", "The text is not an RTF document");
        return false;
    }
    const bool undo = document.isUndoRedoEnabled();
    document.setUndoRedoEnabled(false);
    document.clear();
    RtfParser parser(rtf, document, utf8);
    parser.run();
    document.setUndoRedoEnabled(undo);
    if (error)
        error->clear();
    return true;
}

} // namespace

bool RtfReader::read(QByteArrayView rtf, QTextDocument& document, QString* error)
{
    return readInto(rtf, document, error, false);
}

bool RtfReader::readText(const QString& rtf, QTextDocument& document, QString* error)
{
    const QByteArray utf8 = rtf.toUtf8();
    return readInto(utf8, document, error, true);
}

} // namespace quorvex
