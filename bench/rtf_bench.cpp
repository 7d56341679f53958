// SPDX-License-Identifier: GPL-3.0-or-later
// Reading and writing a 1 MB note. A note must load and save well within one screen
// refresh (16.7 ms) per 100 KB; the counters give the time per 100 KB and its share of that.
#include "core/rtf/RtfReader.h"
#include "core/rtf/RtfWriter.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>
#include <benchmark/benchmark.h>

namespace {

constexpr double kRefreshMs = 1000.0 / 60.0;

QGuiApplication& app()
{
    // QGuiApplication keeps a reference to argc and uses argv for as long as it lives, so both
    // must be static like the instance itself.
    static int argc = 1;
    static char name[] = "rtf_bench";
    static char* argv[] = {name, nullptr};
    // Has to come before the constructor, which picks the platform plugin; offscreen needs no
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication instance(argc, argv);
    return instance;
}

// Years of prose: paragraphs of mixed fonts, faces and colours, some lists, non-ASCII text.
void fillNote(QTextDocument& document, qsizetype bytes)
{
    document.setDefaultFont(QFont(QStringLiteral("Arial"), 12));
    QTextCursor cursor(&document);
    QTextCharFormat plain;
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    QTextCharFormat coloured;
    coloured.setForeground(QColor(180, 20, 40));
    coloured.setFontFamilies({QStringLiteral("Courier New")});
    coloured.setFontPointSize(10);
    int paragraph = 0;
    // Measures the size as written RTF, not as plain text. Writing the whole document is costly,
    // so it is checked once per 500 paragraphs, and the note may exceed the requested size by part
    // of a batch.
    while (quorvex::RtfWriter::write(document).size() < bytes) {
        for (int i = 0; i < 500; ++i, ++paragraph) {
            // A new document already has one empty block, which the first paragraph uses. The
            // default block format keeps a paragraph after a list item from joining that list.
            if (paragraph > 0)
                cursor.insertBlock(QTextBlockFormat());
            cursor.insertText(
                QStringLiteral("Entry %1: the boiler was serviced on the ").arg(paragraph), plain);
            cursor.insertText(QStringLiteral("third of March"), bold);
            cursor.insertText(
                QStringLiteral(", parts ordered from Müller & Söhne for 120 € "), plain);
            // Braces and backslashes are RTF syntax, so the writer must escape them and the reader
            // must restore them.
            cursor.insertText(QStringLiteral("{ref 42\\b}"), coloured);
            cursor.insertText(QStringLiteral(" — next check in autumn.\tDone."), plain);
            if (paragraph % 10 == 0)
                cursor.createList(QTextListFormat::ListDisc);
        }
    }
}

// Time per 100 KB of RTF in milliseconds, and as a share of one screen refresh.
void report(benchmark::State& state, qint64 nanoseconds, qsizetype bytes)
{
    const double iterations = double(std::max<int64_t>(1, state.iterations()));
    // Ten iterations taking 200 ms over 1 048 576 bytes are 20 ms each; divided by 10.24 units of
    // 100 KB that is 1.95 ms, or about 0.12 of a refresh.
    const double msPer100KB = nanoseconds / 1e6 / iterations / (double(bytes) / (100.0 * 1024));
    state.SetBytesProcessed(int64_t(state.iterations()) * bytes);
    state.counters["rtf_bytes"] = double(bytes);
    state.counters["ms_per_100KB"] = msPer100KB;
    state.counters["share_of_refresh"] = msPer100KB / kRefreshMs;
}

} // namespace

static void BM_WriteNote(benchmark::State& state)
{
    // The application must exist before the document, whose fonts depend on it.
    app();
    QTextDocument document;
    fillNote(document, 1024 * 1024);
    qsizetype size = 0;
    QElapsedTimer timer;
    // Started after fillNote(), whose repeated writes would otherwise swamp the result.
    timer.start();
    for (auto _ : state) {
        const QByteArray rtf = quorvex::RtfWriter::write(document);
        size = rtf.size();
        benchmark::DoNotOptimize(rtf.data());
    }
    report(state, timer.nsecsElapsed(), size);
}
// Real time matches the wall clock that report() is given.
BENCHMARK(BM_WriteNote)->Unit(benchmark::kMillisecond)->UseRealTime();

static void BM_ReadNote(benchmark::State& state)
{
    app();
    QTextDocument source;
    fillNote(source, 1024 * 1024);
    const QByteArray rtf = quorvex::RtfWriter::write(source);
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        // A new document for each pass means that every read starts from empty; creating and
        // destroying it is part of the measured time.
        QTextDocument document;
        quorvex::RtfReader::read(rtf, document);
        benchmark::DoNotOptimize(document.characterCount());
    }
    report(state, timer.nsecsElapsed(), rtf.size());
}
BENCHMARK(BM_ReadNote)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
