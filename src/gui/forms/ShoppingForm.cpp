// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/ShoppingForm.h"

#include "core/db/Database.h"
#include "core/forms/LookupQueries.h"
#include "core/text/TextUtils.h"
#include "gui/widgets/NoDatePicker.h"
#include "gui/widgets/RecordList.h"

#include <QComboBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// Builds the shopping record form from one static declaration of its fields and buttons, and adds
// a history page with the purchases of the item named in the form. The declaration goes to the
// RecordForm base at construction, and the overrides add what is special here: today as the first
// date, the window title, and filling or emptying the history. The history is read from the
// database on each fill and is keyed by the text in the item combo, not by a record number.
const QString DetailsPage = u"Grocery details"_s;

// In the order of shoppingHistoryColumns(), then the note column, which stays empty.
constexpr RecordListColumn HistoryColumns[] = {{"Qty", 50}, {"Aisle", 45}, {"Bought from", 120},
    {"Discount", 74}, {"Price", 74}, {"Total", 74}, {"Last bought", 100}, {"Note", 148}};
// Indexes of Discount, Price and Total, used on the query's cells as well as on the list. Moving a
// column in the query or in HistoryColumns means changing these too.
constexpr int MoneyColumns[] = {3, 4, 5};

} // namespace

const FormDeclaration& ShoppingForm::declared()
{
    // A field that names no aid gets Recase, as Units does; Weight and Aisle pass None to opt out.
    const auto field = [](const char* label, const char* column, FieldKind kind, const char* tip,
                           TypingAid aid = TypingAid::Recase) {
        return formField(DetailsPage, label, column, kind, tip, aid);
    };
    const auto money = [&](const char* label, const char* column, const char* tip) {
        FormField declared = field(label, column, FieldKind::Money, tip, TypingAid::Allowed);
        declared.allowed = AllowedChars::Money;
        return declared;
    };
    const auto combo = FieldKind::Combo;
    const auto text = FieldKind::Text;
    // Built on the first call and then shared by reference, so the lambdas above do their work
    // once.
    static const FormDeclaration declaration{
        .className = u"ShoppingForm"_s,
        .table = TableId::Shopping,
        .helpTopic = u"shopping-form.html"_s,
        .fields = {
            field("Item description", "item", combo, "The name of your shopping item item."),
            field("Category", "category", combo,
                "What category does this shopping item belong to?"),
            field("Brand name", "brand", combo, "Brand name of the item such as Milo."),
            field("Manufacturer", "manufacturer", combo,
                "Manufacturer of the brand such as Cadbury Schweppes."),
            field("Bought from", "boughtfrom", combo,
                "Where did you buy this item from? (Which shop or person)."),
            field("Bought on", "boughton", FieldKind::Date, "What date did you buy this item on?",
                TypingAid::None),
            field("Quantity", "quantity", text, "How many of these items did you buy?",
                TypingAid::Digits),
            field("Units", "units", text,
                "What is the unit of distribution? Packet, Box, Carton, Jar, Bottle, Bucket etc?"),
            field("Weight", "weight", text, "What is the weight of this item (If applicable).",
                TypingAid::None),
            field("Aisle", "aisle", text, "Which aisle did you find it in?", TypingAid::None),
            money("Price", "price", "What is the normal price of this item?"),
            money("Discount", "discount", "What was the special price on the day?"),
            money("Total", "total", "What was the sub-total for these items."),
            {.tab = DetailsPage,
                .column = u"picture"_s,
                .kind = FieldKind::Picture,
                .tip = u"Show a picture of this item."_s,
                .size = {170, 123}},
            {.tab = DetailsPage,
                .label = u"Item note"_s,
                .column = u"note"_s,
                .kind = FieldKind::Note,
                .tip = u"Personal notes about this item."_s,
                .size = {420, 110}},
        },
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the shopping information to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Note, u"Load note"_s, {}, DetailsPage},
            {FormCommand::Picture, u"Load picture"_s, {}, DetailsPage},
            {FormCommand::Close, u"Close"_s},
        },
    };
    return declaration;
}

ShoppingForm::ShoppingForm(FormServices& services)
    : RecordForm(services, declared())
{
    // The base was constructed without this list, and fillItemHistory() and formCleared() use the
    // pointer unchecked, so neither may run before this line.
    m_history = makeRecordList(this, HistoryColumns, nullptr);
    m_history->setObjectName(u"history"_s);
    page(u"Shopping history"_s)->addWidget(m_history);
    attachTip(m_history,
        u"This list is a complete history of all your shopping. You can add, edit, delete items "
        "and search for specific items in specific fields."_s);
    addBarPicture(u":/icons/rows/shopping.svg"_s);
}

// The control is found by its column name, which must match a field in declared().
void ShoppingForm::prepareForm()
{
    // A new purchase is bought today until the user says otherwise; an edit loads its own.
    control<NoDatePicker>(u"boughton"_s)->setDate(services().context.today);
}

QString ShoppingForm::editTitle(const RecordValues& record) const
{
    // The name comes from the record, not from the combo, so the title does not depend on the
    // controls being filled.
    return modes().editTitle + record.value(tableInfo(TableId::Shopping).columnIndex(u"item"_s));
}

void ShoppingForm::recordLoaded(const RecordValues& record)
{
    // The record is not needed because fillItemHistory() reads the item back from the combo. The
    // controls must therefore already hold the loaded record, or the history would be that of
    // another item.
    Q_UNUSED(record);
    fillItemHistory();
}

void ShoppingForm::formCleared()
{
    // Otherwise the purchases of the previous item would stay beside an emptied form.
    m_history->clear();
}

void ShoppingForm::fillItemHistory()
{
    // Cleared first so that a second call replaces the rows instead of adding them again.
    m_history->clear();
    const SqlCommand purchases = shoppingHistoryQuery(control<QComboBox>(u"item"_s)->currentText());
    Statement st = services().context.db.prepare(purchases.sql, purchases.values);
    const QIcon icon(u":/icons/rows/shopping.svg"_s);
    // The count comes from the query's own column list. Seven columns give cells 0 to 6, and the
    // blank note makes the eight that HistoryColumns declares.
    const int columns = int(shoppingHistoryColumns().size());
    while (st.next()) {
        QStringList cells;
        for (int i = 0; i < columns; ++i)
            cells << st.text(i);
        // An empty amount stays blank, so a purchase without a discount does not show a formatted
        // sum.
        for (int i : MoneyColumns)
            if (!cells[i].isEmpty())
                cells[i] = GetCurrency(cells[i]);
        cells << QString(); // the note column
        auto* item = new QTreeWidgetItem(m_history, cells);
        item->setIcon(0, icon);
    }
    // The loop ends in the same way after the last row and on a failure, so the two are told apart
    // here. Rows read before a failure stay in the list.
    if (st.failed() || !st.isValid())
        showError(st.errorText());
}

} // namespace quorvex
