#include "sequencing/verifyread/ConfirmSeqResultHeader.h"

#include <string>

#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/TypedIDs.h"

CConfirmSeqResultHeader::CConfirmSeqResultHeader()
{
    CConfirmSeqResultHeader::SetDefaultValues();
}

CConfirmSeqResultHeader::CConfirmSeqResultHeader(const CConfirmSeqResultHeader& other) : CObjHeader(other) {}

CConfirmSeqResultHeader& CConfirmSeqResultHeader::operator=(const CConfirmSeqResultHeader& other)
{
    CObjHeader::operator=(other);
    return *this;
}

void CConfirmSeqResultHeader::SetDefaultValues()
{
    CObjHeader::SetDefaultValues();
    InitID();
}

void CConfirmSeqResultHeader::SetDefaultValues(platform::Time32 time)
{
    CObjHeader::SetDefaultValues(time);
    InitID();
}

void CConfirmSeqResultHeader::SetDummyValues(const char*, const platform::Time32* time)
{
    CSystemManager manager;
    CProjectID project;
    manager.GetCurrentProjectID(project);
    CSystemID system;
    manager.GetSystemID(system);
    std::string systemText;
    system.GetIDString(systemText);
    SetCreateValues(project.GetObName().c_str(), systemText.c_str(), time);
}
