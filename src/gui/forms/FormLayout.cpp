/*
 * Builds the buttons, picture frames and grid rows that forms are assembled from. Both button
 * builders turn a bare icon name into a resource path through one helper. Widgets made here are
 * handed a Qt parent, which then owns them.
 */
#include "forms/FormLayout.h"

#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex {

namespace {
QIcon menuIcon(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(name));
}
} // namespace

Qt::WindowFlags fixedWindowFlags()
{
    return Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint
        | Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint;
}

QPushButton* formButton(const QString& text, const QString& iconName, QWidget* parent)
{
    auto* button = new QPushButton(menuIcon(iconName), text, parent);
    // In a dialog, an auto-default button could be pressed by Enter typed in a field.
    button->setAutoDefault(false);
    button->setMinimumWidth(90);
    return button;
}

QToolButton* fieldButton(const QString& iconName, const QString& accessibleName, QWidget* parent)
{
    auto* button = new QToolButton(parent);
    button->setIcon(menuIcon(iconName));
    button->setAccessibleName(accessibleName);
    button->setAutoRaise(false);
    // Tab moves from field to field, and a click leaves the focus where it was.
    button->setFocusPolicy(Qt::NoFocus);
    return button;
}

QWidget* framedPicture(QWidget* pictureBox)
{
    // The parent is read first, because adding the picture to the layout moves it into the frame.
    auto* frame = new QFrame(pictureBox->parentWidget());
    frame->setFrameShape(QFrame::StyledPanel);
    frame->setFrameShadow(QFrame::Sunken);
    auto* layout = new QVBoxLayout(frame);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(pictureBox);
    return frame;
}

void addFormRow(
    QGridLayout* grid, int row, const QString& label, QWidget* field, QWidget* button, int column)
{
    auto* text = new QLabel(label, grid->parentWidget());
    text->setBuddy(field);
    grid->addWidget(text, row, column);
    if (button) {
        grid->addWidget(field, row, column + 1);
        grid->addWidget(button, row, column + 2);
    } else {
        // Without a button the field spans both columns, so right edges line up.
        grid->addWidget(field, row, column + 1, 1, 2);
    }
}

} // namespace quorvex
