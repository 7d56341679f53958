// SPDX-License-Identifier: GPL-3.0-or-later
// Picture boxes and the picture operations of the record forms, with real picture files.
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/forms/FormState.h"
#include "core/pictures/PictureSlots.h"
#include "core/prefs/Preferences.h"
#include "gui/pictures/PictureActions.h"
#include "gui/widgets/PictureBox.h"
#include "support/Fakes.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <gtest/gtest.h>

using namespace quorvex;
using quorvex::test::corporaPath;
using quorvex::test::FakeRequesters;
using quorvex::test::FakeStatus;
using quorvex::test::makeFifo;
using quorvex::test::readFile;
using quorvex::test::TempFolder;
using quorvex::test::writeFile;

namespace {

// Tests how picture boxes scale what they show, how a chosen picture is copied into a table's
// folder, and how a record's stored picture is shown again. Tests plant a path in
// requesters.answer, call LoadPicture or SelectPictureLoadMode, and then compare three results:
// the pixels in the box, form.pictureFile and status.shown. LoadRecordPicture skips the requester
// and takes a stored file name. Pictures are plain or two-coloured, so sampling a few points is
// enough to tell which one is shown.
QImage picture(QColor left, QColor right, QSize size = {60, 20})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(left);
    for (int y = 0; y < size.height(); ++y)
        for (int x = size.width() / 2; x < size.width(); ++x)
            image.setPixelColor(x, y, right);
    return image;
}

// The order of the members matters: paths is built from home, and services from paths, prefs,
// form, status and requesters, so each must be declared before its user. Chosen pictures live in a
// folder of their own, which makes a copy into the program's folders visible.
struct PictureFixture : ::testing::Test
{
    TempFolder home;
    TempFolder chosen;
    // Creates the table folders as well, since the copies and the direct saves below need them to
    // exist.
    AppPaths paths = [this] {
        AppPaths p = AppPaths::forProgramDir(home.path());
        p.createDirectories();
        return p;
    }();
    Preferences prefs;
    FormState form;
    FakeStatus status;
    FakeRequesters requesters;
    PictureServices services{paths, prefs, form, status, requesters};

    // With a null format Qt picks the file type from the name's suffix. EXPECT is used because
    // ASSERT cannot appear in a function that returns a value.
    QString save(const QString& name, const QImage& image, const char* format = nullptr)
    {
        const QString path = chosen.file(name);
        EXPECT_TRUE(image.save(path, format));
        return path;
    }
};

// Takes fractions from 0 to 1 and scales them by size minus one, so 1 still hits the last pixel.
// In a box 112 wide, 0.1 gives int(11.1) = 11.
QColor colourAt(const PictureBox& box, double fx, double fy)
{
    const QImage shown = box.shownImage();
    return shown.pixelColor(int(fx * (shown.width() - 1)), int(fy * (shown.height() - 1)));
}

} // namespace

TEST_F(PictureFixture, EveryPictureIsStretchedToExactlyItsBox)
{
    const QSize sizes[] = {PictureBoxSizes::address, PictureBoxSizes::battery,
        PictureBoxSizes::book, PictureBoxSizes::gadget, PictureBoxSizes::document,
        PictureBoxSizes::inventory, PictureBoxSizes::recipe, PictureBoxSizes::shopping};
    // At four to one it is stretched to fit, and its colour change stays in the middle of the box.
    const QImage wide = picture(Qt::red, Qt::blue, {400, 100}); // a landscape photograph
    for (const QSize size : sizes) {
        PictureBox box(size);
        EXPECT_EQ(box.size(), size);
        box.showPicture(wide);
        EXPECT_EQ(box.shownImage().size(), size);
        EXPECT_EQ(colourAt(box, 0.1, 0.5), QColor(Qt::red)); // squeezed, not cropped
        EXPECT_EQ(colourAt(box, 0.9, 0.5), QColor(Qt::blue));
        box.showPlaceholder();
        // showPlaceholder raises this flag and showBlank lowers it again, while the image size
        // stays that of the box.
        EXPECT_TRUE(box.showsPlaceholder());
        EXPECT_EQ(box.shownImage().size(), size);
        box.showBlank();
        EXPECT_EQ(box.shownImage().size(), size);
        EXPECT_FALSE(box.showsPlaceholder());
    }
    EXPECT_FALSE(PictureBox::placeholderPicture().isNull()); // compiled in
    // Smooth scaling: a hard edge gains in-between colours when enlarged.
    PictureBox big(PictureBoxSizes::recipe);
    // Only pure black and pure white go in, so a grey in the result can come only from blending
    // during enlargement.
    big.showPicture(picture(Qt::black, Qt::white, {4, 4}));
    const QImage shown = big.shownImage();
    bool blended = false;
    for (int x = 0; x < shown.width(); ++x) {
        // Row 200 has to lie inside the recipe box, so this number depends on that box's height.
        const int grey = qGray(shown.pixel(x, 200));
        // Counts greys from 21 to 234 only, so near-black and near-white pixels do not pass as
        // blending.
        blended |= grey > 20 && grey < 235;
    }
    EXPECT_TRUE(blended);
}

