// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>

namespace quorvex {

struct FormServices;

// The contact actions of the forms: each builds its link, says in the status bar what it
// does and hands the link to the desktop's default handler. Each returns true only when the
// desktop took the link; a refused link or a desktop without a handler is reported as an
// error.

// Writes an e-mail to `address`: an empty address gives "The email address field is empty,
// nothing to do.", one without an at sign "The specified email address ... appears to be
// invalid.".
bool RunEmailAddress(
    FormServices& services, const QString& address, const QString& subject, const QString& body);

// Dials prefix and number (brackets and minus signs taken out of the number) through a
// callto: link; an empty number does nothing.
bool RunPhoneNumber(FormServices& services, const QString& prefix, const QString& number);

// Opens a web address typed into a form with the web browser: an empty address gives "The
// web address field is empty, nothing to do."; a local path or a scheme other than http,
// https or ftp is refused.
bool RunWebAddress(FormServices& services, const QString& address);

// Searches the web for a person's first and last name at the search host of the
// preferences; does nothing when either name is empty.
bool LookupNameInternet(FormServices& services, const QString& first, const QString& last);

} // namespace quorvex
