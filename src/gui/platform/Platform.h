#pragma once

#include <QString>
#include <QStringList>
#include <QUrl>
#include <functional>

class QWidget;

namespace quorvex {

class Requesters;

// Opens a help topic ("book-collection.html") in the program's help window.
class HelpViewer
{
public:
    virtual ~HelpViewer() = default;
    virtual void showTopic(QWidget* parent, const QString& topic) = 0;
};

// The desktop's default handlers: documents, web addresses, mailto: and callto: links.
class Shell
{
public:
    virtual ~Shell() = default;
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a document with its handler (an executable file runs itself) in the document's
    // folder and returns at once; `ended` is called on the GUI thread when the started
    // process ends. Only an existing absolute path of a regular file is run, as one argument.
    // False when it could not be started.
    virtual bool runDocument(const QString& absolutePath, std::function<void()> ended = {}) = 0;
};

// Message boxes with one OK button, the question asked before unsaved work is closed, and a
// yes-or-no question before something that is hard to undo.
class MessageBoxes
{
public:
    enum class SaveChoice
    {
        Save,
        Discard,
        Cancel
    };

    virtual ~MessageBoxes() = default;
    virtual void error(QWidget* parent, const QString& title, const QString& text) = 0;
    virtual void information(QWidget* parent, const QString& title, const QString& text) = 0;
    // Save, Discard or Cancel (Escape and the close box cancel).
    virtual SaveChoice askToSave(QWidget* parent, const QString& title, const QString& text) = 0;
    // True for Yes; No is the default button, and Escape and the close box answer No.
    virtual bool confirm(QWidget* parent, const QString& title, const QString& text) = 0;
};

// The services of the desktop the windows use, replaced by fakes in tests.
struct Platform
{
    Requesters* requesters = nullptr;
    HelpViewer* help = nullptr;
    Shell* shell = nullptr;
    MessageBoxes* messages = nullptr;
};

} // namespace quorvex
