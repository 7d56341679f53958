// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/widgets/NoDatePicker.h"

#include "core/text/Dates.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFocusEvent>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QTimer>
#include <algorithm>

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
    // Clicking or tabbing into the date starts at the day, so a whole date can be typed.
    m_edit->installEventFilter(this);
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

void NoDatePicker::focusInEvent(QFocusEvent* event)
{
    // Focused as a whole (a form's first field): the date when there is one, else the box.
    // Not a focus proxy: Tab would then jump from wherever the picker sits in the window's
    // Tab chain straight to the date, past the check box.
    QWidget* part = m_edit->isEnabled() ? static_cast<QWidget*>(m_edit) : m_check;
    part->setFocus(event->reason());
}

bool NoDatePicker::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::FocusIn || event->type() == QEvent::MouseButtonRelease) {
        QTimer::singleShot(
            0, m_edit, [edit = m_edit] { edit->setSelectedSection(QDateTimeEdit::DaySection); });
    } else if (event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        if (takesKeyAsWholeField(*key))
            return true;
        const QString typed = key->text();
        if (typed.size() == 1 && typed.at(0).isDigit()) {
            m_sectionOfLastDigit = m_edit->currentSection();
        } else if (typed == QLatin1String("/")) {
            // A full day or month moves on by itself; the "/" typed after it must not skip
            // the next section as well.
            const bool movedOn = m_sectionOfLastDigit != QDateTimeEdit::NoSection
                && m_sectionOfLastDigit != m_edit->currentSection();
            m_sectionOfLastDigit = QDateTimeEdit::NoSection;
            if (movedOn)
                return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

bool NoDatePicker::takesKeyAsWholeField(const QKeyEvent& key)
{
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (key.key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // The date is one stop of the window's Tab order, not three.
        focusNextPrevChild(key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier));
        return true;
    case Qt::Key_Left:
    case Qt::Key_Right: {
        // The arrows walk the day, month and year, each selected whole to be typed over.
        const int step = key.key() == Qt::Key_Right ? 1 : -1;
        const int section
            = std::clamp(m_edit->currentSectionIndex() + step, 0, m_edit->sectionCount() - 1);
        m_edit->setCurrentSectionIndex(section);
        m_edit->setSelectedSection(m_edit->sectionAt(section));
        m_sectionOfLastDigit = QDateTimeEdit::NoSection;
        return true;
    }
    default:
        return false;
    }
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
    // An invalid date is treated like no date: the edit keeps its former date and the box is
    // unticked.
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
        // A long text is cut short beside the box: it must not widen the form.
        m_check->setText(text.size() > UnreadShownLength
                ? text.left(UnreadShownLength - 1) + QChar(0x2026)
                : text);
        m_check->setToolTip(QStringLiteral(
            "This stored date could not be read. It is kept as it is unless you pick a date."));
        break;
    }
}

} // namespace quorvex
