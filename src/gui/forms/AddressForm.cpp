// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/forms/AddressForm.h"

#include "core/addresses/NameFormats.h"
#include "gui/forms/ContactActions.h"
#include "gui/forms/SameCategoryModel.h"
#include "gui/lookups/PostcodeLookup.h"
#include "gui/widgets/FormLayout.h"
#include "gui/widgets/RecordList.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace quorvex {

using namespace Qt::StringLiterals;

namespace {

// These titles are the tab value of the fields and also the texts PageIcons is compared with.
// Renaming one here without its PageIcons entry leaves that tab without an icon.
const QString AddressPage = u"Address"_s;
const QString ContactPage = u"Contact"_s;
const QString FamilyPage = u"Family"_s;
const QString NotesPage = u"Notes"_s;
const QString PhotoPage = u"Photograph"_s;
const QString DisplayPage = u"Display as"_s;

// The pages in order with the icon heading each.
constexpr std::pair<const char*, const char*> PageIcons[]
    = {{"Address", "address"}, {"Contact", "contact"}, {"Family", "family"}, {"Notes", "notes"},
        {"Photograph", "photograph"}, {"Display as", "display-as"}};

constexpr int PrefixWidth = 56;

// The base of the declarations below. Labels and tips arrive as UTF-8 literals, and a field is
// plain text without typing aid unless the caller says otherwise.
FormField field(const QString& page, const char* label, const char* column, const char* tip,
    TypingAid aid = TypingAid::None, FieldKind kind = FieldKind::Text)
{
    return {.tab = page,
        .label = QString::fromUtf8(label),
        .column = QString::fromUtf8(column),
        .kind = kind,
        .tip = QString::fromUtf8(tip),
        .aid = aid};
}

// An editable combo offering the column's stored values, recased as typed.
FormField combo(const char* label, const char* column, const char* tip)
{
    return field(AddressPage, label, column, tip, TypingAid::Recase, FieldKind::Combo);
}

// Takes the field by value and hands back the changed copy, as the two helpers below do, so the
// calls can be nested around one field. The aid given here replaces the one set by field().
FormField allowing(FormField field, TypingAid aid, AllowedChars set)
{
    field.aid = aid;
    field.allowed = set;
    return field;
}

// The flag refers to the field declared just before, so moving such a field in the list also
// changes its neighbour on the page.
FormField besidePrevious(FormField field)
{
    field.beside = true;
    return field;
}

// The name given here is the key under which connectContactActions later finds the button, so both
// places must use the same text.
FormField withButton(
    FormField field, const char* name, const char* icon, const char* what, const char* tip)
{
    field.button = {QString::fromUtf8(name), QString::fromUtf8(icon), QString::fromUtf8(what),
        QString::fromUtf8(tip)};
    return field;
}

// The column names and texts of one telephone line. Null pointers switch off parts of it, as the
// mobile line does for its prefix and its dial button.
struct PhoneRow
{
    const char* label;
    const char* privateColumn;
    const char* prefixColumn; // nullptr: no prefix and no dial button (the mobile)
    const char* numberColumn;
    const char* privateTip;
    const char* prefixTip;
    const char* numberTip;
    const char* dialButton;
    const char* dialTip;
};

// A telephone row: its private box, its prefix and its number side by side, and the
// button that dials it.
void addPhoneRow(std::vector<FormField>& fields, const PhoneRow& row)
{
    // The check box carries the label of the whole line; the prefix and the number follow with
    // empty labels.
    fields.push_back(
        field(ContactPage, row.label, row.privateColumn, row.privateTip, {}, FieldKind::Check));
    // A line with a prefix gives three fields and one without gives two, so the four lines with a
    // prefix and the mobile make 4 x 3 + 2 = 14 fields.
    if (row.prefixColumn) {
        FormField prefix
            = field(ContactPage, "", row.prefixColumn, row.prefixTip, TypingAid::Digits);
        prefix.size = {PrefixWidth, 0};
        fields.push_back(besidePrevious(prefix));
    }
    // Phone numbers accept the phone character set, while the prefix above takes digits only.
    FormField number = allowing(field(ContactPage, "", row.numberColumn, row.numberTip),
        TypingAid::Allowed, AllowedChars::Phone);
    if (row.dialButton)
        number = withButton(number, row.dialButton, "call-start", "Dial this number", row.dialTip);
    // Pushed after the prefix, so it sits beside the prefix, or beside the check box when there is
    // no prefix.
    fields.push_back(besidePrevious(number));
}

// The fixed title list, its empty first entry selected.
QStringList titles()
{
    return {QString(), u"Mr"_s, u"Mrs"_s, u"Miss"_s, u"Ms"_s, u"Madam"_s, u"Sir"_s, u"Dr"_s,
        u"Prince"_s, u"Princess"_s, u"King"_s, u"Queen"_s, u"Emperor"_s, u"Admiral"_s,
        u"Brigadier"_s, u"Captain"_s, u"Corporal"_s, u"Constable"_s, u"General"_s, u"Leftenant"_s,
        u"Major"_s, u"Private"_s, u"Sargeant"_s};
}

std::vector<FormField> addressFields()
{
    // Declared without combo() because its choices come from the fixed list assigned next, not
    // from titles already stored.
    FormField title = field(AddressPage, "Title (Honorific)", "title",
        "This is the title (or Honorific).", TypingAid::Recase, FieldKind::Combo);
    title.items = titles();
    // The control kinds chosen here matter elsewhere: first, middle and postcode are fetched as
    // line edits, while last, company, suburb and state are fetched as combo boxes. Changing a
    // kind means changing those lookups too.
    return {
        title,
        field(AddressPage, "First name", "first", "Person's first name."),
        field(AddressPage, "Middle name", "middle", "Person's middle name."),
        combo("Last name", "last", "Person's last (family) name."),
        combo("Company", "company", "The company this person works for."),
        combo("Record category", "category", "The address category this person belongs to."),
        combo("Record owner", "owner", "The name of the owner of this address record."),
        field(AddressPage, "P.O Box, Flat No.", "pobox", "P.O box or flat number.",
            TypingAid::Recase),
        field(AddressPage, "Number and street", "street", "Street name and number.",
            TypingAid::Recase),
        combo("Suburb", "suburb", "Suburb."),
        combo("City", "city", "City."),
        combo("State", "state", "State."),
        withButton(allowing(field(AddressPage, "Postcode", "postcode", "Postal code."),
                       TypingAid::DigitKeys, AllowedChars::Alnum),
            "postcodeLookup", "system-search", "Look up the postcode",
            "Look up the postcode details and paste them into this form automatically."),
        combo("Country", "country", "Country of origin."),
    };
}

// Appends the telephone lines first and the single-line contact fields after them. The names
// dialHome, dialWork, dialFax and dialOther, emailButton and homepageButton are looked up again in
// connectContactActions.
void addContactFields(std::vector<FormField>& fields)
{
    // The tips of the dial, e-mail and home-page buttons say "default" where they named the
    // desktop's maker.
    addPhoneRow(fields,
        {"Home phone", "hprivate", "hprefix", "home",
            "Select this checkbox to set the home number as a private number, not to be "
            "displayed on the master list.",
            "Home dialling area code prefix.", "Home phone number.", "dialHome",
            "Ring the home phone number with the default dialler program."});
    addPhoneRow(fields,
        {"Work phone", "wprivate", "wprefix", "work",
            "Select this checkbox to set the work number as a private number, not to be "
            "displayed on the master list.",
            "Work dialling area code prefix.", "Work phone number.", "dialWork",
            "Ring the work phone number with the default dialler program."});
    addPhoneRow(fields,
        {"Facsimile", "fprivate", "fprefix", "fax",
            "Select this checkbox to set the facsimile number as a private number, not to be "
            "displayed on the master list.",
            "Facsimile dialling area code prefix.", "Facsimile phone number.", "dialFax",
            "Ring the facsimile phone number with the default dialler program."});
    addPhoneRow(fields,
        {"Other phone", "oprivate", "oprefix", "other",
            "Private number, not to be displayed on the master list.",
            "Other dialling area code prefix.", "Other phone number.", "dialOther",
            "Ring the other phone number with the default dialler program."});
    // With no dial button, this line has no entry in the Dials table either.
    addPhoneRow(fields,
        {"Mobile phone", "mprivate", nullptr, "mobile",
            "Select this checkbox to set the other number as a private number, not to be "
            "displayed on the master list.",
            nullptr, "Mobile phone number.", nullptr, nullptr});
    fields.insert(fields.end(),
        {
            allowing(field(ContactPage, "Pager number", "pager", "Pager number."),
                TypingAid::DigitKeys, AllowedChars::Phone),
            withButton(field(ContactPage, "Email address", "email", "Internet email address."),
                "emailButton", "mail-message-new", "Write an e-mail to this address",
                "Create an email from you to this contact, uses your default email program."),
            field(ContactPage, "A.o.l identity", "aol", "A.O.L identity."),
            field(ContactPage, "I.c.q identity", "icq", "I.C.Q number."),
            field(ContactPage, "Yahoo identity", "yahoo", "Yahoo identity."),
            field(ContactPage, "M.s.n identity", "msn", "M.S.N identity."),
            field(ContactPage, "Jabber identity", "jabber", "Jabber identity."),
            withButton(
                field(ContactPage, "Home page", "homepage", "Personal internet site address."),
                "homepageButton", "go-jump", "Visit the home page",
                "Go to this contact's home page, uses your default internet web browser."),
            field(ContactPage, "Other details", "otherweb", "Other internet identity details.",
                TypingAid::Recase),
        });
}

void addFamilyFields(std::vector<FormField>& fields)
{
    fields.push_back(
        field(FamilyPage, "Spouse's name", "spouse", "Your spouse's name.", TypingAid::Recase));
    // Has no label because it stands beside the spouse's name; the icon set below marks it
    // instead.
    FormField birthday = field(FamilyPage, "", "birthday",
        "This should be your spouse's birthdate and not your own.", {}, FieldKind::Date);
    birthday.icon = u":/icons/form/birthday.svg"_s;
    fields.push_back(besidePrevious(birthday));

    static const char* const Children[][2]
        = {{"1'st child's name", "The name of your first child."},
            {"2'nd child's name", "The name of your second child."},
            {"3'rd child's name", "The name of your third child."},
            {"4'th child's name", "The name of your fourth child."},
            {"5'th child's name", "The name of your fifth child."},
            {"6'th child's name", "The name of your sixth child."}};
    for (int i = 0; i < 6; ++i) {
        FormField child = field(FamilyPage, Children[i][0], "", Children[i][1], TypingAid::Recase);
        // The column passed above is empty and is filled in here: i runs from 0 to 5 and gives
        // child1 to child6. The bound must match the number of rows in Children.
        child.column = u"child"_s + QString::number(i + 1);
        fields.push_back(child);
    }
    // Counts from 1, so that the same number serves the label, the column and the tip: misc1 to
    // misc7.
    for (int i = 1; i <= 7; ++i) {
        const QString n = QString::number(i);
        fields.push_back({.tab = FamilyPage,
            .label = u"Miscellaneous "_s + n,
            .column = u"misc"_s + n,
            .tip = u"Miscellaneous information "_s + n + u'.',
            .aid = TypingAid::Recase});
    }
}

void addNotePictureAndDisplayFields(std::vector<FormField>& fields)
{
    // The note survives a clear.
    fields.push_back({.tab = NotesPage,
        .column = u"notes"_s,
        .kind = FieldKind::Note,
        .tip = u"Add any personal notes for this address in here."_s,
        .cleared = false});
    // The size reserves an area of 300 by 330 for the picture.
    fields.push_back({.tab = PhotoPage,
        .column = u"photo"_s,
        .kind = FieldKind::Picture,
        .tip = u"Link a personal picture for this address here."_s,
        .size = {300, 330}});
    FormField format = field(DisplayPage, "Display format", "displayformat",
        "Select the display format for this address (How it looks in the master list).", {},
        FieldKind::PickList);
    // The empty entry in front moves each format up by one: the first of displayFormats() is at
    // index 1, the second at index 2. prepareForm depends on this shift.
    format.items = QStringList{QString()} + displayFormats();
    fields.push_back(format);
    // Filled by ChangeDisplayAs while the custom box is clear, and left to the user once it is
    // checked.
    fields.push_back(field(DisplayPage, "Displayed as", "displayas",
        "This field should show how the selected person's name will appear in the master list."));
    fields.push_back(besidePrevious(field(DisplayPage, "", "custom",
        "Select this box to override default list formatting and show a custom string. Then "
        "type in that string into the Displayed As box.",
        {}, FieldKind::Check)));
}

// Joins the groups page by page. The appending functions rely on order only within their own
// group, where a field beside another must directly follow it.
std::vector<FormField> declaredFields()
{
    std::vector<FormField> fields = addressFields();
    addContactFields(fields);
    addFamilyFields(fields);
    addNotePictureAndDisplayFields(fields);
    return fields;
}

} // namespace

