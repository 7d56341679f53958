// The master list sorted by a column title against the table's own order: the list query of
// the books (the columns the rows show, "All fields" contains the text) stepped to its first
// row and to its end. QUORVEX_BENCH_BOOKS sets the number of books (100 000 by default).

#include "BookTable.h"
#include "catalog/TableCatalog.h"
#include "db/Database.h"
#include "db/Schema.h"
#include "rows/RowBuilders.h"
#include "search/SearchQuery.h"

#include <QByteArray>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <chrono>
#include <sqlite3.h>

using namespace quorvex;

namespace {

struct Fixture
{
    QTemporaryDir dir;
    Database db;

    Fixture()
    {
        const int wanted = qEnvironmentVariableIntValue("QUORVEX_BENCH_BOOKS");
        db.open(dir.filePath(QStringLiteral("bench.yvn")));
        createMissingTables(db);
        bench::fillBooks(db, wanted > 0 ? wanted : 100000);
    }
};

Fixture& fixture()
{
    static Fixture f;
    return f;
}

double seconds(std::chrono::steady_clock::duration d)
{
    return std::chrono::duration<double>(d).count();
}

// Steps the whole query; the time to its first row is what a list that loads pages waits for.
void BM_ListQuery(benchmark::State& state, const char* text, int listColumn, bool descending)
{
    Fixture& f = fixture();
    const TableInfo& books = tableInfo(TableId::Books);
    const SqlQuery query = buildSearchQuery(books, 0, QStringLiteral("Sounds like"),
        QString::fromLatin1(text), rowColumns(TableId::Books), ListOrder{listColumn, descending});
    const QByteArray sql = query.sql.toUtf8();
    const QByteArray value = query.values.value(0).toUtf8();
    double first = 0;
    double rows = 0;
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        sqlite3_stmt* stmt = nullptr;
        sqlite3_prepare_v2(f.db.handle(), sql.constData(), int(sql.size()), &stmt, nullptr);
        sqlite3_bind_text(stmt, 1, value.constData(), int(value.size()), SQLITE_TRANSIENT);
        int count = 0;
        while (sqlite3_step(stmt) == SQLITE_ROW) {
            if (count++ == 0)
                first += seconds(std::chrono::steady_clock::now() - t0);
            benchmark::DoNotOptimize(sqlite3_column_text(stmt, 0));
        }
        sqlite3_finalize(stmt);
        rows = count;
        state.SetIterationTime(seconds(std::chrono::steady_clock::now() - t0));
    }
    state.counters["rows"] = rows;
    state.counters["first_row_ms"] = first / double(state.iterations()) * 1000;
}

// clang-format off
BENCHMARK_CAPTURE(BM_ListQuery, own_order_all, "", -1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_author_all, "", 1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_title_desc_all, "", 0, true)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, own_order_ver, "ver", -1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ListQuery, by_author_ver, "ver", 1, false)->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);
// clang-format on

} // namespace

BENCHMARK_MAIN();
