#pragma once
// The trace view of fragment analysis data: the dye traces of one capillary with a size label
// over every peak and, optionally, the start and end of each locus as marks near the top. The
// sample-data printouts make it without a window for each fragment plot page.
#include <string>
#include <vector>

#include "sequencing/graphics/FragmentPeakInfo.h"
#include "sequencing/graphics/LocusMarkInfo.h"
#include "sequencing/graphics/OgramView.h"

class CFragmentView : public COgramView {
public:
    explicit CFragmentView(COgramViewHost* host = nullptr);

    // The pane's first view type is fragment data unless it shows analysed data 2.
    void InitialViewType();

    // The label of a peak: the size as a whole number for a size-standard peak, else the
    // estimated size with two decimals (blank for 0), left-aligned and padded with blanks to
    // 7 characters; a longer number keeps every digit.
    static std::string ConvertAndGetFragmentSizeText(double size, bool standardPeak);

    virtual BOOL IsPeakDyeOn(int) const { return 1; }
    void SetPlotFragment(const std::vector<CFragmentPeakInfo>& peaks);
    void SetPlotFragmentSizeShow(BOOL on) { m_sizeLabelsShown = on; }
    BOOL GetPlotFragmentSizeShow() const { return m_sizeLabelsShown; }
    void SetPlotLocusRangeShow(BOOL on) { m_locusRangesShown = on; }
    BOOL GetPlotLocusRangeShow() const { return m_locusRangesShown; }
    void SetPlotLocusRange(const std::vector<CLocusMarkInfo>& marks);
    // The offset reaches the plot window and every trace this view makes.
    void SetCVMigrationOffset(float offset);
    float GetCVMigrationOffset() const { return m_migrationOffset; }
    void RedisplayFragmentSize();
    void RescaleFragmentLoc();
    void DisplayFragmentSize();
    void SetPlotYAnnotTopLevel(BOOL top);
    BOOL GetPlotYAnnotTopLevel() const;
    void UpdateHiteLiteDataColor(DataIDType id, COLORREF color);
    int GetFragmentIndex(double x) const;
    void RescaleBestFitAxisRange(double& x1, double& x2) const;
    void SetupCalledPeakRange(int first, int last);
    // 100 zoomed, 50 otherwise; true when the size changed.
    bool ResizeBestFitAnnotTextSize();
    int GetAssignedSubset(int channel, int sources) override;
    bool IsFragmentView() const override { return true; }

    void DisplayReady() override;
    void DisplayUnzoom(BOOL all) override;
    void OnChartNotification(int code) override;

    int FragmentCount() const { return static_cast<int>(m_labels.size()); }
    const std::vector<std::string>& Labels() const { return m_labels; }
    const std::vector<double>& FragmentX() const { return m_fragmentX; }
    const std::vector<double>& FragmentY() const { return m_fragmentY; }
    double LargestFragmentY() const { return m_largestY; }
    int AnnotationTextSize() const { return m_textSize; }

protected:
    BOOL CreateChannelTrace(CBaseOgramData* data, int channel, int subset, bool aligned, double x1, double x2,
                            double rate, BOOL changed) override;
    // Moves the picture's x range by the migration offset and draws the labels.
    void DrawPictureMarks() override;

private:
    void ReplaceAnnotations();
    double LocusLevel(unsigned dye) const;

    std::vector<std::string> m_labels;
    std::vector<double> m_fragmentX, m_fragmentY;
    int m_textSize = 50;
    double m_largestY = 0.0;
    float m_migrationOffset = 0.0f;
    BOOL m_sizeLabelsShown = 0;
    std::vector<double> m_locusX;
    std::vector<std::int32_t> m_locusDye;
    BOOL m_locusRangesShown = 0;
};
