#pragma once

#include "forms/RecordForm.h"

class QComboBox;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace quorvex {

// The battery form: one page "Battery information" with seven combos, the lifetime, a note
// and a picture. Its clear leaves the note as it is.
class BatteryForm final : public RecordForm
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(BatteryForm)

public:
    explicit BatteryForm(MainWindow& main);

    static FormModes batteryModes();

    QComboBox* sizeCombo() const { return m_size; }
    QComboBox* typeCombo() const { return m_type; }
    QComboBox* brandCombo() const { return m_brand; }
    QComboBox* voltageCombo() const { return m_voltage; }
    QComboBox* manufacturerCombo() const { return m_manufacturer; }
    QComboBox* homePageCombo() const { return m_homePage; }
    QComboBox* rechargeableCombo() const { return m_rechargeable; }
    QLineEdit* lifetimeField() const { return m_lifetime; }
    QWidget* noteEditor() const { return m_note; }
    QWidget* pictureBox() const { return m_picture; }
    QToolButton* webButton() const { return m_web; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* clearButton() const { return m_clear; }
    QPushButton* pictureButton() const { return m_pictureButton; }
    QPushButton* closeButton() const { return m_close; }

private:
    void build();

    QComboBox* m_size = nullptr;
    QComboBox* m_type = nullptr;
    QComboBox* m_brand = nullptr;
    QComboBox* m_voltage = nullptr;
    QComboBox* m_manufacturer = nullptr;
    QComboBox* m_homePage = nullptr;
    QComboBox* m_rechargeable = nullptr;
    QLineEdit* m_lifetime = nullptr;
    QWidget* m_note = nullptr;
    QWidget* m_picture = nullptr;
    QToolButton* m_web = nullptr;
    QPushButton* m_save = nullptr;
    QPushButton* m_clear = nullptr;
    QPushButton* m_pictureButton = nullptr;
    QPushButton* m_close = nullptr;
};

// The battery form's entry points, called by the main window's add and edit commands.
// Each returns the opened form, or nullptr when another form is open.
BatteryForm* OpenAddBattery(MainWindow& main);
BatteryForm* OpenEditBattery(MainWindow& main);
// Saves the open battery form (its save button and Alt+S).
bool SaveBatteryData(BatteryForm& form);

} // namespace quorvex
