// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecordForm.h"

#include "core/db/Database.h"
#include "core/text/Dates.h"
#include "core/text/Money.h"
#include "gui/forms/RecordCard.h"
#include "gui/forms/TabOrder.h"
#include "gui/notes/NoteActions.h"
#include "gui/pictures/PictureActions.h"
#include "gui/platform/Requesters.h"
#include "gui/print/RecordPrinting.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/CommandIcons.h"
#include "gui/widgets/EarlierValuesModel.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/NoteEditor.h"
#include "gui/widgets/PictureBox.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Turns a form declaration into a working window and carries one record between its controls and
// the database. The constructor builds controls, each bound to a table column; open() or
// openView() then prepares the form, loads the values and shows it. open() also takes a snapshot
// of the controls, and comparing them with it decides whether closing must ask and which columns
// an edit writes. save() validates, gathers the record, writes it in a transaction, tells the list
// and closes. Derived forms join in through hooks such as prepareForm(), recordLoaded() and
// afterWrite().
struct CommandFacts
{
    const char* objectName;
    const char* icon;
    Qt::Key key;
};

// The object names are also how commandButton() finds a button again, and buildButtons() joins
// each key with Alt. Close is answered after the switch, so the function returns a value on every
// path.
CommandFacts commandFacts(FormCommand command)
{
    switch (command) {
    case FormCommand::Save:
        return {"saveButton", "document-save", Qt::Key_S};
    case FormCommand::Clear:
        return {"clearButton", "edit-clear", Qt::Key_C};
    case FormCommand::Note:
        return {"noteButton", "document-open", Qt::Key_N};
    case FormCommand::Picture:
        return {"pictureButton", "document-open", Qt::Key_P};
    case FormCommand::Close:
        break;
    }
    return {"closeButton", "system-log-out", Qt::Key_E};
}

// Save has no common tip: the empty result means its button gets one only if the declaration
// supplies it.
QString commonTip(FormCommand command)
{
    switch (command) {
    case FormCommand::Clear:
        return CommonTips::clear();
    case FormCommand::Note:
        return CommonTips::note();
    case FormCommand::Picture:
        return CommonTips::picture();
    case FormCommand::Close:
        return CommonTips::close();
    case FormCommand::Save:
        break;
    }
    return {};
}

bool placedBeside(FieldKind kind)
{
    return kind == FieldKind::Picture;
}

bool placedBelow(FieldKind kind)
{
    return kind == FieldKind::Note;
}

} // namespace

RecordForm::RecordForm(FormServices& services, const FormDeclaration& declaration)
    : AppWindow(services, WindowRole::RecordForm, declaration.helpTopic)
    , m_declaration(declaration)
    , m_table(tableInfo(declaration.table))
    , m_record(emptyRecord(m_table))
{
    // The form's own hooks cannot run here, because a virtual call in a base constructor does not
    // reach the derived class. They wait for prepare(), which open() and openView() call on the
    // finished object.
    build();
}

RecordForm::~RecordForm() = default;

// Always throws, so callers use it as a guard and rely on nothing after it being run.
void RecordForm::bindingError(const QString& column, const QString& problem) const
{
    throw BindingError(QStringLiteral("%1: %2 \"%3\"")
                           .arg(m_declaration.className, problem, column)
                           .toStdString());
}

