#pragma once
// The trace view of sequencing data: above the four dye traces the called bases of a sequence,
// one letter per base, a position number every ten bases, the quality-trim regions and the
// contaminant matches, all as chart annotations. Letters show or hide by how many bases are
// visible, and their size follows the zoom.
#include <string>
#include <vector>

#include "sequencing/graphics/OgramView.h"
#include "system/toolbelt/sequence/BaseSequence.h"

class CDuderView : public COgramView {
public:
    // Where the view draws one contaminant match.
    struct MatchMark {
        double left = 0.0;
        double right = 0.0;
        double inner = 0.0; // 0: no inner point
        bool enabled = true;
        short row = 0;
    };

    explicit CDuderView(COgramViewHost* host = nullptr);

    // The pane's first view type is analysed data unless it shows fragment data.
    void InitialViewType();

    // --- sequence and display ---
    void SetPlotBaseSequence(const CBaseSequence& sequence);
    void DisplayBaseSequence();
    void RedisplayBaseSeq();
    void RescaleBaseSequenceLoc();
    void ReScaleBaseDisplay();
    void ReScaleBaseSequenceDisplay(int multiplier);
    int CalculateBaseDisplayMultiplier(int) const { return ShowBaseAndCountMode() ? 1 : 5; }
    // Letters on (true) or off by the bases visible; also fits the letter size.
    bool ShowBaseAndCountMode() const;
    void UpdateBaseSeqColor(DataIDType id, COLORREF color);
    void SetUpDuderViewRange(int bases);
    void SetPlotYAnnotTopLevel(BOOL top);
    BOOL GetPlotYAnnotTopLevel() const;

    // --- bases and positions ---
    double Access_XBaseSeqLoc(int index) const;
    double GetBaseLeftDelimitLoc(int n) const;
    double GetBaseRightDelimitLoc(int n) const;
    // -1 without bases; 0 at or before the first base; the base count at or after the last.
    int GetBaseIndex(double x) const;
    void HighLiteSelectedBase(int a, int b);
    void RescaleBestFitAxisRange(double& x1, double& x2) const;
    virtual void SynchronizeSelectedBase(double, double) {}

    // --- scrolling and compare mode ---
    void CatchOldScrollPosition();
    int GetScrollPosition() const { return m_scrollPosition; }
    void SetScrollPosition(int position) { m_scrollPosition = position; }
    void ReInitialCompareViewVariables();

    // --- overrides ---
    void DisplayReady() override;
    void DisplayUnzoom(BOOL all) override;
    void OnChartNotification(int code) override;
    // Pictures and printouts carry the bases too.
    void DrawPictureMarks() override;

    // --- state callers read ---
    int DisplayMultiplier() const { return m_displayMultiplier; }
    int BaseCount() const { return m_baseCount; }
    int LabelCount() const { return m_labelCount; }
    int AnnotationTextSize() const { return m_textSize; }
    const std::string& Letters() const { return m_letters; }
    // Each label right-aligned in four characters; wider numbers keep all their digits.
    const std::vector<std::string>& LabelTexts() const { return m_labelTexts; }
    const std::vector<MatchMark>& MatchMarks() const { return m_matches; }
    int TrimRegionCount() const { return m_trimCount; }
    void SetTrimAndContaminantMarks(bool on) { m_trimAndMatchMarks = on; }

private:
    // The marks of one build: parallel arrays of the chart's annotations.
    struct Marks {
        std::vector<double> x, y;
        std::vector<std::int32_t> type;
        std::vector<COLORREF> color;
        std::string text;
        void Add(double px, double py, int kind, COLORREF c, const std::string& label);
    };
    double LetterRow(double& offset) const;
    COLORREF LetterColor(char letter, bool print) const;
    // Letters (every multiplier-th in letter mode), labels, trim regions and matches.
    void BuildMarks(int multiplier, bool letters, bool printColors);
    void SendMarks(const Marks& marks);
    void AddRegionAndMatchMarks(Marks& marks, double letterRow, double offset) const;
    void ClearMarks();
    int VisibleBases() const;

    int m_displayMultiplier = 1;
    int m_baseCount = 0;
    int m_labelCount = 0;
    int m_letterCount = 0;
    int m_labelSlots = 0;
    std::string m_letters;
    std::vector<std::string> m_labelTexts;
    std::vector<double> m_basePositions;
    std::vector<double> m_labelPositions;
    mutable int m_textSize = 100;
    int m_scrollPosition = 0;
    double m_trimRegions[2][2] = {};
    int m_trimCount = 0;
    std::vector<MatchMark> m_matches;
    bool m_trimAndMatchMarks = true;
};
