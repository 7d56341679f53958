// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <vector>

namespace quorvex {

class Database;

// One row of the address form's list of the records sharing its category.
struct SameCategoryEntry
{
    QString name; // "first last" when both are there, else the company, else "<Blank>"
    QString home; // the home number, "(prefix) - number" when it has a prefix
    QString mobile;
};

struct SameCategoryList
{
    std::vector<SameCategoryEntry> entries; // in table order, the record itself included
    QString error; // the database's message when the query failed
};

SameCategoryEntry sameCategoryEntry(const QString& first, const QString& last,
    const QString& company, const QString& homePrefix, const QString& home, const QString& mobile);

// Every address whose category is exactly `category`. Privacy flags do not apply here.
SameCategoryList sameCategoryList(const Database& db, const QString& category);

} // namespace quorvex