void RecordForm::build()
{
    // Everything is owned by the window from the start, so a binding error leaks nothing.
    m_tabs = new QTabWidget(this);
    m_tabs->setUsesScrollButtons(false); // the window grows to show every tab
    auto* layout = new QVBoxLayout(body());
    layout->addWidget(m_tabs);
    m_bottomBar = new QHBoxLayout;
    layout->addLayout(m_bottomBar);
    for (const FormField& field : m_declaration.fields)
        buildField(field);
    buildButtons();
    // Comes after the fields and buttons, as the order can cover only widgets that exist.
    keepTabOrderAsRead(this);
    // A page holding only a picture shows it in the middle.
    for (Page& page : m_pages)
        if (page.rows == 0 && page.side->count() > 0) {
            // pageOf() gave the empty grid a minimum width and all the stretch, which would push
            // the picture to the right. Both are taken away, and equal stretches on either side
            // centre it.
            page.grid->setColumnMinimumWidth(1, 0);
            page.top->setStretchFactor(page.grid, 0);
            page.top->insertStretch(0, 1);
            page.top->addStretch(1);
        }

    // The declared control gets the focus, or the first bound one if none is declared. A declared
    // name that matches no control ends in the error below, even though the fallback has by then
    // filled the pointer or not.
    m_firstField = m_declaration.firstField.isEmpty() ? nullptr : control(m_declaration.firstField);
    if (!m_firstField && !m_bindings.empty())
        m_firstField = m_bindings.front().control;
    if (!m_declaration.firstField.isEmpty() && !m_firstField)
        bindingError(
            m_declaration.firstField, QStringLiteral("names no control as its first field"));
    // control() returns the first child with a given name, so a shared name could hand back the
    // wrong widget. The search covers the whole window, buttons included.
    for (const Binding& binding : m_bindings)
        if (findChildren<QWidget*>(binding.control->objectName()).size() != 1)
            bindingError(
                binding.control->objectName(), QStringLiteral("gives two controls the name"));
}

// Finds a page by its tab text or creates it, so tabs stand in the order the declaration first
// names them. The top row holds the grid of fields with the side column for pictures; notes go
// below it in the page's layout. Adding a page may move the others, so do not hold the reference
// across a call with another tab.
RecordForm::Page& RecordForm::pageOf(const QString& tab)
{
    for (Page& page : m_pages)
        if (page.tab == tab)
            return page;
    // Made without a parent because addTab() takes ownership on the next line.
    auto* widget = new QWidget;
    m_tabs->addTab(widget, tab);
    auto* layout = new QVBoxLayout(widget);
    auto* top = new QHBoxLayout;
    auto* grid = new QGridLayout;
    auto* side = new QVBoxLayout;
    grid->setColumnMinimumWidth(1, m_declaration.fieldWidth);
    grid->setColumnStretch(1, 1);
    top->addLayout(grid, 1);
    top->addLayout(side);
    layout->addLayout(top);
    m_pages.push_back({tab, layout, top, grid, side});
    return m_pages.back();
}

QVBoxLayout* RecordForm::page(const QString& tab)
{
    return pageOf(tab).layout;
}

// The bar holds buttons, then fields, then a stretch, Print and Close. A new button goes at the
// end of the first group and shifts the fields, so both positions move on: with 3 buttons and 2
// field widgets they go from 3 and 5 to 4 and 6.
void RecordForm::addBarButton(QWidget* button)
{
    button->setParent(this);
    m_bottomBar->insertWidget(m_barButtonsEnd++, button);
    ++m_bottomBarInsert;
}

// Inserts after the fields and before the stretch, so Print and Close stay at the right end.
// Repeated calls keep their order.
void RecordForm::addToBottomBar(QWidget* widget, int stretch)
{
    widget->setParent(this);
    m_bottomBar->insertWidget(m_bottomBarInsert++, widget, stretch);
}

void RecordForm::addBarPicture(const QString& icon, int size)
{
    auto* picture = new QLabel(this);
    picture->setPixmap(QIcon(icon).pixmap(size, size));
    addToBottomBar(picture);
}

