#include "sequencing/rawtrace/SampleDataProperties.h"

#include <cstring>

#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "platform/base/Format.h"
#include "sequencing/rawtrace/ComSampleData.h"
#include "system/toolbelt/objects/ObjInfo.h"
#include "system/toolbelt/objects/ObjectDialogs.h"

namespace {

constexpr const char* NotAvailable = "N/A";

} // namespace

void SamplePlateAndWell(const std::string& resultName, const WYNVIALLOCATION& vial, std::string& plate,
                        std::string& well)
{
    const std::size_t underscore = resultName.rfind('_');
    if (underscore == std::string::npos) {
        plate = NotAvailable;
        well = NotAvailable;
        return;
    }
    plate = resultName.substr(0, underscore);
    well = platform::Format("%c:%d", static_cast<char>('A' + vial.LetterIndex()), vial.NumberIndex() + 1);
}

void InstrumentAndVersion(const std::string& text, std::string& instrument, std::string& version)
{
    std::string trimmed = text;
    trimmed.erase(trimmed.find_last_not_of(' ') + 1);
    const std::size_t marker = trimmed.find(" (Ver. ");
    if (marker == std::string::npos || marker == 0) {
        instrument = trimmed;
        version = NotAvailable;
        return;
    }
    instrument = trimmed.substr(0, marker);
    version = trimmed.substr(marker + 7);
    if (!version.empty())
        version.pop_back();
}

SampleDataPropertyPages SampleDataProperties(CComSampleData& sample)
{
    SampleDataPropertyPages pages;
    const CSampleDataID& id = sample.GetID();
    CSampleDataHeader& header = sample.GetHeader();
    GeneralPage& general = pages.general;
    general.m_strObjectName = id.GetObName();
    CStorekeeper().GetDatabaseName(id.GetDatabaseID(), general.m_strDatabaseName, 1, 0);
    platform::Time32 created;
    if (const CObjInfo* info = header.GetObjInfoPtr()) {
        general.m_tmModified = info->GetEditRecord().GetTime();
        general.m_strProjectName = std::string(info->GetEditRecord().GetProjectName());
        created = info->GetCreateRecord().GetTime();
        pages.notes.m_strNote = info->GetNote();
    }
    general.m_strCapArraySerialNo = "Not Applicable";
    general.m_strTypeName =
        CDbBaseObjectMgr(id.GetDatabaseID(), nullptr).GetObjTypeName(id.GetObType(), OTN_LONG_SINGULAR);
    const LONG readOnly = (id.GetAttrFlags() & 1) != 0 ? TRUE : FALSE;
    general.m_nLocked = readOnly;
    general.m_nReadOnly = readOnly;
    general.m_nSystem = readOnly;
    general.m_strSamplePlateBarcode = id.GetObBarCode();
    general.m_strOther = id.GetObSubjectID();

    SampleGeneralPage& page = pages.sample;
    page.m_strObjectName = general.m_strObjectName;
    page.m_strDatabaseName = general.m_strDatabaseName;
    page.m_tmCollected = created;
    page.m_strProjectName = general.m_strProjectName;
    page.m_strTypeName = general.m_strTypeName;
    page.m_nValue1 = general.m_nLocked;
    page.m_nValue2 = general.m_nReadOnly;
    page.m_nValue3 = general.m_nSystem;
    page.m_strSamplePlateBarcode = general.m_strSamplePlateBarcode;
    page.m_strSampleSubjectID = general.m_strOther;
    const SAMPLE_DEF& definition = header.SampleDef();
    SamplePlateAndWell(header.SampleTableResultID().GetObName(), definition.bufferVial, page.m_strSamplePlate,
                       page.m_strSamplePosition);
    page.m_strOperatorName.assign(definition.szOperatorName,
                                  strnlen(definition.szOperatorName, SAMPLE_DEF::kOperatorNameSize));
    const CInstrumentID& instrument = header.InstrumentCalib().instrument;
    InstrumentAndVersion(instrument.GetObName(), page.m_strSystemName, page.m_strDataCollectionVersion);
    page.m_strFirmwareVersion = instrument.GetFirmwareVersion();
    page.m_strInstrumentSerialNo = instrument.GetSerialNumber();

    const YxDictionary& properties = header.UserProperties();
    std::string value;
    for (UINT index = 0; const char* key = properties.GetAt(index, value); ++index)
        pages.properties.Add(key, value);
    return pages;
}

void ShowSampleDataProperties(CComSampleData& sample)
{
    ObjectDialogs* dialogs = CurrentObjectDialogs();
    if (dialogs == nullptr)
        return;
    SampleDataPropertyPages record = SampleDataProperties(sample);
    PropPages pages;
    pages.pGeneral = &record.general;
    pages.pSampleGeneral = &record.sample;
    pages.pNotes = &record.notes;
    pages.pPropList = &record.properties;
    dialogs->ShowProperties(pages, FALSE, TRUE, TRUE);
}
