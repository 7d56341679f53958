// SPDX-License-Identifier: GPL-3.0-or-later
// Picture decoding, the picture folders and bringing a chosen picture into a folder.
#include "TestSupport.h"
#include "core/app/AppPaths.h"
#include "core/pictures/PictureChecks.h"
#include "core/pictures/PictureFiles.h"
#include "core/pictures/PictureSlots.h"
#include "rtf_test_support.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <sys/stat.h>

using namespace quorvex;
using quorvex::test::corporaPath;
using quorvex::test::readFile;
using quorvex::test::TempFolder;
using quorvex::test::writeFile;

namespace {

QByteArray pngOf(QColor colour, QSize size = {4, 3})
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Decoders round 5- and 6-bit channels to 8 bits in slightly different ways.
bool close(QRgb a, QRgb b)
{
    if (qAlpha(a) != 255 || qAlpha(b) != 255)
        return true; // associated or unassociated alpha: decoders disagree on the colour
    return std::abs(qRed(a) - qRed(b)) <= 8 && std::abs(qGreen(a) - qGreen(b)) <= 8
        && std::abs(qBlue(a) - qBlue(b)) <= 8;
}

} // namespace

TEST(PictureFiles, CorpusPicturesDecodeLikeTheirReferences)
{
    const QString root = corporaPath(QStringLiteral("images"));
    if (root.isEmpty())
        GTEST_SKIP() << "corpora not present";
    int decoded = 0;
    int compared = 0;
    QStringList undecoded;
    for (const QString& format : {QStringLiteral("bmp"), QStringLiteral("ico"),
             QStringLiteral("tga"), QStringLiteral("tiff")}) {
        const QDir dir(root + QLatin1Char('/') + format);
        for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) {
            if (name == QLatin1String("LICENSE"))
                continue;
            SCOPED_TRACE((format + QLatin1Char('/') + name).toStdString());
            const QImage image = readPicture(dir.filePath(name));
            if (image.isNull()) {
                undecoded.append(name);
                continue;
            }
            ++decoded;
            const QString referencePath
                = dir.filePath(QStringLiteral("reference-png/") + name + QStringLiteral(".png"));
            const QImage reference(referencePath);
            if (reference.isNull() || format == QLatin1String("ico"))
                continue;
            // Qt's plugin shows this one with wrong colours (an OS/2 1.x bitmap with a
            // three-byte palette): a known decoder limit.
            if (name == QLatin1String("pal8os2sp.bmp")) {
                EXPECT_EQ(image.size(), reference.size());
                continue;
            }
            ASSERT_EQ(image.size(), reference.size());
            const QImage a = image.convertToFormat(QImage::Format_ARGB32);
            const QImage b = reference.convertToFormat(QImage::Format_ARGB32);
            int different = 0;
            for (int y = 0; y < a.height(); ++y)
                for (int x = 0; x < a.width(); ++x)
                    different += qAlpha(b.pixel(x, y)) > 0 && !close(a.pixel(x, y), b.pixel(x, y));
            EXPECT_LE(different, a.width() * a.height() / 100);
            ++compared;
        }
        for (const QString& name :
            QDir(dir.filePath(QStringLiteral("bad"))).entryList(QDir::Files)) {
            SCOPED_TRACE(("bad/" + name).toStdString());
            EXPECT_TRUE(readPicture(dir.filePath(QStringLiteral("bad/") + name)).isNull());
        }
    }
    // Variants beyond Qt's plugins fail cleanly; every common one decodes.
    EXPECT_EQ(undecoded, QStringList()) << decoded;
    EXPECT_GE(compared, 10);
    // Of an icon with many sizes the largest entry is shown.
    const QImage multi
        = readPicture(root + QStringLiteral("/ico/multiple_entries_with_different_bit_depth.ico"));
    ASSERT_FALSE(multi.isNull());
    EXPECT_GE(multi.width(), 16);
}