// Makes the control, binds it, then places it by its kind and tab: no tab means the bottom bar,
// pictures go to the side column, notes below the grid, and the rest into grid rows. The control
// has a parent before bind() can throw, so the window still owns it then.
void RecordForm::buildField(const FormField& field)
{
    QWidget* parent = field.tab.isEmpty() ? this : pageOf(field.tab).layout->parentWidget();
    QWidget* control = makeFieldControl(field.kind, field.items, field.size, parent);
    control->setObjectName(field.name());
    bind({field.column, control, &fieldAdapter(field.kind), {}, field.cleared});
    attachTypingAid(control, field.aid, field.allowed);
    if (!field.tip.isEmpty())
        m_tips.emplace_back(control, field.tip);
    // A combo box declared without items is noted here and filled with earlier values in
    // prepare(), which has to wait until the form is opened.
    if (field.kind == FieldKind::Combo && field.items.isEmpty())
        m_filledCombos.emplace_back(static_cast<QComboBox*>(control), field.column);

    QLabel* label = nullptr;
    if (!field.icon.isEmpty()) {
        label = new QLabel(parent);
        label->setPixmap(QIcon(field.icon).pixmap(16, 16));
    } else if (!field.label.isEmpty()) {
        label = new QLabel(field.label, parent);
        label->setBuddy(control);
    }

    if (field.tab.isEmpty()) {
        if (label)
            m_bottomBar->addWidget(label);
        m_bottomBar->addWidget(control);
        // Fields of the bottom bar end here, so a declared side button, a currency symbol and the
        // beside flag have effect only on a page.
        return;
    }
    Page& page = pageOf(field.tab);
    if (placedBeside(field.kind)) {
        if (label)
            page.side->addWidget(label);
        page.side->addWidget(framedPicture(control), 0, Qt::AlignTop | Qt::AlignHCenter);
        page.side->addStretch(1);
        return;
    }
    if (placedBelow(field.kind)) {
        if (label)
            page.layout->addWidget(label);
        page.layout->addWidget(control, 1);
        return;
    }

    QWidget* placed = control;
    if (field.kind == FieldKind::Money) {
        // The whole currency symbol of the user's locale ("kr", "US$") before the amount.
        placed = new QWidget(parent);
        auto* row = new QHBoxLayout(placed);
        row->setContentsMargins(0, 0, 0, 0);
        row->addWidget(new QLabel(moneySymbol(), placed));
        row->addWidget(control, 1);
    }
    QToolButton* button = nullptr;
    if (!field.button.objectName.isEmpty()) {
        // The qualifier is needed: inside the class, the member fieldButton() hides the free
        // function of the same name.
        button = quorvex::fieldButton(field.button.icon, field.button.accessibleName, parent);
        button->setObjectName(field.button.objectName);
        if (!field.button.tip.isEmpty())
            m_tips.emplace_back(button, field.button.tip);
    }
    // A field marked beside joins the last row of its page. The first field of a page starts a row
    // even when marked, as there is nothing to join.
    if (!field.beside || !page.lastRow) {
        const int row = page.rows++;
        if (label)
            page.grid->addWidget(label, row, 0);
        page.lastRow = new QHBoxLayout;
        page.grid->addLayout(page.lastRow, row, 1);
        // The stretch sits on the empty row below the last field and keeps the fields at the top.
        // Each new row takes it over: adding row 1 clears the stretch that row 0 had put there and
        // gives it to row 2.
        page.grid->setRowStretch(row + 1, 1);
        page.grid->setRowStretch(row, 0);
    } else if (label) {
        page.lastRow->addWidget(label);
    }
    // Check boxes and fields of a fixed width keep their size; the others share the row.
    const bool fixedWidth = field.kind == FieldKind::Check || field.size.width() > 0
        || (field.beside && field.kind == FieldKind::Date);
    page.lastRow->addWidget(placed, fixedWidth ? 0 : 1);
    if (button)
        page.lastRow->addWidget(button);
}

