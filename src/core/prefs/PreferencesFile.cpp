// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/prefs/PreferencesFile.h"

#include "core/catalog/TableCatalog.h"
#include "core/prefs/IniFile.h"

#include <QFileInfo>
#include <array>
#include <limits>

namespace quorvex {

namespace {

// Moves the preferences between their struct and an INI file. Reading first creates a missing file
// with default entries and then takes each value by group and key, with numbers parsed leniently.
// Saving loads the present file again and sets the values in it, so comments and unknown keys
// survive. Some keys are left out of the default file and are added by a save only once their
// value calls for it.
QString programOptions()
{
    return QStringLiteral("Program Options");
}

QString documentOptions()
{
    return QStringLiteral("Document Options");
}

QString webServices()
{
    return QStringLiteral("Web Services");
}

// Reading and saving share these names, so a changed spelling would leave the value stored under
// the old key unread.
constexpr const char* WebSearchHostKey = "Web search host";
constexpr const char* BackupPicturesKey = "Backup pictures too";
constexpr const char* BookServiceKey = "Book service address";
constexpr const char* BooksellerHostKey = "Bookseller host";

// The last search texts are read and written in this order.
constexpr std::array<TableId, TableCount> lastSearchOrder
    = {TableId::Addresses, TableId::Batteries, TableId::Books, TableId::Documents, TableId::Gadgets,
        TableId::Inventory, TableId::Recipes, TableId::Shopping, TableId::Lending};

QString comment(const QString& text)
{
    return QLatin1String("; ") + text;
}

QString dashes()
{
    return comment(QString(58, QLatin1Char('-')));
}

// An empty value leaves "key = ", which still counts as a key line and reads back as the empty
// text.
QString entry(const QString& key, const QString& value)
{
    return key + QLatin1String(" = ") + value;
}

} // namespace

// Reads an optional sign and the digits after it and ignores whatever follows: "-12abc" gives -12,
// while "", "abc" and "- 5" give 0. It does not skip leading spaces; values from an INI document
// arrive trimmed.
int preferenceNumber(const QString& text)
{
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+'))) {
        negative = text.at(i) == QLatin1Char('-');
        ++i;
    }
    qint64 value = 0;
    for (; i < text.size() && text.at(i).unicode() >= u'0' && text.at(i).unicode() <= u'9'; ++i) {
        // The value is at most the int maximum before this step, so ten times that plus a digit
        // still fits in 64 bits. Further digits just bring it back to the limit.
        value = value * 10 + (text.at(i).unicode() - u'0');
        if (value > std::numeric_limits<int>::max())
            value = std::numeric_limits<int>::max(); // no overflow on a run of digits
    }
    // The limit is applied before the sign, so the lowest result is -2147483647.
    return int(negative ? -value : value);
}

bool CreatePreferencesFile(const QString& path)
{
    const QString space = comment(QStringLiteral(" "));
    QStringList lines = {space, dashes(), QStringLiteral("[Program Options]"), dashes(), space,
        entry(QStringLiteral("Tool bar On or Off"), QStringLiteral("1")),
        entry(QStringLiteral("Tool tips On or Off"), QStringLiteral("1")),
        entry(QStringLiteral("Animate windows"), QStringLiteral("1")),
        entry(QStringLiteral("Screen snap On or Off"), QStringLiteral("1")),
        entry(QStringLiteral("Backup database on exit"), QStringLiteral("1")),
        entry(QStringLiteral("Last Database"), {}),
        entry(QStringLiteral("Last picture directory"), {}),
        entry(QStringLiteral("Last note directory"), {})};
    // The key names come from the table catalogue, here as well as in reading and saving, so the
    // three agree.
    for (TableId id : lastSearchOrder)
        lines.append(entry(tableInfo(id).lastSearchKey, {}));
    lines += {space, dashes(), QStringLiteral("[Document Options]"), dashes(), space,
        entry(QStringLiteral("Base document directory"), {}),
        entry(QStringLiteral("Use base for categories"), QStringLiteral("1")),
        entry(QStringLiteral("Base owner name"), {}),
        entry(QStringLiteral("Use base owner"), QStringLiteral("1")), space, dashes()};

    IniDocument ini;
    // The lines are set directly because setValue() could not place the comment lines around the
    // headers.
    ini.setLines(lines);
    return ini.saveFile(path);
}

