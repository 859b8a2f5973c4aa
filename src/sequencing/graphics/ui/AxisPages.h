#pragma once
// The title page and the two axis pages of the display option sheet. The axis pages share one
// label font and font size: what one applies goes to both axis labels and into the other page.
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>

#include "sequencing/graphics/ui/ColorRect.h"
#include "sequencing/graphics/ui/OptionPage.h"

class CTitlePage : public COptionPage {
    Q_OBJECT

public:
    explicit CTitlePage(QWidget* parent = nullptr);
    void Fill(COgramView& view) override;
    void Apply(COgramView& view) override;
    bool UpdateGraphicsInfoArray(CGraphicsInfoArray& table) override;
    CColorRect* GetTitleColorRect() const { return m_swatch; }
    QLineEdit* TitleEdit() const { return m_title; }

private:
    QLineEdit* m_title;
    CColorRect* m_swatch;
    QComboBox* m_font;
};

// "Large" 0, "Medium" 1, "Small" 2; anything else is "Medium".
int ConvertSizeStringToInt(const QString& size);
QString ConvertSizeIntToString(int size);

// One axis page; the X page adds autoscrolling.
class CAxisPage : public COptionPage {
    Q_OBJECT

public:
    CAxisPage(bool xAxis, QWidget* parent = nullptr);
    void Fill(COgramView& view) override;
    void Apply(COgramView& view) override;
    bool UpdateGraphicsInfoArray(CGraphicsInfoArray& table) override;
    void OnSetActive() override;

    bool IsValidRange() const { return m_validRange; }
    bool GetApplyToAll() const { return m_applyToAll->isChecked(); }
    // The x auto-scale value: 0 neither box, 2 only "Autoscaling On", 1 with "Autoscrolling On".
    int GetAutoScaleOn() const;
    // A text that is not empty.
    void SetPageLabelFont(const QString& font);
    void SetPageFontSize(const QString& size);
    QString GetPageFontSize() const { return m_size->currentText(); }

    QLineEdit* LabelEdit() const { return m_label; }
    QLineEdit* MinimumEdit() const { return m_minimum; }
    QLineEdit* MaximumEdit() const { return m_maximum; }
    QCheckBox* AutoScaling() const { return m_autoScaling; }
    QCheckBox* AutoScrolling() const { return m_autoScrolling; }
    QCheckBox* ApplyToAll() const { return m_applyToAll; }
    QComboBox* SizeCombo() const { return m_size; }
    CColorRect* ColorRect() const { return m_swatch; }

private:
    // A range box changed: the pending value follows it.
    void RangeEdited(QLineEdit* box, double& pending, double value, const char* message);
    CAxisPage* OtherAxisPage() const;

    bool m_x;
    QLineEdit* m_label;
    CColorRect* m_swatch;
    QComboBox* m_font;
    QComboBox* m_size;
    QLineEdit* m_minimum;
    QLineEdit* m_maximum;
    QCheckBox* m_labelOn;
    QCheckBox* m_unitsOn;
    QCheckBox* m_autoScaling;
    QCheckBox* m_autoScrolling = nullptr;
    QCheckBox* m_applyToAll;
    double m_rangeMinimum, m_rangeMaximum;
    double m_pendingMinimum, m_pendingMaximum;
    bool m_validRange = true;
    bool m_filling = false;
};
