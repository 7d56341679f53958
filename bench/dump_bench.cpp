// SPDX-License-Identifier: GPL-3.0-or-later
// Dumping a 100 000-row table (notes of 1 to 5 KB) to text and XML, against the sqlite3
// command-line shell writing the same table with "-list -separator '|'". Prints the times, the
// ratios and the peak memory of dumps of a small and a large table, each in a fresh child process.
#include "BookTable.h"
#include "Report.h"
#include "core/db/Database.h"
#include "core/dumps/TableDump.h"

#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace quorvex;

namespace {

constexpr int Rows = 100000;

struct Fixture
{
    QTemporaryDir dir;
    QString dbFile;

    Fixture()
    {
        dbFile = dir.filePath(QStringLiteral("bench.yvn"));
        // Both tables live in one file and differ only in row count, so comparing their dumps
        // shows what the extra rows cost.
        makeTable(QStringLiteral("books"), Rows);
        makeTable(QStringLiteral("small"), 1000);
    }

    void makeTable(const QString& name, int rows)
    {
        Database db;
        db.open(dbFile);
        // A table name cannot be a bound parameter in SQL, so it is put into the text here and in
        // the INSERT below; the row values are bound.
        db.exec(
            QStringLiteral("CREATE TABLE %1(title TEXT, author TEXT, publisher TEXT, isbn TEXT, "
                           "price TEXT, note TEXT, record INTEGER PRIMARY KEY AUTOINCREMENT)")
                .arg(name));
        // One transaction around all the inserts spares SQLite a commit for each row.
        Transaction t(db);
        const QString insert
            = QStringLiteral("INSERT INTO %1(title, author, publisher, isbn, price, "
                             "note) VALUES(?, ?, ?, ?, ?, ?)")
                  .arg(name);
        for (int i = 0; i < rows; ++i) {
            // Row 1000 gets "Author O'Neil 23", "Publisher <46>", ISBN 9781000001000 and price
            // 10.95. The ampersand and angle brackets have to be escaped in XML, so the XML dump
            // meets them in each row.
            db.exec(insert,
                {QStringLiteral("The book number %1 & friends").arg(i),
                    QStringLiteral("Author O'Neil %1").arg(i % 977),
                    QStringLiteral("Publisher <%1>").arg(i % 53),
                    QStringLiteral("978%1").arg(1000000000 + i),
                    QStringLiteral("%1.95").arg(i % 90), bench::bookNote(i)});
        }
        t.commit();
    }
};

Fixture& fixture()
{
    // Must first be called in the parent process: a child made by peakKiBOf() then inherits the
    // finished fixture instead of building its own and counting that in its peak.
    static Fixture f;
    return f;
}

double secondsOf(const std::function<void()>& work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void dumpText(const QString& table, const QString& file)
{
    // Each dump opens its own connection, so the time includes opening the database, as the time
    // of the sqlite3 shell does.
    Database db;
    db.open(fixture().dbFile);
    QFile out(file);
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    if (WriteTableAsText(db, table, out) != DumpStatus::Written)
        std::abort();
}

void dumpXml(const QString& table, const QString& file)
{
    Database db;
    db.open(fixture().dbFile);
    QFile out(file);
    // The output is opened by the callback rather than beforehand, and a null result tells the
    // writer that the file could not be opened. The QFile is declared outside the callback because
    // it has to outlive it.
    if (WriteTableAsXml(db, table,
            [&]() -> QIODevice* {
                return out.open(QIODevice::WriteOnly | QIODevice::Truncate) ? &out : nullptr;
            })
        != DumpStatus::Written)
        std::abort();
}

void sqliteShell(const QString& table, const QString& file)
{
    // The quotes around the separator keep the shell from taking | as a pipe. The timing includes
    // starting the shell and sqlite3, which must be on the PATH; if it is not found, the status is
    // not zero and the benchmark aborts.
    const std::string command = "sqlite3 -list -separator '|' '" + fixture().dbFile.toStdString()
        + "' 'SELECT * FROM " + table.toStdString() + "' > '" + file.toStdString() + "'";
    if (std::system(command.c_str()) != 0)
        std::abort();
}

void BM_SqliteShell(benchmark::State& state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("shell.txt"));
    for (auto _ : state)
        sqliteShell(QStringLiteral("books"), file);
}

void BM_DumpText(benchmark::State& state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("books_Export.Csv"));
    for (auto _ : state)
        dumpText(QStringLiteral("books"), file);
}

void BM_DumpXml(benchmark::State& state)
{
    const QString file = fixture().dir.filePath(QStringLiteral("books_Export.XML"));
    for (auto _ : state)
        dumpXml(QStringLiteral("books"), file);
}

BENCHMARK(BM_SqliteShell)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpText)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DumpXml)->Unit(benchmark::kMillisecond);

// Peak resident memory (KiB) of a child process that only runs `work`.
long peakKiBOf(const std::function<void()>& work)
{
    const pid_t child = fork();
    if (child == 0) {
        work();
        // Leaves without running static destructors or flushing stdio. A normal exit would destroy
        // the inherited fixture and delete the temporary folder that the parent is still using.
        _exit(0);
    }
    int status = 0;
    rusage usage{};
    // Gives the usage of this one child, whereas RUSAGE_CHILDREN would give the largest peak among
    // all children waited for so far.
    wait4(child, &status, 0, &usage);
    return usage.ru_maxrss;
}

