#pragma once
// The page descriptions of the object properties sheet: plain records of display texts that the
// caller fills and collects in a PropPages set. Everything is text prepared by the caller except
// the times, which the sheet formats itself. The records stay the caller's; PropList must outlive
// the sheet, since the property set page reads it.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

class IPersistence;

// The form of every time the sheet shows.
inline constexpr const char* PropertyTimeFormat = "%A, %B %d, %Y %H:%M:%S";

struct GeneralPage {
    std::string m_strObjectName;
    std::string m_strDatabaseName;
    platform::Time32 m_tmModified;
    std::string m_strProjectName;
    std::string m_strCapArraySerialNo;
    std::string m_strTypeName;
    LONG m_nLocked = 0;
    LONG m_nReadOnly = 0;
    LONG m_nSystem = 0;
    std::string m_strSamplePlateBarcode;
    std::string m_strOther; // not shown

    // Fills the page from the object's persistence properties; barcode and the further text stay.
    void GetFromIPersistence(IPersistence* object);
};

struct ResultGeneralPage {
    std::string m_strObjectName;
    std::string m_strDatabaseName;
    platform::Time32 m_tmModified;
    platform::Time32 m_tmCollected;
    std::string m_strProjectName;
    std::string m_strTypeName;
    LONG m_nValue1 = 0; // not shown
    LONG m_nValue2 = 0;
    LONG m_nValue3 = 0;
    std::string m_strSampleName;
    std::string m_strSamplePlate;
    std::string m_strSamplePosition;
    std::string m_strOperatorName;
    std::string m_strSystemName;
    std::string m_strFirmwareVersion;
    std::string m_strInstrumentSerialNo;
    std::string m_strDataCollectionVersion;
    std::string m_strSamplePlateBarcode;
    std::string m_strSampleSubjectID;
};

struct SampleGeneralPage {
    std::string m_strObjectName;
    std::string m_strDatabaseName;
    platform::Time32 m_tmCollected;
    std::string m_strProjectName;
    std::string m_strTypeName;
    LONG m_nValue1 = 0; // not shown
    LONG m_nValue2 = 0;
    LONG m_nValue3 = 0;
    std::string m_strSamplePlate;
    std::string m_strSamplePosition;
    std::string m_strOperatorName;
    std::string m_strSystemName;
    std::string m_strFirmwareVersion;
    std::string m_strInstrumentSerialNo;
    std::string m_strDataCollectionVersion;
    std::string m_strSamplePlateBarcode;
    std::string m_strSampleSubjectID;
};

struct NotesPage {
    std::string m_strNote;
};

// A singly linked list of properties whose head is the object the caller holds; the head's own
// name and value are not shown. Add links the new node right after the head, so the nodes stand
// in the reverse order of adding.
class PropList {
public:
    PropList() = default;
    PropList(std::string name, std::string value) : m_strName(std::move(name)), m_strValue(std::move(value)) {}
    PropList(const PropList& other);
    PropList& operator=(const PropList& other);
    ~PropList();

    void Add(const std::string& name, const std::string& value);
    void GetFromIPersistence(IPersistence* /*object*/) {}

    std::string m_strName;
    std::string m_strValue;
    std::unique_ptr<PropList> m_pNext;
};

struct MethodInfo {
    std::string m_strMethodName;
    std::string m_strCapillaryTemperature;
    std::string m_strWaitForTemperature;
    std::string m_strDenatureTemperature;
    std::string m_strDenatureDuration;
    std::string m_strPauseDuration;
    std::string m_strInjectVoltage;
    std::string m_strInjectDuration;
    std::string m_strStage1PrimaryVoltage;
    std::string m_strStage1RampDuration;
    std::string m_strStage2SeparationVoltage;
    std::string m_strStage2StartTime;
    std::string m_strStage2RampDuration;
    std::string m_strTotalSeparationDuration;
};

struct AnalysisInfo {
    std::string m_strParameterSetName;
    std::string m_strNThreshold;
    std::string m_strAnalysisStartTime;
    std::string m_strAnalysisEndTime;
    std::string m_strPcrProduct;
    std::string m_strColorCalibration;
    std::string m_strPercentThreshold;
    std::string m_strDelay;
    std::string m_strSignalToNoise;
    std::string m_strMinimumDuration;
    std::string m_strPrePeakReduction;
    std::string m_strDetectHeterozygotes;
    std::string m_strAveragePeakSpacing;
    std::string m_strHeightRatio;
    std::string m_strSensitivity;
    std::string m_strBaseRange;
    std::string m_strBeforeLastCalledBase;
    std::string m_strAutomaticAlignment;
};

struct FAnalysisInfo {
    FAnalysisInfo() = default;
    FAnalysisInfo(const FAnalysisInfo& other);
    FAnalysisInfo& operator=(const FAnalysisInfo& other);
    ~FAnalysisInfo();

    // Deletes the standard fragments; callers call it before the record goes.
    void Cleanup();

    std::string m_strParameterSetName;
    std::string m_strDyeMobilityCalibration;
    std::string m_strStandardMobilityReference;
    std::string m_strStandard;
    std::string m_strSlopeThreshold;
    std::string m_strIncludePeaks;
    std::string m_strIdentifyAlleles;
    std::string m_strDyeUsed;
    std::string m_strModelUsed;
    std::string m_strYVariable;
    std::vector<std::unique_ptr<std::int32_t>> m_StdFragments; // the standard fragment sizes used
};

struct ConsumableInfo {
    std::string m_strBufferPartNumber;
    std::string m_strDaysOnInstrument;
    std::string m_strInnerDiameter;
    std::string m_strLengthToDetector;
    std::string m_strCapArrayPartNumber;
    std::string m_strNumberOfRuns;
    std::string m_strCapArraySerialNumber;
    std::string m_strTotalLength;
    std::string m_strHoursOnInstrument;
    std::string m_strGelPartNumber;
    std::string m_strGelLotNumber;
    std::string m_strGelAlgorithmType;
    std::string m_strBufferLotNumber;
};

struct FragLocusTagList {
    void Cleanup() { m_LocusTags.clear(); }
    std::vector<std::string> m_LocusTags;
};

struct AlignmentInfo {
    std::string m_strTemplateName;
    std::string m_strCutoffAccuracy;
    std::string m_strAllowedN;
    std::string m_strMatchScore;
    std::string m_strMismatchScore;
    std::string m_strInsertStart;
    std::string m_strInsertExtend;
    std::string m_strDeleteStart;
    std::string m_strDeleteExtend;
    std::string m_strFindMatchSubstrings;
    std::string m_strFindLocalAlignment;
    std::string m_strLeftEdgeFree;
    std::string m_strRightEdgeFree;
    std::string m_strMinSubstringLength;
};

// The pages to show; a null entry leaves its page out. The records stay the caller's.
struct PropPages {
    GeneralPage* pGeneral = nullptr;
    ResultGeneralPage* pResultGeneral = nullptr;
    SampleGeneralPage* pSampleGeneral = nullptr;
    NotesPage* pNotes = nullptr;
    PropList* pPropList = nullptr;
    MethodInfo* pMethod = nullptr;
    AnalysisInfo* pAnalysis = nullptr;
    FAnalysisInfo* pFAnalysis = nullptr;
    ConsumableInfo* pConsumable = nullptr;
    FragLocusTagList* pLocusTags = nullptr; // shown only together with pFAnalysis
    AlignmentInfo* pAlignment = nullptr;
};

// A time as the sheet shows it.
std::string FormatPropertyTime(const platform::Time32& time);
