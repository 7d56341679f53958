#include "widgets/NoDatePicker.h"

#include "text/Dates.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QHBoxLayout>

namespace quorvex {

NoDatePicker::NoDatePicker(QWidget* parent)
    : QWidget(parent)
    , m_check(new QCheckBox(this))
    , m_edit(new QDateEdit(QDate::currentDate(), this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    layout->addWidget(m_check);
    layout->addWidget(m_edit, 1);
    m_edit->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    m_edit->setCalendarPopup(true);
    m_edit->setEnabled(false);
    setFocusProxy(m_edit);
    m_check->setAccessibleName(QStringLiteral("Date set"));

    connect(m_check, &QCheckBox::toggled, this, [this](bool on) {
        if (on)
            forgetUnread();
        m_edit->setEnabled(on);
        emit dateChanged();
    });
    connect(m_edit, &QDateEdit::dateChanged, this, [this] {
        if (hasDate())
            emit dateChanged();
    });
}

bool NoDatePicker::hasDate() const
{
    return m_check->isChecked();
}

std::optional<QDate> NoDatePicker::date() const
{
    if (!hasDate())
        return std::nullopt;
    return m_edit->date();
}

void NoDatePicker::forgetUnread()
{
    m_unread.clear();
    m_check->setText(QString());
    m_check->setToolTip(QString());
}

void NoDatePicker::setDate(const std::optional<QDate>& date)
{
    forgetUnread();
    if (date && date->isValid())
        m_edit->setDate(*date);
    m_check->setChecked(date && date->isValid());
}

QString NoDatePicker::text() const
{
    return m_unread.isEmpty() ? GetApiGadgetDate(date()) : m_unread;
}

void NoDatePicker::setText(const QString& text)
{
    const PickerDate picked = SetApiGadgetDate(text);
    switch (picked.kind) {
    case PickerDate::Kind::NoDate:
        clearDate();
        break;
    case PickerDate::Kind::Date:
        setDate(picked.date);
        break;
    case PickerDate::Kind::Refused:
        clearDate();
        m_unread = text;
        m_check->setText(text);
        m_check->setToolTip(QStringLiteral(
            "This stored date could not be read. It is kept as it is unless you pick a date."));
        break;
    }
}

} // namespace quorvex