// Built on the first call and shared by every address form afterwards. It lives until the program
// ends, so the base class can be given a reference to it.
const FormDeclaration& AddressForm::declared()
{
    static const FormDeclaration declaration{
        .className = u"AddressForm"_s,
        .table = TableId::Addresses,
        .helpTopic = u"address-tab.html"_s,
        .fields = declaredFields(),
        .buttons = {
            {FormCommand::Save, u"Save"_s, u"Save the address information to the database."_s},
            {FormCommand::Clear, u"Clear"_s},
            {FormCommand::Note, u"Load note"_s, {}, NotesPage},
            {FormCommand::Picture, u"Load picture"_s, {}, PhotoPage},
            {FormCommand::Close, u"Close"_s},
        },
        .fieldWidth = 480,
    };
    return declaration;
}

// The base constructor builds the tabs and controls from the declaration, so everything here can
// look them up by title, column or button name. The extra list and the bar button are added before
// the signals are connected.
AddressForm::AddressForm(FormServices& services)
    : RecordForm(services, declared())
{
    // Tabs are matched by their text and not by position, so reordering the pages keeps each icon
    // with its page.
    for (int i = 0; i < tabs()->count(); ++i)
        for (const auto& [page, icon] : PageIcons)
            if (tabs()->tabText(i) == QLatin1StringView(page))
                tabs()->setTabIcon(i, QIcon(u":/icons/form/%1.svg"_s.arg(QLatin1StringView(icon))));

    m_sameCategory = new QTreeView(this);
    setUpRecordList(m_sameCategory);
    // Owned by the view, which in turn belongs to the form, so neither needs deleting by hand.
    m_sameCategoryModel = new SameCategoryModel(m_sameCategory);
    m_sameCategory->setModel(m_sameCategoryModel);
    for (const auto& [column, width] : {std::pair{0, 180}, {1, 114}, {2, 120}})
        m_sameCategory->setColumnWidth(column, width);
    m_sameCategory->setObjectName(u"sameCategory"_s);
    connect(m_sameCategoryModel, &SameCategoryModel::readFailed, this, &AddressForm::showError);
    // The stretch of 1 lets the list take the height left over on the page.
    page(DisplayPage)->addWidget(m_sameCategory, 1);
    attachTip(m_sameCategory,
        u"This list contains all people or businesses that belong to the same category as this "
        "record,  for reference only."_s);

    auto* lookupName = formButton(u"Look up name"_s, u"system-search"_s, this);
    lookupName->setObjectName(u"lookupNameButton"_s);
    addBarButton(lookupName);
    attachTip(lookupName, u"Look up the person's details on Google(tm)."_s);
    // The names are read when the command runs, so the search uses what is on screen then, saved
    // or not. The button and Alt+L share this one function.
    const auto lookup
        = [this] { LookupNameInternet(this->services(), shown(u"first"_s), shown(u"last"_s)); };
    connect(lookupName, &QPushButton::clicked, this, lookup);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_L), lookup);

    connectDisplayAs();
    connectContactActions();
}