Preferences ReadPreferencesFile(const QString& path)
{
    // The new file is read back below, so a first run starts with its switches at 1 and not with
    // the zeros of the struct. If it cannot be created, the load fails and those switches are 0.
    if (!QFileInfo::exists(path))
        CreatePreferencesFile(path);

    IniDocument ini;
    ini.loadFile(path); // an unreadable file leaves the document empty: texts "" and zeros
    // A missing group or key gives the empty text, which number() in turn makes 0. Reading
    // therefore needs no check for single keys.
    const auto text = [&](const QString& group, const char* key) {
        return ini.value(group, QLatin1String(key));
    };
    const auto number
        = [&](const QString& group, const char* key) { return preferenceNumber(text(group, key)); };

    // The fields for programs and documents are all overwritten below, so their initial values do
    // not matter. Those of the web services do, as they stay when the file gives nothing.
    Preferences prefs;
    const QString program = programOptions();
    prefs.toolBarOn = number(program, "Tool bar On or Off");
    prefs.toolTipsOn = number(program, "Tool tips On or Off");
    prefs.fadingOn = number(program, "Animate windows");
    prefs.snapOn = number(program, "Screen snap On or Off");
    prefs.backupOnExit = text(program, "Backup database on exit");
    prefs.lastTable = text(program, "Last Database");
    prefs.lastPictureDir = text(program, "Last picture directory");
    prefs.lastNoteDir = text(program, "Last note directory");
    for (TableId id : lastSearchOrder)
        prefs.lastSearchFor(id) = ini.value(program, tableInfo(id).lastSearchKey);
    prefs.backupPicturesToo = number(program, BackupPicturesKey);

    const QString document = documentOptions();
    prefs.baseDocumentDir = text(document, "Base document directory");
    prefs.useBaseForCategories = number(document, "Use base for categories");
    prefs.baseOwnerName = text(document, "Base owner name");
    prefs.useBaseOwner = number(document, "Use base owner");

    // An empty entry counts as absent. Clearing the value in the file thus brings the default back
    // instead of leaving an empty host.
    if (const QString host = text(webServices(), WebSearchHostKey); !host.isEmpty())
        prefs.webSearchHost = host;
    if (const QString address = text(webServices(), BookServiceKey); !address.isEmpty())
        prefs.bookServiceUrl = address;
    if (const QString host = text(webServices(), BooksellerHostKey); !host.isEmpty())
        prefs.booksellerHost = host;
    return prefs;
}

bool SavePreferencesFile(const QString& path, const Preferences& prefs)
{
    // Starts from the file as it is now and not from what was read at the start, so entries that
    // others have added since then are kept.
    IniDocument ini;
    // A file that exists but cannot be read is not replaced by one holding only these keys.
    if (QFileInfo::exists(path) && !ini.loadFile(path))
        return false;

    const QString program = programOptions();
    // Keys match without regard to letter case, so an existing line is replaced in place and takes
    // the spelling passed here. A new key goes after the last value of its group.
    const auto set = [&](const QString& group, const char* key, const QString& value) {
        ini.setValue(group, QLatin1String(key), value);
    };
    set(program, "Tool bar On Or Off", QString::number(prefs.toolBarOn));
    set(program, "Tool tips On Or Off", QString::number(prefs.toolTipsOn));
    set(program, "Animate windows", QString::number(prefs.fadingOn));
    set(program, "Screen snap On or Off", QString::number(prefs.snapOn));
    set(program, "Backup database on exit", prefs.backupOnExit);
    set(program, "Last Database", prefs.lastTable);
    set(program, "Last picture directory", prefs.lastPictureDir);
    set(program, "Last note directory", prefs.lastNoteDir);
    // The order matters when the keys are missing: each is added after the one before, which gives
    // a new file the order of the default one.
    for (TableId id : lastSearchOrder)
        ini.setValue(program, tableInfo(id).lastSearchKey, prefs.lastSearchFor(id));
    // Written once the user has set it, at the end of its group; until then the file keeps
    // exactly the default keys.
    if (prefs.backupPicturesToo != 0
        || !ini.value(program, QLatin1String(BackupPicturesKey)).isEmpty())
        set(program, BackupPicturesKey, QString::number(prefs.backupPicturesToo));

    const QString document = documentOptions();
    set(document, "Base document directory", prefs.baseDocumentDir);
    set(document, "Use base for categories", QString::number(prefs.useBaseForCategories));
    set(document, "Base owner name", prefs.baseOwnerName);
    set(document, "Use base owner", QString::number(prefs.useBaseOwner));

    // Written only once they differ from the default, so the default file stays as it is.
    const auto setWebService = [&](const char* key, const QString& value, const QString& initial) {
        // The second condition covers a return to the default. If the file holds another host and
        // the user restores the default one, the line must be overwritten, or the old host would
        // be back at the next start.
        if (value != initial || !ini.value(webServices(), QLatin1String(key)).isEmpty())
            set(webServices(), key, value);
    };
    // A fresh struct supplies the defaults, so they are stated in one place and the comparison
    // follows when they change.
    const Preferences defaults;
    setWebService(WebSearchHostKey, prefs.webSearchHost, defaults.webSearchHost);
    setWebService(BookServiceKey, prefs.bookServiceUrl, defaults.bookServiceUrl);
    setWebService(BooksellerHostKey, prefs.booksellerHost, defaults.booksellerHost);
    // The file is replaced only here, after all values are set, so a failed save leaves the former
    // preferences complete.
    return ini.saveFile(path);
}

} // namespace quorvex
