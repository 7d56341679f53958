/*
 * Registers an add and an edit opener for the battery table and the book table, each a small
 * lambda passing the main window to the form's own function.
 */
#include "forms/CollectionForms.h"

#include "forms/BatteryForm.h"
#include "forms/BookForm.h"
#include "shell/ShellHooks.h"

namespace quorvex {

void registerBatteryAndBookForms(FormOpeners& openers)
{
    openers.set(TableId::Batteries,
        {[](MainWindow& main) { OpenAddBattery(main); },
            [](MainWindow& main) { OpenEditBattery(main); }});
    openers.set(TableId::Books,
        {[](MainWindow& main) { OpenAddBook(main); },
            [](MainWindow& main) { OpenEditBook(main); }});
}

} // namespace quorvex
