// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <functional>

namespace quorvex {

// The kinds of status-bar message: information, error, row count, running total, and the
// order to clear the total.
enum class StatusKind
{
    Info = 1,
    Error = 2,
    Count = 3,
    Total = 4,
    ClearTotal = 5
};

// What an operation wants the user to read in the status bar. Core code returns these;
// only windows show them.
struct StatusMessage
{
    StatusKind kind = StatusKind::Info;
    QString text;

    static StatusMessage info(const QString& text) { return {StatusKind::Info, text}; }
    static StatusMessage error(const QString& text) { return {StatusKind::Error, text}; }
    bool isError() const { return kind == StatusKind::Error; }
};

// Where windows send their status messages (the main window's status bar).
class StatusSink
{
public:
    virtual ~StatusSink() = default;
    virtual void SetStat(const QString& text, StatusKind kind) = 0;
    void show(const StatusMessage& message) { SetStat(message.text, message.kind); }
    // Offers a button beside the message just shown ("Open folder"), until the next message;
    // a sink without buttons ignores it.
    virtual void offerAction(const QString& label, std::function<void()> run)
    {
        Q_UNUSED(label);
        Q_UNUSED(run);
    }
};

} // namespace quorvex
