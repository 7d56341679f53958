#pragma once

#include <QString>

namespace quorvex {

struct FormServices;

// Opens a web address typed into a form with the desktop's browser. An empty address is
// refused with "The web address field is empty, nothing to do."; otherwise "Launching: "
// and the address are shown and the address is opened as typed (a bare host name is read
// as a web address).
void RunWebAddress(FormServices& services, const QString& address);

} // namespace quorvex
