#pragma once

#include <QIcon>
#include <QString>

class QPushButton;
class QToolButton;
class QWidget;

namespace quorvex {

// Small pieces every form window is built from.

// A form's push button with an icon of the menu set ("document-save" ...).
QPushButton* formButton(const QString& text, const QString& iconName, QWidget* parent);
// The small button beside a field (web, search, fetch).
QToolButton* fieldButton(const QString& iconName, const QString& accessibleName, QWidget* parent);
// A picture box inside a thin sunken frame, so an empty box still shows where it is.
QWidget* framedPicture(QWidget* pictureBox);

} // namespace quorvex
