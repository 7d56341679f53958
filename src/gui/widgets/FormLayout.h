// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QIcon>
#include <QString>

class QComboBox;
class QGridLayout;
class QLineEdit;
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
// The bar under a lookup's list: the send button, the search text and the search-field
// choice, each of the two under its caption, and Close at the right.
QGridLayout* searchBar(QWidget* send, QLineEdit* search, QComboBox* field, QWidget* close);

} // namespace quorvex
