#include "forms/RecordForm.h"

#include "forms/FormControls.h"
#include "forms/FormLayout.h"
#include "shell/ListLoader.h"
#include "shell/MainWindow.h"
#include "shell/MasterListModel.h"
#include "shell/StatusBar.h"
#include "text/Dates.h"
#include "widgets/FieldHelpers.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QLayout>
#include <QShortcut>

namespace quorvex {

namespace {
constexpr int FadeInStep = 10;
constexpr int FadeOutStep = 8;
} // namespace

RecordForm::RecordForm(MainWindow& main, TableId table, FormModes modes, QWidget* parent)
    : QWidget(parent, fixedWindowFlags())
    , m_main(main)
    , m_table(tableInfo(table))
    , m_modes(std::move(modes))
    , m_record(emptyRecord(m_table))
{
    setAttribute(Qt::WA_DeleteOnClose);
}

RecordForm::~RecordForm() = default;

QString RecordForm::donationSentence()
{
    return QStringLiteral("Please consider donating to this project to keep it alive. Thank you.");
}

void RecordForm::bind(QWidget* control, const QString& column, FieldKind kind)
{
    // A binding to a column the table lacks, or to a control of the wrong class, is a
    // programming error of the form.
    Q_ASSERT(m_table.columnIndex(column) >= 0);
    Q_ASSERT(controlFitsKind(control, kind));
    m_bindings.push_back({control, {column, kind}});
}

void RecordForm::bindCombo(QComboBox* combo, const QString& column)
{
    bind(combo, column, FieldKind::Combo);
    m_filledCombos.emplace_back(combo, column);
}

void RecordForm::addShortcut(const QKeySequence& key, std::function<void()> action)
{
    auto* shortcut = new QShortcut(key, this);
    shortcut->setContext(Qt::WindowShortcut);
    connect(shortcut, &QShortcut::activated, this, [action = std::move(action)] { action(); });
}

void RecordForm::showError(const QString& text)
{
    m_main.status().SetStat(text, StatusKind::Error);
}

void RecordForm::showInformation(const QString& text)
{
    m_main.status().SetStat(text, StatusKind::Info);
}

// <Table>FormCommon: the steps every form shares, then the form's own.
void RecordForm::prepare()
{
    AppContext& context = m_main.context();
    context.form.formOpen = true;

    addShortcut(QKeySequence(Qt::Key_Escape), [this] { closeForm(); });
    if (!m_helpTopic.isEmpty())
        addShortcut(QKeySequence(Qt::Key_F1), [this] {
            if (HelpViewer* help = m_main.platform().help)
                help->showTopic(this, m_helpTopic);
        });

    if (context.prefs.toolTipsOn == 1)
        for (const auto& [control, text] : m_tips)
            m_main.tips().MyBalloonToolTips(this, control, text);

    for (const auto& [combo, column] : m_filledCombos)
        FillCombo(combo, context.db, distinctValuesQuery(column, m_table.sqlName));

    prepareForm();

    if (layout())
        layout()->setSizeConstraint(QLayout::SetFixedSize);
    m_main.behaviour().FadeInMyWindow(this, FadeInStep);
}

bool RecordForm::open(const QString& mode, const QString& titleText, bool message)
{
    AppContext& context = m_main.context();
    if (context.form.formOpen)
        return false;
    prepare();
    context.form.formMode = mode;
    const QString title = TitlePrefix() + titleText;
    setWindowTitle(title);
    if (message)
        showInformation(title);
    return true;
}

bool RecordForm::openForAdd()
{
    if (!open(m_modes.add, m_modes.addTitle, m_modes.addMessage))
        return false;
    activateWindow();
    raise();
    if (m_firstField)
        m_firstField->setFocus();
    return true;
}

bool RecordForm::openForEdit()
{
    if (!open(m_modes.edit, m_modes.editTitle, true))
        return false;
    AppContext& context = m_main.context();
    const RecordLoad load = loadRecord(context.db, m_table, context.form.editRecord);
    if (!load.ok) {
        m_loadFailed = true;
        showError(load.error);
    } else {
        m_record = load.values;
        loadIntoControls(m_record);
        recordLoaded(m_record);
    }
    activateWindow();
    raise();
    if (m_firstField)
        m_firstField->setFocus();
    return true;
}

void RecordForm::loadIntoControls(const RecordValues& record)
{
    for (const Binding& binding : m_bindings)
        writeControl(binding, record.value(m_table.columnIndex(binding.field.column)));
}

void RecordForm::writeControl(const Binding& binding, const QString& value)
{
    writeFormControl(m_main, m_table.title, binding.control, binding.field.kind, value);
}

QString RecordForm::readControl(const Binding& binding) const
{
    return readFormControl(m_main, binding.control, binding.field.kind);
}

RecordValues RecordForm::readControls() const
{
    RecordValues record = m_record;
    for (const Binding& binding : m_bindings)
        record[m_table.columnIndex(binding.field.column)] = readControl(binding);
    const int deleted = m_table.columnIndex(QStringLiteral("deleted"));
    if (deleted >= 0)
        record[deleted] = m_table.deletedText;
    return record;
}

QStringList RecordForm::writtenColumns() const
{
    QStringList columns;
    for (const Binding& binding : m_bindings)
        columns << binding.field.column;
    return columns;
}

bool RecordForm::save()
{
    AppContext& context = m_main.context();
    if (m_loadFailed) {
        showError(QStringLiteral("The record could not be read, so it was not saved over. Close "
                                 "the form and try again."));
        return false;
    }
    MasterListModel& list = m_main.model();
    RecordValues record = readControls();
    const int recordColumn = m_table.columnIndex(QStringLiteral("record"));
    const QString& mode = context.form.formMode;

    if (mode == m_modes.add) {
        const SaveResult saved = insertRecord(context.db, m_table, record);
        if (!saved.ok) {
            showError(saved.error);
            return false;
        }
        if (!saved.record.isEmpty() && list.table() == &m_table) {
            record[recordColumn] = saved.record;
            m_main.applyListUpdate(
                appendListRow(list, m_table, record, rowContext(context), m_main.highlightedRow()));
        }
    } else if (mode == m_modes.edit) {
        const QString recordNumber = context.form.editRecord;
        const SaveResult saved
            = updateRecord(context.db, m_table, record, writtenColumns(), recordNumber);
        if (!saved.ok) {
            showError(saved.error);
            return false;
        }
        record[recordColumn] = recordNumber;
        const int row = context.form.editRow;
        if (row >= 0 && row < list.rowCount() && list.table() == &m_table)
            m_main.applyListUpdate(rewriteListRow(
                list, m_table, row, record, rowContext(context), m_main.highlightedRow()));
    }
    closeForm();
    return true;
}

void RecordForm::clear()
{
    ClearDataForm(m_cleared);
    // A cleared picture box stands for no picture: the record saved afterwards has none.
    for (const Binding& binding : m_bindings)
        if (binding.field.kind == FieldKind::Picture
            && std::find(m_cleared.begin(), m_cleared.end(), binding.control) != m_cleared.end())
            m_main.context().form.pictureFile.clear();
}

void RecordForm::closeForm()
{
    m_main.behaviour().CloseMyWindow(this, WindowRole::Form, FadeOutStep);
}

void RecordForm::closeEvent(QCloseEvent* event)
{
    if (WindowBehaviour::isClosingThroughBehaviour(this)) {
        event->accept();
        return;
    }
    // The close box closes like Escape: through CloseMyWindow, once this close has ended
    // (a window cannot be closed again from inside its own closeEvent).
    event->ignore();
    QMetaObject::invokeMethod(this, &RecordForm::closeForm, Qt::QueuedConnection);
}

} // namespace quorvex