// Runs after the fields are built, since it inserts the buttons in front of what the bar already
// holds. Buttons declared for a page go at its foot, and Close is held back to be added last.
void RecordForm::buildButtons()
{
    QPushButton* close = nullptr;
    int barIndex = 0; // the bar's buttons go before the fields it holds
    for (const FormButton& declared : m_declaration.buttons) {
        const CommandFacts facts = commandFacts(declared.command);
        QWidget* parent
            = declared.tab.isEmpty() ? this : pageOf(declared.tab).layout->parentWidget();
        QPushButton* button = formButton(declared.text, QString::fromLatin1(facts.icon), parent);
        button->setObjectName(QString::fromLatin1(facts.objectName));
        const QString tip = declared.tip.isEmpty() ? commonTip(declared.command) : declared.tip;
        if (!tip.isEmpty())
            m_tips.emplace_back(button, tip);
        const FormCommand command = declared.command;
        connect(button, &QPushButton::clicked, this, [this, command] { runCommand(command); });
        bindKey(QKeySequence(Qt::ALT | facts.key), [this, command] { runCommand(command); });

        if (!declared.tab.isEmpty())
            pageOf(declared.tab).layout->addWidget(button, 0, Qt::AlignLeft);
        else if (command == FormCommand::Close)
            close = button;
        else
            m_bottomBar->insertWidget(barIndex++, button);
    }
    // These two positions must be recorded before the stretch, Print and Close are added, because
    // addBarButton() and addToBottomBar() insert relative to them.
    m_barButtonsEnd = barIndex;
    m_bottomBarInsert = m_bottomBar->count();
    m_bottomBar->addStretch(1);
    m_bottomBar->addWidget(printButton());
    if (close)
        m_bottomBar->addWidget(close);
}

QToolButton* RecordForm::printButton()
{
    auto* button = new QToolButton(this);
    button->setObjectName(u"printRecord"_s);
    button->setIcon(commandIcon(u"document-print"_s));
    button->setText(u"Print"_s);
    button->setAccessibleName(u"Print"_s);
    button->setToolTip(u"Print this record or save it as a PDF file (Ctrl+P prints)."_s);
    // Out of the Tab walk through the fields; Ctrl+P reaches it from the keyboard.
    button->setFocusPolicy(Qt::NoFocus);
    button->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(button);
    connect(menu->addAction(commandIcon(u"document-print"_s), u"Print record..."_s),
        &QAction::triggered, this, &RecordForm::printRecord);
    connect(menu->addAction(commandIcon(u"document-print-preview"_s), u"Save record as PDF..."_s),
        &QAction::triggered, this, &RecordForm::saveRecordAsPdf);
    button->setMenu(menu);
    bindKey(QKeySequence(Qt::CTRL | Qt::Key_P), [this] { printRecord(); });
    return button;
}

PrintedRecord RecordForm::printedRecord() const
{
    // Prints what the controls hold now, saved or not. Nothing is written to the database.
    return recordCard(m_declaration, readControls(), services().context);
}

void RecordForm::printRecord()
{
    printRecordCard(this, printedRecord());
}

void RecordForm::saveRecordAsPdf()
{
    saveRecordCardAsPdf(services(), this, printedRecord());
}

void RecordForm::runCommand(FormCommand command)
{
    // In a view only Close works. The check is needed beside the disabled buttons because the Alt
    // shortcuts call this method directly.
    if (m_view && command != FormCommand::Close)
        return;
    switch (command) {
    case FormCommand::Save:
        saveEntry();
        return;
    case FormCommand::Clear:
        clear();
        return;
    case FormCommand::Close:
        closeForm();
        return;
    case FormCommand::Note:
    case FormCommand::Picture:
        break;
    }
    Requesters* requesters = services().platform.requesters;
    // Without requesters there is no way to ask for a file, so the note and picture commands do
    // nothing.
    if (!requesters)
        return;
    AppContext& context = services().context;
    // The command goes to the first bound note editor or picture box, in binding order. On a form
    // with several, the later ones are not reached from here.
    for (const Binding& binding : m_bindings) {
        if (command == FormCommand::Note) {
            if (auto* editor = qobject_cast<NoteEditor*>(binding.control)) {
                LoadNote(*editor, *requesters, context.prefs, services().status, this);
                return;
            }
        } else if (auto* box = qobject_cast<PictureBox*>(binding.control)) {
            PictureServices pictures{
                context.paths, context.prefs, context.form, services().status, *requesters, this};
            SelectPictureLoadMode(m_table.id, *box, pictures);
            return;
        }
    }
}

