#pragma once
// A fragment peak: where it lies, its shape and quantity, its condition flags, its size and its
// allele. Times and widths are in data points.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/FragmentTypes.h"
#include "inc/ILocusTag.h"

// A fetched FragmentPeak row of the fragment tables.
struct FRAGMENTPEAKROW;

// Dual.
class IPeak : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPeak, platform::IDispatch, "{6C0C3CEC-D736-11D2-877E-00A0C9B6CD6C}")

    // -1 to 3.
    virtual HRESULT get_Dye(std::int16_t* dye) = 0;
    virtual HRESULT put_Dye(std::int16_t dye) = 0;
    virtual HRESULT get_Start(LONG* point) = 0;
    virtual HRESULT put_Start(LONG point) = 0;
    virtual HRESULT get_End(LONG* point) = 0;
    virtual HRESULT put_End(LONG point) = 0;
    virtual HRESULT get_Height(float* height) = 0;
    virtual HRESULT put_Height(float height) = 0;
    virtual HRESULT get_Area(float* area) = 0;
    virtual HRESULT put_Area(float area) = 0;
    virtual HRESULT get_Width(float* width) = 0;
    virtual HRESULT put_Width(float width) = 0;
    virtual HRESULT get_AvgMigrationTime(float* time) = 0;
    virtual HRESULT put_AvgMigrationTime(float time) = 0;
    virtual HRESULT get_MostProbMigrationTime(float* time) = 0;
    virtual HRESULT put_MostProbMigrationTime(float time) = 0;
    virtual HRESULT get_ApparentMobility(float* mobility) = 0;
    virtual HRESULT put_ApparentMobility(float mobility) = 0;
    virtual HRESULT get_Efficiency(float* efficiency) = 0;
    virtual HRESULT put_Efficiency(float efficiency) = 0;
    virtual HRESULT get_Asymmetry(float* asymmetry) = 0;
    virtual HRESULT put_Asymmetry(float asymmetry) = 0;
    // A set of CONDITION_TYPE flags; 0 to 65535.
    virtual HRESULT get_Condition(LONG* condition) = 0;
    virtual HRESULT put_Condition(LONG condition) = 0;
    virtual HRESULT get_ClusterSize(std::int16_t* size) = 0;
    virtual HRESULT put_ClusterSize(std::int16_t size) = 0;
    // 1 for the principal peak of a cluster.
    virtual HRESULT get_PrincipalPeak(std::int16_t* principal) = 0;
    virtual HRESULT put_PrincipalPeak(std::int16_t principal) = 0;
    // Bases.
    virtual HRESULT get_StdFragmentSize(std::int16_t* size) = 0;
    virtual HRESULT put_StdFragmentSize(std::int16_t size) = 0;
    virtual HRESULT get_EstFragmentSize(float* size) = 0;
    virtual HRESULT put_EstFragmentSize(float size) = 0;
    virtual HRESULT get_LowerConfidenceBound(float* bound) = 0;
    virtual HRESULT put_LowerConfidenceBound(float bound) = 0;
    virtual HRESULT get_UpperConfidenceBound(float* bound) = 0;
    virtual HRESULT put_UpperConfidenceBound(float bound) = 0;
    virtual HRESULT put_SpecificResolution(float resolution) = 0;
    virtual HRESULT put_AbsFragmentAmount(float amount) = 0;
    virtual HRESULT put_RelFragmentAmount(float amount) = 0;
    virtual HRESULT get_AlleleConfidence(float* confidence) = 0;
    virtual HRESULT put_AlleleConfidence(float confidence) = 0;
    virtual HRESULT get_Allele(LONG* allele) = 0;
    virtual HRESULT put_Allele(LONG allele) = 0;
    virtual HRESULT get_Locus(std::string* locus) = 0;
    virtual HRESULT put_Locus(std::string_view locus) = 0;
    virtual HRESULT get_Genocall(std::string* genocall) = 0;
    virtual HRESULT put_Genocall(std::string_view genocall) = 0;
    virtual HRESULT put_NumberOfRepeats(std::string_view repeats) = 0;
    // A counted reference, compared by COM identity; null for none.
    virtual HRESULT get_LocusTag(ILocusTag** locusTag) = 0;
    virtual HRESULT put_LocusTag(ILocusTag* locusTag) = 0;

protected:
    ~IPeak() = default;
};

// Dual.
class IPeak2 : public IPeak {
public:
    VAZ_INTERFACE(IPeak2, IPeak, "{3D8CD926-070A-44AF-B58D-527FCFFB1B9C}")

    virtual HRESULT put_TraceHeight(float height) = 0;
    virtual HRESULT put_ClusterArea(float area) = 0;
    virtual HRESULT put_QuantitationBasis(QUANT_BASIS_TYPE basis) = 0;
    virtual HRESULT put_QuantitationUnits(QUANT_UNITS_TYPE units) = 0;
    // True when the user excluded the peak.
    virtual HRESULT get_IsExcluded(VARIANT_BOOL* excluded) = 0;
    // Fills the peak from a fetched row.
    virtual HRESULT InitFromRecordSetRow(const FRAGMENTPEAKROW* row) = 0;

protected:
    ~IPeak2() = default;
};

// The listener a peak tells of a changed property; implemented by the peak's owner.
class IPeakChanged : public platform::IUnknown {
public:
    VAZ_INTERFACE(IPeakChanged, platform::IUnknown, "{36653214-34E5-4CB3-BEB1-B56DD819EA7F}")

    virtual HRESULT PeakChanged(IPeak2* peak, std::string_view property) = 0;

protected:
    ~IPeakChanged() = default;
};
