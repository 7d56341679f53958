// SPDX-License-Identifier: GPL-3.0-or-later
// Importing 10 000 generated vCards into the address book, against reading and parsing the
// same file without storing anything. Prints the times and the ratio.
#include "Report.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/vcard/AddressCard.h"
#include "core/vcard/VCardParser.h"
#include "core/vcard/VCardTransfer.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace quorvex;

namespace {

// Times three amounts of work on the same generated file: reading and parsing it, the same with
// each card mapped to an address, and a full import into a new database. The fixture writes the
// file once and keeps its temporary folder until the program ends. parseOnly, parseAndMap and
// import serve both the registered benchmarks and bestSeconds, with which main takes its own
// figures for the summary. parseOnly and import abort when the number of cards is wrong, so a time
// for incomplete work is never reported.
constexpr int Cards = 10000;

QByteArray generatedCards()
{
    QByteArray text;
    for (int i = 0; i < Cards; ++i) {
        const QByteArray n = QByteArray::number(i);
        // The remainders make values repeat as in a real address book: 97 companies, 300 suburbs,
        // 12 groups. Card 5 gets the postcode 3105. The doubled backslashes write the vCard
        // escapes for a comma and a line break within the note.
        text += "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Person " + n + " O'Neil\r\nN:O'Neil;Person " + n
            + ";;;\r\nORG:Company " + QByteArray::number(i % 97) + "\r\nADR;TYPE=home:;;" + n
            + " Long Street;Suburb " + QByteArray::number(i % 300) + ";Vic;3"
            + QByteArray::number(100 + i % 800) + ";Australia\r\n"
            + "TEL;TYPE=home,voice:(03) 9555 " + n + "\r\nTEL;TYPE=cell:0412 " + n
            + "\r\nEMAIL:person" + n + "@example.org\r\nURL:https://example.org/~" + n
            + "\r\nCATEGORIES:Group " + QByteArray::number(i % 12)
            + "\r\nNOTE:Met at the fair\\, year " + n
            + "\\nSecond line of a note that is a little longer than the others\r\n"
            + "BDAY:1980-01-01\r\nEND:VCARD\r\n";
    }
    return text;
}

struct Fixture
{
    // Deletes the folder, with the card file and every imported database, when the fixture is
    // destroyed.
    QTemporaryDir dir;
    QString file;
    int runs = 0;

    Fixture()
    {
        file = dir.filePath(QStringLiteral("cards.vcf"));
        QFile out(file);
        if (!out.open(QIODevice::WriteOnly) || out.write(generatedCards()) < 0)
            std::abort();
    }

    // A fresh database for each import.
    QString freshDatabase() { return dir.filePath(QStringLiteral("import-%1.yvn").arg(++runs)); }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

QByteArray readCards()
{
    QFile in(fixture().file);
    if (!in.open(QIODevice::ReadOnly))
        std::abort();
    return in.readAll();
}

void parseOnly()
{
    // Reading the file is part of the measured work here, as it is in parseAndMap.
    const VCardFile file = parseVCards(readCards());
    if (int(file.cards.size()) != Cards)
        std::abort();
}

void parseAndMap()
{
    const VCardFile file = parseVCards(readCards());
    // The address is not used, so DoNotOptimize keeps the compiler from dropping the mapping.
    for (const VCard& card : file.cards)
        benchmark::DoNotOptimize(addressFromCard(card));
}

void import()
{
    Database db;
    // Each run starts from a new file, so creating the database counts towards the import time and
    // no cards of an earlier run are in it.
    if (!OpenSystemDatabase(db, fixture().freshDatabase()).ok)
        std::abort();
    const VCardImport result
        = importVCardFile(db, fixture().dir.filePath(QStringLiteral("pictures")), fixture().file);
    if (result.imported != Cards)
        std::abort();
}

void BM_ParseOnly(benchmark::State& state)
{
    for (auto _ : state)
        parseOnly();
}

void BM_ParseAndMap(benchmark::State& state)
{
    for (auto _ : state)
        parseAndMap();
}

void BM_Import(benchmark::State& state)
{
    for (auto _ : state)
        import();
}

BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParseAndMap)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

// Keeps the shortest run, the one least disturbed by whatever else the machine was doing.
double bestSeconds(int runs, const std::function<void()>& work)
{
    // Longer than any real run, so the first one replaces it.
    double best = 1e9;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        best = std::min(
            best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Built here so that generating and writing the cards falls into no measurement.
    fixture();
    benchmark::RunSpecifiedBenchmarks();

    // Measured apart from the registered benchmarks, so the summary is printed whichever of them
    // the command line selects.
    const double parse = bestSeconds(3, parseOnly);
    const double map = bestSeconds(3, parseAndMap);
    const double stored = bestSeconds(3, import);
    // An import of 500 ms against 200 ms for reading and parsing prints a ratio of 2.50.
    std::printf("\n%d vCards (%.1f MB): read and parse %.0f ms, with mapping %.0f ms, import %.0f "
                "ms (ratio to read and parse %.2f)\n",
        Cards, double(QFile(fixture().file).size()) / 1e6, parse * 1e3, map * 1e3, stored * 1e3,
        stored / parse);
    // There is no goal to meet, so the last argument is left out and the verdict is "-" too.
    bench::reportRow(bench::format("vCard import of %d cards vs reading and parsing them", Cards),
        bench::format("%.0f ms, %.2f\u00d7", stored * 1e3, stored / parse), "-");
    return 0;
}
