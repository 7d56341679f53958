#include "forms/BatteryForm.h"

#include "forms/FormControls.h"
#include "forms/FormLayout.h"
#include "forms/RunWebAddress.h"
#include "shell/MainWindow.h"
#include "widgets/BalloonTips.h"
#include "widgets/FieldHelpers.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace quorvex {

namespace {
const QString Batteries = QStringLiteral("Batteries");
const QSize PictureSize(100, 95);
} // namespace

FormModes BatteryForm::batteryModes()
{
    return {QStringLiteral("Add Battery"), QStringLiteral("Edit Battery"),
        QStringLiteral("  Add a new battery to the battery list"),
        QStringLiteral(" Edit the current battery details")};
}

BatteryForm::BatteryForm(MainWindow& main)
    : RecordForm(main, TableId::Batteries, batteryModes())
{
    build();

    bindCombo(m_size, QStringLiteral("size"));
    bindCombo(m_type, QStringLiteral("type"));
    bindCombo(m_brand, QStringLiteral("brand"));
    bindCombo(m_voltage, QStringLiteral("voltage"));
    bindCombo(m_manufacturer, QStringLiteral("manufacturer"));
    bindCombo(m_homePage, QStringLiteral("manuweb"));
    bindCombo(m_rechargeable, QStringLiteral("rechargeable"));
    bind(m_lifetime, QStringLiteral("lifetime"), FieldKind::Text);
    bind(m_picture, QStringLiteral("picture"), FieldKind::Picture);
    bind(m_note, QStringLiteral("note"), FieldKind::Note);

    for (QComboBox* combo : {m_size, m_type, m_brand, m_voltage, m_rechargeable})
        recaseAsTyped(combo, MixedComboCase);
    recaseAsTyped(m_lifetime, MixedStringCase);

    // The note is left out: it survives a clear.
    setClearedControls({m_size, m_type, m_brand, m_voltage, m_manufacturer, m_homePage,
        m_rechargeable, m_lifetime, m_picture});
    setFirstField(m_size);
    setHelpTopic(QStringLiteral("add-new-battery.html"));
    setTips({
        {m_size,
            QStringLiteral("Size of the battery, I.e A, AA, AAA, C, D, E, Micro, Lantern, "
                           "Button cell.")},
        {m_type,
            QStringLiteral("Type of battery,  I.e Nickel Metal Hyrdride,  Nickel Cadmium, "
                           "Lithium Ion, Lead acid, Plastic Polymer.")},
        {m_brand, QStringLiteral("Battery brand (not manufacturer), I.e. Coppertop, Grandcell.")},
        {m_voltage, QStringLiteral("Rated voltage. I.e 1.25v, 1.5v, 9v.")},
        {m_manufacturer, QStringLiteral("Manufacturer of the battery. I.e Mallory, Oxide")},
        {m_homePage, QStringLiteral("The manufacturer's web page")},
        {m_web,
            QStringLiteral("Visit the battery manufacturer's web site with the default "
                           "Windows web browser.")},
        {m_rechargeable, QStringLiteral("Can this battery be recharged?")},
        {m_lifetime, QStringLiteral("Manufacturer's rated lifetime.")},
        {m_picture, QStringLiteral("You can attach a picture of the battery to this placeholder.")},
        {m_note,
            QStringLiteral("Some extra comments about this battery that did not fit in the "
                           "fields above.")},
        {m_save, QStringLiteral("Save the battery data to the database.")},
        {m_clear, CommonTips::clear()},
        {m_pictureButton, CommonTips::picture()},
        {m_close, CommonTips::close()},
    });

    addShortcut(QKeySequence(Qt::ALT | Qt::Key_S), [this] { SaveBatteryData(*this); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_C), [this] { clear(); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_P),
        [this] { SelectPictureLoadMode(mainWindow(), Batteries, m_picture); });
    addShortcut(QKeySequence(Qt::ALT | Qt::Key_E), [this] { closeForm(); });

    connect(m_save, &QPushButton::clicked, this, [this] { SaveBatteryData(*this); });
    connect(m_clear, &QPushButton::clicked, this, [this] { clear(); });
    connect(m_pictureButton, &QPushButton::clicked, this,
        [this] { SelectPictureLoadMode(mainWindow(), Batteries, m_picture); });
    connect(m_close, &QPushButton::clicked, this, [this] { closeForm(); });
    connect(m_web, &QToolButton::clicked, this,
        [this] { RunWebAddress(mainWindow(), m_homePage->currentText()); });
}

