#pragma once
// The fragment-analysis parameter set: size standard, calibrations, dye spectra, locus tags and
// the settings of each analysis method. Objects are shared, not copied; a put of null stores
// none. Dyes count 0 to 3, analysis methods from 0.
#include <cstdint>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/FragmentTypes.h"
#include "inc/IDyeSpectrumSet.h"
#include "inc/IMobilityCalibration.h"
#include "inc/ISizeCalibration.h"
#include "inc/ISizeStandard.h"

class ILocusTagList;
class ISNPLocusTagList;

// Dual.
class IFragmentAnalysisParameters : public platform::IDispatch {
public:
    VAZ_INTERFACE(IFragmentAnalysisParameters, platform::IDispatch, "{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}")

    virtual HRESULT get_SizeStandard(ISizeStandard** standard) = 0;
    virtual HRESULT put_SizeStandard(ISizeStandard* standard) = 0;
    virtual HRESULT get_DyeSpectra(IDyeSpectra** spectra) = 0;
    virtual HRESULT put_DyeSpectra(IDyeSpectra* spectra) = 0;
    virtual HRESULT get_ReferenceCalibration(ISizeCalibration** calibration) = 0;
    virtual HRESULT put_ReferenceCalibration(ISizeCalibration* calibration) = 0;
    virtual HRESULT get_MobilityCalibration(IMobilityCalibration** calibration) = 0;
    virtual HRESULT put_MobilityCalibration(IMobilityCalibration* calibration) = 0;
    virtual HRESULT get_RelativeSlopeThreshold(float* threshold) = 0;
    // False asks the pre-analysis to use the system dye spectra.
    virtual HRESULT get_EstimateDyeSpectraFromSample(VARIANT_BOOL* estimate) = 0;
    virtual HRESULT get_QuantitationStandardLocationSpace(QUANT_LOCATION_SPACE_TYPE* space) = 0;
    virtual HRESULT get_QuantitationBasis(QUANT_BASIS_TYPE* basis) = 0;
    virtual HRESULT get_QuantitationStandardExpectedLocation(std::int16_t dye, float* location) = 0;
    virtual HRESULT get_QuantitationStandardHalfWindow(std::int16_t dye, float* halfWindow) = 0;
    virtual HRESULT get_QuantitationStandardAmount(std::int16_t dye, float* amount) = 0;
    virtual HRESULT get_QuantitationStandardAmountUnits(std::int16_t dye, QUANT_UNITS_TYPE* units) = 0;
    virtual HRESULT get_RelativeFragmentIDThreshold(std::int16_t method, float* threshold) = 0;
    // A percent or a fraction.
    virtual HRESULT get_SizingConfidence(std::int16_t method, float* confidence) = 0;
    virtual HRESULT get_IdentifyAlleles(std::int16_t method, VARIANT_BOOL* identify) = 0;
    virtual HRESULT put_IdentifyAlleles(std::int16_t method, VARIANT_BOOL identify) = 0;
    virtual HRESULT get_InternalSizeCalibration(std::int16_t method, ISizeCalibration** calibration) = 0;
    virtual HRESULT put_InternalSizeCalibration(std::int16_t method, ISizeCalibration* calibration) = 0;
    virtual HRESULT get_STRLocusTags(std::int16_t method, ILocusTagList** locusTags) = 0;
    virtual HRESULT put_STRLocusTags(std::int16_t method, ILocusTagList* locusTags) = 0;
    // The same list as STRLocusTags.
    virtual HRESULT get_LocusTags(std::int16_t method, ILocusTagList** locusTags) = 0;

protected:
    ~IFragmentAnalysisParameters() = default;
};

// Dual.
class IFragmentAnalysisParameters2 : public IFragmentAnalysisParameters {
public:
    VAZ_INTERFACE(IFragmentAnalysisParameters2, IFragmentAnalysisParameters, "{D36775D7-3091-4141-919A-6CAE43ABCAFB}")

    // Whether the user declared the dye present in the sample.
    virtual HRESULT get_UserDyesPresent(std::int16_t dye, VARIANT_BOOL* present) = 0;
    virtual HRESULT get_SNP_Analysis(VARIANT_BOOL* snp) = 0;
    virtual HRESULT put_SNP_Analysis(VARIANT_BOOL snp) = 0;
    virtual HRESULT get_SNPLocusTags(std::int16_t method, ISNPLocusTagList** locusTags) = 0;
    virtual HRESULT put_SNPLocusTags(std::int16_t method, ISNPLocusTagList* locusTags) = 0;

protected:
    ~IFragmentAnalysisParameters2() = default;
};
