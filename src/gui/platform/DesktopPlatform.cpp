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

bool DesktopShell::runAndWait(const QString& file)
{
    // An argument list, never a shell command line: the file name cannot run anything else.
    const QFileInfo info(file);
    QProcess process;
    if (info.isFile() && info.isExecutable())
        process.start(info.absoluteFilePath(), {});
    else
        process.start(QStringLiteral("xdg-open"), {info.absoluteFilePath()});
    if (!process.waitForStarted())
        return false;
    process.waitForFinished(-1);
    return true;
}

void DesktopMessageBoxes::error(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::critical(parent, title, text, QMessageBox::Ok);
}

void DesktopMessageBoxes::information(QWidget* parent, const QString& title, const QString& text)
{
    QMessageBox::information(parent, title, text, QMessageBox::Ok);
}

} // namespace quorvex
