// SPDX-License-Identifier: GPL-3.0-or-later
#include "gui/dialogs/HelpTopics.h"

#include <QFile>

namespace quorvex {

// Holds the table of help pages with their headings, and checks whether a topic name has a page in
// the compiled-in resources. The two are independent: the check looks at the resources and not at
// the table, so a page missing from the table can still be shown.
const QList<HelpTopic>& helpTopics()
{
    // Built by the lambda on the first call and kept until the program ends, so callers may hold
    // on to the reference.
    static const QList<HelpTopic> topics = [] {
        const char* const table[][2] = {
            {"index.html", "Quorvex(c) help"},
            {"address-book.html", "The address book"},
            {"battery-lists.html", "The battery list"},
            {"book-collection.html", "The book collection"},
            {"document-manager.html", "The document manager"},
            {"gadgets-and-toys.html", "Gadgets and toys"},
            {"home-inventory.html", "The home inventory"},
            {"lending-lists.html", "The lending list"},
            {"recipe-keeper.html", "The recipe keeper"},
            {"shopping-list.html", "The shopping history"},
            {"address-tab.html", "Address form"},
            {"postcode-button.html", "Postcode lookup"},
            {"battery-lookup.html", "Battery lookup"},
            {"add-new-battery.html", "Battery form"},
            {"book-details.html", "Book form"},
            {"lending-form.html", "Lending form"},
            {"main-gadget-details.html", "Gadget form"},
            {"main-item-details.html", "Inventory form"},
            {"inventory-lookup.html", "Inventory lookup"},
            {"document-browser.html", "Document lookup"},
            {"main-document-details.html", "Document form"},
            {"export-addresses.html", "Exporting addresses"},
            {"recipe-tab.html", "Recipe form"},
            {"shoppinglist-tab.html", "Recipe shopping list"},
            {"shopping-form.html", "Shopping form"},
            {"setup_menu.html", "Setup window"},
            {"dump_tables.html", "Dumping tables"},
            {"quick-keys.html", "Keyboard shortcuts"},
        };
        QList<HelpTopic> list;
        for (const auto& entry : table)
            list.append({QLatin1String(entry[0]), QString::fromUtf8(entry[1])});
        return list;
    }();
    return topics;
}

bool isHelpTopic(const QString& topic)
{
    // Keeps the name inside the help folder: "../index.html" fails on the slash and ".hidden" on
    // the leading dot. An empty name would leave ":/help/", which is a folder and not a page.
    if (topic.isEmpty() || topic.contains(QLatin1Char('/')) || topic.contains(QLatin1Char('\\'))
        || topic.startsWith(QLatin1Char('.')))
        return false;
    return QFile::exists(QStringLiteral(":/help/") + topic);
}

} // namespace quorvex
