// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

class QWidget;

namespace quorvex {

// File and folder requesters. Patterns use the "Label (*.a)|*.a;*.b|Other|*.c" form: pairs
// of a label and its semicolon-separated patterns. Every call returns the empty text on cancel.
class Requesters
{
public:
    virtual ~Requesters() = default;
    virtual QString openFile(
        QWidget* parent, const QString& title, const QString& start, const QString& patterns)
        = 0;
    virtual QString saveFile(
        QWidget* parent, const QString& title, const QString& start, const QString& patterns)
        = 0;
    virtual QString chooseFolder(QWidget* parent, const QString& title, const QString& start) = 0;
};

// Turns "Label|*.a;*.b|Other|*.c" into the name filters of a file dialog.
QString toDialogFilter(const QString& patterns);

// The real requesters: the desktop's file dialogs.
class DialogRequesters final : public Requesters
{
public:
    QString openFile(QWidget* parent, const QString& title, const QString& start,
        const QString& patterns) override;
    QString saveFile(QWidget* parent, const QString& title, const QString& start,
        const QString& patterns) override;
    QString chooseFolder(QWidget* parent, const QString& title, const QString& start) override;
};

} // namespace quorvex
