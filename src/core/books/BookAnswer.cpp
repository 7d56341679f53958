// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/books/BookAnswer.h"

#include "core/text/TextUtils.h"

#include <QRegularExpression>
#include <expat.h>
#include <memory>
#include <vector>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Turns the book service's XML answer into a list of edits for the book form, in two passes.
// Expat's callbacks first build a tree of nodes linked by index, with a stack of open elements
// telling each callback where it is. readBookAnswer then walks the finished tree, and Walk turns
// elements into edits by their names. The passes can't be merged, because an element's text takes
// in its descendants' text as they close. An error in the first pass returns before any edit is
// made.
struct Node
{
    QString name;
    QString text; // its own and its descendants' character data
    // Links are indices into Tree::nodes, which stay right when the vector grows and moves its
    // nodes; -1 means none.
    int parent = -1;
    int firstChild = -1;
    int lastChild = -1;
    int nextSibling = -1;
};

// The answer as a tree (node 0 is a document node holding the root element).
struct Tree
{
    std::vector<Node> nodes{Node{}};
    // Indices of the elements not yet closed, innermost last. Node 0 stays at the bottom, so
    // back() has a value in each callback.
    std::vector<int> open{0};
    QString error;
    XML_Parser parser = nullptr;
};

void XMLCALL startElement(void* data, const XML_Char* name, const XML_Char**)
{
    auto* tree = static_cast<Tree*>(data);
    // The stack counts node 0 too, so an element at depth 64 finds 64 entries and passes, while
    // one at depth 65 finds 65 and is refused.
    if (int(tree->open.size()) > MaxBookAnswerDepth) {
        tree->error = u"the answer is nested too deeply"_s;
        XML_StopParser(tree->parser, XML_FALSE);
        return;
    }
    const int parent = tree->open.back();
    const int index = int(tree->nodes.size());
    tree->nodes.push_back({QString::fromUtf8(name), {}, parent});
    // Taken only after push_back, which may move the nodes and would leave an earlier reference
    // dangling.
    Node& up = tree->nodes[std::size_t(parent)];
    if (up.lastChild < 0)
        up.firstChild = index;
    else
        tree->nodes[std::size_t(up.lastChild)].nextSibling = index;
    up.lastChild = index;
    tree->open.push_back(index);
}

void XMLCALL endElement(void* data, const XML_Char*)
{
    auto* tree = static_cast<Tree*>(data);
    const int index = tree->open.back();
    tree->open.pop_back();
    const Node& node = tree->nodes[std::size_t(index)];
    // Adding a child's text at its close keeps document order: "a<b>x</b>c" gives the outer
    // element "axc".
    tree->nodes[std::size_t(node.parent)].text += node.text;
}

void XMLCALL characters(void* data, const XML_Char* text, int length)
{
    auto* tree = static_cast<Tree*>(data);
    // Expat may deliver one run of text in several calls, so each piece is appended.
    tree->nodes[std::size_t(tree->open.back())].text += QString::fromUtf8(text, length);
}

// Numeric references the service escaped twice ("&amp;#8217;" arrives as "&#8217;").
QString resolveReferences(const QString& text)
{
    // The digit limits keep a match within a uint: at most 9999999 or 0xFFFFFF.
    static const QRegularExpression reference(u"&#(?:([0-9]{1,7})|x([0-9A-Fa-f]{1,6}));"_s);
    if (!text.contains(u"&#"_s))
        return text;
    QString result;
    qsizetype from = 0;
    // One pass over the original text; what a replacement produces is not searched again, so
    // "&#38;#65;" becomes "&#65;" and not "A".
    for (const QRegularExpressionMatch& match : reference.globalMatch(text)) {
        result += QStringView(text).mid(from, match.capturedStart() - from);
        bool ok = false;
        const uint code = match.hasCaptured(1) ? match.captured(1).toUInt(&ok)
                                               : match.captured(2).toUInt(&ok, 16);
        // Zero, surrogates and numbers past the last code point are no characters; such a
        // reference stays as written, as "&#55296;" (0xD800) does.
        const bool valid = ok && code > 0 && code <= 0x10FFFF && (code < 0xD800 || code > 0xDFFF);
        result += valid ? QString::fromUcs4(reinterpret_cast<const char32_t*>(&code), 1)
                        : match.captured(0);
        from = match.capturedEnd();
    }
    result += QStringView(text).mid(from);
    return result;
}

struct Walk
{
    BookAnswer& answer;

    void add(BookEdit::Kind kind, const QString& value) { answer.edits.append({kind, value}); }

