// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArrayView>

namespace quorvex {

// The RTF control words the reader acts on. Everything else is ignored, and unknown
// destinations after \* are skipped.
enum class RtfKeyword
{
    Unknown,
    // destinations
    FontTable,
    ColorTable,
    Pict,
    FieldResult,
    ListTable,
    ListOverrideTable,
    List,
    ListLevel,
    ListOverride,
    LegacyNumbering,
    ShapePicture,
    SkippedDestination,
    BulletBefore,
    TextAfter,
    // document
    AnsiCodePage,
    DefaultFont,
    Mac,
    Pc,
    Pca,
    Uc,
    U,
    Bin,
    // font and colour tables
    Font,
    Charset,
    CodePage,
    Red,
    Green,
    Blue,
    // characters
    Plain,
    Bold,
    Italic,
    Underline,
    UnderlineNone,
    Strike,
    FontSize,
    Foreground,
    Highlight,
    Super,
    Sub,
    NoSuperSub,
    Hidden,
    // paragraphs
    Pard,
    AlignLeft,
    AlignRight,
    AlignCenter,
    AlignJustify,
    LeftIndent,
    RightIndent,
    FirstIndent,
    SpaceBefore,
    SpaceAfter,
    ListIndex,
    ListLevelIndex,
    Par,
    Line,
    Tab,
    Cell,
    Row,
    Page,
    // special characters
    Bullet,
    EmDash,
    EnDash,
    LeftQuote,
    RightQuote,
    LeftDoubleQuote,
    RightDoubleQuote,
    EmSpace,
    EnSpace,
    QmSpace,
    ZeroWidthJoiner,
    ZeroWidthNonJoiner,
    LtrMark,
    RtlMark,
    // pictures
    PngBlip,
    JpegBlip,
    PicWidthGoal,
    PicHeightGoal,
    PicWidth,
    PicHeight,
    PicScaleX,
    PicScaleY,
    // list tables and legacy numbering
    ListId,
    LevelNumberFormat,
    PnBullet,
    PnBody,
    PnLevel,
    PnDecimal,
    PnLowerLetter,
    PnUpperLetter,
    PnLowerRoman,
    PnUpperRoman,
};

RtfKeyword rtfKeyword(QByteArrayView word);

// Whether a keyword opens a destination the reader understands (so that \* before it does
// not make the group skipped).
bool isKnownDestination(RtfKeyword keyword);

} // namespace quorvex
