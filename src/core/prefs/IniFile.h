// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <utility>

class QIODevice;

namespace quorvex {

// An INI-style text held as its lines, edited in place so that comments, order and
// unknown lines survive a rewrite.
//   group header "[name]", value line "key = value", comment line "; text".
// Groups and keys match without regard to letter case; values are read without the spaces
// and tabs around them; any other line is kept but ignored. Written out with CRLF endings.
// Preferences and export filters take a few kilobytes; a larger file is no such file.
inline constexpr qint64 MaxIniFileBytes = 4 * 1024 * 1024;

class IniDocument final
{
public:
    IniDocument() = default;

    // Replaces the content. UTF-8 (leading BOMs are skipped); text that is not valid UTF-8 is
    // read as Latin-1. Lines may end with CRLF, LF or CR.
    void setText(const QByteArray& bytes);
    QByteArray text() const;
    bool load(QIODevice& device);
    bool save(QIODevice& device) const;
    // load/save of a file; saving replaces the file atomically (all or nothing). Only a
    // regular file of at most MaxIniFileBytes is loaded; otherwise the document is left empty
    // and `error` (when given) says why.
    bool loadFile(const QString& path, QString* error = nullptr);
    bool saveFile(const QString& path) const;

    const QStringList& lines() const { return m_lines; }
    void setLines(const QStringList& lines) { m_lines = lines; }

    bool hasGroup(const QString& group) const;
    bool hasKey(const QString& group, const QString& key) const;
    // The trimmed value of the first matching key, or the empty text.
    QString value(const QString& group, const QString& key) const;
    // Replaces the value of an existing key in place, the key taking this spelling; else adds
    // the line after the last value line of the group (after its header when it has none);
    // else adds the group at the end. Line breaks in key or value become spaces.
    void setValue(const QString& group, const QString& key, const QString& value);

    // Group names and a group's keys in file order, each listed once.
    QStringList groups() const;
    QStringList keys(const QString& group) const;
    // Every key line of a group as (key, value), in file order, a repeated key each time.
    QList<std::pair<QString, QString>> entries(const QString& group) const;

private:
    qsizetype findKeyLine(const QString& group, const QString& key) const;

    QStringList m_lines;
};

// The value of key in group of an INI file; the empty text when the file, group or key is
// missing or the file cannot be read. Reads the file on every call.
QString GetIniVal(const QString& file, const QString& group, const QString& key);
// Writes value under key in group of an INI file, creating the file when missing. A file
// that exists but cannot be read is left alone (false).
bool SetIniVal(const QString& file, const QString& group, const QString& key, const QString& value);

} // namespace quorvex