void AddressForm::connectDisplayAs()
{
    // Typing in any name part, leaving it or picking one from its list recomposes; loading a
    // record does not, so a stored name is only corrected by a save.
    for (const QString& name : {u"first"_s, u"middle"_s}) {
        // Both are plain text fields in the declaration, hence the line edit; a combo box would
        // not be found under this type.
        auto* edit = control<QLineEdit>(name);
        connect(edit, &QLineEdit::textEdited, this, &AddressForm::ChangeDisplayAs);
        // Leaving the field recomposes as well, which catches text set by the program, for which
        // textEdited is not sent.
        edit->installEventFilter(this);
    }
    for (const QString& name : {u"title"_s, u"last"_s, u"company"_s}) {
        auto* combo = control<QComboBox>(name);
        // activated is sent for a choice of the user but not for setCurrentIndex, so loading a
        // record does not recompose through it.
        connect(combo, &QComboBox::activated, this, &AddressForm::ChangeDisplayAs);
        // The typing happens in the line edit inside the combo box, so both the signal and the
        // event filter have to be attached to that inner control.
        connect(combo->lineEdit(), &QLineEdit::textEdited, this, &AddressForm::ChangeDisplayAs);
        combo->lineEdit()->installEventFilter(this);
    }
    connect(control<QComboBox>(u"displayformat"_s), &QComboBox::activated, this,
        &AddressForm::ChangeDisplayAs);
}

