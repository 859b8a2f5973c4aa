#include "system/sysmaster/SystemMemory.h"

#include <string>

#include "platform/base/FixedText.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"

namespace {

std::int32_t StoredTime(platform::Time32 time)
{
    return time.FitsStored32() ? time.ToStored32() : -1;
}

void StoreObjectID(ObjectIDRecord& record, const CObSeqID& id)
{
    record.reserved = 0;
    platform::CopyToField(record.databaseName, id.GetDatabaseName());
    platform::CopyToField(record.name, id.GetObName());
    record.token = id.GetObToken();
    record.objectType = id.GetObType();
    record.databaseId = id.GetDatabaseID();
    record.attrFlags = id.GetAttrFlags();
    platform::CopyToField(record.barcode, id.GetObBarCode());
    platform::CopyToField(record.subjectId, id.GetObSubjectID());
    record.timeStamp = StoredTime(id.GetTimeStamp());
}

void LoadObjectID(const ObjectIDRecord& record, CObSeqID& id)
{
    id.SetDatabaseName(platform::FieldText(record.databaseName));
    id.SetObName(std::string(platform::FieldText(record.name)));
    id.SetObToken(record.token);
    id.SetObType(record.objectType);
    id.SetDatabaseID(record.databaseId);
    id.SetAttrFlags(record.attrFlags);
    id.SetObBarCode(std::string(platform::FieldText(record.barcode)).c_str());
    id.SetObSubjectID(std::string(platform::FieldText(record.subjectId)).c_str());
    id.SetTimeStamp(platform::Time32::FromStored32(record.timeStamp));
}

} // namespace

void VersionIDRecord::Store(const CVazVersionID& version)
{
    StoreObjectID(id, version);
    platform::CopyToField(productName, version.GetProductName());
    platform::CopyToField(specialBuild, version.GetSpecialBuild());
    versionHigh = version.GetVersionHigh();
    versionLow = version.GetVersionLow();
    fileTime = StoredTime(version.GetFileTime());
}

CVazVersionID VersionIDRecord::Load() const
{
    // The version class offers no setters for its product text, numbers and file time, so the
    // id part travels (its name is the readable version text); the rest stays at the defaults.
    CVazVersionID version;
    LoadObjectID(id, version);
    return version;
}

void SystemIDRecord::Store(const CSystemID& system)
{
    StoreObjectID(id, system);
    version.Store(system.GetVersionID());
    platform::CopyToField(userName, system.GetUserName());
    platform::CopyToField(companyName, system.GetCompanyName());
    platform::CopyToField(serialNumber, system.GetSerialNumber());
    padding[0] = padding[1] = 0;
}

CSystemID SystemIDRecord::Load() const
{
    CSystemID system;
    LoadObjectID(id, system);
    system.GetVersionID() = version.Load();
    system.SetUserName(platform::FieldText(userName));
    system.SetCompanyName(platform::FieldText(companyName));
    system.SetSerialNumber(platform::FieldText(serialNumber));
    return system;
}
