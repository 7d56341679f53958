// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QDate>
#include <QWidget>
#include <optional>

class QCheckBox;
class QKeyEvent;
#include <QDateTimeEdit>

namespace quorvex {

// A date picker that can hold no date: a check box that switches the date on and a date
// edit showing "dd/MM/yyyy". Stored as "dd/MM/yyyy" text, the empty text meaning no date.
// Tab stops once at the check box and once at the date; inside the date the left and right
// arrows move between day, month and year.
class NoDatePicker final : public QWidget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(NoDatePicker)

public:
    explicit NoDatePicker(QWidget* parent = nullptr);

    std::optional<QDate> date() const;
    void setDate(const std::optional<QDate>& date);
    void clearDate() { setDate(std::nullopt); }
    bool hasDate() const;

    // GetApiGadgetDate: the date as stored text, or the empty text for no date; a stored
    // text the picker could not read, as it is, until a date is picked or cleared.
    QString text() const;
    // SetApiGadgetDate: the empty text gives no date; a text that names no valid date
    // ("1999", "31/02/2020") is shown beside the box with no date picked, and kept.
    void setText(const QString& text);
    // The most characters of an unread text shown beside the box.
    static constexpr int UnreadShownLength = 30;
    // The stored text shown because it is not a date, empty when there is none.
    QString unreadText() const { return m_unread; }

    QCheckBox* checkBox() const { return m_check; }
    QDateEdit* dateEdit() const { return m_edit; }

signals:
    void dateChanged();

protected:
    void focusInEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Tab leaves the date and the arrows move between its parts; true when the key was
    // taken so.
    bool takesKeyAsWholeField(const QKeyEvent& key);
    void forgetUnread();

    QCheckBox* m_check;
    QDateEdit* m_edit;
    QString m_unread;
    QDateTimeEdit::Section m_sectionOfLastDigit = QDateTimeEdit::NoSection;
};

} // namespace quorvex
