#include "system/toolbelt/objects/TypedIDs.h"

namespace {

constexpr const char* AnalysisParametersDefaultName = "DefaultSequenceAnalysisParameters";
constexpr const char* ColorCalibrationDefaultName = "DefaultColorCalibration";
constexpr const char* MobilityCalibrationDefaultName = "DefaultMobilityCalibration";

} // namespace

CAnalysisParametersID::CAnalysisParametersID() : CObSeqID(AnalysisParametersDefaultName)
{
    SetObType(OBTYPE_ANALYSIS_PARAMETERS);
}

CAnalysisParametersID::CAnalysisParametersID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_ANALYSIS_PARAMETERS);
}

CAnalysisParametersID::CAnalysisParametersID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_ANALYSIS_PARAMETERS);
}

CTemplateID::CTemplateID()
{
    CTemplateID::SetDefaultValues();
}

CTemplateID::CTemplateID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_TEMPLATE);
}

void CTemplateID::SetDefaultValues()
{
    SetObName(nullptr);
    SetAttrFlags(0);
    SetObToken(-1);
    SetObType(OBTYPE_TEMPLATE);
}

CMethodID::CMethodID() : CMethodID(nullptr) {}

CMethodID::CMethodID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_METHOD);
}

CMethodID::CMethodID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_METHOD);
}

std::unique_ptr<CObSeqID> CMethodID::CloneID() const
{
    return std::make_unique<CMethodID>(*this);
}

CColorCalibID::CColorCalibID() : CObSeqID(ColorCalibrationDefaultName)
{
    SetObType(OBTYPE_COLOR_CALIBRATION);
    CColorCalibID::SetDefaultValues();
}

CColorCalibID::CColorCalibID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_COLOR_CALIBRATION);
}

CColorCalibID::CColorCalibID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_COLOR_CALIBRATION);
}

void CColorCalibID::SetDefaultValues()
{
    SetObName(ColorCalibrationDefaultName);
    SetAttrFlags(0);
    SetObToken(-1);
}

CMobilityCalibID::CMobilityCalibID() : CObSeqID(MobilityCalibrationDefaultName)
{
    SetObType(OBTYPE_MOBILITY_CALIBRATION);
    CMobilityCalibID::SetDefaultValues();
}

CMobilityCalibID::CMobilityCalibID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_MOBILITY_CALIBRATION);
}

CMobilityCalibID::CMobilityCalibID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_MOBILITY_CALIBRATION);
}

void CMobilityCalibID::SetDefaultValues()
{
    SetObName(MobilityCalibrationDefaultName);
    SetAttrFlags(0);
    SetObToken(-1);
}

CSampleTableID::CSampleTableID() : CSampleTableID(nullptr) {}

CSampleTableID::CSampleTableID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
}

CSampleTableID::CSampleTableID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
}

CSampleTableID::CSampleTableID(const char* barcode, const char* subjectId) : CObSeqID(barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
}

CSampleTableID::CSampleTableID(const char* name, const char* barcode, const char* subjectId)
    : CObSeqID(name, barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
}

CSampleTableID::CSampleTableID(const char* name, LONG databaseId, const char* barcode, const char* subjectId)
    : CObSeqID(name, databaseId, barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
}

std::unique_ptr<CObSeqID> CSampleTableID::CloneID() const
{
    return std::make_unique<CSampleTableID>(*this);
}

void CSampleTableID::SetDefaultID(const char* name)
{
    SetObType(OBTYPE_SAMPLE_TABLE);
    SetObName(name != nullptr ? name : "Default");
}

CSampleTableResultID::CSampleTableResultID() : CSampleTableResultID(nullptr) {}

CSampleTableResultID::CSampleTableResultID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID::CSampleTableResultID(const char* name, LONG databaseId) : CObSeqID(name, databaseId)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID::CSampleTableResultID(const char* barcode, const char* subjectId)
    : CObSeqID(barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID::CSampleTableResultID(const char* name, const char* barcode, const char* subjectId)
    : CObSeqID(name, barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID::CSampleTableResultID(const char* name, LONG databaseId, const char* barcode,
                                           const char* subjectId)
    : CObSeqID(name, databaseId, barcode, subjectId)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID::CSampleTableResultID(const CSampleTableID& table) : CObSeqID(table)
{
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
}

CSampleTableResultID& CSampleTableResultID::operator=(const CSampleTableID& table)
{
    CObSeqID::operator=(table);
    SetObType(OBTYPE_SAMPLE_TABLE_RESULT);
    return *this;
}

std::unique_ptr<CObSeqID> CSampleTableResultID::CloneID() const
{
    return std::make_unique<CSampleTableResultID>(*this);
}

CSamplePropertySetID::CSamplePropertySetID()
{
    SetObType(OBTYPE_SAMPLE_PROPERTY_SET);
}

CSamplePropertySetID::CSamplePropertySetID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_SAMPLE_PROPERTY_SET);
}

std::unique_ptr<CObSeqID> CSamplePropertySetID::CloneID() const
{
    return std::make_unique<CSamplePropertySetID>(*this);
}

CProjectID::CProjectID()
{
    SetObType(OBTYPE_PROJECT);
}

CProjectID::CProjectID(const char* name) : CObSeqID(name)
{
    SetObType(OBTYPE_PROJECT);
}

std::unique_ptr<CObSeqID> CProjectID::CloneID() const
{
    return std::make_unique<CProjectID>(*this);
}
