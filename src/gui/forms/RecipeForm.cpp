// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/RecipeForm.h"

#include "core/app/AppContext.h"
#include "core/db/Database.h"
#include "core/recipes/RecipeCost.h"
#include "core/search/DistinctValueList.h"
#include "gui/forms/ContactActions.h"
#include "gui/forms/RecipeShoppingTab.h"
#include "gui/lookups/ShoppingLookup.h"
#include "gui/notes/NoteActions.h"
#include "gui/platform/Requesters.h"
#include "gui/widgets/BalloonTips.h"
#include "gui/widgets/EditableGrid.h"
#include "gui/widgets/FieldHelpers.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/NoteEditor.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPushButton>
#include <QStringListModel>
#include <QTabBar>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <limits>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Shows and edits one recipe. The plain fields go through RecordForm's declaration, while the
// extra categories, the ingredients and the shopping list live in widgets of their own, which
// bindCustom() ties to a column with functions to read, write and clear them. Those widgets hold
// the data while the form is open, and each read function encodes it into one string. The
// constructor builds these pages first, because the tab order and connections it sets up
// afterwards use their widgets. Shopping items come in through addShoppingItem() and are priced by
// refreshRecipeCost().
const QString DetailsPage = u"Recipe details"_s;
const QString IngredientsPage = u"Ingredients list"_s;
const QString ShoppingPage = u"Shopping list"_s;
// Row count given to the grid when it is made and when a recipe is loaded.
constexpr int IngredientRows = 25;
// Row count after Clear, so the grid then gets 22 rows and not 25.
constexpr int RowsAfterClear = 22;

// Describes a note editor of 600 by 300. The field is returned by value, so a caller can still
// change it before it goes into the declaration.
FormField note(const char* tab, const char* label, const char* column, const char* tip)
{
    return {.tab = QString::fromUtf8(tab),
        .label = QString::fromUtf8(label),
        .column = QString::fromUtf8(column),
        .kind = FieldKind::Note,
        .tip = QString::fromUtf8(tip),
        .size = {600, 300}};
}

} // namespace

const FormDeclaration& RecipeForm::declared()
{
    // Text is recased as typed unless a row asks for something else: the servings use the digits
    // aid, and the title, date and web address use none.
    const auto field = [](const char* label, const char* column, FieldKind kind, const char* tip,
                           TypingAid aid = TypingAid::Recase) {
        return formField(DetailsPage, label, column, kind, tip, aid);
    };
    const auto text = FieldKind::Text;
    const auto combo = FieldKind::Combo;
    static const FormDeclaration declaration{
        .className = u"RecipeForm"_s,
        .table = TableId::Recipes,
        .helpTopic = u"recipe-tab.html"_s,
        .fields = {
            field("Title", "title", text, "Recipe title.", TypingAid::None),
            field("Category", "category", combo, "Main recipe category."),
            field("Serves", "serves", text, "How many servings.", TypingAid::Digits),
            field("Added on", "addedon", FieldKind::Date, "What date was this recipe added on?",
                TypingAid::None),
            field("Owner", "owner", combo, "Who owns this recipe?"),
            field("Author", "author", text, "The author of the recipe."),
            field("Source ", "source", text, "Who or what was the recipe source."),
            [&] {
                // formField() takes no button, so the field is made first and the button is added
                // to it. The lambda is called on the spot. The name "web" is what the constructor
                // later passes to fieldButton().
                FormField home = field("Home", "homepage", text,
                    "What is the web address for the recipe source or author?", TypingAid::None);
                home.button = {u"web"_s, u"go-jump"_s, u"Visit the home page"_s,
                    u"Go to the web address with the default Windows web browser."_s};
                return home;
            }(),
            [] {
                FormField quick = note("Recipe details", "Any quick notes for this recipe",
                    "miscellaneous",
                    "Jot some quick, handy notes in here if you don't want big comments.");
                // Lower than the other notes, because this editor shares its page with the detail
                // fields and the category lists.
                quick.size = {600, 120};
                return quick;
            }(),
            note("Instructions",
                "Formatted instructions for this recipe. You can load an RTF file off disk",
                "instructions", "Preparation and cooking instructions."),
            note("Nutritional info",
                "Nutrition and diabetic information. You can load an RTF file off disk",
                "nutrition", "Nutritional information."),
            {.tab = u"Picture"_s,
                .label = u"Show your recipe in a colour photograph. You can link to it from disk."_s,
                .column = u"photo"_s,
                .kind = FieldKind::Picture,
                .tip = u"Photograph of the finished recipe."_s,
                .size = {635, 400}},
            note("Comments",
                "Type in any general notes about this recipe or load one off disk.", "note",
                "Add any personal notes for this recipe in here."),
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the recipe information to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Picture, u"Load picture"_s, {}, u"Picture"_s},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 360,
    };
    return declaration;
}