void BatteryForm::build()
{
    auto* tabs = new QTabWidget(this);
    auto* page = new QWidget(tabs);
    tabs->addTab(page, QStringLiteral("Battery information"));

    m_size = makeEditableCombo(page);
    m_type = makeEditableCombo(page);
    m_brand = makeEditableCombo(page);
    m_voltage = makeEditableCombo(page);
    m_manufacturer = makeEditableCombo(page);
    m_homePage = makeEditableCombo(page);
    m_rechargeable = makeEditableCombo(page);
    m_lifetime = new QLineEdit(page);
    m_web = fieldButton(QStringLiteral("go-jump"), QStringLiteral("Visit the home page"), page);
    m_picture = makePictureBox(PictureSize, page);
    m_note = makeNoteEditor(page);

    auto* fields = new QGridLayout;
    fields->setColumnMinimumWidth(1, 260);
    int row = 0;
    addFormRow(fields, row++, QStringLiteral("Battery size"), m_size);
    addFormRow(fields, row++, QStringLiteral("Battery Type  "), m_type);
    addFormRow(fields, row++, QStringLiteral("Battery brand"), m_brand);
    addFormRow(fields, row++, QStringLiteral("Voltage rating"), m_voltage);
    addFormRow(fields, row++, QStringLiteral("Manufacturer"), m_manufacturer);
    addFormRow(fields, row++, QStringLiteral("Home page"), m_homePage, m_web);
    addFormRow(fields, row++, QStringLiteral("Rechargeable  "), m_rechargeable);
    addFormRow(fields, row++, QStringLiteral("Lifetime  "), m_lifetime);

    auto* top = new QHBoxLayout;
    top->addLayout(fields, 1);
    auto* pictureColumn = new QVBoxLayout;
    pictureColumn->addWidget(framedPicture(m_picture), 0, Qt::AlignTop | Qt::AlignHCenter);
    pictureColumn->addStretch(1);
    top->addLayout(pictureColumn);

    auto* pageLayout = new QVBoxLayout(page);
    pageLayout->addLayout(top);
    pageLayout->addWidget(new QLabel(QStringLiteral("Battery note"), page));
    m_note->setMinimumSize(420, 130);
    pageLayout->addWidget(m_note, 1);

    m_save = formButton(QStringLiteral("Save"), QStringLiteral("document-save"), this);
    m_clear = formButton(QStringLiteral("Clear"), QStringLiteral("edit-clear"), this);
    m_pictureButton = formButton(QStringLiteral("Picture"), QStringLiteral("document-open"), this);
    m_close = formButton(QStringLiteral("Close"), QStringLiteral("system-log-out"), this);
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_save);
    buttons->addWidget(m_clear);
    buttons->addWidget(m_pictureButton);
    buttons->addStretch(1);
    buttons->addWidget(m_close);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(tabs);
    layout->addLayout(buttons);
}

BatteryForm* OpenAddBattery(MainWindow& main)
{
    if (main.context().form.formOpen)
        return nullptr;
    auto* form = new BatteryForm(main);
    if (!form->openForAdd()) {
        delete form;
        return nullptr;
    }
    return form;
}

BatteryForm* OpenEditBattery(MainWindow& main)
{
    if (main.context().form.formOpen)
        return nullptr;
    auto* form = new BatteryForm(main);
    if (!form->openForEdit()) {
        delete form;
        return nullptr;
    }
    return form;
}

bool SaveBatteryData(BatteryForm& form)
{
    return form.save();
}

} // namespace quorvex
