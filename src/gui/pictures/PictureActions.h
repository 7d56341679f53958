// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/pictures/PictureSlots.h"

#include <QString>

class QWidget;

namespace quorvex {

class PictureBox;
class Requesters;
class StatusSink;
struct AppPaths;
struct FormState;
struct Preferences;

// What the picture operations of a record form work with: the program's folders, the
// preferences (lastPictureDir), the open form's state (pictureFile), the status bar and the
// file requester.
struct PictureServices
{
    const AppPaths& paths;
    Preferences& prefs;
    FormState& form;
    StatusSink& status;
    Requesters& requesters;
    QWidget* parent = nullptr;
};

// The load-picture button and Alt+P of a form: lets the user choose a picture for the
// table's folder (LoadPicture); a table without pictures does nothing.
void SelectPictureLoadMode(TableId table, PictureBox& box, PictureServices& services);

// Asks for a picture ("Select picture to load", at prefs.lastPictureDir), remembers its
// folder, brings it into the picture folder and shows it stretched to the box.
// form.pictureFile then names it. A name already used by another picture gets a free name
// (name-2.jpg, …); the same picture already there is reused. Cancelling, a file that is
// not a readable picture and a failed copy change nothing (the box and form.pictureFile
// keep the picture already linked); the last two say so.
void LoadPicture(const QString& folder, PictureBox& box, PictureServices& services);

// Shows a record's stored picture from its slot; fileName is the picture column's value. An
// empty name does nothing. A present picture is shown and becomes form.pictureFile; a
// missing one shows the placeholder and empties form.pictureFile. A file that is there but
// does not decode shows the placeholder with a message and keeps the link. A slot that does
// not set the PictureFile (the installed battery) never touches form.pictureFile.
void LoadRecordPicture(const PictureSlot& slot, const QString& fileName, PictureBox& box,
    FormState& form, StatusSink& status);

} // namespace quorvex
