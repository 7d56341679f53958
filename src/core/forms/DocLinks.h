// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <QStringList>

namespace quorvex {

// An inventory item's `doclink`: the record numbers of its linked documents joined by "|",
// in list order, a number once for every time it was linked; empty when nothing is linked.
QStringList splitDocLink(const QString& doclink);
QString joinDocLink(const QStringList& records);

// The file of a document: its stored directory followed directly by its file name.
QString documentFilePath(const QString& directory, const QString& fileName);

} // namespace quorvex
