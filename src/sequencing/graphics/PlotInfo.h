#pragma once
// What a trace display shows apart from its lines: titles, labels, fonts, axis ranges and the
// quality colours. A value record; nothing of it is stored.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"

class CPlotParameters;

class CPlotInfo {
public:
    // The owner is not kept.
    explicit CPlotInfo(CPlotParameters* owner = nullptr);
    CPlotInfo(const CPlotInfo& other) = default;
    // Copies what the comparison compares; the show-axis-titles switch stays.
    CPlotInfo& operator=(const CPlotInfo& other);
    virtual ~CPlotInfo() = default;

    // Equal when titles, labels, fonts, their colours and sizes, tick counts, quality colours and
    // the eight axis values are equal; the show-axis-titles switch takes no part.
    bool operator==(const CPlotInfo& other) const;
    bool operator!=(const CPlotInfo& other) const { return !(*this == other); }

    const std::string& GetMainTitle() const { return m_mainTitle; }
    void SetMainTitle(const std::string& text) { m_mainTitle = text; }
    const std::string& GetSubTitle() const { return m_subTitle; }
    void SetSubTitle(const std::string& text) { m_subTitle = text; }
    COLORREF GetTitlecolor() const { return m_titleColor; }
    void SetTitleColor(COLORREF color) { m_titleColor = color; }
    const std::string& GetTitleFont() const { return m_titleFont; }
    void SetTitleFont(const std::string& font) { m_titleFont = font; }
    const std::string& GetLabelX() const { return m_labelX; }
    void SetLabelX(const std::string& text) { m_labelX = text; }
    const std::string& GetLabelY() const { return m_labelY; }
    void SetLabelY(const std::string& text) { m_labelY = text; }
    const std::string& GetLabelXFont() const { return m_labelXFont; }
    void SetLabelXFont(const std::string& font) { m_labelXFont = font; }
    const std::string& GetLabelYFont() const { return m_labelYFont; }
    void SetLabelYFont(const std::string& font) { m_labelYFont = font; }
    COLORREF GetLabelXFcolor() const { return m_labelXColor; }
    void SetLabelXFcolor(COLORREF color) { m_labelXColor = color; }
    COLORREF GetLabelYFcolor() const { return m_labelYColor; }
    void SetLabelYFcolor(COLORREF color) { m_labelYColor = color; }
    int GetLabelXFsize() const { return m_labelXSize; }
    void SetLabelXFsize(int size) { m_labelXSize = size; }
    // Truncated toward zero.
    void SetLabelXFsize(float size) { m_labelXSize = static_cast<int>(size); }
    int GetLabelYFsize() const { return m_labelYSize; }
    void SetLabelYFsize(int size) { m_labelYSize = size; }
    void SetLabelYFsize(float size) { m_labelYSize = static_cast<int>(size); }

    double GetAxisX1() const { return m_axisX1; }
    void SetAxisX1(double value) { m_axisX1 = value; }
    double GetAxisX2() const { return m_axisX2; }
    void SetAxisX2(double value) { m_axisX2 = value; }
    double GetAxisY1() const { return m_axisY1; }
    void SetAxisY1(double value) { m_axisY1 = value; }
    double GetAxisY2() const { return m_axisY2; }
    void SetAxisY2(double value) { m_axisY2 = value; }
    double GetManAxisX1() const { return m_manAxisX1; }
    void SetManAxisX1(double value) { m_manAxisX1 = value; }
    double GetManAxisX2() const { return m_manAxisX2; }
    void SetManAxisX2(double value) { m_manAxisX2 = value; }
    double GetManAxisY1() const { return m_manAxisY1; }
    void SetManAxisY1(double value) { m_manAxisY1 = value; }
    double GetManAxisY2() const { return m_manAxisY2; }
    void SetManAxisY2(double value) { m_manAxisY2 = value; }

    double GetTickX() const { return m_tickX; }
    void SetTickX(int ticks) { m_tickX = ticks; }
    double GetTickY() const { return m_tickY; }
    void SetTickY(int ticks) { m_tickY = ticks; }
    void SetShowAxisTitles(int on) { m_showAxisTitles = on; }

    COLORREF GetQualityColor() const { return m_qualityColors[0]; }
    void SetQualityColor(COLORREF color) { m_qualityColors[0] = color; }
    // Levels 1 to 6.
    COLORREF GetQualityLevelColor(int level) const { return m_qualityColors[level]; }
    void SetQualityLevelColor(int level, COLORREF color) { m_qualityColors[level] = color; }
    COLORREF GetQualityLevel1Color() const { return m_qualityColors[1]; }
    void SetQualityLevel1Color(COLORREF color) { m_qualityColors[1] = color; }
    COLORREF GetQualityLevel2Color() const { return m_qualityColors[2]; }
    void SetQualityLevel2Color(COLORREF color) { m_qualityColors[2] = color; }
    COLORREF GetQualityLevel3Color() const { return m_qualityColors[3]; }
    void SetQualityLevel3Color(COLORREF color) { m_qualityColors[3] = color; }
    COLORREF GetQualityLevel4Color() const { return m_qualityColors[4]; }
    void SetQualityLevel4Color(COLORREF color) { m_qualityColors[4] = color; }
    COLORREF GetQualityLevel5Color() const { return m_qualityColors[5]; }
    void SetQualityLevel5Color(COLORREF color) { m_qualityColors[5] = color; }
    COLORREF GetQualityLevel6Color() const { return m_qualityColors[6]; }
    void SetQualityLevel6Color(COLORREF color) { m_qualityColors[6] = color; }

private:
    std::string m_mainTitle = "Analyzed Data";
    std::string m_subTitle;
    COLORREF m_titleColor = 0;
    std::string m_titleFont = "Arial";
    std::string m_labelX = "Time (Minutes)";
    std::string m_labelXFont = "Arial";
    int m_labelXSize = 1;
    COLORREF m_labelXColor = 0;
    double m_axisX1 = 0.0, m_axisX2 = 300.0;
    double m_axisY1 = -1.0, m_axisY2 = 1.0;
    double m_manAxisX1 = 0.0, m_manAxisX2 = 300.0;
    double m_manAxisY1 = -1.0, m_manAxisY2 = 1.0;
    std::string m_labelY = "Activity (cnts)";
    std::string m_labelYFont = "Arial";
    int m_labelYSize = 1;
    COLORREF m_labelYColor = 0;
    int m_tickX = 4, m_tickY = 4;
    int m_showAxisTitles = 1;
    COLORREF m_qualityColors[7] = {0x800000, 0x800000, 0x800000, 0x800000, 0x800000, 0x800000, 0x800000};
};
