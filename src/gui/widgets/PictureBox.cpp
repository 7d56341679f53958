// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/PictureBox.h"

#include <QImage>
#include <QPixmap>

namespace quorvex {

// A label of fixed size that shows a picture, a placeholder or plain white. Each of the three
// replaces the pixmap and sets the placeholder flag to match, and a new box starts white.
PictureBox::PictureBox(QSize boxSize, QWidget* parent)
    : QLabel(parent)
    , m_boxSize(boxSize)
{
    setFixedSize(boxSize);
    setAlignment(Qt::AlignCenter);
    setScaledContents(false);
    showBlank();
}

QImage PictureBox::placeholderPicture()
{
    return QImage(QStringLiteral(":/pictures/placeholder.png"));
}

void PictureBox::showPicture(const QImage& picture)
{
    if (picture.isNull()) {
        showPlaceholder();
        return;
    }
    // Both sides are scaled on their own: a 400x200 picture in a 100x100 box loses three quarters
    // of its width but half its height.
    setPixmap(QPixmap::fromImage(
        picture.scaled(m_boxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_placeholder = false;
}

void PictureBox::showPlaceholder()
{
    QImage placeholder = placeholderPicture();
    // When the built-in picture can't be loaded, a plain tinted area stands in.
    if (placeholder.isNull()) {
        placeholder = QImage(m_boxSize, QImage::Format_RGB32);
        placeholder.fill(QColor(220, 226, 234));
    }
    setPixmap(QPixmap::fromImage(
        placeholder.scaled(m_boxSize, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
    m_placeholder = true;
}

void PictureBox::showBlank()
{
    QImage blank(m_boxSize, QImage::Format_RGB32);
    blank.fill(Qt::white);
    setPixmap(QPixmap::fromImage(blank));
    m_placeholder = false;
}

QImage PictureBox::shownImage() const
{
    return pixmap().toImage();
}

} // namespace quorvex
