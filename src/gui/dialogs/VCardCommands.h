// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace quorvex {

struct FormServices;

// The Files menu's "Import vCard…": asks for a file, imports every card as a new address in
// one transaction behind a progress dialog whose Cancel undoes the import, lists the new
// addresses at once when the address book is shown and reports imported and skipped cards.
void ImportVCard(FormServices& services);

// The Files menu's "Export addresses as vCard…": asks for a file and writes every address
// as a vCard 4.0.
void ExportAddressesAsVCard(FormServices& services);

} // namespace quorvex
