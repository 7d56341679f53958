// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/documents/DuplicatesWindow.h"

#include "core/app/AppContext.h"
#include "core/text/Dates.h"
#include "core/text/TextUtils.h"
#include "core/undo/DeleteUndo.h"
#include "gui/forms/DocumentForm.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/ThemeColours.h"
#include "gui/windows/FormServices.h"
#include "gui/windows/FormSlot.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QThread>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Item data role that holds the record number on document rows. Group headings never set it, which
// is how the two kinds of row are told apart.
constexpr int RecordRole = Qt::UserRole;

} // namespace

DuplicatesWindow::DuplicatesWindow(FormServices& services)
    : ToolWindow(services, WindowRole::Secondary, TitlePrefix() + u"  Find duplicate documents"_s,
        u"document-manager.html"_s)
{
    m_list = new QTreeWidget(this);
    m_list->setObjectName(u"duplicates"_s);
    m_list->setHeaderLabels({u"Document"_s, u"File"_s, u"Record"_s});
    m_list->setColumnWidth(0, 230);
    m_list->setColumnWidth(1, 380);
    m_list->header()->setStretchLastSection(true);
    m_list->setUniformRowHeights(true);
    m_progress = new QProgressBar(this);
    m_summary = new QLabel(this);
    m_summary->setWordWrap(true);
    m_open = new QPushButton(commandIcon(u"document-properties"_s), u"Open"_s, this);
    m_open->setObjectName(u"openButton"_s);
    m_delete = new QPushButton(commandIcon(u"list-remove"_s), u"Delete"_s, this);
    m_delete->setObjectName(u"deleteButton"_s);
    auto* close = new QPushButton(commandIcon(u"system-log-out"_s), u"Close"_s, this);
    attachTip(m_list,
        u"Records whose files have the same contents, and records whose files agree in their "
        "first 50 000 bytes but not after them."_s);
    attachTip(m_open, u"Open the highlighted record in the document form."_s);
    attachTip(
        m_delete, u"Delete the highlighted record. Ctrl+Z in the main window brings it back."_s);

    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_open);
    buttons->addWidget(m_delete);
    buttons->addStretch(1);
    buttons->addWidget(close);
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_progress);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_summary);
    layout->addLayout(buttons);
    setMinimumSize(720, 460);

    connect(m_open, &QPushButton::clicked, this, [this] { openSelected(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteSelected(); });
    connect(close, &QPushButton::clicked, this, [this] { closeWindow(); });
    connect(m_list, &QTreeWidget::itemDoubleClicked, this, [this] { openSelected(); });
    // Last, because the scan writes to the progress bar and the summary label created above.
    startScan();
}

// Closing during a scan ends here. The flag makes the next progress call return false, and the
// wait keeps this object alive until the thread no longer reads m_stop or posts calls to it.
DuplicatesWindow::~DuplicatesWindow()
{
    m_stop = true;
    if (m_worker) {
        m_worker->wait();
        delete m_worker;
    }
}

void DuplicatesWindow::startScan()
{
    // The records are read on the window's own thread and the worker gets a copy of the list, so
    // the thread itself never uses the database handle passed here.
    const std::vector<StoredDocument> documents = storedDocuments(services().context.db);
    // A range of 0 to 0 shows a busy bar until the first progress call supplies a total.
    m_progress->setRange(0, 0);
    m_summary->setText(u"Comparing the files of %1 documents…"_s.arg(documents.size()));
    m_worker = QThread::create([this, documents] {
        const DuplicateScan scan = findDuplicateDocuments(documents, [this](int done, int total) {
            // Widgets may be touched only on their own thread, so the update is posted to it. The
            // numbers are captured by value because this callback has returned by the time the
            // update runs.
            QMetaObject::invokeMethod(this, [this, done, total] {
                m_progress->setRange(0, total);
                m_progress->setValue(done);
            });
            return !m_stop;
        });
        // A stopped scan posts no result, since the window is already being destroyed.
        if (!m_stop)
            QMetaObject::invokeMethod(this, [this, scan] { showScan(scan); });
    });
    m_worker->start();
}

