#include "sequencing/graphics/ui/PrintColorOptions.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

const CPrintColorOptions::Row CPrintColorOptions::kRows[8] = {
    {6204, 0, 0x2020FF}, {6205, 1, 0}, {6206, 2, 0x00A000}, {6207, 3, 0xFF0000}, {6208, 11, 0x808080},
    {6201, 4, 0x2020FF}, {6202, 5, 0xFF0000}, {6203, 6, 0xFF0000},
};

namespace {

// Analysed-data rows: swatch, name text, letter text and letter.
struct DyeRow {
    int swatch, name, letter;
    const char* text;
};
constexpr DyeRow kDyeRows[5] = {
    {6204, 6231, 6236, "A"}, {6205, 6232, 6237, "C"}, {6206, 6233, 6238, "G"}, {6207, 6234, 6239, "T"},
    {6208, 6235, 0, "N"},
};

} // namespace

CPrintColorOptions::CPrintColorOptions(QWidget* parent, bool hideN, int documentType)
    : QDialog(parent), m_hideN(hideN), m_documentType(documentType)
{
    setWindowTitle("Color Options");
    auto* layout = new QVBoxLayout(this);
    auto* analysed = new QGroupBox("Analyzed Data", this);
    auto* analysedGrid = new QGridLayout(analysed);
    for (int row = 0; row < 5; ++row) {
        const DyeRow& dye = kDyeRows[row];
        auto* name = new QLabel(row < 4 ? QString() : QString("N"), analysed);
        name->setObjectName(QString::number(dye.name));
        analysedGrid->addWidget(name, row, 0);
        if (dye.letter != 0) {
            auto* letter = new QLabel(dye.text, analysed);
            letter->setObjectName(QString::number(dye.letter));
            analysedGrid->addWidget(letter, row, 1);
        }
        auto* swatch = new CColorRect(kRows[row].initial, analysed);
        swatch->setObjectName(QString::number(dye.swatch));
        swatch->SetControlId(dye.swatch);
        swatch->setFixedSize(40, 18);
        analysedGrid->addWidget(swatch, row, 2);
    }
    layout->addWidget(analysed);
    auto* raw = new QGroupBox("Raw Data", this);
    auto* rawGrid = new QGridLayout(raw);
    const char* rawNames[3] = {"Current", "Voltage", "Temperature"};
    for (int row = 0; row < 3; ++row) {
        const Row& entry = kRows[5 + row];
        rawGrid->addWidget(new QLabel(rawNames[row], raw), row, 0);
        auto* swatch = new CColorRect(entry.initial, raw);
        swatch->setObjectName(QString::number(entry.control));
        swatch->SetControlId(entry.control);
        swatch->setFixedSize(40, 18);
        rawGrid->addWidget(swatch, row, 1);
        if (entry.control == 6203) {
            // The temperature row is part of the dialog but never shown.
            swatch->hide();
            rawGrid->itemAtPosition(row, 0)->widget()->hide();
        }
    }
    layout->addWidget(raw);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel | QDialogButtonBox::Help, this);
    buttons->button(QDialogButtonBox::Help)->setText("&Help");
    connect(buttons, &QDialogButtonBox::accepted, this, &CPrintColorOptions::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

CColorRect* CPrintColorOptions::Swatch(int controlId) const
{
    return findChild<CColorRect*>(QString::number(controlId));
}

QLabel* CPrintColorOptions::Label(int controlId) const
{
    return findChild<QLabel*>(QString::number(controlId));
}

void CPrintColorOptions::SetDyeName(int index, const std::string& name)
{
    if (index >= 0 && index < 4) {
        m_dyeNames[static_cast<std::size_t>(index)] = name;
    }
}

void CPrintColorOptions::InitDialog()
{
    for (const Row& row : kRows) {
        Swatch(row.control)->SetRectColor(m_colors[static_cast<std::size_t>(row.entry)]);
    }
    for (int dye = 0; dye < 4; ++dye) {
        Label(kDyeRows[dye].name)->setText(QString::fromStdString(m_dyeNames[static_cast<std::size_t>(dye)]));
    }
    if (m_hideN) {
        Swatch(6208)->hide();
        Label(6235)->hide();
    }
    if (m_documentType == kScanDocument) {
        Label(6231)->setText("Scan 1");
        Label(6232)->setText("Scan 2");
        for (int id : {6233, 6234, 6235, 6236, 6237, 6238, 6239}) {
            Label(id)->setText(QString());
        }
        for (int id : {6206, 6207, 6208}) {
            Swatch(id)->hide();
        }
    }
}

void CPrintColorOptions::accept()
{
    for (const Row& row : kRows) {
        m_colors[static_cast<std::size_t>(row.entry)] = Swatch(row.control)->GetRectColor();
    }
    // The other current channels print like the separation current, inject voltage like voltage.
    m_colors[7] = m_colors[8] = m_colors[10] = m_colors[4];
    m_colors[9] = m_colors[5];
    QDialog::accept();
}
