#include "platform/DesktopPlatform.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>

namespace quorvex {

bool DesktopShell::openUrl(const QUrl& url)
{
    return QDesktopServices::openUrl(url);
}

bool DesktopShell::runDocument(const QString& absolutePath, std::function<void()> ended)
{
    const QFileInfo info(absolutePath);
    if (!info.isAbsolute() || !info.isFile())
        return false;
    // An argument list, never a shell command line: the file name cannot run anything else.
    auto* process = new QProcess;
    process->setWorkingDirectory(info.absolutePath());
    if (info.isExecutable()) {
        process->setProgram(info.absoluteFilePath());
    } else {
        process->setProgram(QStringLiteral("xdg-open"));
        process->setArguments({info.absoluteFilePath()});
    }
    QObject::connect(process, &QProcess::finished, process, [process, ended = std::move(ended)] {
        if (ended)
            ended();
        process->deleteLater();
    });
    process->start();
    if (process->waitForStarted())
        return true;
    delete process;
    return false;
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
    default:
        return SaveChoice::Cancel;
    }
}

bool DesktopMessageBoxes::confirm(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox box(QMessageBox::Question, title, text, QMessageBox::Yes | QMessageBox::No, parent);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

} // namespace quorvex