TEST_F(PictureFixture, AllSixFormatsShowAtTheirBoxSize)
{
    const QImage image = picture(Qt::red, Qt::green, {40, 30});
    // A null format marks the one type that is not written here but taken from a sample file.
    const struct
    {
        const char* name;
        const char* format;
    } files[] = {{"p.jpg", "JPEG"}, {"p.bmp", "BMP"}, {"p.tga", nullptr}, {"p.tif", "TIFF"},
        {"p.png", "PNG"}, {"p.ico", "ICO"}};
    QStringList formats;
    for (const auto& f : files) {
        SCOPED_TRACE(f.name);
        QString path = chosen.file(QString::fromLatin1(f.name));
        if (f.format) {
            ASSERT_TRUE(image.save(path, f.format));
        } else {
            // Qt writes no Targa; use a real one from the corpora, or skip that format.
            const QString tga = corporaPath(QStringLiteral("images/tga/ctc24.tga"));
            if (tga.isEmpty())
                continue;
            path = tga;
        }
        requesters.answer = path;
        PictureBox box(PictureBoxSizes::gadget);
        // The target folder is passed in directly, so this skips the choice of folder by table.
        LoadPicture(paths.gadgetPictures, box, services);
        EXPECT_FALSE(box.showsPlaceholder());
        EXPECT_EQ(box.shownImage().size(), PictureBoxSizes::gadget);
        // The form keeps the bare file name without its folder.
        EXPECT_EQ(form.pictureFile, QFileInfo(path).fileName());
        if (f.format) {
            // JPEG is lossy, so the channels are compared with a threshold instead of an exact
            // colour.
            EXPECT_GT(colourAt(box, 0.1, 0.5).red(), 200);
            EXPECT_GT(colourAt(box, 0.9, 0.5).green(), 200);
        }
        formats << QString::fromLatin1(f.name);
    }
    // The Targa entry may have been skipped for lack of a sample, so five of the six formats are
    // enough.
    EXPECT_GE(formats.size(), 5);
}

TEST_F(PictureFixture, ChoosingCopiesIntoTheTableFolder)
{
    // Serves as the requester's starting folder and is then replaced by the folder of the chosen
    // file.
    prefs.lastPictureDir = QStringLiteral("/somewhere/");
    const QString photo = save(QStringLiteral("Dish.png"), picture(Qt::red, Qt::blue));
    requesters.answer = photo;
    PictureBox box(PictureBoxSizes::recipe);
    // The table id decides the target folder, here the recipe pictures.
    SelectPictureLoadMode(TableId::Recipes, box, services);
    EXPECT_EQ(requesters.lastAsked().value(0), QStringLiteral("Select picture to load"));
    EXPECT_EQ(requesters.lastAsked().value(1), QStringLiteral("/somewhere/"));
    EXPECT_EQ(requesters.lastAsked().value(2),
        QStringLiteral(
            "Jpeg (*.jpg *.jpeg *.jfif)|*.jpg;*.jpeg;*.jfif|Bitmap (*.bmp)|*.bmp|Targa "
            "(*.tga)|*.tga|"
            "Tiff (*.tif)|*.tif|Png (*.png)|*.png|Icon (*.ico)|*.ico|All files (*.*)|*.*"));
    EXPECT_EQ(prefs.lastPictureDir, chosen.path() + QLatin1Char('/'));
    EXPECT_TRUE(QFile::exists(paths.recipePictures + QStringLiteral("Dish.png")));
    EXPECT_EQ(form.pictureFile, QStringLiteral("Dish.png"));
    ASSERT_EQ(status.shown.size(), 1);
    EXPECT_EQ(status.shown[0].text,
        QStringLiteral("Picture doesn't exist in target directory yet, attempting to copy it"));
    EXPECT_EQ(colourAt(box, 0.1, 0.5), QColor(Qt::red));

    // The same picture again is reused without a copy or a message.
    status.shown.clear();
    // The answer is still the same file, so the copy made before is found and linked again.
    SelectPictureLoadMode(TableId::Recipes, box, services);
    EXPECT_TRUE(status.shown.isEmpty());
    // The listing shows that no second file such as "Dish-2.png" was made.
    EXPECT_EQ(QDir(paths.recipePictures).entryList(QDir::Files),
        QStringList({QStringLiteral("Dish.png")}));

    // Another picture of the same name never shows or replaces the first one.
    TempFolder elsewhere;
    const QString other = elsewhere.file(QStringLiteral("Dish.png"));
    ASSERT_TRUE(picture(Qt::green, Qt::green).save(other));
    requesters.answer = other;
    SelectPictureLoadMode(TableId::Recipes, box, services);
    // The name is taken by a different picture, so the copy gets a numbered one and the form links
    // to that.
    EXPECT_EQ(form.pictureFile, QStringLiteral("Dish-2.png"));
    EXPECT_EQ(colourAt(box, 0.1, 0.5), QColor(Qt::green));
    EXPECT_EQ(QImage(paths.recipePictures + QStringLiteral("Dish.png")).pixelColor(0, 0),
        QColor(Qt::red));

    // Tables without pictures do nothing at all.
    requesters.calls.clear();
    for (const TableId table : {TableId::Documents, TableId::Lending})
        SelectPictureLoadMode(table, box, services);
    EXPECT_TRUE(requesters.lastAsked().isEmpty());
}