TEST(PictureFiles, NonPicturesDoNotDecode)
{
    TempFolder folder;
    writeFile(folder.file(QStringLiteral("text.jpg")), "not a picture at all");
    writeFile(folder.file(QStringLiteral("cut.png")), pngOf(Qt::red).left(30));
    writeFile(folder.file(QStringLiteral("empty.bmp")), {});
    // A run-length Targa cut short, and one whose header promises more than it holds.
    writeFile(folder.file(QStringLiteral("cut.tga")),
        QByteArray("\0\0\x0a\0\0\0\0\0\0\0\0\0\x04\0\x04\0\x18\0\x83\1\2", 21));
    writeFile(folder.file(QStringLiteral("huge.tga")),
        QByteArray("\0\0\x02\0\0\0\0\0\0\0\0\0\xff\xff\xff\xff\x20\0", 18));
    // A bitmap header claiming 2^31-1 rows of 2^31-1 pixels at 32 bits: its size does not
    // fit in 64 bits, and the layout check must judge it without overflowing.
    const QByteArray hugeBmp
        = QByteArray::fromHex("424d000000000000000036000000"
                              "28000000ffffff7fffffff7f01002000"
                              "000000000000000000000000000000000000000000000000");
    EXPECT_FALSE(hasPlausibleLayout(hugeBmp));
    writeFile(folder.file(QStringLiteral("huge.bmp")), hugeBmp);
    for (const QString& name : {QStringLiteral("text.jpg"), QStringLiteral("cut.png"),
             QStringLiteral("empty.bmp"), QStringLiteral("cut.tga"), QStringLiteral("huge.tga"),
             QStringLiteral("huge.bmp"), QStringLiteral("missing.png")})
        EXPECT_TRUE(readPicture(folder.file(name)).isNull()) << name.toStdString();
    // A picture with the wrong extension is read by its contents.
    writeFile(folder.file(QStringLiteral("really-png.jpg")), pngOf(Qt::blue));
    EXPECT_EQ(readPicture(folder.file(QStringLiteral("really-png.jpg"))).pixelColor(0, 0),
        QColor(Qt::blue));
}

TEST(PictureFiles, TargaVariantsDecode)
{
    // 2 x 2 pictures, top row red/green, bottom row blue/white, in the ways Targa allows.
    const QByteArray trueColourRleTopDown = QByteArray::fromHex(
        "00000a000000000000000000020002001820" // RLE true colour, 24 bits, top-left origin
        "01 0000ff 00ff00" // raw packet: red, green (BGR)
        "00 ff0000" // raw: blue
        "80 ffffff"); // run of one: white
    const QByteArray mappedBottomUp = QByteArray::fromHex(
        "000101000004001800000000020002000800" // colour-mapped, 4 entries of 24 bits, bottom-left
        "0000ff 00ff00 ff0000 ffffff" // the map: red, green, blue, white
        "0203 0001"); // bottom row first
    for (const QByteArray& tga : {trueColourRleTopDown, mappedBottomUp}) {
        TempFolder folder;
        writeFile(folder.file(QStringLiteral("p.tga")), tga);
        const QImage image = readPicture(folder.file(QStringLiteral("p.tga")));
        ASSERT_EQ(image.size(), QSize(2, 2)) << tga.toHex().toStdString();
        EXPECT_EQ(image.pixelColor(0, 0), QColor(Qt::red));
        EXPECT_EQ(image.pixelColor(1, 0), QColor(Qt::green));
        EXPECT_EQ(image.pixelColor(0, 1), QColor(Qt::blue));
        EXPECT_EQ(image.pixelColor(1, 1), QColor(Qt::white));
    }
}

TEST(PictureFiles, CopyReusesSameContentsAndNeverOverwritesAnother)
{
    TempFolder source;
    TempFolder target;
    const QString red = source.file(QStringLiteral("photo.png"));
    writeFile(red, pngOf(Qt::red));

    PictureCopy copy = copyPictureIntoFolder(red, target.path());
    EXPECT_EQ(copy.result, PictureCopy::Result::Copied);
    EXPECT_EQ(copy.fileName, QStringLiteral("photo.png"));
    EXPECT_EQ(readFile(target.file(QStringLiteral("photo.png"))), readFile(red));

    copy = copyPictureIntoFolder(red, target.path()); // the same picture again
    EXPECT_EQ(copy.result, PictureCopy::Result::Reused);
    EXPECT_EQ(copy.fileName, QStringLiteral("photo.png"));

    // Another picture of the same name goes to the first free name; the first stays as it was.
    TempFolder other;
    const QString green = other.file(QStringLiteral("photo.png"));
    writeFile(green, pngOf(Qt::green));
    copy = copyPictureIntoFolder(green, target.path());
    EXPECT_EQ(copy.result, PictureCopy::Result::Copied);
    EXPECT_EQ(copy.fileName, QStringLiteral("photo-2.png"));
    EXPECT_EQ(readFile(target.file(QStringLiteral("photo.png"))), readFile(red));
    EXPECT_EQ(readFile(target.file(QStringLiteral("photo-2.png"))), readFile(green));
    EXPECT_EQ(copyPictureIntoFolder(green, target.path()).fileName, QStringLiteral("photo-2.png"));

    TempFolder third;
    const QString blue = third.file(QStringLiteral("photo.png"));
    writeFile(blue, pngOf(Qt::blue));
    EXPECT_EQ(copyPictureIntoFolder(blue, target.path()).fileName, QStringLiteral("photo-3.png"));

    // A folder that cannot be written fails the copy.
    EXPECT_EQ(copyPictureIntoFolder(red, target.file(QStringLiteral("no/such/folder"))).result,
        PictureCopy::Result::Failed);
}