// Refuses a binding that could not work before it is stored: a column the table lacks, a control
// its adapter cannot handle, or a column already bound, where two controls would compete for one
// value. Each is a mistake in the form's code, so it throws instead of reporting to the user.
void RecordForm::bind(Binding binding)
{
    if (m_table.columnIndex(binding.column) < 0)
        bindingError(binding.column,
            QStringLiteral("binds a column %1 does not have:").arg(m_table.sqlName));
    if (binding.adapter && !binding.adapter->fits(binding.control))
        bindingError(binding.column, QStringLiteral("binds a control of the wrong class to"));
    for (const Binding& other : m_bindings)
        if (other.column == binding.column)
            bindingError(binding.column, QStringLiteral("binds twice the column"));
    m_bindings.push_back(std::move(binding));
}

void RecordForm::bindCustom(const QString& column, QWidget* control, CustomBinding binding)
{
    // A binding without a clear function is marked as not cleared, so clear() skips it and never
    // calls an empty function. The null adapter passed below is what sends read() and write() to
    // the custom functions.
    const bool cleared = bool(binding.clear);
    bind({column, control, nullptr, std::move(binding), cleared});
}

QWidget* RecordForm::control(const QString& name) const
{
    return findChild<QWidget*>(name);
}

QPushButton* RecordForm::commandButton(FormCommand command) const
{
    return findChild<QPushButton*>(QString::fromLatin1(commandFacts(command).objectName));
}

QToolButton* RecordForm::fieldButton(const QString& name) const
{
    return findChild<QToolButton*>(name);
}

QStringList RecordForm::boundColumns() const
{
    QStringList columns;
    for (const Binding& binding : m_bindings)
        columns << binding.column;
    return columns;
}

std::vector<QWidget*> RecordForm::clearedControls() const
{
    std::vector<QWidget*> controls;
    for (const Binding& binding : m_bindings)
        if (binding.cleared)
            controls.push_back(binding.control);
    return controls;
}

void RecordForm::showError(const QString& text)
{
    services().status.SetStat(text, StatusKind::Error);
}

void RecordForm::showInformation(const QString& text)
{
    services().status.SetStat(text, StatusKind::Info);
}

// Without an adapter the binding must supply its own read function, as there is no other fallback;
// the same goes for write().
QString RecordForm::read(const Binding& binding) const
{
    if (binding.adapter)
        return binding.adapter->read(binding.control, {services(), m_table});
    return binding.custom.read();
}

void RecordForm::write(const Binding& binding, const QString& value)
{
    if (binding.adapter)
        binding.adapter->write(binding.control, value, {services(), m_table});
    else
        binding.custom.write(value);
}

// <Table>FormCommon: the steps every form shares, then the form's own.
void RecordForm::prepare()
{
    AppContext& context = services().context;
    // Tips were only collected while building, so the user's setting is read when the form opens.
    if (context.prefs.toolTipsOn == 1)
        for (const auto& [control, text] : m_tips)
            attachTip(control, text);
    for (const auto& [combo, column] : m_filledCombos)
        offerEarlierValues(combo, context.db, m_table, column);
    // Runs before any record is loaded, so columns a form binds here are filled and included in
    // the snapshot like the declared ones.
    prepareForm();
    if (QLayout* content = body()->layout())
        content->setSizeConstraint(QLayout::SetFixedSize);
}

// Claims the shared form state first and gives up without building further if that is refused. The
// snapshot comes after preparation and loading, so defaults and loaded values do not count as
// changes by the user.
bool RecordForm::open(FormAction action)
{
    AppContext& context = services().context;
    const FormModes& texts = modes();
    const bool adding = action == FormAction::Add;
    if (!context.form.claim(action, m_table.id, adding ? texts.add : texts.edit))
        return false;
    m_action = action;
    prepare();
    if (adding) {
        setWindowTitle(TitlePrefix() + texts.addTitle);
        if (texts.addMessage)
            showInformation(windowTitle());
    } else {
        // Copied from the shared state so that saving later uses the record and row this form was
        // opened for.
        m_editRecord = context.form.editRecord;
        m_editRow = context.form.editRow;
        loadRecordForEdit();
    }
    keepAsUnchanged();
    if (!showWindow())
        return false;
    if (m_firstField)
        m_firstField->setFocus();
    return true;
}

