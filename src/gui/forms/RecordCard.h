// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "core/forms/RecordSql.h"
#include "core/print/PrintedRecord.h"

namespace quorvex {

struct AppContext;
struct FormDeclaration;

// A record as its form shows it, to put on paper: the fields with their labels, grouped by
// the form's pages (the fields of the bottom bar first), only those that hold something;
// checks as Yes or No, amounts in the locale's money, loan codes as their words; the picture
// from the table's picture folder; the notes as formatted text under their page's name; and
// what the form shows in lists of its own (RecordExtras.h).
PrintedRecord recordCard(
    const FormDeclaration& declaration, const RecordValues& record, AppContext& context);

} // namespace quorvex