RecipeForm::RecipeForm(FormServices& services)
    : RecordForm(services, declared())
{
    // The title is declared without a typing aid and gets its own way of recasing here.
    recaseAsTyped(control<QLineEdit>(u"title"_s), StringFirstUpper);
    // Main categories are offered as extra ones in prepareForm(), and the extra ones are stored
    // together in one string, where a separator inside a name would break it up.
    refuseSeparators(control<QComboBox>(u"category"_s)->lineEdit());
    buildCategoryLists();
    buildIngredients();
    buildShoppingList();
    // Each pair names a page and the column of the note on it; the column also gives the button
    // its object name.
    const std::pair<QString, QString> notePages[]
        = {{u"Recipe details"_s, u"miscellaneous"_s}, {u"Instructions"_s, u"instructions"_s},
            {u"Nutritional info"_s, u"nutrition"_s}, {u"Comments"_s, u"note"_s}};
    for (const auto& [tab, column] : notePages)
        addLoadNoteButton(tab, column);

    // The pages in the order the user meets them: the grid's after the details.
    tabs()->tabBar()->moveTab(tabs()->indexOf(m_ingredients->parentWidget()), 1);

    auto* web = formButton(u"Web"_s, u"go-jump"_s, this);
    web->setObjectName(u"webButton"_s);
    addBarButton(web);
    addBarPicture(u":/icons/rows/recipe.svg"_s);
    // The bar button, the button beside the field, Alt+W and the button on the shopping page all
    // end in openHomePage().
    connect(web, &QPushButton::clicked, this, &RecipeForm::openHomePage);
    connect(fieldButton(u"web"_s), &QToolButton::clicked, this, &RecipeForm::openHomePage);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_W), [this] { openHomePage(); });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_N), [this] { loadNoteInto(u"note"_s); });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_A), [this] { OpenShoppingLookup(); });
    bindKey(QKeySequence(Qt::ALT | Qt::Key_D), [this] { m_shopping->DeleteShoppingListItem(); });
}

// The left list offers categories and the right one holds the chosen ones. A double click moves an
// entry across in either direction, through AddExtraCategory() and DeleteExtraCategory().
void RecipeForm::buildCategoryLists()
{
    QWidget* details = page(DetailsPage)->parentWidget();
    m_available = new QListView(details);
    m_available->setObjectName(u"availableCategories"_s);
    // The view is the model's parent, so both are deleted together.
    m_availableModel = new QStringListModel(m_available);
    m_available->setModel(m_availableModel);
    m_available->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_extra = new QListWidget(details);
    m_extra->setObjectName(u"extraCategories"_s);
    // QListWidget is a QListView; the cast gives both entries one type, so that a single loop can
    // set them up.
    for (QListView* list : {m_available, static_cast<QListView*>(m_extra)}) {
        list->setFixedHeight(110);
        // One line per category: a long list is laid out without measuring every row.
        list->setUniformItemSizes(true);
    }
    auto* lists = new QHBoxLayout;
    lists->addWidget(m_available);
    lists->addWidget(m_extra);
    // Position 1 puts the lists after the first item of the page and ahead of what followed it.
    page(DetailsPage)->insertLayout(1, lists);
    connect(m_available, &QListView::doubleClicked, this, &RecipeForm::AddExtraCategory);
    connect(m_extra, &QListWidget::itemDoubleClicked, this, &RecipeForm::DeleteExtraCategory);
    attachTip(m_available, u"List of all extra available categories."_s);
    attachTip(m_extra, u"List of selected extra categories."_s);

    // The column "ecategory" is not in the declaration; this binding is what connects the list
    // with it.
    bindCustom(u"ecategory"_s, m_extra,
        {.read =
                [this] {
                    // The names are collected from top to bottom, so the order in the list is the
                    // order handed to the encoder.
                    QStringList categories;
                    for (int i = 0; i < m_extra->count(); ++i)
                        categories << m_extra->item(i)->text();
                    return encodeCategories(categories);
                },
            .write = [this](const QString& value) { SetCategoryList(m_extra, value); },
            .clear =
                [this] {
                    m_availableModel->setStringList({});
                    m_extra->clear();
                }});
}

