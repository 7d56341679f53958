// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/ThemeColours.h"

#include "core/colours/Contrast.h"

#include <QHash>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QWidget>
#include <utility>

namespace quorvex {

// Adapts fixed colours to dark palettes and leaves them unchanged on light ones. The test is the
// window colour's lightness on a scale of 0 to 255: 127 is dark, 128 is light. Text colours go
// through one cached conversion, which the list, document and widget helpers share; backgrounds
// are converted separately.
bool isDarkPalette(const QPalette& palette)
{
    return palette.color(QPalette::Window).lightness() < 128;
}

QColor themedText(const QColor& designed, const QColor& background, const QPalette& palette)
{
    if (!isDarkPalette(palette))
        return designed;
    // The list asks for every cell it paints: each pair is worked out once.
    static QHash<std::pair<QRgb, QRgb>, QRgb> known;
    // The palette is not part of the key, because the converted colour depends on these two
    // colours alone.
    const std::pair<QRgb, QRgb> key{designed.rgba(), background.rgba()};
    if (const auto found = known.constFind(key); found != known.cend())
        return QColor::fromRgba(*found);
    const QColor readable = readableOn(designed, background);
    known.insert(key, readable.rgba());
    return readable;
}

QColor themedBackground(
    const QColor& designed, const QPalette& palette, QPalette::ColorRole textRole)
{
    return isDarkPalette(palette) ? darkCounterpart(designed, palette.color(textRole)) : designed;
}

QColor themedListText(const QColor& designed, const QWidget* list)
{
    const QPalette palette = list->palette();
    return themedText(designed, palette.color(QPalette::Base), palette);
}

void themeDocumentColours(QTextDocument& document, const QPalette& palette)
{
    if (!isDarkPalette(palette))
        return;
    const QColor base = palette.color(QPalette::Base);
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            const QTextCharFormat format = fragment.charFormat();
            // Text without a colour of its own already follows the palette.
            if (format.foreground().style() == Qt::NoBrush)
                continue;
            QTextCursor cursor(&document);
            cursor.setPosition(fragment.position());
            cursor.setPosition(fragment.position() + fragment.length(), QTextCursor::KeepAnchor);
            // Only the foreground is set, so merging keeps the fragment's font, weight and links.
            QTextCharFormat readable;
            readable.setForeground(themedText(format.foreground().color(), base, palette));
            cursor.mergeCharFormat(readable);
        }
}

// The colour is fixed at the time of the call, so a later palette change needs another call, again
// with the designed colour.
void setThemedTextColour(QWidget* widget, const QColor& designed)
{
    QPalette palette = widget->palette();
    // A widget that paints no background of its own shows its parent's.
    const QWidget* under
        = widget->autoFillBackground() || !widget->parentWidget() ? widget : widget->parentWidget();
    const QColor colour
        = themedText(designed, under->palette().color(under->backgroundRole()), palette);
    // The role is the widget's own, since a button and a label may draw their text with different
    // ones.
    palette.setColor(widget->foregroundRole(), colour);
    widget->setPalette(palette);
}

} // namespace quorvex
