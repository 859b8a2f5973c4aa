#pragma once
// The quality page of the display option sheet: how a quality view draws the quality of the
// called bases. Enabled only for a view of view type 10.
#include <QRadioButton>
#include <array>

#include "sequencing/graphics/ui/ColorRect.h"
#include "sequencing/graphics/ui/OptionPage.h"

class CQualityPage : public COptionPage {
    Q_OBJECT

public:
    static constexpr int kQualityViewType = 10;

    explicit CQualityPage(QWidget* parent = nullptr);
    void Fill(COgramView& view) override;
    // Stores the types and colour in the view, which then updates with hints 131 and 128.
    void Apply(COgramView& view) override;
    bool UpdateGraphicsInfoArray(CGraphicsInfoArray& table) override;
    void EnableQualityPage(bool on);

    int GetQualityScaleType() const { return m_scaleType; }
    int GetQualityPlotType() const { return m_plotType; }
    int GetQualityCallType() const { return m_callType; }
    CColorRect* GetQualityColorRect() const { return m_swatch; }
    QRadioButton* Button(int controlId) const;

private:
    CColorRect* m_swatch;
    int m_scaleType = 0, m_plotType = 1, m_callType = 0, m_shadingType = 0;
};
