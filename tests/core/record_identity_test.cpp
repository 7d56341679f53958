// SPDX-License-Identifier: GPL-3.0-or-later
#include "TestSupport.h"
#include "core/db/Backup.h"
#include "core/db/Database.h"
#include "core/db/RecordIdentity.h"
#include "core/db/Schema.h"
#include "core/status/StatusMessage.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <gtest/gtest.h>

using namespace quorvex;

// The record number must come back only when both the identity and the kind match those the uid
// was made with. A uid made for an address under one identity gives nothing for a loan or under
// another identity.
TEST(RecordUid, NamesItsRecordOnlyForItsOwnIdentityAndKind)
{
    const quint32 identity = 0x7e57f00d;
    // The last value, 2 to the power of 40, has only zeros in its low 32 bits, so cutting the
    // number to 32 bits would lose it.
    for (const qint64 record : {qint64(1), qint64(4711), qint64(1) << 40}) {
        const QString uid = recordUid(identity, RecordKind::Address, record);
        EXPECT_TRUE(uid.startsWith("urn:uuid:")) << uid.toStdString();
        EXPECT_EQ(recordOfUid(uid, identity, RecordKind::Address), record);
        // The case of the hex digits must not matter. The prefix is put back into lower case, so
        // only the rest is tested in capitals.
        EXPECT_EQ(recordOfUid(uid.toUpper().replace("URN:UUID:", "urn:uuid:"), identity,
                      RecordKind::Address),
            record);
        EXPECT_EQ(recordOfUid(uid, identity + 1, RecordKind::Address), std::nullopt);
        EXPECT_EQ(recordOfUid(uid, identity, RecordKind::Loan), std::nullopt);
    }
    EXPECT_NE(
        recordUid(identity, RecordKind::Address, 7), recordUid(identity, RecordKind::Loan, 7));
    EXPECT_NE(recordUid(identity, RecordKind::Address, 7), recordUid(1, RecordKind::Address, 7));
    // None of these may be taken for a record. One begins with the digits of the identity used
    // here but has letters that are not hex where the number should be.
    for (const char* foreign :
        {"", "abc", "urn:uuid:", "urn:uuid:9b2f6a4e-3f7d-4c1b-9a55-0e1d2c3b4a59",
            "urn:uuid:7e57f00d-0001-8000-8000-00000000zz07", " \"quoted\" uid with spaces "})
        EXPECT_EQ(recordOfUid(foreign, identity, RecordKind::Address), std::nullopt) << foreign;
}

TEST(DatabaseIdentity, TravelsWithTheFileAndDiffersBetweenFiles)
{
    test::TempFolder folder;
    const QString file = folder.file("Database/Records.yvn");
    ASSERT_TRUE(QDir().mkpath(folder.file("Database")));
    quint32 identity = 0;
    QStringList tables;
    {
        // The inner scope closes the connection before the file is backed up and copied below.
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, file).ok);
        identity = databaseIdentity(db);
        EXPECT_NE(identity, 0u);
        EXPECT_EQ(ensureDatabaseIdentity(db), identity);
        tables = db.tableNames();
        // A vacuum rebuilds the whole file, so the identity has to be kept where SQLite carries it
        // over.
        ASSERT_FALSE(VacuumDatabase(db).isError());
        EXPECT_EQ(databaseIdentity(db), identity);
    }
    // A backup, a backup restored as a plain copy, and the reopened file keep it.
    const QDate monday(2027, 1, 4);
    ASSERT_FALSE(BackupDatabase(file, monday).isError());
    const QString restored = folder.file("restored.yvn");
    ASSERT_TRUE(QFile::copy(backupFileName(file, monday), restored));
    for (const QString& path : {file, restored}) {
        Database db;
        ASSERT_TRUE(OpenSystemDatabase(db, path).ok);
        EXPECT_EQ(databaseIdentity(db), identity) << path.toStdString();
        EXPECT_EQ(db.tableNames(), tables); // nothing was added to hold it
    }
    Database other;
    ASSERT_TRUE(OpenSystemDatabase(other, folder.file("other.yvn")).ok);
    EXPECT_NE(databaseIdentity(other), identity);
}

TEST(DatabaseIdentity, AFileThatCannotBeWrittenIsKnownByItsPlace)
{
    test::TempFolder folder;
    // The tables are made over a writable connection first, since the connections below refuse
    // every write.
    for (const char* name : {"a.yvn", "b.yvn"}) {
        Database db;
        ASSERT_TRUE(db.open(folder.file(name)));
        ASSERT_TRUE(db.exec("CREATE TABLE addresses(record INTEGER PRIMARY KEY)"));
    }
    QList<quint32> identities;
    // The first file is opened twice: separate connections must arrive at the same value, and
    // another path at a different one.
    for (const char* name : {"a.yvn", "a.yvn", "b.yvn"}) {
        Database db;
        ASSERT_TRUE(db.open(folder.file(name)));
        ASSERT_TRUE(db.exec("PRAGMA query_only=1"));
        identities << ensureDatabaseIdentity(db);
        EXPECT_EQ(databaseIdentity(db), 0u); // nothing was written
    }
    EXPECT_NE(identities[0], 0u);
    EXPECT_EQ(identities[0], identities[1]);
    EXPECT_NE(identities[0], identities[2]);
}
