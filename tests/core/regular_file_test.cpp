// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/documents/Fingerprint.h"
#include "core/files/RegularFile.h"
#include "core/pictures/PictureFiles.h"
#include "core/postcodes/PostcodeFile.h"
#include "core/prefs/IniFile.h"
#include "core/rtf/NoteFile.h"
#include "core/vcard/VCardTransfer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <functional>
#include <gtest/gtest.h>

using namespace quorvex;
using namespace quorvex::test;

// The cap is inclusive: ten bytes pass with a cap of 10 and are refused with a cap of 9. A refused
// file gives no bytes at all, not its first part, and a message the user can be shown.
TEST(RegularFile, ReadsARegularFileWholeUpToItsCap)
{
    TempFolder folder;
    const QString path = folder.file("list.csv");
    ASSERT_TRUE(writeFile(path, "0123456789"));
    ASSERT_TRUE(QFile::link(path, folder.file("link.csv")));

    const FileBytes whole = readRegularFile(path, 10, "a list");
    EXPECT_TRUE(whole.ok()) << whole.error.toStdString();
    EXPECT_EQ(whole.bytes, "0123456789");
    // A link is followed to its file.
    EXPECT_EQ(readRegularFile(folder.file("link.csv"), NoSizeCap, "a list").bytes, "0123456789");

    const FileBytes large = readRegularFile(path, 9, "a postcode list");
    EXPECT_TRUE(large.bytes.isEmpty());
    // The message is put together from the file name without its folder, the cap, and the phrase
    // the caller passed for what it wanted to read.
    EXPECT_EQ(large.error,
        "list.csv is larger than 9 bytes, too large for a postcode list; it was not read.");

    const FileBytes missing = readRegularFile(folder.file("gone.csv"), 10, "a list");
    EXPECT_EQ(missing.error, "gone.csv could not be read: No such file or directory.");
}

TEST(RegularFile, AFileThatSaysItIsEmptyIsStillReadToItsEndAndCapped)
{
    // Files under /proc have the size 0 and yet hold text.
    const FileBytes status = readRegularFile("/proc/self/status", 1024 * 1024, "a list");
    ASSERT_TRUE(status.ok()) << status.error.toStdString();
    EXPECT_TRUE(status.bytes.contains("Name:"));
    // Since the stated size is 0, a check made before reading would let this through. The cap of
    // 16 must also hold for the bytes that really arrive.
    EXPECT_FALSE(readRegularFile("/proc/self/status", 16, "a list").ok());
}

// Every reader of a file the user chooses or names refuses a named pipe, a device that never
// ends and a folder at once, with a message.
TEST(RegularFile, EveryReaderRefusesPipesDevicesAndFoldersAtOnce)
{
    TempFolder folder;
    // An empty path means the pipe could not be made. Without it the first file case would test
    // nothing, so the test stops here.
    const QString fifo = makeFifo(folder, "pipe.csv");
    ASSERT_FALSE(fifo.isEmpty());
    Database db;
    ASSERT_TRUE(OpenSystemDatabase(db, folder.file("test.yvn")).ok);
    // Each reader is wrapped so that it takes a path and returns its error text. That gives
    // readers with quite different results one shape, and the loops below can run all 8 against
    // all 3 paths, 24 pairs in total.
    const struct
    {
        const char* reader;
        std::function<QString(const QString&)> errorOf;
    } readers[] = {
        {"bytes", [](const QString& p) { return readRegularFile(p, NoSizeCap, "a list").error; }},
        {"postcodes", [](const QString& p) { return readPostcodeFile(p).error; }},
        {"vCards", [&](const QString& p) { return importVCardFile(db, folder.path(), p).error; }},
        {"text notes", [](const QString& p) { return readNoteTextFile(p).error; }},
        {"RTF notes", [](const QString& p) { return readNoteFile(p, NoteFileKind::Rtf).error; }},
        {"filters and preferences",
            [](const QString& p) {
                // The call must return false as well as fill in the error, so both are checked
                // before the text goes to the common comparison.
                IniDocument ini;
                QString error;
                EXPECT_FALSE(ini.loadFile(p, &error));
                return error;
            }},
        // Pictures and documents read nothing from such a path; their choosers say why.
        {"pictures",
            [](const QString& p) {
                // A null picture carries no reason, so the message comes from a separate call on
                // the same path.
                EXPECT_TRUE(readPicture(p).isNull());
                EXPECT_EQ(
                    copyPictureIntoFolder(p, QDir::tempPath()).result, PictureCopy::Result::Failed);
                return notRegularFileError(p);
            }},
        {"documents",
            [](const QString& p) {
                EXPECT_EQ(fingerprintFile(p).state, Fingerprint::State::Missing);
                return notRegularFileError(p);
            }},
    };
    const struct
    {
        QString path;
        const char* kind;
    } files[]
        = {{fifo, "is a named pipe"}, {"/dev/zero", "is a device"}, {folder.path(), "is a folder"}};
    for (const auto& reader : readers)
        for (const auto& file : files) {
            // Opening a pipe that has no writer normally waits for one, and reading /dev/zero
            // never comes to an end. A reader therefore has to look at the kind of file before it
            // reads, and the limit of one second leaves ample room for that.
            QElapsedTimer clock;
            clock.start();
            const QString error = reader.errorOf(file.path);
            EXPECT_LT(clock.elapsed(), 1000) << reader.reader << " " << file.kind;
            EXPECT_TRUE(error.contains(file.kind)) << reader.reader << ": " << error.toStdString();
        }
}
