// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QLabel>
#include <QSize>

class QImage;

namespace quorvex {

// A record form's picture box: a fixed-size label that shows every picture stretched to
// exactly its size (proportions are not kept), with smooth resampling.
class PictureBox final : public QLabel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(PictureBox)

public:
    explicit PictureBox(QSize boxSize, QWidget* parent = nullptr);

    QSize boxSize() const { return m_boxSize; }

    // Shows the picture stretched to the box; a null image shows the placeholder.
    void showPicture(const QImage& picture);
    // The built-in picture shown when a record's picture is missing or unreadable.
    void showPlaceholder();
    // A blank picture of the box's own size (a cleared form).
    void showBlank();

    bool showsPlaceholder() const { return m_placeholder; }
    // What the box shows, at its size.
    QImage shownImage() const;

    static QImage placeholderPicture();

private:
    QSize m_boxSize;
    bool m_placeholder = false;
};

} // namespace quorvex
