#pragma once

#include "forms/FormBinding.h"

#include <QString>
#include <vector>

class QSize;
class QWidget;

namespace quorvex {

struct AppContext;
class MainWindow;

// Whether a control is of the class its kind of binding needs.
bool controlFitsKind(const QWidget* control, FieldKind kind);

// Moving one value between a bound control and its column, by the kind of control.
// Note editors and picture boxes go through the notes and pictures code; a picture's value
// is the form's PictureFile.
QString readFormControl(MainWindow& main, QWidget* control, FieldKind kind);
void writeFormControl(MainWindow& main, const QString& tableTitle, QWidget* control, FieldKind kind,
    const QString& value);

// The note editor of a form: Arial 12, lines wrapped at the editor's width, light grey
// background (228,228,228).
QWidget* makeNoteEditor(QWidget* parent);
// A picture box of a fixed size.
QWidget* makePictureBox(const QSize& size, QWidget* parent);
// SelectPictureLoadMode: lets the user choose a picture for the open form's table.
void SelectPictureLoadMode(MainWindow& main, const QString& tableTitle, QWidget* pictureBox);
// LoadNote: lets the user load a note file into a note editor.
void LoadNote(MainWindow& main, QWidget* noteEditor);

// A stored note as one line of plain text, for lists.
QString notePlainText(const QString& storedNote);

// ClearDataForm: empties each control by its kind. Check boxes are unchecked, date pickers
// get no date, combo boxes and text fields the empty text, note editors the donation
// sentence, lists are emptied, picture boxes show a blank picture of their size; labels,
// buttons and anything else stay as they are.
void ClearDataForm(const std::vector<QWidget*>& controls);

} // namespace quorvex
