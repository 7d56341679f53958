#pragma once

namespace quorvex {

class FormOpeners;

// Plugs the battery and book forms into the main window's add and edit commands.
void registerBatteryAndBookForms(FormOpeners& openers);

} // namespace quorvex