void RecipeForm::buildIngredients()
{
    QVBoxLayout* layout = page(IngredientsPage);
    m_ingredients = new EditableGrid({u"Ingredient"_s, u"Amount"_s}, layout->parentWidget());
    m_ingredients->setObjectName(u"ingredients"_s);
    m_ingredients->horizontalHeader()->hide();
    m_ingredients->setColumnWidth(0, 300);
    m_ingredients->horizontalHeader()->setStretchLastSection(true);
    m_ingredients->setColumnBackground(0, QColor(212, 212, 212));
    m_ingredients->setColumnBackground(1, QColor(226, 226, 226));
    // Starts with empty rows, so the user can type ingredients at once.
    m_ingredients->setRowTexts({}, IngredientRows);
    layout->addWidget(m_ingredients, 1);
    attachTip(m_ingredients, u"This is the ingredients list."_s);

    bindCustom(u"ingredients"_s, m_ingredients,
        {.read = [this] { return encodeIngredients(ingredientRows()); },
            .write =
                [this](const QString& value) {
                    // Turns each decoded pair into a row of two cells, the ingredient first and
                    // the amount second, to match the grid's columns.
                    std::vector<QStringList> rows;
                    for (const IngredientRow& row : decodeIngredients(value))
                        rows.push_back({row.first, row.second});
                    m_ingredients->setRowTexts(rows, IngredientRows);
                },
            .clear = [this] { m_ingredients->setRowTexts({}, RowsAfterClear); }});
}

void RecipeForm::buildShoppingList()
{
    QVBoxLayout* layout = page(ShoppingPage);
    m_shopping = new RecipeShoppingTab(layout->parentWidget());
    layout->addWidget(m_shopping, 1);
    connect(m_shopping->addButton(), &QPushButton::clicked, this, [this] { OpenShoppingLookup(); });
    connect(m_shopping->webButton(), &QPushButton::clicked, this, &RecipeForm::openHomePage);
    connect(
        m_shopping->refreshButton(), &QPushButton::clicked, this, &RecipeForm::refreshRecipeCost);
    // The shopping page asks for the servings through this function whenever it needs them, so it
    // keeps no copy that could become outdated.
    m_shopping->setServesSource([this] { return control<QLineEdit>(u"serves"_s)->text(); });
    // textChanged also comes when code sets the text, so the total follows a loaded recipe as well
    // as typing.
    connect(control<QLineEdit>(u"serves"_s), &QLineEdit::textChanged, m_shopping,
        &RecipeShoppingTab::GetShoppingTotal);
    attachTip(m_shopping->refreshButton(),
        u"Price the shopping list from the latest purchase of each item and brand."_s);
    attachTip(m_shopping->list(),
        u"This is the list of grocery items that you need to buy to make this recipe."_s);
    attachTip(m_shopping->addButton(), u"Add a new item from the shopping list."_s);
    attachTip(m_shopping->deleteButton(), u"Delete the current shopping item."_s);
    attachTip(
        m_shopping->totalField(), u"What is the web address for the recipe source or author?"_s);
    attachTip(m_shopping->webButton(), u"Visit the recipe source or author's homepage."_s);

    // The binding names the list widget, but the items are read and set through the shopping page
    // that manages it.
    bindCustom(u"shopping"_s, m_shopping->list(),
        {.read = [this] { return encodeShoppingList(m_shopping->items()); },
            .write
            = [this](const QString& value) { m_shopping->setItems(decodeShoppingList(value)); },
            .clear = [this] { m_shopping->clearItems(); }});
}

void RecipeForm::addLoadNoteButton(const QString& tab, const QString& column)
{
    auto* button = formButton(u"Load note"_s, u"document-open"_s, page(tab)->parentWidget());
    button->setObjectName(column + u"LoadNote"_s);
    page(tab)->addWidget(button, 0, Qt::AlignLeft);
    attachTip(button, CommonTips::note());
    // The column is captured by value, because the reference parameter is gone by the time the
    // button is clicked.
    connect(button, &QPushButton::clicked, this, [this, column] { loadNoteInto(column); });
}

// The column must belong to a NoteEditor, since the control is used without a check. Without
// requesters the call does nothing.
void RecipeForm::loadNoteInto(const QString& column)
{
    Requesters* requesters = services().platform.requesters;
    if (!requesters)
        return;
    LoadNote(*control<NoteEditor>(column), *requesters, services().context.prefs, services().status,
        this);
}

void RecipeForm::openHomePage()
{
    RunWebAddress(services(), control<QLineEdit>(u"homepage"_s)->text());
}