    // Acts on one element; false when the walk of its siblings ends here.
    bool act(const QString& name, const QString& text)
    {
        using Kind = BookEdit::Kind;
        if (name == "Records"_L1) {
            if (text == "0"_L1) {
                add(Kind::LookupLabel, u"No book data found"_s);
                return false;
            }
            add(Kind::LookupLabel, u"Found book data"_s);
        } else if (name == "Title"_L1) {
            add(Kind::Title, text);
        } else if (name == "Author"_L1) {
            add(Kind::Author, text);
        } else if (name == "Year"_L1) {
            // Keeps what stands before the first hyphen: "1987-05-00" gives "01/01/1987".
            add(Kind::Published, u"01/01/"_s + text.section(u'-', 0, 0));
            add(Kind::AppendComment, yearAccuracyLine());
        } else if (name == "Publisher"_L1) {
            add(Kind::Publisher, text);
        } else if (name == "Price"_L1) {
            add(Kind::AppendComment, u"Price: "_s + text);
        } else if (name == "Pages"_L1) {
            add(Kind::Pages, text);
        } else if (name == "Binding"_L1) {
            add(Kind::Binding, bindingWord(text));
        } else if (name == "Type"_L1) {
            add(Kind::Category, StringMixedCase(text));
        } else if (name == "Image"_L1) {
            // Not an edit; a later Image replaces an earlier one.
            answer.imageUrl = text;
        } else if (name == "Artist"_L1) {
            add(Kind::AppendComment, u"Cover Artist: "_s + text);
        } else if (name == "Note"_L1) {
            add(Kind::ReplaceComment, text);
        }
        // An unknown name adds no edit, but the walk still goes down into its children.
        return true;
    }
};

} // namespace

BookAnswer readBookAnswer(const QByteArray& xml)
{
    BookAnswer answer;
    Tree tree;
    const std::unique_ptr<std::remove_pointer_t<XML_Parser>, decltype(&XML_ParserFree)> parser(
        XML_ParserCreate(nullptr), &XML_ParserFree);
    if (!parser) {
        answer.error = u"no XML parser"_s;
        return answer;
    }
    tree.parser = parser.get();
    XML_SetUserData(parser.get(), &tree);
    XML_SetElementHandler(parser.get(), startElement, endElement);
    XML_SetCharacterDataHandler(parser.get(), characters);
    const XML_Status status = XML_Parse(parser.get(), xml.constData(), int(xml.size()), XML_TRUE);
    // Checked before the status, since a stopped parse also reports an error and would be
    // described as broken XML.
    if (!tree.error.isEmpty()) {
        answer.error = tree.error;
        return answer;
    }
    if (status != XML_STATUS_OK) {
        answer.error = u"the answer is not XML (%1, line %2)"_s
                           .arg(QString::fromUtf8(XML_ErrorString(XML_GetErrorCode(parser.get()))))
                           .arg(XML_GetCurrentLineNumber(parser.get()));
        return answer;
    }
    const int root = tree.nodes[0].firstChild;
    if (root < 0) {
        answer.error = u"the answer has no element"_s;
        return answer;
    }

    // Children in document order, each acted on before its own children.
    Walk walk{answer};
    // One entry per level of the walk: the next sibling to visit there, or -1 when the level is
    // done.
    std::vector<int> next{tree.nodes[std::size_t(root)].firstChild};
    while (!next.empty()) {
        const int index = next.back();
        if (index < 0) {
            next.pop_back();
            continue;
        }
        const Node& node = tree.nodes[std::size_t(index)];
        // Moved on before the children are pushed, so the walk resumes at the sibling once they
        // are finished.
        next.back() = node.nextSibling;
        // Trimming comes first, so a blank written as a reference survives at either end.
        if (!walk.act(node.name, resolveReferences(node.text.trimmed()))) {
            // Ends this level and skips the element's own children; the levels above go on.
            next.back() = -1;
            continue;
        }
        next.push_back(node.firstChild);
    }
    return answer;
}

QString bindingWord(const QString& code)
{
    if (code == "hc"_L1)
        return u"Hard cover"_s;
    if (code == "pb"_L1)
        return u"Paper back"_s;
    if (code == "ph"_L1)
        return u"Pamphlet"_s;
    if (code == "tp"_L1)
        return u"Trade "_s;
    return {};
}

QString yearAccuracyLine()
{
    return u"The published date from the ISFDB book service is only accurate to the year."_s;
}

} // namespace quorvex