TEST_F(PictureFixture, CancelFailedCopyAndUnreadableFiles)
{
    PictureBox box(PictureBoxSizes::book);
    // The starting state that every refused choice below must leave alone: this name in the form
    // and blue in the box.
    form.pictureFile = QStringLiteral("cover.jpg");
    box.showPicture(picture(Qt::blue, Qt::blue));

    requesters.answer.clear(); // cancelled: nothing changes
    LoadPicture(paths.bookPictures, box, services);
    EXPECT_EQ(form.pictureFile, QStringLiteral("cover.jpg"));
    EXPECT_EQ(colourAt(box, 0.5, 0.5), QColor(Qt::blue));
    ASSERT_EQ(status.shown.size(), 1);
    EXPECT_EQ(status.shown[0].kind, StatusKind::Info);
    EXPECT_EQ(
        status.shown[0].text, QStringLiteral("No picture to load, user cancelled the process"));

    // A choice that fails keeps the picture already linked, in the box and in the form.
    // The copy fails:
    status.shown.clear();
    requesters.answer = save(QStringLiteral("new.png"), picture(Qt::red, Qt::red));
    // The picture itself is readable, but the target folder was never created, so only the copy
    // can fail.
    LoadPicture(home.file(QStringLiteral("no-such-folder")), box, services);
    EXPECT_EQ(form.pictureFile, QStringLiteral("cover.jpg"));
    EXPECT_EQ(colourAt(box, 0.5, 0.5), QColor(Qt::blue));
    ASSERT_FALSE(status.shown.isEmpty());
    // Looks at the last message because the notice about attempting the copy can come before the
    // error.
    EXPECT_EQ(status.shown.last().kind, StatusKind::Error);
    EXPECT_EQ(status.shown.last().text,
        QStringLiteral("Picture could not be copied to the picture directory"));

    // Not a picture, and a picture file cut short: nothing copied, nothing changed.
    const QString fake = chosen.file(QStringLiteral("notes.jpg"));
    ASSERT_TRUE(writeFile(fake, "this is text, not a JPEG"));
    const QString cut = chosen.file(QStringLiteral("cut.png"));
    // A PNG signature and header chunk take 8 + 25 = 33 bytes, so 40 bytes keep the header but
    // lose the pixels. The file has to be decoded, not just recognised, to be refused.
    ASSERT_TRUE(writeFile(
        cut, readFile(save(QStringLiteral("whole.png"), picture(Qt::red, Qt::green))).left(40)));
    for (const QString& unreadable : {fake, cut}) {
        SCOPED_TRACE(unreadable.toStdString());
        status.shown.clear();
        requesters.answer = unreadable;
        LoadPicture(paths.bookPictures, box, services);
        EXPECT_FALSE(box.showsPlaceholder());
        EXPECT_EQ(colourAt(box, 0.5, 0.5), QColor(Qt::blue));
        EXPECT_EQ(form.pictureFile, QStringLiteral("cover.jpg"));
        // The folder is still empty, so the picture was checked before anything was copied.
        EXPECT_TRUE(QDir(paths.bookPictures).entryList(QDir::Files).isEmpty());
        ASSERT_EQ(status.shown.size(), 1);
        EXPECT_EQ(status.shown[0].kind, StatusKind::Error);
        EXPECT_EQ(status.shown[0].text,
            QStringLiteral(
                "The chosen file is not a readable picture; the record's picture is unchanged"));
    }

    // A named pipe is refused at once, saying what it is.
    status.shown.clear();
    // Opening a pipe for reading can wait for a writer, so its type has to be checked before its
    // contents.
    requesters.answer = makeFifo(chosen, QStringLiteral("pipe.jpg"));
    LoadPicture(paths.bookPictures, box, services);
    EXPECT_EQ(form.pictureFile, QStringLiteral("cover.jpg"));
    ASSERT_EQ(status.shown.size(), 1);
    EXPECT_EQ(status.shown[0].text,
        QStringLiteral("pipe.jpg is a named pipe, not a file; it was not read."));
}

