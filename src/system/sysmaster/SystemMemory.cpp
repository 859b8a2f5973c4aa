#include "system/sysmaster/SystemMemory.h"

#include <string>

#include "platform/base/FixedText.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"

void VersionIDRecord::Store(const CVazVersionID& version)
{
    id.Store(version);
    platform::CopyToField(productName, version.GetProductName());
    platform::CopyToField(specialBuild, version.GetSpecialBuild());
    fileTime = StoredRecordTime(version.GetFileTime());
    versionHigh = version.GetVersionHigh();
    versionLow = version.GetVersionLow();
}

CVazVersionID VersionIDRecord::Load() const
{
    CVazVersionID version;
    id.Load(version);
    version.SetProductName(platform::FieldText(productName));
    version.SetSpecialBuild(platform::FieldText(specialBuild));
    version.SetFileTime(platform::Time32::FromStored32(fileTime));
    version.SetVersionHigh(versionHigh);
    version.SetVersionLow(versionLow);
    return version;
}

void SystemIDRecord::Store(const CSystemID& system)
{
    id.Store(system);
    version.Store(system.GetVersionID());
    platform::CopyToField(userName, system.GetUserName());
    platform::CopyToField(companyName, system.GetCompanyName());
    platform::CopyToField(serialNumber, system.GetSerialNumber());
    padding[0] = padding[1] = 0;
}

CSystemID SystemIDRecord::Load() const
{
    CSystemID system;
    id.Load(system);
    system.GetVersionID() = version.Load();
    system.SetUserName(platform::FieldText(userName));
    system.SetCompanyName(platform::FieldText(companyName));
    system.SetSerialNumber(platform::FieldText(serialNumber));
    return system;
}