// Sees the events of the controls the filter was installed on. It only adds a recompose when one
// loses the focus and never swallows the event itself.
bool AddressForm::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::FocusOut)
        ChangeDisplayAs();
    // The base class still has to see each event, including the focus change handled above, so its
    // result is returned unchanged.
    return RecordForm::eventFilter(watched, event);
}

void AddressForm::connectContactActions()
{
    // Each dial button with its prefix and number columns. The names repeat those passed to
    // addPhoneRow and must stay equal to them, or the button is not found.
    static constexpr std::pair<const char*, std::pair<const char*, const char*>> Dials[]
        = {{"dialHome", {"hprefix", "home"}}, {"dialWork", {"wprefix", "work"}},
            {"dialFax", {"fprefix", "fax"}}, {"dialOther", {"oprefix", "other"}}};
    for (const auto& [button, columns] : Dials) {
        const QString prefix = QString::fromLatin1(columns.first);
        const QString number = QString::fromLatin1(columns.second);
        // The two column names are captured by value, because the loop's variables are gone when
        // the button is clicked. The numbers themselves are read only at the click.
        connect(fieldButton(QString::fromLatin1(button)), &QToolButton::clicked, this,
            [this, prefix, number] { RunPhoneNumber(services(), shown(prefix), shown(number)); });
    }

    // Button and key run the same function in each of the three pairs below, so they cannot drift
    // apart.
    const auto mail = [this] { writeHelloMail(); };
    connect(fieldButton(u"emailButton"_s), &QToolButton::clicked, this, mail);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_M), mail);

    const auto homePage = [this] { RunWebAddress(services(), shown(u"homepage"_s)); };
    connect(fieldButton(u"homepageButton"_s), &QToolButton::clicked, this, homePage);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_H), homePage);

    const auto postcode = [this] { openPostcodeLookup(); };
    connect(fieldButton(u"postcodeLookup"_s), &QToolButton::clicked, this, postcode);
    bindKey(QKeySequence(Qt::ALT | Qt::Key_A), postcode);
}

