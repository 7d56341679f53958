// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The RTF reader's parser: the state of one read. Used only by RtfReader.

#include "core/rtf/RtfCodePage.h"
#include "core/rtf/RtfDocumentBuilder.h"
#include "core/rtf/RtfKeywords.h"
#include "core/rtf/RtfTokenizer.h"

#include <QColor>
#include <QTextCharFormat>
#include <algorithm>
#include <map>
#include <vector>

namespace quorvex::rtf {

// Deeper groups than this share the state of the last one kept; real documents nest a few
// dozen levels at most.
constexpr std::size_t kMaxStackDepth = 4096;
constexpr int kTwipsPerPixel = 15; // at 96 dots per inch

inline int clampTwips(int value)
{
    return std::clamp(value, -31680, 31680);
}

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

} // namespace quorvex::rtf