TEST_F(PictureFixture, RecordPicturesShowOrFallBackToThePlaceholder)
{
    // Saved straight into the table's folder, as if chosen earlier. The folder paths end in a
    // slash, so a name can simply be appended.
    ASSERT_TRUE(
        picture(Qt::red, Qt::blue).save(paths.inventoryPictures + QStringLiteral("lamp.png")));
    ASSERT_TRUE(
        picture(Qt::green, Qt::green).save(paths.batteryPictures + QStringLiteral("aa.png")));
    PictureBox box(PictureBoxSizes::inventory);
    // Dereferenced without a check, so this relies on the inventory table having a picture slot.
    const PictureSlot inventory = *pictureSlotFor(paths, TableId::Inventory);

    // On success the name is also written to the form, which is how the record's link gets there.
    LoadRecordPicture(inventory, QStringLiteral("lamp.png"), box, form, status);
    EXPECT_EQ(form.pictureFile, QStringLiteral("lamp.png"));
    EXPECT_EQ(box.shownImage().size(), QSize(112, 112));
    EXPECT_EQ(colourAt(box, 0.1, 0.5), QColor(Qt::red));

    // A deleted picture file: placeholder, and the link is dropped.
    LoadRecordPicture(inventory, QStringLiteral("gone.png"), box, form, status);
    EXPECT_TRUE(box.showsPlaceholder());
    EXPECT_EQ(form.pictureFile, QString());

    // An empty name does nothing; a name that leaves the folder is never followed.
    form.pictureFile = QStringLiteral("lamp.png");
    // Blanking the box lowers the placeholder flag, so the check after the empty name would notice
    // a placeholder put up by mistake.
    box.showBlank();
    LoadRecordPicture(inventory, QString(), box, form, status);
    EXPECT_FALSE(box.showsPlaceholder());
    EXPECT_EQ(form.pictureFile, QStringLiteral("lamp.png"));
    // The name aims at the battery picture saved above, so a placeholder here shows that leaving
    // the folder was refused and not that a file was absent.
    LoadRecordPicture(inventory, QStringLiteral("../Battery/aa.png"), box, form, status);
    EXPECT_TRUE(box.showsPlaceholder());

    // The installed battery on the gadget form never touches the gadget's own picture name.
    PictureBox battery(PictureBoxSizes::battery);
    form.pictureFile = QStringLiteral("gadget.png");
    LoadRecordPicture(installedBatterySlot(paths), QStringLiteral("aa.png"), battery, form, status);
    EXPECT_EQ(colourAt(battery, 0.5, 0.5), QColor(Qt::green));
    EXPECT_EQ(form.pictureFile, QStringLiteral("gadget.png"));
    // For the inventory slot a missing file emptied the form's name; through this slot the box
    // falls back in the same way but the name stays.
    LoadRecordPicture(
        installedBatterySlot(paths), QStringLiteral("missing.png"), battery, form, status);
    EXPECT_TRUE(battery.showsPlaceholder());
    EXPECT_EQ(form.pictureFile, QStringLiteral("gadget.png"));

    // A stored file that is not a picture: placeholder and a message, the link kept.
    ASSERT_TRUE(writeFile(paths.inventoryPictures + QStringLiteral("broken.jpg"), "garbage"));
    status.shown.clear();
    LoadRecordPicture(inventory, QStringLiteral("broken.jpg"), box, form, status);
    EXPECT_TRUE(box.showsPlaceholder());
    // Unlike the deleted file above, this one still exists, so the link is kept even though it
    // cannot be shown.
    EXPECT_EQ(form.pictureFile, QStringLiteral("broken.jpg"));
    ASSERT_EQ(status.shown.size(), 1);
    EXPECT_EQ(status.shown[0].kind, StatusKind::Error);
}
