// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target for the INI reader behind the preferences and the export filter file: any
// bytes must be read without a crash or a hang, and what was read must hold its meaning
// through a rewrite, an edit and the preferences round trip.
#include "FuzzSupport.h"
#include "core/prefs/IniFile.h"
#include "core/prefs/PreferencesFile.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>
#include <cstdint>
#include <utility>

using namespace quorvex;
using namespace quorvex::fuzz;

namespace {

// The meaning of a document: every group, its keys and their values, in file order.
QStringList meaning(const IniDocument& ini)
{
    QStringList out;
    const QStringList keysOutside = ini.keys(QString());
    for (const QString& key : keysOutside)
        out << QStringLiteral("=") + key + QLatin1Char('=') + ini.value(QString(), key);
    for (const QString& group : ini.groups()) {
        out << QLatin1Char('[') + group + QLatin1Char(']');
        for (const QString& key : ini.keys(group))
            out << key + QLatin1Char('=') + ini.value(group, key);
    }
    return out;
}

bool blankAtEnds(const QString& text)
{
    const auto blank = [](QChar c) { return c == QLatin1Char(' ') || c == QLatin1Char('\t'); };
    return !text.isEmpty() && (blank(text.front()) || blank(text.back()));
}

bool samePreferences(const Preferences& a, const Preferences& b)
{
    return a.toolBarOn == b.toolBarOn && a.toolTipsOn == b.toolTipsOn && a.fadingOn == b.fadingOn
        && a.snapOn == b.snapOn && a.backupOnExit == b.backupOnExit && a.lastTable == b.lastTable
        && a.lastPictureDir == b.lastPictureDir && a.lastNoteDir == b.lastNoteDir
        && a.lastSearch == b.lastSearch && a.baseDocumentDir == b.baseDocumentDir
        && a.useBaseForCategories == b.useBaseForCategories && a.baseOwnerName == b.baseOwnerName
        && a.useBaseOwner == b.useBaseOwner;
}

// A folder of its own for the preferences file, removed when the run ends.
QTemporaryDir& folder()
{
    // Saving syncs the file to disk; in memory that costs nothing.
    static QTemporaryDir dir(scratchFolderTemplate("ini-fuzz"));
    return dir;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    startApplication<QCoreApplication>("ini_file_fuzz");
    folder();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), qsizetype(size));
    IniDocument ini;
    ini.setText(bytes);
    const QStringList read = meaning(ini);
    for (const QString& group : ini.groups()) {
        require(ini.hasGroup(group), "a listed group is there");
        for (const QString& key : ini.keys(group)) {
            require(ini.hasKey(group, key), "a listed key is there");
            require(!blankAtEnds(ini.value(group, key)), "values are trimmed");
        }
    }

    // Written out and read again, the document means the same.
    IniDocument again;
    again.setText(ini.text());
    require(meaning(again) == read, "a rewrite keeps the meaning");

    // An edit changes the one value it names and adds nothing else.
    const QStringList groups = ini.groups();
    const QString group = groups.isEmpty() ? QString() : groups.front();
    const QString value = QString::fromLatin1(bytes.right(12));
    QString expected = value;
    expected.replace(QLatin1Char('\r'), QLatin1Char(' '));
    expected.replace(QLatin1Char('\n'), QLatin1Char(' '));
    while (expected.startsWith(QLatin1Char(' ')) || expected.startsWith(QLatin1Char('\t')))
        expected.remove(0, 1);
    while (expected.endsWith(QLatin1Char(' ')) || expected.endsWith(QLatin1Char('\t')))
        expected.chop(1);
    const QString key = QStringLiteral("Quorvex Fuzz Key");
    const IniDocument before = ini;
    ini.setValue(group, key, value);
    require(ini.value(group, key.toLower()) == expected, "an edit reads back");
    QStringList everyGroup = before.groups();
    everyGroup << QString(); // keys before the first header
    for (const QString& g : std::as_const(everyGroup))
        for (const QString& k : before.keys(g))
            if (g.compare(group, Qt::CaseInsensitive) != 0
                || k.compare(key, Qt::CaseInsensitive) != 0)
                require(ini.value(g, k) == before.value(g, k), "an edit leaves other values alone");

    // The preferences read from such a file, written back into it and read again, are the same.
    const QString path = folder().filePath(QStringLiteral("prefs.ini"));
    {
        QFile file(path);
        require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "the file can be written");
        file.write(bytes);
    }
    const Preferences first = ReadPreferencesFile(path);
    require(SavePreferencesFile(path, first), "the preferences can be saved");
    require(samePreferences(ReadPreferencesFile(path), first), "saved preferences read back");
    return 0;
}
