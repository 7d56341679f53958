// SPDX-License-Identifier: GPL-3.0-or-later
// The batch document import of a tree four folders deep, against a bare loop over the same
// tree that stats each file, reads its first 50 000 bytes and digests them. Prints both times
// and the ratio. QUORVEX_BENCH_FILES sets the number of files (10 000 by default).
#include "Report.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/documents/BatchImport.h"
#include "core/prefs/Preferences.h"

#include <QCryptographicHash>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <algorithm>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <sys/resource.h>

using namespace quorvex;

namespace {

// Zero comes back for a variable that is unset or not a number, and it falls through to the
// default just as a negative count does. The fixture loop and the checks in bareLoop() and
// import() each call this again, so the variable must keep its value for the whole run.
int fileCount()
{
    const int wanted = qEnvironmentVariableIntValue("QUORVEX_BENCH_FILES");
    return wanted > 0 ? wanted : 10000;
}

struct Fixture
{
    // Owns the tree and every database made by freshDatabase(); all of it is deleted with the
    // fixture when the program exits.
    QTemporaryDir dir;
    QString tree;
    int runs = 0;
    qint64 bytes = 0;

    // Files of 5 to 200 KB spread over 4 x 4 x 4 x 4 folders.
    Fixture()
    {
        tree = dir.filePath(QStringLiteral("tree"));
        // The fixed seed gives the same sizes and contents on each run, so times from different
        // runs can be compared.
        QRandomGenerator random(7);
        QByteArray block(200 * 1024, Qt::Uninitialized);
        for (char& c : block)
            c = char(random.bounded(256));
        for (int i = 0; i < fileCount(); ++i) {
            // The leaf number is read as four base-4 digits, one for each folder level. File 27
            // gives 27/64 = 0, 27/16%4 = 1, 27/4%4 = 2 and 27%4 = 3, so it lands in a0/b1/c2/d3.
            const int leaf = i % 256;
            const QString folder = QStringLiteral("%1/a%2/b%3/c%4/d%5")
                                       .arg(tree)
                                       .arg(leaf / 64)
                                       .arg(leaf / 16 % 4)
                                       .arg(leaf / 4 % 4)
                                       .arg(leaf % 4);
            // The first 256 files visit each leaf once, so the folders exist by the time later
            // files come back to them.
            if (i < 256 && !QDir().mkpath(folder))
                std::abort();
            // The upper bound is exclusive, so sizes run from 5120 to 204 799 bytes.
            const int size = 5 * 1024 + int(random.bounded(195 * 1024));
            QFile out(QStringLiteral("%1/file %2.dat").arg(folder).arg(i));
            // A distinct head for every file, so that every file is new.
            const QByteArray head = QByteArray::number(i).leftJustified(16, ' ');
            if (!out.open(QIODevice::WriteOnly) || out.write(head) < 0
                || out.write(block.constData() + (i % 4096), size - head.size()) < 0)
                std::abort();
            bytes += size;
        }
    }

    // The counter gives each database a new file name, so no import meets rows left by an earlier
    // one.
    QString freshDatabase() { return dir.filePath(QStringLiteral("import-%1.yvn").arg(++runs)); }
};

Fixture& fixture()
{
    // Built on the first call. main() makes that call before anything is timed, which keeps the
    // writing of the tree out of the figures.
    static Fixture f;
    return f;
}

void bareLoop()
{
    int files = 0;
    QDirIterator it(
        fixture().tree, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    QByteArray buffer(50000, Qt::Uninitialized);
    while (it.hasNext()) {
        const QFileInfo info = it.nextFileInfo();
        benchmark::DoNotOptimize(info.size());
        QFile file(info.filePath());
        if (!file.open(QIODevice::ReadOnly))
            std::abort();
        // A 5 KB file is read whole and a 200 KB file stops at 50 000 bytes. The digest covers
        // only the n bytes just read, because the shared buffer may still hold the tail of a
        // longer file.
        const qint64 n = file.read(buffer.data(), qMin<qint64>(info.size(), 50000));
        benchmark::DoNotOptimize(QCryptographicHash::hash(
            QByteArrayView(buffer.constData(), n), QCryptographicHash::Md5));
        ++files;
    }
    // A loop that missed files would look faster than it is, so a wrong count ends the program.
    if (files != fileCount())
        std::abort();
}

// A fresh database, made before the clock starts: creating the schema is not the import.
std::unique_ptr<Database> freshDatabase()
{
    auto db = std::make_unique<Database>();
    if (!OpenSystemDatabase(*db, fixture().freshDatabase()).ok)
        std::abort();
    return db;
}

void import(Database& db)
{
    Preferences prefs;
    // The base folder is the tree itself, with a closing slash.
    prefs.baseDocumentDir = fixture().tree + QLatin1Char('/');
    prefs.useBaseForCategories = 1;
    BatchImport batch(db, prefs, QDate::currentDate());
    const BatchImportSummary summary = batch.run(fixture().tree);
    // Each file must be added and the batch committed, otherwise the time would stand for less
    // work than the bare loop does. This needs a database that holds none of the files yet.
    if (summary.added != fileCount() || !summary.committed)
        std::abort();
}

void BM_BareLoop(benchmark::State& state)
{
    for (auto _ : state)
        bareLoop();
}

void BM_BatchImport(benchmark::State& state)
{
    for (auto _ : state) {
        // Creating the file and its schema happens while the clock is stopped.
        state.PauseTiming();
        auto db = freshDatabase();
        state.ResumeTiming();
        import(*db);
    }
}

BENCHMARK(BM_BareLoop)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_BatchImport)->Unit(benchmark::kMillisecond)->Iterations(2);

double bestSeconds(
    int runs, const std::function<void()>& work, const std::function<void()>& before = [] {})
{
    // Larger than any real run, so the first run replaces it. Keeping the minimum drops runs
    // slowed by other work on the machine.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        // Runs outside the clock, for preparation that each run needs anew.
        before();
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

long peakKilobytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // A high-water mark, which Linux gives in kilobytes; it never falls during the life of the
    // process.
    return usage.ru_maxrss;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    fixture();
    bareLoop(); // warm the cache for both
    benchmark::RunSpecifiedBenchmarks();

    const double bare = bestSeconds(3, bareLoop);
    const long beforeImport = peakKilobytes();
    std::unique_ptr<Database> db;
    // Assigning the new database also destroys the one from the previous run, and both happen in
    // the untimed step.
    const double stored = bestSeconds(
        3, [&] { import(*db); }, [&] { db = freshDatabase(); });
    std::printf("\n%d files (%.0f MB): bare stat-read-digest loop %.0f ms, batch import %.0f ms "
                "(ratio %.2f, limit 1.25); peak memory %ld KB before the imports, %ld KB after\n",
        fileCount(), double(fixture().bytes) / 1e6, bare * 1e3, stored * 1e3, stored / bare,
        beforeImport, peakKilobytes());
    // The limit only marks the reported row; the exit status stays 0 whatever the ratio.
    bench::reportRow(
        bench::format("batch import vs bare stat-read-digest loop, %d files", fileCount()),
        bench::format("%.2f\u00d7", stored / bare), "\u2264 1.25\u00d7", stored / bare <= 1.25);
    return 0;
}
