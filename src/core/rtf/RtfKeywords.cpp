// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/rtf/RtfKeywords.h"

#include <string_view>
#include <unordered_map>

namespace quorvex {

namespace {

using K = RtfKeyword;

// Returns the one table from control words to keywords. Words that are to be treated alike share a
// keyword: the underline variants all give Underline, "nestcell" gives Cell, "sect" gives Page,
// and "cb" and "chcbpat" give Highlight. Destinations whose content must not show give
// SkippedDestination. Leaving one of those out can let its content into the note, because
// RtfParser::controlWord ignores an unknown word and stays in the Text destination.
const std::unordered_map<std::string_view, RtfKeyword>& keywordTable()
{
    // Built on the first call, which C++ guards against several threads, and just read from then
    // on. The keys are views of string literals, which live as long as the program; a view of a
    // temporary string must not be added. A word can have one meaning here, whatever group it
    // appears in, so telling its uses apart is left to the destination switch in controlWord.
    static const std::unordered_map<std::string_view, RtfKeyword> table = {
        {"fonttbl", K::FontTable},
        {"colortbl", K::ColorTable},
        {"pict", K::Pict},
        {"fldrslt", K::FieldResult},
        {"listtable", K::ListTable},
        {"listoverridetable", K::ListOverrideTable},
        {"list", K::List},
        {"listlevel", K::ListLevel},
        {"listoverride", K::ListOverride},
        {"pn", K::LegacyNumbering},
        {"shppict", K::ShapePicture},
        {"pntxtb", K::BulletBefore},
        {"pntxta", K::TextAfter},
        // destinations whose content is not document text
        {"info", K::SkippedDestination},
        {"stylesheet", K::SkippedDestination},
        {"header", K::SkippedDestination},
        {"headerl", K::SkippedDestination},
        {"headerr", K::SkippedDestination},
        {"headerf", K::SkippedDestination},
        {"footer", K::SkippedDestination},
        {"footerl", K::SkippedDestination},
        {"footerr", K::SkippedDestination},
        {"footerf", K::SkippedDestination},
        {"footnote", K::SkippedDestination},
        {"fldinst", K::SkippedDestination},
        {"pntext", K::SkippedDestination},
        {"listtext", K::SkippedDestination},
        {"nonshppict", K::SkippedDestination},
        {"themedata", K::SkippedDestination},
        {"colorschememapping", K::SkippedDestination},
        {"latentstyles", K::SkippedDestination},
        {"datastore", K::SkippedDestination},
        {"xmlnstbl", K::SkippedDestination},
        {"rsidtbl", K::SkippedDestination},
        {"generator", K::SkippedDestination},
        {"filetbl", K::SkippedDestination},
        {"revtbl", K::SkippedDestination},
        {"pgdsctbl", K::SkippedDestination},
        {"template", K::SkippedDestination},
        {"bkmkstart", K::SkippedDestination},
        {"bkmkend", K::SkippedDestination},
        {"xe", K::SkippedDestination},
        {"tc", K::SkippedDestination},
        {"txe", K::SkippedDestination},
        {"private", K::SkippedDestination},
        {"comment", K::SkippedDestination},
        {"objdata", K::SkippedDestination},
        {"objclass", K::SkippedDestination},
        {"ftnsep", K::SkippedDestination},
        {"ftnsepc", K::SkippedDestination},
        {"ftncn", K::SkippedDestination},
        {"aftnsep", K::SkippedDestination},
        {"aftnsepc", K::SkippedDestination},
        {"aftncn", K::SkippedDestination},
        {"annotation", K::SkippedDestination},
        {"atnid", K::SkippedDestination},
        {"atnauthor", K::SkippedDestination},
        {"shpinst", K::SkippedDestination},
        {"do", K::SkippedDestination},
        {"mmathPr", K::SkippedDestination},
        {"userprops", K::SkippedDestination},
        {"docvar", K::SkippedDestination},
        {"title", K::SkippedDestination},
        {"subject", K::SkippedDestination},
        {"author", K::SkippedDestination},
        {"operator", K::SkippedDestination},
        {"keywords", K::SkippedDestination},
        {"doccomm", K::SkippedDestination},
        {"company", K::SkippedDestination},
        {"falt", K::SkippedDestination},
        {"panose", K::SkippedDestination},
        {"listname", K::SkippedDestination},
        {"picprop", K::SkippedDestination},
        {"blipuid", K::SkippedDestination},
        {"background", K::SkippedDestination},
        {"leveltext", K::SkippedDestination},
        {"levelnumbers", K::SkippedDestination},
        // document
        {"ansicpg", K::AnsiCodePage},
        {"deff", K::DefaultFont},
        {"mac", K::Mac},
        {"pc", K::Pc},
        {"pca", K::Pca},
        {"uc", K::Uc},
        {"u", K::U},
        {"bin", K::Bin},
        // tables
        {"f", K::Font},
        {"fcharset", K::Charset},
        {"cpg", K::CodePage},
        {"red", K::Red},
        {"green", K::Green},
        {"blue", K::Blue},
        // characters
        {"plain", K::Plain},
        {"b", K::Bold},
        {"i", K::Italic},
        {"ul", K::Underline},
        {"uld", K::Underline},
        {"uldb", K::Underline},
        {"uldash", K::Underline},
        {"uldashd", K::Underline},
        {"uldashdd", K::Underline},
        {"ulth", K::Underline},
        {"ulw", K::Underline},
        {"ulwave", K::Underline},
        {"ulhwave", K::Underline},
        {"ululdbwave", K::Underline},
        {"ulnone", K::UnderlineNone},
        {"strike", K::Strike},
        {"striked", K::Strike},
        {"fs", K::FontSize},
        {"cf", K::Foreground},
        {"highlight", K::Highlight},
        {"cb", K::Highlight},
        {"chcbpat", K::Highlight},
        {"super", K::Super},
        {"sub", K::Sub},
        {"nosupersub", K::NoSuperSub},
        {"v", K::Hidden},
        // paragraphs
        {"pard", K::Pard},
        {"ql", K::AlignLeft},
        {"qr", K::AlignRight},
        {"qc", K::AlignCenter},
        {"qj", K::AlignJustify},
        {"li", K::LeftIndent},
        {"ri", K::RightIndent},
        {"fi", K::FirstIndent},
        {"sb", K::SpaceBefore},
        {"sa", K::SpaceAfter},
        {"ls", K::ListIndex},
        {"ilvl", K::ListLevelIndex},
        {"par", K::Par},
        {"line", K::Line},
        {"tab", K::Tab},
        {"cell", K::Cell},
        {"nestcell", K::Cell},
        {"row", K::Row},
        {"nestrow", K::Row},
        {"page", K::Page},
        {"sect", K::Page},
        // special characters
        {"bullet", K::Bullet},
        {"emdash", K::EmDash},
        {"endash", K::EnDash},
        {"lquote", K::LeftQuote},
        {"rquote", K::RightQuote},
        {"ldblquote", K::LeftDoubleQuote},
        {"rdblquote", K::RightDoubleQuote},
        {"emspace", K::EmSpace},
        {"enspace", K::EnSpace},
        {"qmspace", K::QmSpace},
        {"zwj", K::ZeroWidthJoiner},
        {"zwnj", K::ZeroWidthNonJoiner},
        {"ltrmark", K::LtrMark},
        {"rtlmark", K::RtlMark},
        // pictures
        {"pngblip", K::PngBlip},
        {"jpegblip", K::JpegBlip},
        {"picwgoal", K::PicWidthGoal},
        {"pichgoal", K::PicHeightGoal},
        {"picw", K::PicWidth},
        {"pich", K::PicHeight},
        {"picscalex", K::PicScaleX},
        {"picscaley", K::PicScaleY},
        // lists
        {"listid", K::ListId},
        {"levelnfc", K::LevelNumberFormat},
        {"levelnfcn", K::LevelNumberFormat},
        {"pnlvlblt", K::PnBullet},
        {"pnlvlbody", K::PnBody},
        {"pnlvl", K::PnLevel},
        {"pndec", K::PnDecimal},
        {"pnlcltr", K::PnLowerLetter},
        {"pnucltr", K::PnUpperLetter},
        {"pnlcrm", K::PnLowerRoman},
        {"pnucrm", K::PnUpperRoman},
    };
    return table;
}

} // namespace

// Takes the bare word, without its backslash and number: the table holds "fs", so "fs24" would not
// be found. Case counts, as it does in RTF, so "mmathPr" matches just as written. Words not in the
// table, and an empty one, give Unknown.
RtfKeyword rtfKeyword(QByteArrayView word)
{
    const auto& table = keywordTable();
    // The view is made from pointer and length because a QByteArrayView need not end in a zero
    // byte. Nothing is copied, as the view is needed just for this search.
    const auto it = table.find(std::string_view(word.data(), std::size_t(word.size())));
    return it == table.end() ? RtfKeyword::Unknown : it->second;
}

// Tells whether a keyword opens a group whose content is of use. RTF puts \* before destinations
// that a reader should skip whole if it does not know them, and this is the distinction that calls
// for. SkippedDestination gives false like Unknown, so "info" and a word not in the table get the
// same answer. Formatting words such as Bold give false too, as they open no destination.
bool isKnownDestination(RtfKeyword keyword)
{
    switch (keyword) {
    case K::FontTable:
    case K::ColorTable:
    case K::Pict:
    // The result is the visible text of a field, such as the words of a link, while its
    // instruction, "fldinst", is skipped by the table. controlWord has no case for FieldResult, so
    // the text stays in the destination it is in.
    case K::FieldResult:
    case K::ListTable:
    case K::ListOverrideTable:
    // List, ListLevel and ListOverride are groups inside the two list tables; controlWord acts on
    // them just there.
    case K::List:
    case K::ListLevel:
    case K::ListOverride:
    case K::LegacyNumbering:
    // A wrapper around \pict: controlWord does nothing for it, and the \pict inside opens the
    // picture. Its counterpart "nonshppict" holds the same picture for older readers and is
    // skipped, which keeps the picture from appearing twice.
    case K::ShapePicture:
    // These two lie inside \pn, where controlWord turns them into BulletText.
    case K::BulletBefore:
    case K::TextAfter:
        return true;
    // A new destination with content of its own needs a row in the table, a case above and
    // handling in controlWord; with the row alone it still counts as not known.
    default:
        return false;
    }
}

} // namespace quorvex