// Reads what the control shows at this moment, which may differ from the stored record. Combo
// boxes are tried first, then line edits; a column shown by neither gives an empty string.
QString AddressForm::shown(const QString& column) const
{
    // For an editable combo box this is the typed text, even when it matches no entry of the list.
    if (const auto* combo = control<QComboBox>(column))
        return combo->currentText();
    if (const auto* edit = control<QLineEdit>(column))
        return edit->text();
    return {};
}

// Recomposes the displayed name from the controls while the user edits. beforeWrite does the same
// from the values about to be saved, so a change to the name parts belongs in both.
void AddressForm::ChangeDisplayAs()
{
    const auto* custom = control<QCheckBox>(u"custom"_s);
    auto* displayAs = control<QLineEdit>(u"displayas"_s);
    // A checked custom box means the user's own text stands, so it must not be overwritten by a
    // composed one.
    if (!custom || !displayAs || custom->isChecked())
        return;
    // The parts are given by position: title, first, middle, last, company. Swapping two of them
    // would compile and mix up the names.
    const NameParts parts{shown(u"title"_s), shown(u"first"_s), shown(u"middle"_s),
        shown(u"last"_s), shown(u"company"_s)};
    displayAs->setText(composeDisplayName(shown(u"displayformat"_s), parts));
}

