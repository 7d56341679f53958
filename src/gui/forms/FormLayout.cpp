#include "forms/FormLayout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

namespace quorvex {

namespace {
QIcon menuIcon(const QString& name)
{
    return QIcon(QStringLiteral(":/icons/menu/%1.png").arg(name));
}
} // namespace

QPushButton* formButton(const QString& text, const QString& iconName, QWidget* parent)
{
    auto* button = new QPushButton(menuIcon(iconName), text, parent);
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
    button->setFocusPolicy(Qt::NoFocus);
    return button;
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
        grid->addWidget(field, row, column + 1, 1, 2);
    }
}

} // namespace quorvex
