// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/platform/DesktopPlatform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QTimer>
#include <memory>
#include <utility>

namespace quorvex {

namespace {

// Long enough for the open command to find no handler on a loaded machine.
constexpr std::chrono::milliseconds defaultAnswerWait{3000};

// The exit status is tested first because the exit code means nothing after a crash. Call it only
// once the process has ended; openUrl and runDocument both judge the open command by it.
bool handlerTook(const QProcess& process)
{
    return process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
}

// A process left running is deleted when it ends, never killed with its owner.
void deleteWhenEnded(QProcess* process, std::function<void()> ended = {})
{
    // The process is its own context object, so this needs nothing from the DesktopShell, which
    // may be gone by the time the process ends.
    QObject::connect(process, &QProcess::finished, process, [process, ended = std::move(ended)] {
        if (ended)
            ended();
        // Deferred, because this runs inside a signal of the very process being deleted.
        process->deleteLater();
    });
}

} // namespace

// A wait of zero or less selects the default: the header's empty argument becomes 3000 ms, while
// 500 ms stays 500 ms.
DesktopShell::DesktopShell(QString opener, std::chrono::milliseconds answerWait)
    : m_opener(std::move(opener))
    , m_answerWait(answerWait.count() > 0 ? answerWait : defaultAnswerWait)
{ }

// Blocks the caller until the open command ends or m_answerWait has passed, since the answer is
// the return value.
bool DesktopShell::openUrl(const QUrl& url)
{
    auto* process = new QProcess;
    process->setProgram(m_opener);
    // Full encoding keeps the link plain ASCII in one argument: a space in it travels as "%20".
    process->setArguments({url.toString(QUrl::FullyEncoded)});
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        // Without the open command, Qt's own way is the only one left.
        return QDesktopServices::openUrl(url);
    }
    if (process->waitForFinished(static_cast<int>(m_answerWait.count()))) {
        const bool took = handlerTook(*process);
        delete process;
        return took;
    }
    // Deleting a QProcess kills what it runs, which here would close the handler in front of the
    // user, so it is left to free itself.
    deleteWhenEnded(process);
    return true;
}

// Answers Refused before returning when the path fails the check or nothing starts, and `ended` is
// then not called. An executable is answered Running as soon as it has started; for other files
// the open command's exit and a timer compete to give the answer.
void DesktopShell::runDocument(
    const QString& absolutePath, std::function<void(HandOff)> answered, std::function<void()> ended)
{
    const QFileInfo info(absolutePath);
    if (!info.isAbsolute() || !info.isFile()) {
        answered(HandOff::Refused);
        return;
    }
    // An argument list, never a shell command line: the file name cannot run anything else.
    auto* process = new QProcess;
    process->setWorkingDirectory(info.absolutePath());
    const bool executable = info.isExecutable();
    if (executable) {
        process->setProgram(info.absoluteFilePath());
    } else {
        process->setProgram(m_opener);
        process->setArguments({info.absoluteFilePath()});
    }
    process->start();
    if (!process->waitForStarted()) {
        delete process;
        answered(HandOff::Refused);
        return;
    }
    if (executable) {
        // Connected before `answered` is called, so an end that arrives while the callback runs an
        // event loop of its own is still noticed.
        deleteWhenEnded(process, std::move(ended));
        answered(HandOff::Running);
        return;
    }
    // The open command either answers soon (a handler was found and started on its own, or
    // none was found) or runs the handler itself until the user closes it.
    auto* answerTimer = new QTimer(process);
    // Being a child of the process, the timer goes away with it.
    answerTimer->setSingleShot(true);
    // Shared by the two connections below: a filled function means no answer has been given yet.
    auto pending = std::make_shared<std::function<void(HandOff)>>(std::move(answered));
    // The exchange empties the function before calling it, so a process that finishes during the
    // callback finds the answer given and goes on to `ended`.
    QObject::connect(answerTimer, &QTimer::timeout, process,
        [pending] { std::exchange(*pending, {})(HandOff::Running); });
    // With a 3000 ms wait, a command that exits with 0 after 200 ms gives Returned and `ended` is
    // not called. One that runs for a minute has given Running at 3 s, so its finish calls `ended`
    // instead.
    QObject::connect(
        process, &QProcess::finished, process, [process, pending, ended = std::move(ended)] {
            if (*pending)
                std::exchange(*pending, {})(
                    handlerTook(*process) ? HandOff::Returned : HandOff::Refused);
            else if (ended)
                ended();
            process->deleteLater();
        });
    answerTimer->start(m_answerWait);
}

void DesktopMessageBoxes::error(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void DesktopMessageBoxes::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

MessageBoxes::SaveChoice DesktopMessageBoxes::askToSave(
    QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text,
        QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel, parent);
    box.setDefaultButton(QMessageBox::Save);
    box.setEscapeButton(QMessageBox::Cancel);
    switch (box.exec()) {
    case QMessageBox::Save:
        return SaveChoice::Save;
    case QMessageBox::Discard:
        return SaveChoice::Discard;
    // Cancel, Escape and any other result end here, so work is neither saved nor discarded without
    // an explicit choice.
    default:
        return SaveChoice::Cancel;
    }
}

bool DesktopMessageBoxes::confirm(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    // A stray Enter must not confirm something that is hard to undo.
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

int DesktopMessageBoxes::choose(
    QWidget* parent, const QString& title, const QString& text, const QStringList& choices)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::NoButton, parent);
    QList<QAbstractButton*> buttons;
    for (const QString& choice : choices)
        buttons << box.addButton(choice, QMessageBox::AcceptRole);
    box.setEscapeButton(box.addButton(QMessageBox::Cancel));
    // With no choices the box has only its Cancel button, and first() on an empty list would be
    // invalid.
    if (!buttons.isEmpty())
        box.setDefaultButton(qobject_cast<QPushButton*>(buttons.first()));
    box.exec();
    // Cancel was not put into `buttons`, so indexOf gives -1 for it; the second of three choices
    // gives 1.
    return int(buttons.indexOf(box.clickedButton()));
}

} // namespace quorvex
