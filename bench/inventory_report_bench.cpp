// SPDX-License-Identifier: GPL-3.0-or-later
// The household inventory report of 5 000 items with pictures, written as a PDF file, against
// painting the same pages into images at the same resolution. The PDF must take at most twice
// the time of the images, and the process must stay under the memory ceiling below while it
// writes the PDF (the items are read one at a time, the pages written as they are done).
#include "Report.h"
#include "core/db/Database.h"
#include "core/db/Schema.h"
#include "core/print/PaperSize.h"
#include "gui/print/InventoryReportPainter.h"
#include "gui/print/PdfOutput.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <cstdio>
#include <cstdlib>
#include <sys/resource.h>

using namespace quorvex;

namespace {

constexpr int Items = 5000;
constexpr int Pictures = 200; // distinct photographs, each shared by 25 items
constexpr double MemoryCeilingMb = 150;
constexpr int Resolution = 300; // dots per inch of the PDF writer and of the images

void fill(Database& db, const AppPaths& paths)
{
    QDir().mkpath(paths.inventoryPictures);
    for (int p = 0; p < Pictures; ++p) {
        QImage photo(640, 480, QImage::Format_RGB32);
        QPainter painter(&photo);
        painter.fillRect(photo.rect(), QColor::fromHsv(p * 7 % 360, 120, 200));
        painter.setPen(Qt::black);
        painter.drawEllipse(QRect(80 + p % 100, 60, 400, 300));
        painter.end();
        if (!photo.save(
                paths.inventoryPictures + QStringLiteral("photo-%1.jpg").arg(p), "JPEG", 85))
            std::abort();
    }
    if (!db.exec(QStringLiteral("BEGIN")))
        std::abort();
    for (int i = 0; i < Items; ++i) {
        const QString n = QString::number(i);
        if (!db.exec(QStringLiteral("INSERT INTO inventory(itemname, manufacturer, modelno, "
                                    "serialno, category, location, boughton, supplier, cost, "
                                    "resale, warranty, picture, deleted) "
                                    "VALUES(?, ?, ?, ?, ?, ?, '02/03/2008', ?, ?, ?, "
                                    "'2 years', ?, 'No')"),
                {QStringLiteral("Item %1 of the household").arg(n),
                    QStringLiteral("Maker %1").arg(i % 40), QStringLiteral("M-%1").arg(i),
                    QStringLiteral("SN %1-%2").arg(i * 7919).arg(i),
                    QStringLiteral("Category %1").arg(i % 12),
                    QStringLiteral("Room %1").arg(i % 15), QStringLiteral("Shop %1").arg(i % 30),
                    QString::number(10 + i % 500), QString::number(5 + i % 300),
                    QStringLiteral("photo-%1.jpg").arg(i % Pictures)}))
            std::abort();
    }
    if (!db.exec(QStringLiteral("COMMIT")))
        std::abort();
}

double peakMegabytes()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const AppPaths paths = AppPaths::forProgramDir(dir.path());
    QDir().mkpath(paths.databaseDir);
    Database db;
    if (!OpenSystemDatabase(db, paths.databaseFile).ok)
        std::abort();
    fill(db, paths);
    const InventoryCover cover{QStringLiteral("Ann Lee"), QDate(2027, 1, 4), {}};
    const double before = peakMegabytes();

    // The PDF, as Tools, Inventory report... writes it.
    const QString pdf = dir.filePath(QStringLiteral("inventory.pdf"));
    QElapsedTimer timer;
    timer.start();
    const PdfOutcome written = writePdf(pdf, QStringLiteral("Household inventory"),
        [&](QPainter& painter, QPagedPaintDevice& device) {
            return paintInventoryReport(painter, PageTarget::of(device), db, paths, cover, {});
        });
    const double pdfSeconds = timer.nsecsElapsed() / 1e9;
    if (!written.written())
        std::abort();
    const double pdfPeak = peakMegabytes();

    // The same pages painted into an image of the paper's size at the same resolution.
    const QSizeF paper = paperSizeFor().size(QPageSize::Inch);
    QImage page(
        int(paper.width() * Resolution), int(paper.height() * Resolution), QImage::Format_RGB32);
    page.setDotsPerMeterX(int(Resolution / 0.0254));
    page.setDotsPerMeterY(int(Resolution / 0.0254));
    int pages = 1;
    page.fill(Qt::white);
    timer.restart();
    {
        QPainter painter(&page);
        const PageTarget target{page, [&] {
                                    ++pages;
                                    page.fill(Qt::white);
                                    return true;
                                }};
        if (!paintInventoryReport(painter, target, db, paths, cover, {}))
            std::abort();
    }
    const double imageSeconds = timer.nsecsElapsed() / 1e9;

    const double ratio = pdfSeconds / imageSeconds;
    std::printf("\n%d items, %d pictures: PDF %.2f s (%.1f MB), the same %d pages as %dx%d "
                "images %.2f s, ratio %.2f; peak memory %.0f MB before the report, %.0f MB after "
                "the PDF\n",
        Items, Pictures, pdfSeconds, double(QFileInfo(pdf).size()) / 1e6, pages, page.width(),
        page.height(), imageSeconds, ratio, before, pdfPeak);
    bench::reportRow(bench::format("inventory report of %d items as PDF vs as images", Items),
        bench::format("%.2f s, %.2f\u00d7", pdfSeconds, ratio), "\u2264 2\u00d7", ratio <= 2);
    bench::reportRow(bench::format("peak memory writing the %d-item report", Items),
        bench::format("%.0f MB", pdfPeak), bench::format("< %.0f MB", MemoryCeilingMb),
        pdfPeak < MemoryCeilingMb);
    return ratio <= 2 && pdfPeak < MemoryCeilingMb ? 0 : 1;
}