TEST(PictureFiles, NamedPipesAndDevicesAreNeitherReadNorCopied)
{
    // Reading either would wait for a writer or never end.
    TempFolder folder;
    TempFolder target;
    const QString pipe = folder.file(QStringLiteral("pipe.jpg"));
    const QString zero = folder.file(QStringLiteral("zero.png"));
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(QStringLiteral("/dev/zero"), zero));
    for (const QString& path : {pipe, zero}) {
        EXPECT_TRUE(readPicture(path).isNull()) << path.toStdString();
        EXPECT_EQ(copyPictureIntoFolder(path, target.path()).result, PictureCopy::Result::Failed);
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty());
}

TEST(PictureFiles, SafeNamesStayInTheFolder)
{
    EXPECT_EQ(safePictureFileName(QStringLiteral("/home/me/Pictures/cat.jpg")),
        QStringLiteral("cat.jpg"));
    EXPECT_EQ(safePictureFileName(QStringLiteral("a\\b.jpg")), QStringLiteral("a_b.jpg"));
    EXPECT_EQ(safePictureFileName(QStringLiteral("..")), QStringLiteral("picture"));
    EXPECT_EQ(safePictureFileName(QString()), QStringLiteral("picture"));
    EXPECT_EQ(safePictureFileName(QStringLiteral("new\nline.png")), QStringLiteral("new_line.png"));
    EXPECT_EQ(
        safePictureFileName(QStringLiteral("O'Brien été.jpg")), QStringLiteral("O'Brien été.jpg"));
}

TEST(PictureSlots, FoldersAndBoxSizesPerTable)
{
    const AppPaths paths = AppPaths::forProgramDir(QStringLiteral("/data"));
    const struct
    {
        TableId table;
        QString folder;
        QSize size;
        bool setsPictureFile;
    } cases[] = {
        {TableId::Addresses, paths.addressPictures, {414, 387}, true},
        {TableId::Batteries, paths.batteryPictures, {100, 95}, true},
        {TableId::Books, paths.bookPictures, {335, 271}, true},
        {TableId::Gadgets, paths.gadgetPictures, {170, 105}, true},
        {TableId::Inventory, paths.inventoryPictures, {112, 112}, true},
        {TableId::Recipes, paths.recipePictures, {635, 400}, true},
        {TableId::Shopping, paths.shoppingPictures, {170, 123}, true},
    };
    for (const auto& c : cases) {
        const auto slot = pictureSlotFor(paths, c.table);
        ASSERT_TRUE(slot.has_value()) << int(c.table);
        EXPECT_EQ(slot->folder, c.folder);
        EXPECT_EQ(slot->boxSize, c.size);
        EXPECT_EQ(slot->setsPictureFile, c.setsPictureFile);
    }
    const PictureSlot battery = installedBatterySlot(paths);
    EXPECT_EQ(battery.folder, paths.batteryPictures);
    EXPECT_EQ(battery.boxSize, QSize(100, 95));
    EXPECT_FALSE(battery.setsPictureFile);
    EXPECT_EQ(PictureBoxSizes::document, QSize(100, 95));
    for (const TableId none : {TableId::Documents, TableId::Lending})
        EXPECT_FALSE(pictureSlotFor(paths, none).has_value()) << int(none);
}
