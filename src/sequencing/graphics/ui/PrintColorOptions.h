#pragma once
// The "Color Options" dialog of the print dialogs: the print colours of the four dyes, the base
// letter N, current, voltage and temperature. The caller copies its 129-colour print table in
// before showing it and reads it back after OK.
#include <QDialog>
#include <QLabel>
#include <array>
#include <string>

#include "system/toolbelt/display/ColorInfo.h"
#include "sequencing/graphics/ui/ColorRect.h"

class CPrintColorOptions : public QDialog {
    Q_OBJECT

public:
    static constexpr int kTableSize = 129;
    // Document type of scan data: only two traces, "Scan 1" and "Scan 2".
    static constexpr int kScanDocument = 2;

    CPrintColorOptions(QWidget* parent, bool hideN, int documentType);

    // Index 0 to 3; other indexes are ignored.
    void SetDyeName(int index, const std::string& name);
    // The swatches take the table's colours (the dialog's initial update).
    void InitDialog();

    std::array<COLORREF, kTableSize> m_colors{};

    CColorRect* Swatch(int controlId) const;
    QLabel* Label(int controlId) const;

public slots:
    void accept() override;

private:
    struct Row {
        int control;
        int entry;
        COLORREF initial;
    };
    static const Row kRows[8];

    std::array<std::string, 4> m_dyeNames{"D1", "D2", "D3", "D4"};
    bool m_hideN;
    int m_documentType;
};
