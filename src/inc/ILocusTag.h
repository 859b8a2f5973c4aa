#pragma once
// An STR locus tag: the locus, its primer and repeat settings, the artefact rules of allele
// identification and the allele list, walked by handle (0 at the end).
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Dual. Flags read 0 or 1; texts are cut to their stored bounds.
class ILocusTag : public platform::IDispatch {
public:
    VAZ_INTERFACE(ILocusTag, platform::IDispatch, "{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}")

    virtual HRESULT get_Locus(std::string* locus) = 0;
    virtual HRESULT put_Locus(std::string_view locus) = 0;
    virtual HRESULT get_GenBank(std::string* text) = 0;
    virtual HRESULT get_PrimerSetName(std::string* name) = 0;
    virtual HRESULT get_PrimerDye(LONG* dye) = 0;
    // 0 forward, 1 reverse, 2 none.
    virtual HRESULT get_PrimerLabelDirection(LONG* direction) = 0;
    virtual HRESULT get_PrimerSequenceForward(std::string* sequence) = 0;
    virtual HRESULT get_PrimerSequenceBackward(std::string* sequence) = 0;
    virtual HRESULT get_FragmentSizeMin(LONG* size) = 0;
    virtual HRESULT get_FragmentSizeMax(LONG* size) = 0;
    virtual HRESULT get_RepeatUnitLength(LONG* length) = 0;
    virtual HRESULT get_RepeatUnitSequence(std::string* sequence) = 0;
    virtual HRESULT get_NoRepeatsInShortest(std::string* repeats) = 0;
    virtual HRESULT get_ShortestAlleleSize(LONG* size) = 0;
    virtual HRESULT get_SizeIncludesA(LONG* flag) = 0;
    // 0 selects the system-generated interval, any other value AlleleConfidenceInterval.
    virtual HRESULT get_AlleleConfidenceChoice(LONG* choice) = 0;
    virtual HRESULT get_AlleleConfidenceInterval(float* interval) = 0;
    virtual HRESULT get_SearchForStutter(LONG* flag) = 0;
    virtual HRESULT get_StutterWindowWidth(LONG* width) = 0;
    virtual HRESULT get_DetectStutterShorter(LONG* flag) = 0;
    virtual HRESULT get_DetectStutterLonger(LONG* flag) = 0;
    // Percent.
    virtual HRESULT get_MaxSizeStutterRelative(LONG* percent) = 0;
    virtual HRESULT get_DetectSpuriousPeaks(LONG* flag) = 0;
    // Percent.
    virtual HRESULT get_MaxHeightForSpuriousRelative(LONG* percent) = 0;
    virtual HRESULT get_DetectAAddition(LONG* flag) = 0;
    virtual HRESULT get_ADominant(LONG* flag) = 0;
    // The allele list: the first handle (0 when empty), then each next one (0 after the last).
    virtual HRESULT GetAlleleListHead(LONG* handle) = 0;
    virtual HRESULT GetNextAllele(LONG* handle) = 0;
    // Fields of the allele a handle names; E_INVALIDARG for a handle that names none.
    virtual HRESULT get_TrueSize(LONG handle, LONG* size) = 0;
    virtual HRESULT get_ApparentSize(LONG handle, float* size) = 0;
    virtual HRESULT get_NumberOfRepeats(LONG handle, std::string* repeats) = 0;
    virtual HRESULT get_ID(LONG handle, std::string* id) = 0;

protected:
    ~ILocusTag() = default;
};

// Dual.
class ILocusTag2 : public ILocusTag {
public:
    VAZ_INTERFACE(ILocusTag2, ILocusTag, "{CA3B84CB-6075-4518-B204-9611A13B8BB4}")

    virtual HRESULT get_Ploidy(std::int16_t* ploidy) = 0;
    virtual HRESULT get_AlleleSysGenConfidenceInterval(float* interval) = 0;
    virtual HRESULT get_StdDeviation(LONG handle, float* deviation) = 0;
    virtual HRESULT get_NumberOfDatapoints(LONG handle, LONG* count) = 0;

protected:
    ~ILocusTag2() = default;
};
