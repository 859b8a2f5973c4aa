#pragma once
// The colour, dye and current pages of the display option sheet.
#include <QCheckBox>
#include <QLabel>
#include <QRadioButton>
#include <array>

#include "sequencing/graphics/ui/ColorRect.h"
#include "sequencing/graphics/ui/OptionPage.h"

// Window colours and the colours of the current, voltage and optical scan traces.
class CTraceColorPage : public COptionPage {
    Q_OBJECT

public:
    static constexpr int kSwatches = 14;

    explicit CTraceColorPage(QWidget* parent = nullptr);
    // From the colour table, read only; the page is loaded.
    void FillPageWithDefaults(const CGraphicsInfoArray& table);
    void Fill(COgramView& view) override;
    // Applied by the programs' trace frames to every pane (message 2131 with 3).
    void Apply(COgramView& view) override;
    // A loaded page writes its fourteen colours and always reports a change.
    bool UpdateGraphicsInfoArray(CGraphicsInfoArray& table) override;
    // Outside the live monitor one current swatch remains, labelled "Current".
    void ShowValidAnalysisButtons();
    CColorRect* Swatch(int index) const { return m_swatches[static_cast<std::size_t>(index)]; }

private:
    // The swatch of a channel the view shows (-1: none).
    int SwatchOfChannel(int channel, int currentType) const;

    std::array<CColorRect*, kSwatches> m_swatches{};
    std::array<QLabel*, kSwatches> m_labels{};
};

// The four dye traces on or off.
class CDyeTracePage : public COptionPage {
    Q_OBJECT

public:
    explicit CDyeTracePage(QWidget* parent = nullptr);
    static bool IsValidDyeView(const COgramView& view);
    void SetUpDyePropertyPages();
    void Fill(COgramView& view) override;
    void Apply(COgramView& view) override;
    void OnSetActive() override;
    // Bits 1, 2, 4, 8 for dyes 1 to 4.
    int DyeMask() const;
    QCheckBox* DyeBox(int dye) const { return m_dyes[static_cast<std::size_t>(dye)]; }
    QCheckBox* ApplyToAll() const { return m_applyToAll; }

private:
    void EnableControls(bool on);

    std::array<QCheckBox*, 4> m_dyes{};
    std::array<CColorRect*, 4> m_swatches{};
    std::array<QLabel*, 4> m_names{};
    QCheckBox* m_applyToAll;
};

// Which capillary currents show, and injection, separation or scan data.
class CCurrTracePage : public COptionPage {
    Q_OBJECT

public:
    explicit CCurrTracePage(QWidget* parent = nullptr);
    void Fill(COgramView& view) override;
    // Applied by the programs' trace frames (message 2131 with 5).
    void Apply(COgramView& view) override;
    int GetSelectInstrumentCurrentType() const { return m_currentType; }
    bool GetCurrOn(int capillary) const { return m_capillaries[static_cast<std::size_t>(capillary)]->isChecked(); }
    bool IsTotalCurrentOn() const { return m_total->isChecked(); }
    QRadioButton* TypeButton(int type) const { return m_types[static_cast<std::size_t>(type)]; }

private:
    void ChooseType(int type);

    std::array<QCheckBox*, 8> m_capillaries{};
    QCheckBox* m_total;
    std::array<QRadioButton*, 3> m_types{};
    int m_currentType = CURRENT_SEPARATION;
    int m_lastType = CURRENT_SEPARATION;
};
