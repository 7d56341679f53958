// SPDX-License-Identifier: GPL-3.0-or-later
// The control words of an RTF document, by destination.
#include "core/rtf/RtfParser.h"

#include <algorithm>

namespace quorvex::rtf {

namespace {

using K = RtfKeyword;

} // namespace

// Applies one control word according to the destination of the current group. \bin comes first,
// whatever the destination. The table, picture and numbering destinations then handle the few
// words they know and return, so formatting words inside them cannot touch the document's text.
// Just the Text destination goes on to the second switch, which opens other destinations, changes
// formatting or adds characters. Words that a switch does not list have no effect.
void RtfParser::controlWord(const RtfToken& token)
{
    const RtfKeyword keyword = rtfKeyword(token.word);
    const int param = token.param;
    // A toggle without a number switches on: \b and \b1 give true, \b0 gives false.
    const bool on = !token.hasParam || param != 0;
    GroupState& st = state();

    // The raw bytes must be taken even in a skipped group, since they may contain braces or
    // backslashes that would otherwise be read as RTF. \bin3 takes three bytes; without a number
    // it takes none.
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
        // \f starts the next table entry, so finishFont must run while m_fontInTable still holds
        // the number of the entry before.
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
            // Nested groups such as \panose and \falt are skipped so that their content does not
            // mix with the font's name.
            st.destination = Destination::Skip;
        }
        return;
    case Destination::ColorTable:
        // The components are just held here; this method adds no entry to m_colors.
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
            // Format 1 stands for PNG and 2 for JPEG.
            m_picture.format = 1;
            break;
        case K::JpegBlip:
            m_picture.format = 2;
            break;
        case K::PicWidthGoal:
            // Goal sizes are in twips, 1440 to an inch. A negative size becomes 0, and the upper
            // bound keeps absurd values out of later arithmetic.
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
        // A new \list ends the one before it, so what was gathered is committed before the next id
        // and levels arrive.
        case K::List:
            commitList();
            break;
        case K::ListId:
            // The first nonzero id of a list is kept and later ones are ignored.
            if (m_currentListId == 0)
                m_currentListId = param;
            break;
        case K::ListLevel:
            // RTF lists have at most nine levels. A level starts with format 0, which is decimal,
            // until its own number format arrives.
            if (m_currentLevels.size() < 9)
                m_currentLevels.push_back(0);
            break;
        case K::LevelNumberFormat:
            // A format before any level has nothing to apply to and is dropped. \levelnfc and
            // \levelnfcn both arrive here, so the later one wins.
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
            // Cleared so that an override without its own \listid does not take the list of the
            // one before.
            m_overrideListId = 0;
            break;
        case K::ListId:
            m_overrideListId = param;
            break;
        case K::ListIndex:
            // Ties the number that paragraphs use to a list id, so \listid must come before \ls:
            // \listid7 and then \ls1 store 7 under 1. The size limit bounds the memory a damaged
            // or huge file can use.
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
            // Kind 1 is a bullet and 2 a number. The style words below set just the style, so the
            // kind has to come from \pnlvlblt, \pnlvlbody or \pnlvl.
            list.pnKind = 1;
            list.pnStyle = QTextListFormat::ListDisc;
            break;
        case K::PnBody:
            list.pnKind = 2;
            break;
        case K::PnLevel:
            list.pnKind = 2;
            // Levels count from 1 here, unlike \ilvl, which counts from 0; \pnlvl12 becomes 9.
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
            // The text around a legacy number is not document text; in BulletText this method
            // ignores all further words but \bin.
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
    // Must run before a property changes, so that text already gathered gets the format it was
    // read with. In "ab\b cd", "ab" is written plain before bold is set.
    const auto changeChars = [this] { flushRun(); };
    switch (keyword) {
    case K::FontTable:
        flushRun();
        st.destination = Destination::FontTable;
        break;
    case K::ColorTable:
        flushRun();
        st.destination = Destination::ColorTable;
        // A new table replaces the old one, and a cached character format may hold colours looked
        // up in it, so that is marked invalid as well.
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
        // Starts from defaults so that no bytes, size or scale of an earlier picture carry over.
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
        // A number outside 1 to 99999 leaves the current page in place.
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
        // The cached character format may rest on the old default font and has to be built again.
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
        // Sizes are in half points: \fs20 is 10 points. A missing, zero or negative size gives 24,
        // which is 12 points, and 3276 caps it at 1638 points.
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
        // 1 is superscript, 2 subscript and 0 neither. They share one field, so each replaces the
        // other, and \super0 also ends a subscript.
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
        // Clears list membership along with alignment, indents and spacing. Paragraph words flush
        // no run, since they format the block as a whole and not the text gathered so far.
        para = ParaProps();
        break;
    case K::AlignLeft:
        // The codes are 0 left, 1 right, 2 centred and 3 justified.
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
        // 31680 twips are 22 inches. Unlike the indents, which go through clampTwips, spacing
        // cannot be negative.
        para.spaceBefore = std::clamp(param, 0, 31680);
        break;
    case K::SpaceAfter:
        para.spaceAfter = std::clamp(param, 0, 31680);
        break;
    case K::ListIndex:
        para.list.listIndex = std::max(0, param);
        break;
    case K::ListLevelIndex:
        // Nine levels counted from 0.
        para.list.level = std::clamp(param, 0, 8);
        break;
    case K::Par:
    case K::Page:
        // Page and section breaks just end the paragraph; no break is kept.
        endParagraph();
        break;
    case K::Line:
        // A line separator breaks the line but stays within the paragraph, which keeps one format
        // and one list entry.
        appendChar(QChar::LineSeparator);
        break;
    case K::Tab:
        appendChar('\t');
        break;
    case K::Cell:
        if (!ch.hidden) {
            // Cells become text separated by tabs. Gathered text goes out first to keep the order,
            // and markCellTab must follow insertText, which clears the mark.
            flushRun();
            m_builder.insertText(QStringLiteral("\t"), charFormat());
            m_builder.markCellTab();
            m_endedWithPar = false;
        }
        break;
    case K::Row:
        // The flush comes first: if text follows the last cell, writing it clears the mark and the
        // tab stays. Otherwise the tab after the last cell is dropped before the paragraph ends,
        // so "a\cell b\cell\row" gives "a", a tab and "b".
        flushRun();
        m_builder.dropTrailingCellTab();
        endParagraph();
        break;
    case K::Bullet:
        // From here on, words naming a character add its Unicode value directly, independent of
        // any code page.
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

} // namespace quorvex::rtf
