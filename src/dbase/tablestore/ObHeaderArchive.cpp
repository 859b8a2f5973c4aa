// The archive forms of an object header. Rows are read in the older layout, which has no bar
// code and no subject ID: headers archived before schema descriptions existed, and the installer's
// initial headers, are in it. A schema description that is really a bare older-layout row is
// recognised by its first two bytes (bIsArchived, 0 or 1; a description starts with the length
// and first letter of the table name instead).
#include "dbase/tablestore/ObHeader.h"

#include <string>

#include "platform/base/Archive.h"
#include "platform/base/FileBase.h"

void ObHeader::Serialize(platform::Archive& archive, int withKey)
{
    if (archive.IsStoring()) {
        StandardSerialize(archive, withKey);
        return;
    }
    if (withKey != 0)
        SerializeColumn(archive, &m_row.nIdObHeader, DBTYPE_LONG, 0);
    SerializeColumn(archive, &m_row.bIsArchived, DBTYPE_SHORT, 0);
    SerializeColumn(archive, &m_row.blobNonKeyData, DBTYPE_BLOB, 0);
    SerializeColumn(archive, &m_row.dateLastEdit, DBTYPE_DATETIME, 0);
    SerializeColumn(archive, &m_row.nIdfCOM_Type, DBTYPE_LONG, 0);
    SerializeColumn(archive, &m_row.nIdfProjectCreated, DBTYPE_LONG, 0);
    SerializeColumn(archive, &m_row.nIdfProjectLastEdit, DBTYPE_LONG, 0);
    SerializeColumn(archive, &m_row.ObAttrFlags, DBTYPE_LONG, 0);
    std::string name;
    archive >> name;
    SetstrObName(name.c_str());
    std::string subclassData;
    archive >> subclassData;
    SetstrSubclassData(subclassData.c_str());
}

bool ObHeader::SerializeSchemaDescription(platform::Archive& archive)
{
    if (archive.IsStoring())
        return StandardSerializeSchemaDescription(archive);
    m_bOldArchive = false;
    std::int16_t lead = 0;
    archive >> lead;
    // Put the archive back on the two bytes just read: drop what it read ahead, then step back.
    archive.Flush();
    platform::FileBase* file = archive.GetFile();
    if (file == nullptr)
        throw platform::ArchiveException(platform::ArchiveException::genericException);
    file->Seek(-2, platform::FileBase::current);
    if (lead == 0 || lead == 1) {
        m_bOldArchive = true;
        Serialize(archive, 0);
        return true;
    }
    return StandardSerializeSchemaDescription(archive);
}

DBERR ObHeader::SchemaConformingSerialize(platform::Archive& archive)
{
    // After a bare older-layout row, the row has been read already.
    if (archive.IsLoading() && m_bOldArchive)
        return DBERR_SUCCESS;
    return StandardSchemaConformingSerialize(archive);
}
