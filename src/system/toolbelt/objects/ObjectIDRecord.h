#pragma once
// The plain form of an object id (CObSeqID) that the shared system memory holds for the system,
// version and instrument ids: the id's image as every program of the suite lays it out, with a
// leading word in the place of the object's own table pointer. It holds no pointers and is
// copied as bytes.
#include <cstddef>
#include <cstdint>

#include "system/toolbelt/objects/ObSeqID.h"

struct ObjectIDRecord {
    std::uint32_t reserved; // always 0
    char databaseName[CObSeqID::MaxDatabaseNameLength + 1];
    char name[CObSeqID::MaxNameLength + 1];
    std::int32_t token;
    std::int32_t objectType;
    std::int32_t databaseId;
    std::uint32_t attrFlags;
    char barcode[CObSeqID::MaxNameLength + 1];
    char subjectId[CObSeqID::MaxNameLength + 1];
    std::int32_t timeStamp; // seconds since 1970, -1 when it does not fit 32 bits

    // Fills the record from `id`, texts cut to their fields.
    void Store(const CObSeqID& id);
    // Sets the CObSeqID part of `id` from the record.
    void Load(CObSeqID& id) const;
};
static_assert(sizeof(ObjectIDRecord) == 664);
static_assert(offsetof(ObjectIDRecord, name) == 260);
static_assert(offsetof(ObjectIDRecord, timeStamp) == 660);

// A time as the records store it: seconds since 1970, -1 when it does not fit 32 bits.
std::int32_t StoredRecordTime(platform::Time32 time);