void AddressForm::beforeWrite(RecordValues& record)
{
    // A composed name is stored as the saved parts compose it, whatever the field showed;
    // the field shows it too, so that an edit writes it whenever it changed.
    const TableInfo& addresses = tableInfo(TableId::Addresses);
    // Returns a reference into the record, so the assignment to displayas below changes what is
    // written.
    auto value
        = [&](const QString& column) -> QString& { return record[addresses.columnIndex(column)]; };
    // Only the exact value 0 composes the name. Anything else, an empty value included, leaves
    // displayas as it was.
    if (value(u"custom"_s) != u"0"_s)
        return;
    value(u"displayas"_s) = composeDisplayName(value(u"displayformat"_s),
        {value(u"title"_s), value(u"first"_s), value(u"middle"_s), value(u"last"_s),
            value(u"company"_s)});
    // setText does not send textEdited, so this does not start another round of composing.
    control<QLineEdit>(u"displayas"_s)->setText(value(u"displayas"_s));
}

bool AddressForm::writeHelloMail()
{
    // First name Ann and last name Lee give "Hello Ann Lee". The space between the names is added
    // even when one of them is empty.
    return RunEmailAddress(services(), shown(u"email"_s),
        u"Hello "_s + shown(u"first"_s) + u' ' + shown(u"last"_s), QString());
}

void AddressForm::openPostcodeLookup()
{
    // One lookup per form: asking again brings the open one forward.
    if (m_postcodeLookup) {
        m_postcodeLookup->bringToFront();
        return;
    }
    m_postcodeLookup = OpenLookupPostCode(services(), this, *this);
}

// Takes over a looked-up place. Only the postcode, suburb and state are replaced; the city and
// country keep what the user entered.
void AddressForm::pastePostcode(const PostcodePlace& place)
{
    control<QLineEdit>(u"postcode"_s)->setText(place.postcode);
    // setEditText puts in the name even when the combo box has no such entry.
    control<QComboBox>(u"suburb"_s)->setEditText(place.suburb);
    control<QComboBox>(u"state"_s)->setEditText(place.state);
}

// Index 2 is the second of displayFormats(), because the list begins with an empty entry. Setting
// it by program sends no activated signal, so no name is composed here.
void AddressForm::prepareForm()
{
    // "First Middle Last" until a record says otherwise.
    control<QComboBox>(u"displayformat"_s)->setCurrentIndex(2);
}

// The record itself is not used: the list is filled from the category control, which must
// therefore already show the loaded record.
void AddressForm::recordLoaded(const RecordValues& record)
{
    Q_UNUSED(record);
    fillSameCategoryList();
}

// Without a record there is no category to compare with, so the rows of the previous one are
// removed.
void AddressForm::formCleared()
{
    m_sameCategoryModel->clear();
}

void AddressForm::fillSameCategoryList()
{
    // Works with the category as shown. A failed read comes back through the model's readFailed
    // signal, which the constructor connected to showError.
    m_sameCategoryModel->show(services().context.db, shown(u"category"_s));
}

} // namespace quorvex