void RecipeForm::prepareForm()
{
    // The main categories of all recipes are the ones a recipe can add.
    DistinctValueList categories(services().context.db, tableInfo(TableId::Recipes), u"category"_s);
    // The largest int as the limit asks for the values in one go.
    QStringList available = categories.next(std::numeric_limits<int>::max());
    // Recipes without a category would otherwise put an empty line in the list.
    available.removeAll(QString());
    m_availableModel->setStringList(available);
    // The starting date, which a new recipe keeps unless the user changes it.
    control<NoDatePicker>(u"addedon"_s)->setDate(services().context.today);
    for (const QString& column :
        {u"miscellaneous"_s, u"instructions"_s, u"nutrition"_s, u"note"_s}) {
        auto* editor = control<NoteEditor>(column);
        // The default font applies to text that carries no font of its own; formatted text keeps
        // its fonts.
        editor->document()->setDefaultFont(QFont(u"Arial"_s, 12));
        editor->setLineWrapMode(QTextEdit::WidgetWidth);
    }
}

// Without a current entry nothing happens. The category leaves the left list only when it was
// really added to the right one.
void RecipeForm::AddExtraCategory()
{
    const QModelIndex chosen = m_available->currentIndex();
    if (!chosen.isValid())
        return;
    const QString category = chosen.data().toString();
    // The comparison ignores case: with "soup" already chosen, "Soup" is not added and stays among
    // the available ones.
    for (int i = 0; i < m_extra->count(); ++i)
        if (m_extra->item(i)->text().compare(category, Qt::CaseInsensitive) == 0)
            return;
    m_extra->addItem(category);
    // Removed last, because the text is read through this index.
    m_availableModel->removeRow(chosen.row());
}

void RecipeForm::DeleteExtraCategory()
{
    QListWidgetItem* chosen = m_extra->currentItem();
    if (!chosen)
        return;
    // Copied first, since the item is deleted on the next line but its text is still needed.
    const QString category = chosen->text();
    // takeItem() gives the item up to the caller, so it has to be deleted here.
    delete m_extra->takeItem(m_extra->row(chosen));
    // A category loaded with the recipe was not taken out of the left list, so it may still be
    // there, and adding it again would show it twice.
    if (!m_availableModel->stringList().contains(category)) {
        const int end = m_availableModel->rowCount();
        // insertRow() only makes an empty row at the end; the text is set afterwards. The list is
        // not sorted again.
        m_availableModel->insertRow(end);
        m_availableModel->setData(m_availableModel->index(end), category);
    }
}

ShoppingLookup* RecipeForm::shoppingLookup() const
{
    return m_lookup;
}

ShoppingLookup* RecipeForm::OpenShoppingLookup()
{
    // A lookup that is already open is brought forward, so the form does not open a second one.
    if (m_lookup) {
        m_lookup->bringToFront();
        return m_lookup;
    }
    // The namespace is spelled out because the plain name would find this method and not the free
    // function. The form is passed twice, as a pointer and as a reference.
    m_lookup = quorvex::OpenShoppingLookup(services(), this, *this);
    return m_lookup;
}

void RecipeForm::refreshRecipeCost()
{
    QString error;
    // Prices the items as they stand on the page, saved or not, with the servings as typed.
    const RecipeCost cost = recipeCost(services().context.db, m_shopping->items(),
        control<QLineEdit>(u"serves"_s)->text(), QLocale(), &error);
    // On an error the method ends before showCost(), so this call does not change the figures on
    // the page.
    if (!error.isEmpty()) {
        showError(error);
        return;
    }
    m_shopping->showCost(cost);
}

void RecipeForm::addShoppingItem(const ShoppingItem& item)
{
    m_shopping->appendItem(item);
}

// Keeps each row that the grid returns, blank or not. Indexing the cells relies on the grid having
// two columns, as buildIngredients() makes it.
std::vector<IngredientRow> RecipeForm::ingredientRows() const
{
    std::vector<IngredientRow> rows;
    for (const QStringList& cells : m_ingredients->rowTexts())
        rows.push_back({cells[0], cells[1]});
    return rows;
}

// The title comes from the stored record and not from the field: "Pea soup" gives the mode's title
// followed by "Pea soup".
QString RecipeForm::editTitle(const RecordValues& record) const
{
    return modes().editTitle + record.value(tableInfo(TableId::Recipes).columnIndex(u"title"_s));
}

// Appends the decoded names in their order; rows already in the list stay.
void SetCategoryList(QListWidget* list, const QString& ecategory)
{
    list->addItems(decodeCategories(ecategory));
}

} // namespace quorvex
