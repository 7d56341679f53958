// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/DocumentRun.h"

#include "core/app/AppContext.h"
#include "core/catalog/TableCatalog.h"
#include "core/db/Database.h"
#include "core/documents/DocumentFile.h"
#include "core/documents/RunRecord.h"
#include "core/text/Dates.h"
#include "gui/forms/DocumentForm.h"
#include "gui/windows/FormServices.h"

#include <QApplication>
#include <QFileInfo>
#include <QFileSystemWatcher>
#include <QPointer>
#include <QTimer>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// The dates and the fingerprint are searched fields: a list of documents searches again.
void tellTheList(FormServices& services)
{
    services.list.rowsChanged(tableInfo(TableId::Documents));
}

DocumentForm* formShowing(FormServices& services, const QString& record)
{
    if (!services.context.form.recordFormOpen(TableId::Documents))
        return nullptr;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* form = qobject_cast<DocumentForm*>(widget);
            form && form->isVisible() && form->shownRecord() == record)
            return form;
    return nullptr;
}

// Watches one run document's file (and its folder, as editors often save by replacing the
// file) and writes a changed fingerprint back to its record, while the run lasts: until the
// handler ends, or, for a handler that passed the file on and returned, until the file has
// been left alone for a quiet period. Later changes are for the user to accept on the form.
class RunWatch final : public QObject
{
public:
    RunWatch(FormServices& services, QString record, QString path, QObject* parent)
        : QObject(parent)
        , m_services(services)
        , m_record(std::move(record))
        , m_path(std::move(path))
    {
        setObjectName(u"runWatch:"_s + m_record);
        m_watcher.addPath(m_path);
        m_watcher.addPath(directoryOf(m_path));
        connect(&m_watcher, &QFileSystemWatcher::fileChanged, this, [this] { recheck(); });
        connect(&m_watcher, &QFileSystemWatcher::directoryChanged, this, [this] { recheck(); });
        m_quiet.setSingleShot(true);
        connect(&m_quiet, &QTimer::timeout, this, &QObject::deleteLater);
    }

    // The handler ended: a last look at the file, then the run is over.
    void finish()
    {
        recheck();
        deleteLater();
    }

    void endWhenQuietFor(std::chrono::milliseconds period) { m_quiet.start(period); }

    void recheck()
    {
        if (m_quiet.isActive())
            m_quiet.start(); // a change: the quiet period starts again
        // A replaced file is a new inode: watch it again.
        if (!m_watcher.files().contains(m_path) && QFileInfo::exists(m_path))
            m_watcher.addPath(m_path);
        const Fingerprint fresh = fingerprintFile(m_path);
        if (!fresh.ok())
            return;
        Database& db = m_services.context.db;
        const std::optional<QString> stored = storedFingerprint(db, m_record);
        if (!stored || *stored == fresh.md5)
            return;
        const QString modified = formatDate(fileModifiedDate(m_path));
        const QString accessed = formatDate(fileAccessedDate(m_path));
        if (!storeFileChange(db, m_record, fresh.md5, modified, accessed)) {
            m_services.status.SetStat(db.lastError(), StatusKind::Error);
            return;
        }
        tellTheList(m_services);
        if (DocumentForm* form = formShowing(m_services, m_record)) {
            form->showRunDates({}, accessed, modified);
            form->showFingerprint(fresh.md5);
        }
    }

private:
    FormServices& m_services;
    QString m_record;
    QString m_path;
    QFileSystemWatcher m_watcher;
    QTimer m_quiet;
};

void notFound(FormServices& services, const QString& path)
{
    services.status.SetStat(path + u" was not found. Can not run or backup."_s, StatusKind::Error);
}

// A run the desktop took: the last-run and access dates, and the fingerprint and last-write
// date when the file changed since it was stored.
void recordRun(
    FormServices& services, const QString& record, const QString& path, const QString& storedMd5)
{
    Database& db = services.context.db;
    const QString today = TodayDate(services.context.today);
    const QString accessed = formatDate(fileAccessedDate(path));
    const QString modified = formatDate(fileModifiedDate(path));
    const Fingerprint fresh = fingerprintFile(path);
    const bool changed = fresh.ok() && fresh.md5 != storedMd5;
    const bool written = storeRun(db, record, today, accessed,
        changed ? std::optional<QString>(fresh.md5) : std::nullopt, modified);
    if (written)
        tellTheList(services); // first: the list searched again shows its own messages
    services.status.SetStat(u"Document data sent to system successfully"_s, StatusKind::Info);
    if (!written)
        services.status.SetStat(db.lastError(), StatusKind::Error);
    if (DocumentForm* form = formShowing(services, record)) {
        form->showRunDates(written ? today : QString(), accessed, modified);
        if (changed && written)
            form->showFingerprint(fresh.md5);
    }
}

} // namespace

void SelectRunMode(FormServices& services)
{
    if (services.context.currentTable != TableId::Documents)
        return;
    const int row = services.list.highlightedRow();
    RunDocument(services, row < 0 ? QString() : services.list.recordAt(row));
}

void RunDocument(
    FormServices& services, const QString& record, std::chrono::milliseconds quietPeriod)
{
    const RunFile stored = runFileOf(services.context.db, record);
    if (!stored.ok) {
        services.status.SetStat(stored.error, StatusKind::Error);
        return;
    }
    if (!stored.found) {
        notFound(services, QString());
        return;
    }
    const QString& path = stored.path;
    const QString& storedMd5 = stored.md5;

    const QFileInfo file(path);
    if (!file.isAbsolute() || !file.isFile()) {
        notFound(services, path);
        return;
    }
    QObject* owner = services.mainWindow;
    // One watch per record: running it again replaces the watch.
    if (QObject* previous = owner ? owner->findChild<QObject*>(u"runWatch:"_s + record) : nullptr)
        delete previous;
    QPointer<RunWatch> watch = owner ? new RunWatch(services, record, path, owner) : nullptr;
    if (!services.platform.shell) {
        delete watch.data();
        return;
    }
    // The answer may come after the window that asked (and its services) is gone.
    QPointer<QObject> alive = owner;
    const bool owned = owner != nullptr;
    auto answered
        = [&services, alive, owned, watch, record, path, storedMd5, quietPeriod](HandOff answer) {
              if (owned && !alive)
                  return;
              if (answer == HandOff::Refused) {
                  delete watch.data();
                  services.status.SetStat(
                      noProgramOpens(u"this kind of file: "_s) + path, StatusKind::Error);
                  return;
              }
              if (answer == HandOff::Returned && watch)
                  watch->endWhenQuietFor(quietPeriod);
              recordRun(services, record, path, storedMd5);
          };
    services.platform.shell->runDocument(path, answered, [watch] {
        if (watch)
            watch->finish();
    });
}

} // namespace quorvex