// Runs on the window's thread as the last step of a scan: it retires the worker first, then
// rebuilds the tree from the groups.
void DuplicatesWindow::showScan(const DuplicateScan& scan)
{
    // The worker posts this call just before its function ends, so it may still be running for a
    // moment; deleting a running QThread would abort the program.
    m_worker->wait();
    delete m_worker;
    // scanning() and the destructor both read this pointer, so it has to become null once the
    // thread is gone.
    m_worker = nullptr;
    // 1 of 1 draws a full bar, even when no progress call ever replaced the busy range.
    m_progress->setRange(0, 1);
    m_progress->setValue(1);
    m_list->clear();
    int same = 0;
    int differing = 0;
    for (const DuplicateGroup& group : scan.groups) {
        const bool identical = group.kind == DuplicateGroup::Kind::SameContents;
        (identical ? same : differing) += 1;
        const QString heading = identical
            ? u"Same contents (%1, %2 records)"_s.arg(ByteCalc(group.size, 2))
                  .arg(group.members.size())
            : u"Same fingerprint, different contents (%1 records)"_s.arg(group.members.size());
        // The heading fills only the first column and carries no record, so opening or deleting it
        // does nothing.
        auto* top = new QTreeWidgetItem(m_list, {heading});
        QFont bold = top->font(0);
        bold.setBold(true);
        top->setFont(0, bold);
        top->setForeground(
            0, themedListText(identical ? QColor(22, 56, 233) : QColor(253, 2, 2), m_list));
        for (const StoredDocument& document : group.members) {
            auto* item = new QTreeWidgetItem(top, {document.title, document.path, document.record});
            // Stored on column 0 because selectedRecord reads the role there.
            item->setData(0, RecordRole, document.record);
        }
        top->setExpanded(true);
    }
    m_summary->setText(
        u"%1 groups of identical files, %2 groups that share a fingerprint but differ; %3 records "
        "without their file."_s.arg(same)
            .arg(differing)
            .arg(scan.missing));
}

QString DuplicatesWindow::selectedRecord() const
{
    const QTreeWidgetItem* item = m_list->currentItem();
    return item ? item->data(0, RecordRole).toString() : QString();
}

void DuplicatesWindow::openSelected()
{
    const QString record = selectedRecord();
    if (record.isEmpty())
        return;
    FormState& form = services().context.form;
    // While a form is open the record is not loaded into it; the open form is brought up instead
    // and its state stays untouched.
    if (form.formOpen) {
        showOpenForm(services());
        return;
    }
    // OpenEditDocument gets no record argument, so the record and its row must be in the form
    // state before the call.
    form.editRecord = record;
    form.editRow = services().list.rowOfRecordIn(TableId::Documents, record);
    OpenEditDocument(services());
}

void DuplicatesWindow::deleteSelected()
{
    QTreeWidgetItem* item = m_list->currentItem();
    const QString record = selectedRecord();
    // This also covers a missing current row: selectedRecord is empty then, and the null item is
    // never used below.
    if (record.isEmpty())
        return;
    const UndoResult deleted = deleteRecordKeepingCopy(
        services().context.db, tableInfo(TableId::Documents), record, u"Title: "_s + item->text(0));
    // On failure the row stays in the tree, matching the record that is still stored.
    if (!deleted.ok) {
        services().status.SetStat(deleted.error, StatusKind::Error);
        return;
    }
    services().list.rowsChanged(tableInfo(TableId::Documents));
    services().status.SetStat(deletedMessage(deleted), StatusKind::Info);
    // Destroying the item also takes its row out of the tree. It comes last, after the title was
    // read from it and the deletion succeeded.
    delete item;
}

DuplicatesWindow* FindDuplicateDocuments(FormServices& services)
{
    auto* window = new DuplicatesWindow(services);
    // Callers get nullptr when showWindow reports that the window did not open, so the result
    // needs a test before use.
    return window->showWindow() ? window : nullptr;
}

} // namespace quorvex
