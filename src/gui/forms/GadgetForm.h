// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "gui/forms/RecordForm.h"
#include "gui/lookups/BatteryLookup.h"
#include "gui/lookups/LookupTargets.h"

#include <QPointer>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTreeWidget;

namespace quorvex {

class InventoryLookup;
class NoteEditor;
class PictureBox;

// The gadget form: the gadget's details, the battery installed in it (shown from the
// battery table, never stored with the gadget but for its record number), the loan history
// and the battery's record number. The battery and inventory lookups paste into it.
class GadgetForm final : public RecordForm, public BatteryPasteTarget, public InventoryPasteTarget
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(GadgetForm)

public:
    explicit GadgetForm(FormServices& services);

    static const FormDeclaration& declared();

    // GetBatteryDetails: shows the battery named by "Battery id"; a battery that is gone
    // leaves the page as it was.
    void GetBatteryDetails();
    void pasteBattery(const RecordValues& battery) override;
    // Copies an item's name, owner, category, location, note, supplier, purchase date and
    // picture; the picture goes into the gadget folder without replacing another's.
    void pasteInventory(const RecordValues& item) override;

    // OpenLookupBatteryDetails and OpenLinkInventoryDetails for this form (Alt+B, Alt+I);
    // a lookup already open is brought to the front.
    BatteryLookup* openBatteryLookup();
    InventoryLookup* openInventoryLookup();

    QTreeWidget* loanHistory() const { return m_history; }
    QPushButton* batteryLookupButton() const { return m_batteryButton; }
    QPushButton* inventoryLookupButton() const { return m_inventoryButton; }
    // A field of the installed-battery page by its battery column ("size" … "lifetime").
    QWidget* batteryField(const QString& column) const;
    PictureBox* batteryPicture() const { return m_batteryPicture; }
    NoteEditor* batteryNote() const { return m_batteryNote; }

protected:
    void prepareForm() override;
    void recordLoaded(const RecordValues& record) override;
    void formCleared() override;
    void restrictForView() override;
    void viewLoaded(const RecordValues& record) override;

private:
    void buildBatteryPage();
    void showBattery(const RecordValues& battery);
    void clearBattery();

    std::vector<std::pair<QString, QWidget*>> m_batteryFields; // by battery column
    PictureBox* m_batteryPicture = nullptr;
    NoteEditor* m_batteryNote = nullptr;
    QTreeWidget* m_history = nullptr;
    QPushButton* m_batteryButton = nullptr;
    QPushButton* m_inventoryButton = nullptr;
    QPointer<BatteryLookup> m_batteryLookup;
    QPointer<InventoryLookup> m_inventoryLookup;
};

} // namespace quorvex
