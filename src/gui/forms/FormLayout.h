#pragma once

#include <QIcon>
#include <QString>

class QGridLayout;
class QLabel;
class QPushButton;
class QToolButton;
class QWidget;

namespace quorvex {

// Small pieces every form window is built from.

// The title-bar buttons of a window that keeps its size: minimise and close.
Qt::WindowFlags fixedWindowFlags();
// A form's push button with an icon of the menu set ("document-save" ...).
QPushButton* formButton(const QString& text, const QString& iconName, QWidget* parent);
// The small button beside a field (web, search, fetch).
QToolButton* fieldButton(const QString& iconName, const QString& accessibleName, QWidget* parent);
// A picture box inside a thin sunken frame, so an empty box still shows where it is.
QWidget* framedPicture(QWidget* pictureBox);
// Adds a label and a field (and an optional button) as one row of a grid.
void addFormRow(QGridLayout* grid, int row, const QString& label, QWidget* field,
    QWidget* button = nullptr, int column = 0);

} // namespace quorvex