void RecordForm::loadRecordForEdit()
{
    const RecordLoad load = loadRecord(services().context.db, m_table, m_editRecord);
    if (load.ok)
        m_record = load.values;
    // The whole title, the record's name included, comes before what the load reports.
    setWindowTitle(TitlePrefix() + editTitle(m_record));
    if (modes().editMessage)
        showInformation(windowTitle());
    if (!load.ok) {
        // save() checks this flag: the controls do not show the stored record, so writing them
        // could overwrite it with blanks.
        m_loadFailed = true;
        showError(load.error);
        return;
    }
    for (const Binding& binding : m_bindings)
        write(binding, m_record.value(m_table.columnIndex(binding.column)));
    // Called once the controls hold the record, so a form can adjust what depends on them.
    recordLoaded(m_record);

    // Bound columns that the actual database table lacks are remembered here. changedColumns()
    // leaves them out, which keeps them out of the update.
    QStringList unstorable;
    for (const Binding& binding : m_bindings)
        if (load.missingColumns.contains(binding.column))
            unstorable << binding.column;
    m_missingColumns = unstorable;
    if (!unstorable.isEmpty())
        showError(
            QStringLiteral("This table has no column for %1, so what is typed there is not stored.")
                .arg(unstorable.join(QStringLiteral(", "))));
}

// The values are stored in the order of m_bindings and compared by index, so bindings must not be
// reordered or removed afterwards.
void RecordForm::keepAsUnchanged()
{
    m_afterLoad.clear();
    for (const Binding& binding : m_bindings)
        m_afterLoad.push_back(read(binding));
}

bool RecordForm::hasChanges() const
{
    for (std::size_t i = 0; i < m_bindings.size(); ++i)
        if (i >= m_afterLoad.size() || read(m_bindings[i]) != m_afterLoad[i])
            return true;
    return false;
}

// Closes without asking in a view, when there are no message boxes, or when nothing has changed.
// Otherwise only Discard lets the caller close; Cancel keeps the form open.
bool RecordForm::mayClose()
{
    MessageBoxes* boxes = services().platform.messages;
    if (m_view || !boxes || !hasChanges())
        return true;
    switch (
        boxes->askToSave(this, windowTitle(), modes().savePrompt(m_action == FormAction::Add))) {
    case MessageBoxes::SaveChoice::Save:
        saveEntry(); // closes the form once the record is stored
        return false;
    case MessageBoxes::SaveChoice::Discard:
        return true;
    case MessageBoxes::SaveChoice::Cancel:
        break;
    }
    return false;
}

QStringList RecordForm::changedColumns() const
{
    QStringList columns;
    for (std::size_t i = 0; i < m_bindings.size(); ++i) {
        const Binding& binding = m_bindings[i];
        if (m_missingColumns.contains(binding.column))
            continue;
        // A binding without a snapshot entry counts as changed. openView() takes no snapshot, so
        // printing from a view reads the controls instead of the empty starting record.
        if (i >= m_afterLoad.size() || read(binding) != m_afterLoad[i])
            columns << binding.column;
    }
    return columns;
}

RecordValues RecordForm::readControls() const
{
    // A new record takes every field; an edit only what the user changed, the rest as stored.
    RecordValues record = m_record;
    const QStringList changed = m_action == FormAction::Add ? boundColumns() : changedColumns();
    for (const Binding& binding : m_bindings)
        if (changed.contains(binding.column))
            record[m_table.columnIndex(binding.column)] = read(binding);
    const int deleted = m_table.columnIndex(QStringLiteral("deleted"));
    // Set on every record returned, whatever the stored row held there.
    if (deleted >= 0)
        record[deleted] = m_table.deletedText;
    return record;
}