double cpuSeconds()
{
    rusage self{};
    rusage children{};
    getrusage(RUSAGE_SELF, &self);
    // Counts only children that have ended and been waited for. std::system() waits before it
    // returns, so the processor time of the sqlite3 shell is included once sqliteShell() is done.
    getrusage(RUSAGE_CHILDREN, &children);
    auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
    return seconds(self.ru_utime) + seconds(self.ru_stime) + seconds(children.ru_utime)
        + seconds(children.ru_stime);
}

// Best wall time and best processor time (this process and its children) of a few runs.
// On a busy machine the processor time is the steadier measure.
struct Timing
{
    // The two minimums are kept separately and may come from different runs.
    double wall = 1e9;
    double cpu = 1e9;
};

Timing bestOf(int runs, const std::function<void()>& work)
{
    Timing best;
    for (int i = 0; i < runs; ++i) {
        // Must be read before the work starts, as the counters are running totals and only their
        // difference belongs to this run.
        const double cpuBefore = cpuSeconds();
        best.wall = std::min(best.wall, secondsOf(work));
        best.cpu = std::min(best.cpu, cpuSeconds() - cpuBefore);
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Builds both tables before any timing or fork.
    fixture();
    benchmark::RunSpecifiedBenchmarks();

    // The ratios of one run, best of five each, and the peak memory of small and large dumps.
    const QString dir = fixture().dir.path() + QLatin1Char('/');
    const Timing shell
        = bestOf(5, [&] { sqliteShell(QStringLiteral("books"), dir + QLatin1String("s.txt")); });
    const Timing text
        = bestOf(5, [&] { dumpText(QStringLiteral("books"), dir + QLatin1String("t.csv")); });
    const Timing xml
        = bestOf(5, [&] { dumpXml(QStringLiteral("books"), dir + QLatin1String("x.xml")); });
    std::printf(
        "\n%d rows, wall:      sqlite3 shell %.1f ms, text %.1f ms (ratio %.2f, limit 1.30), "
        "XML %.1f ms (ratio %.2f, limit 1.30)\n",
        Rows, shell.wall * 1e3, text.wall * 1e3, text.wall / shell.wall, xml.wall * 1e3,
        xml.wall / shell.wall);
    std::printf("%d rows, processor: sqlite3 shell %.1f ms, text %.1f ms (ratio %.2f, limit 1.30), "
                "XML %.1f ms (ratio %.2f, limit 1.30)\n",
        Rows, shell.cpu * 1e3, text.cpu * 1e3, text.cpu / shell.cpu, xml.cpu * 1e3,
        xml.cpu / shell.cpu);

    // The peak of a child that does nothing shows how much the fork itself brings along from the
    // parent.
    const long baseline = peakKiBOf([] {});
    const long smallText
        = peakKiBOf([&] { dumpText(QStringLiteral("small"), dir + QLatin1String("m.csv")); });
    const long largeText
        = peakKiBOf([&] { dumpText(QStringLiteral("books"), dir + QLatin1String("l.csv")); });
    const long smallXml
        = peakKiBOf([&] { dumpXml(QStringLiteral("small"), dir + QLatin1String("m.xml")); });
    const long largeXml
        = peakKiBOf([&] { dumpXml(QStringLiteral("books"), dir + QLatin1String("l.xml")); });
    std::printf("peak memory (KiB): idle child %ld; text 1000 rows %ld, %d rows %ld; "
                "XML 1000 rows %ld, %d rows %ld\n",
        baseline, smallText, Rows, largeText, smallXml, Rows, largeXml);
    // Wall times are printed but do not decide the result. Subtracting the small dump's peak from
    // the large one's cancels what both children share, leaving the growth from 1000 to 100 000
    // rows. With notes of at least 1 KB the large table exceeds 100 MB, so a dump that gathered it
    // in memory would go far past the 4096 KiB allowed.
    const bool ok = text.cpu / shell.cpu <= 1.3 && xml.cpu / shell.cpu <= 1.3
        && largeText - smallText < 4096 && largeXml - smallXml < 4096;
    std::printf("%s\n", ok ? "within the limits" : "OUTSIDE THE LIMITS");
    bench::reportRow(bench::format("XML dump vs sqlite3 shell text dump, %d rows", Rows),
        bench::format("%.2f\u00d7 (processor)", xml.cpu / shell.cpu), "\u2264 1.30\u00d7",
        xml.cpu / shell.cpu <= 1.3);
    bench::reportRow(bench::format("text dump vs sqlite3 shell text dump, %d rows", Rows),
        bench::format("%.2f\u00d7 (processor)", text.cpu / shell.cpu), "\u2264 1.30\u00d7",
        text.cpu / shell.cpu <= 1.3);
    benchmark::Shutdown();
    // A missed limit gives exit status 1, so a script can detect it.
    return ok ? 0 : 1;
}
