// SPDX-License-Identifier: GPL-3.0-or-later
#include "BookTable.h"

#include "CachedDatabase.h"
#include "core/rtf/RtfWriter.h"

#include <QString>
#include <QStringList>
#include <QTextDocument>
#include <cstdint>
#include <iterator>
#include <random>
#include <sqlite3.h>

namespace quorvex::bench {

namespace {

// Generates the rows of the books table from fixed word lists and seeded random numbers, so the
// same build writes the same data for a given count on each run. fillBooks inserts the rows
// through one prepared statement; the comment column comes from bookNote and passes through
// storedNote, which may turn it into RTF. cachedBookDatabase gives fillBooks to the file cache as
// its filler. One environment variable picks the form of the notes, and that form is also part of
// the file name, so the two must stay in step.
const char* const Words[] = {"the", "garden", "of", "river", "night", "silent", "winter", "house",
    "stone", "letters", "history", "modern", "cooking", "secret", "journey", "ocean", "light",
    "shadow", "empire", "kitchen", "music", "science", "forest", "city", "dream", "war", "peace",
    "island", "machine", "animal", "travel", "guide", "complete", "little", "world", "northern"};
const char* const Names[] = {"Smith", "Jones", "Brown", "Taylor", "Wilson", "Nguyen", "Walker",
    "Harris", "Martin", "Kelly", "O'Brien", "Murphy", "Clarke", "Young", "King", "Wright"};
const char* const Publishers[] = {"Penguin", "Harper", "Random House", "Allen & Unwin",
    "Scholastic", "Macmillan", "Orion", "Faber", "Vintage", "Hachette"};

const char* const Phrases[] = {"Bought at the market in Lyon, read twice.",
    "Lent to Zo\u00eb in the summer; she said it was \"tr\u00e8s bien\".",
    "The cover is worn & the spine cracked near page", "Second printing with the author's note.",
    "Keep on the top shelf, away from the window.", "A gift from", "Signed on the title page by"};

} // namespace

QString bookNote(int row)
{
    // Seeding from the row makes a note independent of which notes were made before it. The
    // product wraps at 32 bits; row 0 gives seed 1, row 1 gives 2654435762.
    std::mt19937 random(std::uint32_t(row) * 2654435761u + 1u);
    // Read once, on the first call: a change of the variable after that no longer reaches the
    // notes, though shortBenchNotes() itself would report it.
    static const bool shortNotes = shortBenchNotes();
    // 100 to 499 characters for short notes, 1000 to 5095 for the others.
    const int length = shortNotes ? 100 + int(random() % 400) : 1000 + int(random() % 4096);
    QString note;
    note.reserve(length + 64);
    while (note.size() < length) {
        // The phrases hold accented letters and need fromUtf8; the two word lists are plain ASCII,
        // so fromLatin1 is enough for them.
        note += QString::fromUtf8(Phrases[random() % std::size(Phrases)]);
        for (int w = int(random() % 12); w > 0; --w) {
            note += QLatin1Char(' ');
            note += QString::fromLatin1(random() % 3 == 0 ? Names[random() % std::size(Names)]
                                                          : Words[random() % std::size(Words)]);
        }
        note += QString::number(random() % 1000);
        note += random() % 4 == 0 ? QLatin1Char('\n') : QLatin1Char(' ');
    }
    // The loop ends only once the length is reached or passed. Short notes are cut back to it
    // exactly, the longer ones keep what ran over.
    if (shortNotes)
        note.truncate(length);
    return note;
}

namespace {

// A note as the books table holds it: RTF when the notes are written so.
QString storedNote(const QString& note)
{
    if (!rtfBenchNotes())
        return note;
    QTextDocument document;
    document.setPlainText(note);
    return QString::fromLatin1(RtfWriter::write(document));
}

} // namespace

void fillBooks(Database& database, int count)
{
    // One generator serves all rows in turn, so a larger table begins with the same rows as a
    // smaller one. An added or removed pick() changes every value drawn after it.
    std::mt19937 random(42);
    auto pick = [&](auto& list) { return QString::fromLatin1(list[random() % std::size(list)]); };
    // One transaction for all rows spares SQLite a commit for each insert.
    Transaction transaction(database);
    sqlite3* db = database.handle();
    sqlite3_stmt* stmt = nullptr;
    sqlite3_prepare_v2(db,
        "INSERT INTO books(title, author, authorweb, publisher, published, publisherweb, "
        "nopages, binding, barcode, isbn, series, category, comment, picture, rating, owner, "
        "status, deleted) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)",
        -1, &stmt, nullptr);
    for (int i = 0; i < count; ++i) {
        const QString title = pick(Words) + QLatin1Char(' ') + pick(Words) + QLatin1Char(' ')
            + pick(Words) + QLatin1Char(' ') + pick(Words);
        const QString author = pick(Names) + QStringLiteral(", ") + pick(Words);
        // The order must follow the column list of the INSERT, 18 of each. Row 30, for example, is
        // dated 3/7/1980 and has 130 pages.
        const QStringList values{title, author,
            QStringLiteral("https://authors.example/") + QString::number(i), pick(Publishers),
            QStringLiteral("%1/%2/%3").arg(1 + i % 28).arg(1 + i % 12).arg(1950 + i % 70),
            QStringLiteral("https://publisher.example"), QString::number(100 + i % 700),
            QStringLiteral("Paperback"), QString::number(9780000000000LL + i),
            QString::number(1000000000LL + i), pick(Words), pick(Words), storedNote(bookNote(i)),
            QString(), QString::number(i % 5), pick(Names), QString(), QStringLiteral("No")};
        for (int v = 0; v < values.size(); ++v) {
            const QByteArray utf8 = values[v].toUtf8();
            // Parameters count from 1, the list from 0. SQLITE_TRANSIENT makes SQLite copy the
            // bytes, which it must, since utf8 is gone before the statement runs.
            sqlite3_bind_text(stmt, v + 1, utf8.constData(), int(utf8.size()), SQLITE_TRANSIENT);
        }
        sqlite3_step(stmt);
        // A statement has to be reset before it can be bound again; the old bindings stay but the
        // next row replaces all of them.
        sqlite3_reset(stmt);
    }
    sqlite3_finalize(stmt);
    transaction.commit();
}

} // namespace quorvex::bench

namespace quorvex::bench {

bool shortBenchNotes()
{
    return qEnvironmentVariable("QUORVEX_BENCH_NOTES") == QLatin1String("short");
}

bool rtfBenchNotes()
{
    return qEnvironmentVariable("QUORVEX_BENCH_NOTES") == QLatin1String("rtf");
}

int benchBookCount()
{
    bool ok = false;
    const int count = qEnvironmentVariableIntValue("QUORVEX_BENCH_BOOKS", &ok);
    // Zero, a negative number or text that is no number falls back to 100 000 as well.
    return ok && count > 0 ? count : 100000;
}

QString cachedBookDatabase(int count)
{
    // A count of 1000 gives books-1000.yvn, books-1000-short.yvn or books-1000-rtf.yvn, so the
    // note forms never share a file.
    return cachedDatabase(QStringLiteral("books-%1%2.yvn")
                              .arg(count)
                              .arg(shortBenchNotes()    ? QStringLiteral("-short")
                                      : rtfBenchNotes() ? QStringLiteral("-rtf")
                                                        : QString()),
        [count](Database& db) {
            fillBooks(db, count);
            return true;
        });
}

} // namespace quorvex::bench
