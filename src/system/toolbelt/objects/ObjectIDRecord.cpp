#include "system/toolbelt/objects/ObjectIDRecord.h"

#include <string>
#include <type_traits>

#include "platform/base/FixedText.h"

static_assert(std::is_trivially_copyable_v<ObjectIDRecord> && std::is_standard_layout_v<ObjectIDRecord>);

std::int32_t StoredRecordTime(platform::Time32 time)
{
    return time.FitsStored32() ? time.ToStored32() : -1;
}

void ObjectIDRecord::Store(const CObSeqID& id)
{
    reserved = 0;
    platform::CopyToField(databaseName, id.GetDatabaseName());
    platform::CopyToField(name, id.GetObName());
    token = id.GetObToken();
    objectType = id.GetObType();
    databaseId = id.GetDatabaseID();
    attrFlags = id.GetAttrFlags();
    platform::CopyToField(barcode, id.GetObBarCode());
    platform::CopyToField(subjectId, id.GetObSubjectID());
    timeStamp = StoredRecordTime(id.GetTimeStamp());
}

void ObjectIDRecord::Load(CObSeqID& id) const
{
    id.SetDatabaseName(platform::FieldText(databaseName));
    id.SetObName(std::string(platform::FieldText(name)));
    id.SetObToken(token);
    id.SetObType(objectType);
    id.SetDatabaseID(databaseId);
    id.SetAttrFlags(attrFlags);
    id.SetObBarCode(std::string(platform::FieldText(barcode)).c_str());
    id.SetObSubjectID(std::string(platform::FieldText(subjectId)).c_str());
    id.SetTimeStamp(platform::Time32::FromStored32(timeStamp));
}
