// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/pictures/PictureActions.h"

#include "core/app/AppPaths.h"
#include "core/files/RegularFile.h"
#include "core/forms/FormState.h"
#include "core/pictures/PictureFiles.h"
#include "core/pictures/PictureSlots.h"
#include "core/prefs/Preferences.h"
#include "core/status/StatusMessage.h"
#include "gui/platform/Requesters.h"
#include "gui/widgets/PictureBox.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>

namespace quorvex {

// Links picture files to a record form and shows them in its PictureBox. For a new picture,
// SelectPictureLoadMode finds the table's folder and LoadPicture takes the user's choice through
// its checks and the copy before form.pictureFile changes. LoadRecordPicture goes the other way,
// from a stored name to the file in the slot's folder. Both keep a file name relative to that
// folder, not a full path.
void SelectPictureLoadMode(TableId table, PictureBox& box, PictureServices& services)
{
    if (const auto slot = pictureSlotFor(services.paths, table))
        LoadPicture(slot->folder, box, services);
}

void LoadPicture(const QString& folder, PictureBox& box, PictureServices& services)
{
    const QString chosen = services.requesters.openFile(services.parent,
        QStringLiteral("Select picture to load"), services.prefs.lastPictureDir,
        QStringLiteral("Jpeg (*.jpg *.jpeg *.jfif)|*.jpg;*.jpeg;*.jfif|Bitmap (*.bmp)|*.bmp|"
                       "Targa (*.tga)|*.tga|Tiff (*.tif)|*.tif|Png (*.png)|*.png|"
                       "Icon (*.ico)|*.ico|All files (*.*)|*.*"));
    if (chosen.isEmpty()) {
        services.status.show(StatusMessage::info(pictureCancelledMessage()));
        return;
    }
    // Remembered ahead of the checks, so a refused or unreadable choice still sets where the next
    // request opens.
    services.prefs.lastPictureDir = QFileInfo(chosen).absolutePath() + QLatin1Char('/');

    // A choice that fails changes nothing: the box and form.pictureFile keep the picture
    // already linked, so saving the record keeps it too.
    if (const QString refused = notRegularFileError(chosen); !refused.isEmpty()) {
        services.status.show(StatusMessage::error(refused));
        return;
    }
    // The request also offers all files, so the decoded content decides, not the extension. This
    // image serves only as the test and is dropped.
    if (readPicture(chosen).isNull()) {
        services.status.show(StatusMessage::error(pictureUnreadableMessage()));
        return;
    }

    const PictureCopy copy = copyPictureIntoFolder(chosen, folder);
    // A failed copy passes here too: it shows the copying message first and its error after that.
    if (copy.result != PictureCopy::Result::Reused)
        services.status.show(StatusMessage::info(pictureCopyingMessage()));
    if (copy.result == PictureCopy::Result::Failed) {
        services.status.show(StatusMessage::error(pictureCopyFailedMessage()));
        return;
    }
    services.form.pictureFile = copy.fileName;
    // Read back from the picture folder rather than from the chosen path, so the box shows the
    // very file the form now names, such as "soup-2.jpg" when "soup.jpg" was taken.
    box.showPicture(readPicture(QDir(folder).filePath(copy.fileName)));
}

void LoadRecordPicture(const PictureSlot& slot, const QString& fileName, PictureBox& box,
    FormState& form, StatusSink& status)
{
    if (fileName.isEmpty())
        return;
    const QString path = QDir(slot.folder).filePath(fileName);
    // A stored name is a bare file name; anything else cannot be one of our pictures.
    const bool bare = safePictureFileName(fileName) == fileName;
    // A name that safePictureFileName would alter is treated like a missing file, without a
    // message; isFile() also rules out a folder of that name.
    if (!bare || !QFileInfo(path).isFile()) {
        box.showPlaceholder();
        if (slot.setsPictureFile)
            form.pictureFile.clear();
        return;
    }
    const QImage picture = readPicture(path);
    if (picture.isNull()) {
        box.showPlaceholder();
        status.show(StatusMessage::error(storedPictureUnreadableMessage()));
    } else {
        box.showPicture(picture);
    }
    if (slot.setsPictureFile)
        form.pictureFile = fileName;
}

} // namespace quorvex
