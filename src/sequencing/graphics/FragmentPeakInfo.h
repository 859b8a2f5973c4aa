#pragma once
// One peak of a fragment analysis result as the fragment view labels it; callers fill it.
#include <string>

#include "platform/base/WinTypes.h"

class CFragmentPeakInfo {
public:
    // Condition value of a size-standard peak.
    static constexpr LONG kStandardPeakCondition = 8;

    CFragmentPeakInfo() = default;
    CFragmentPeakInfo(double start, double stop, unsigned dye) : m_peakStart(start), m_peakStop(stop), m_dye(dye) {}
    CFragmentPeakInfo(const CFragmentPeakInfo&) = default;
    CFragmentPeakInfo& operator=(const CFragmentPeakInfo&) = default;
    virtual ~CFragmentPeakInfo() = default;

    double GetPeakStart() const { return m_peakStart; }
    void SetPeakStart(double value) { m_peakStart = value; }
    double GetPeakStop() const { return m_peakStop; }
    void SetPeakStop(double value) { m_peakStop = value; }
    unsigned GetPeakDye() const { return m_dye; }
    void SetPeakDye(unsigned value) { m_dye = value; }
    int GetStandardType() const { return m_standardType; }
    void SetStandardType(int value) { m_standardType = value; }
    std::string GetPeakLabel() const { return m_peakLabel; }
    void SetPeakLabel(const std::string& value) { m_peakLabel = value; }
    std::string GetPeakDyeLabel() const { return m_dyeLabel; }
    void SetPeakDyeLabel(const std::string& value) { m_dyeLabel = value; }
    LONG GetMigTimeModeConstVelocity() const { return m_constVelocity; }
    void SetMigTimeModeConstVelocity(LONG value) { m_constVelocity = value; }
    double GetAvgMigrationTime() const { return m_avgMigrationTime; }
    void SetAvgMigrationTime(double value) { m_avgMigrationTime = value; }
    LONG GetSize() const { return m_size; }
    void SetSize(LONG value) { m_size = value; }
    double GetEstSize() const { return m_estSize; }
    void SetEstSize(double value) { m_estSize = value; }
    double GetHeight() const { return m_height; }
    void SetHeight(double value) { m_height = value; }
    double GetArea() const { return m_area; }
    void SetArea(double value) { m_area = value; }
    std::string GetLocus() const { return m_locus; }
    void SetLocus(const std::string& value) { m_locus = value; }
    std::string GetGenocall() const { return m_alleleCall; }
    void SetGenocall(const std::string& value) { m_alleleCall = value; }
    std::string GetNumRepeat() const { return m_repeat; }
    void SetNumRepeat(const std::string& value) { m_repeat = value; }
    std::string GetComment() const { return m_comment; }
    void SetComment(const std::string& value) { m_comment = value; }
    double GetWidth() const { return m_width; }
    void SetWidth(double value) { m_width = value; }
    double GetQuantity() const { return m_quantity; }
    void SetQuantity(double value) { m_quantity = value; }
    double GetAlleleFreq() const { return m_alleleFrequency; }
    void SetAlleleFreq(double value) { m_alleleFrequency = value; }
    double GetStdErr() const { return m_standardError; }
    void SetStdErr(double value) { m_standardError = value; }
    LONG GetCondition() const { return m_condition; }
    void SetCondition(LONG value) { m_condition = value; }
    double GetEfficiency() const { return m_efficiency; }
    void SetEfficiency(double value) { m_efficiency = value; }
    double GetApparentMobility() const { return m_apparentMobility; }
    void SetApparentMobility(double value) { m_apparentMobility = value; }
    double GetSpecificResolution() const { return m_specificResolution; }
    void SetSpecificResolution(double value) { m_specificResolution = value; }
    double GetRelFragmentAmount() const { return m_relativeAmount; }
    void SetRelFragmentAmount(double value) { m_relativeAmount = value; }
    BOOL IsPeakAdded() const { return m_added; }
    void SetPeakAdded(BOOL value) { m_added = value; }
    BOOL IsPeakIgnored() const { return m_ignored; }
    void SetPeakIgnored(BOOL value) { m_ignored = value; }
    BOOL IsShowPeak() const { return m_show; }
    void SetShowPeak(BOOL value) { m_show = value; }
    BOOL IsEditable() const { return m_editable; }
    void SetEditable(BOOL value) { m_editable = value; }

private:
    double m_peakStart = 0.0, m_peakStop = 0.0;
    unsigned m_dye = 0;
    int m_standardType = 1;
    std::string m_peakLabel = "TBD", m_dyeLabel = "RUD";
    LONG m_constVelocity = 0;
    double m_avgMigrationTime = 0.0;
    LONG m_size = 0;
    double m_estSize = 0.0, m_height = 0.0, m_area = 0.0;
    std::string m_locus, m_alleleCall, m_repeat, m_comment;
    double m_width = 0.0, m_quantity = 0.0, m_alleleFrequency = 0.0, m_standardError = 0.0;
    LONG m_condition = 0;
    double m_efficiency = 0.0, m_apparentMobility = 0.0, m_specificResolution = 0.0, m_relativeAmount = 0.0;
    BOOL m_added = 0, m_ignored = 0, m_show = 1, m_editable = 0;
};