// The row and whatever afterWrite() stores share one transaction, so they take effect together.
// Each failure returns before the commit with the reason in error.
bool RecordForm::writeRecord(RecordValues& record, QString& error)
{
    Database& db = services().context.db;
    Transaction transaction(db);
    if (!transaction.isActive()) {
        error = db.lastError();
        return false;
    }
    const SaveResult saved = m_action == FormAction::Add
        ? insertRecord(db, m_table, record)
        : updateRecord(db, m_table, record, changedColumns(), m_editRecord);
    if (!saved.ok) {
        error = saved.error;
        return false;
    }
    // The record number goes in before afterWrite(), so that the hook can use it for rows that
    // refer to this record. On a new record it is not known until the insert has run.
    record[m_table.columnIndex(QStringLiteral("record"))] = saved.record;
    if (!afterWrite(record, error))
        return false;
    if (!transaction.commit()) {
        error = db.lastError();
        return false;
    }
    return true;
}

// Some forms lack some of these buttons, hence the null check.
void RecordForm::restrictForView()
{
    for (const FormCommand command :
        {FormCommand::Save, FormCommand::Clear, FormCommand::Note, FormCommand::Picture})
        if (QPushButton* button = commandButton(command))
            button->setEnabled(false);
}

void RecordForm::removeTab(const QString& tab)
{
    for (int i = 0; i < m_tabs->count(); ++i)
        if (m_tabs->tabText(i) == tab) {
            // Takes the page out of the tabs without deleting it, so its controls still exist and
            // their bindings stay valid.
            m_tabs->removeTab(i);
            return;
        }
}

// Shows a record for reading only, without claiming the shared form state as open() does. The view
// flag is set before prepare() so that the form's own hook can already see it.
bool RecordForm::openView(const QString& recordNumber, const QString& title)
{
    m_view = true;
    setRole(WindowRole::Secondary);
    restrictForView();
    prepare();
    setWindowTitle(title);

    // Showing the record's picture must not change the picture of the form behind.
    FormState& form = services().context.form;
    const QString pictureFile = form.pictureFile;
    const RecordLoad load = loadRecord(services().context.db, m_table, recordNumber);
    if (!load.ok) {
        showError(load.error);
    } else if (load.found) {
        // Hidden columns are skipped, so their controls keep the state they had after preparation.
        // A record that is not found leaves every control that way and reports no error.
        const QStringList hidden = columnsHiddenInView();
        for (const Binding& binding : m_bindings)
            if (!hidden.contains(binding.column))
                write(binding, load.values.value(m_table.columnIndex(binding.column)));
        viewLoaded(load.values);
    }
    // Restored after viewLoaded(), so a picture name changed by that hook is undone as well.
    form.pictureFile = pictureFile;
    if (!showWindow())
        return false;
    if (m_firstField)
        m_firstField->setFocus();
    return true;
}

// The checks come before anything is read or written, and on any failure the form stays open with
// what the user typed. It returns true only once the record is committed and the form told to
// close.
bool RecordForm::save()
{
    if (m_loadFailed) {
        showError(QStringLiteral("The record could not be read, so it was not saved over. Close "
                                 "the form and try again."));
        return false;
    }
    if (m_view || (m_action != FormAction::Add && m_action != FormAction::Edit))
        return false;
    if (!validate())
        return false;
    RecordValues record = readControls();
    // The hook works on the gathered copy, so the controls still show what was typed if the write
    // then fails.
    beforeWrite(record);
    QString error;
    if (!writeRecord(record, error)) {
        showError(error);
        return false;
    }
    // The list is told only after the commit, so it never shows a row that failed to save. A new
    // record that came back without a number is not announced.
    if (m_action == FormAction::Add) {
        if (!record[m_table.columnIndex(QStringLiteral("record"))].isEmpty())
            services().list.recordAdded(m_table, record);
    } else {
        services().list.recordChanged(m_table, m_editRow, record);
    }
    closeNow();
    return true;
}

void RecordForm::clear()
{
    if (m_view)
        return;
    // Only bindings marked as cleared are emptied; the others keep their value. The snapshot is
    // left alone, so clearing a filled field counts as a change.
    for (const Binding& binding : m_bindings) {
        if (!binding.cleared)
            continue;
        if (binding.adapter)
            binding.adapter->clear(binding.control, {services(), m_table});
        else
            binding.custom.clear();
    }
    // Runs after the loop, so the form can reset what depends on the emptied controls.
    formCleared();
}

} // namespace quorvex
