// SPDX-License-Identifier: GPL-3.0-or-later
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

// What the desktop did with a document handed to it.
enum class HandOff
{
    Refused, // nothing on this computer took the file
    Running, // its handler is running; the caller hears when it ends
    Returned, // the handler returned at once, having passed the file to a program of its own
};

// The desktop's default handlers: documents, web addresses, mailto: and callto: links.
class Shell
{
public:
    virtual ~Shell() = default;
    // True only when a handler took the link.
    virtual bool openUrl(const QUrl& url) = 0;
    // Starts a document with its handler (an executable file runs itself) in the document's
    // folder without waiting for it. `answered` is called once on the GUI thread with what
    // the desktop did; after Running, `ended` is called when the started process ends. Only
    // an existing absolute path of a regular file is run, as one argument; anything else is
    // answered Refused at once.
    virtual void runDocument(const QString& absolutePath, std::function<void(HandOff)> answered,
        std::function<void()> ended = {})
        = 0;
};

// The error text for a link or file no handler took: "no program on this computer opens "
// followed by what it was ("mail links", "this kind of file" …).
inline QString noProgramOpens(const QString& what)
{
    return QStringLiteral("no program on this computer opens ") + what;
}

// Message boxes with one OK button, the question asked before unsaved work is closed, a
// yes-or-no question before something that is hard to undo, and a question with choices of
// its own.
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
    // One button per choice, the first the default, and Cancel; the index of the choice, or
    // -1 for Cancel (Escape and the close box cancel).
    virtual int choose(
        QWidget* parent, const QString& title, const QString& text, const QStringList& choices)
        = 0;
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
