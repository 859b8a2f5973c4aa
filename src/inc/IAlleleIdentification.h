#pragma once
// The allele identification step: names STR and SNP alleles of a result's fragments.
#include "platform/base/WinTypes.h"
#include "platform/com/Guid.h"
#include "inc/IAnalysisStep.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/IFragmentCollections.h"

inline constexpr platform::Guid LIBID_Genocall = platform::Guid::FromLiteral("{513F3590-54E4-11D3-A768-0060B0EF2BE9}");
inline constexpr platform::Guid CLSID_AlleleIdentification = platform::Guid::FromLiteral("{BDC0D4C6-4155-11D3-87D3-00A0C9B6CD6C}");

// Dual.
class IAlleleIdentification : public IAnalysisStep {
public:
    VAZ_INTERFACE(IAlleleIdentification, IAnalysisStep, "{BDC0D4C5-4155-11D3-87D3-00A0C9B6CD6C}")

    struct DispId : IAnalysisStep::DispId {
        static constexpr platform::DISPID FragmentList = 1;
        static constexpr platform::DISPID DoGenocall = 2;
    };

    virtual HRESULT get_FragmentList(IPeakList** fragments) = 0;
    virtual HRESULT put_FragmentList(IPeakList* fragments) = 0;
    virtual HRESULT DoGenocall(ILocusTagList* locusTags) = 0;

protected:
    ~IAlleleIdentification() = default;
};

// Dual; the default interface of AlleleIdentification. The analyzer calls these members through
// its IAnalysisStep pointer, so the single line of inheritance and this order are fixed.
class IAlleleIdentificationA : public IAlleleIdentification {
public:
    VAZ_INTERFACE(IAlleleIdentificationA, IAlleleIdentification, "{B98D00F8-9029-4FA8-9419-5E198164E3BC}")

    struct DispId : IAlleleIdentification::DispId {
        static constexpr platform::DISPID IdentifyAlleles = 3;
        static constexpr platform::DISPID FragmentAnalysisResults = 4;
        static constexpr platform::DISPID ClearAlleleAssignments = 5;
        static constexpr platform::DISPID IdentifySNPAlleles = 6;
    };

    virtual HRESULT IdentifyAlleles() = 0;
    virtual HRESULT get_FragmentAnalysisResults(IFragmentAnalysisResults2** results) = 0;
    virtual HRESULT put_FragmentAnalysisResults(IFragmentAnalysisResults2* results) = 0;
    virtual HRESULT ClearAlleleAssignments() = 0;
    virtual HRESULT IdentifySNPAlleles() = 0;

protected:
    ~IAlleleIdentificationA() = default;
};
