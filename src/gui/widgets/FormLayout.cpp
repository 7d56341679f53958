// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/FormLayout.h"

#include "gui/widgets/CommandIcons.h"

#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex {

// Builds the small parts shared by forms: push buttons, icon buttons beside fields, picture frames
// and the search bar. Widgets get a parent at creation, so Qt frees them with their form. The
// search bar's grid has no parent yet, so the caller must put it into a layout.
QPushButton* formButton(const QString& text, const QString& iconName, QWidget* parent)
{
    auto* button = new QPushButton(commandIcon(iconName), text, parent);
    // In a dialog, an auto-default button could take the Enter key meant for a field.
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

QToolButton* fieldButton(const QString& iconName, const QString& accessibleName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(commandIcon(iconName));
    button->setAccessibleName(accessibleName);
    button->setAutoRaise(false);
    // A click leaves the focus in the field, and Tab skips the button.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* framedPicture(QWidget* pictureBox)
{
    auto* frame = new QFrame(pictureBox->parentWidget());
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    // Adding the box moves it into the frame, so the frame had to take the box's former parent
    // first.
    layout->addWidget(pictureBox);
    return frame;
}

QGridLayout* searchBar(QWidget* send, QLineEdit* search, QComboBox* field, QWidget* close)
{
    auto* bar = new QGridLayout;
    auto* searchCaption = new QLabel(QStringLiteral(" Search string"), search->parentWidget());
    searchCaption->setBuddy(search);
    auto* fieldCaption = new QLabel(QStringLiteral("Search field"), field->parentWidget());
    fieldCaption->setBuddy(field);
    bar->addWidget(searchCaption, 0, 1);
    bar->addWidget(fieldCaption, 0, 2);
    bar->addWidget(send, 1, 0);
    bar->addWidget(search, 1, 1);
    bar->addWidget(field, 1, 2);
    bar->addWidget(close, 1, 3);
    // Extra width goes to the search text alone.
    bar->setColumnStretch(1, 1);
    return bar;
}

} // namespace quorvex
