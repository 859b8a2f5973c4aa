#include "dbase/storecore/ObjHeaderPermStg.h"

#include <ctime>
#include <exception>
#include <optional>
#include <vector>

#include "dbase/rowbase/DbConnection.h"
#include "dbase/storecore/LocalTimestamp.h"
#include "dbase/tablestore/ObHeader.h"
#include "inc/ErrorReport.h"
#include "platform/base/ArchiveException.h"
#include "platform/base/Time32.h"
#include "system/toolbelt/objects/MemArchive.h"
#include "system/toolbelt/objects/ObjHeader.h"
#include "system/toolbelt/objects/ObjInfo.h"

std::atomic<int> CObjHeaderPermStg::sm_nNoChangeDate{0};

namespace {

// The attribute flags that describe how the catalogue treats an object (default system object,
// reserved name, hidden) are not kept by a save; only the user's lock (8) and higher bits are.
constexpr std::int32_t CatalogueOnlyFlags = 0x7;

// Now in local time, seconds cut to an even value as a DOS date and time holds them.
platform::Time32 CurrentDosTime()
{
    const platform::Time32 now = platform::Time32::GetCurrentTime();
    const std::optional<std::tm> local = now.GetLocalTm();
    if (!local)
        return now - platform::TimeSpan(now.GetTime() & 1);
    const platform::Time32 even(local->tm_year + 1900, local->tm_mon + 1, local->tm_mday, local->tm_hour, local->tm_min,
                                local->tm_sec & ~1, local->tm_isdst);
    return even.GetTime() == -1 ? now - platform::TimeSpan(now.GetTime() & 1) : even;
}

CObjInfo& InfoOf(CObjHeader& header)
{
    if (header.GetObjInfoPtr() == nullptr)
        header.SetObjInfo(CObjInfo());
    return *header.GetObjInfoPtr();
}

} // namespace

CObjHeaderPermStg::CObjHeaderPermStg()
{
    Reset();
}

CObjHeaderPermStg::~CObjHeaderPermStg()
{
    Reset();
}

CObjHeaderPermStg& CObjHeaderPermStg::SetHeader(CObjHeader* header)
{
    m_header = header;
    return *this;
}

CObjHeaderPermStg& CObjHeaderPermStg::SetRecordID(LONG recordId)
{
    m_recordID = recordId;
    return *this;
}

CObjHeaderPermStg& CObjHeaderPermStg::SetNewObject(int newObject)
{
    m_newObject = newObject;
    return *this;
}

CObjHeaderPermStg& CObjHeaderPermStg::Reset()
{
    m_header = nullptr;
    m_recordID = 0;
    m_newObject = 0;
    return *this;
}

int CObjHeaderPermStg::Save(DbConnection* connection)
{
    if (m_header == nullptr || m_recordID == 0 || connection == nullptr)
        return 0;
    ObHeader row(*connection);
    if (row.GetRow(m_recordID) != DBERR_SUCCESS)
        return 0;

    const platform::Time32 now = CurrentDosTime();
    CObjInfo& info = InfoOf(*m_header);
    platform::Time32 stored = now;
    if (sm_nNoChangeDate.load() > 0)
        stored = info.GetEditRecord().GetTime();
    else
        info.GetEditRecord().SetTime(now);
    row.SetdateLastEdit(ToTimestamp(stored), 0);
    if (m_newObject != 0)
        info.GetCreateRecord().SetTime(now);

    CMemArchive archive(0);
    m_header->Serialize(archive);
    const DWORD size = archive.GetDataSize();
    if (row.SetblobNonKeyData(archive.GetDataPtr(), static_cast<std::int32_t>(size)) != DBERR_SUCCESS)
        return 0;
    row.SetObAttrFlags(static_cast<std::int32_t>(m_header->GetAttrFlags()) & ~CatalogueOnlyFlags);
    return row.UpdateRow() == DBERR_SUCCESS ? 1 : 0;
}

int CObjHeaderPermStg::Load(DbConnection* connection)
{
    if (m_header == nullptr || m_recordID == 0 || connection == nullptr)
        return 0;
    ObHeader row(*connection);
    if (row.GetRow(m_recordID) != DBERR_SUCCESS)
        return 0;
    const std::int32_t length = row.GetblobNonKeyDataLength();
    if (length <= 0)
        return 1;

    std::vector<unsigned char> bytes(static_cast<std::size_t>(length));
    bool read = row.GetblobNonKeyData(bytes.data()) == DBERR_SUCCESS;
    if (read) {
        try {
            CMemArchive archive(1);
            archive.SetData(bytes.data(), static_cast<DWORD>(bytes.size()));
            m_header->Serialize(archive);
        } catch (const YxeException&) {
            // A damaged header blob must not take the caller down: the row's own columns below
            // still give the header its flags and names, and the caller learns of it by the 0.
            // The reason is in the stream already.
            YxErr << "\nObject header " << static_cast<int>(m_recordID) << " cannot be read." << YxeReport;
            read = false;
        } catch (const std::exception& error) {
            YxErr << "Object header " << static_cast<int>(m_recordID) << " cannot be read: " << error << YxeReport;
            read = false;
        }
    }
    m_header->SetAttrFlags(static_cast<DWORD>(row.GetObAttrFlags()));
    m_header->SetBarcode(row.GetstrBarcode());
    m_header->SetSubjectID(row.GetstrSubjectID());
    return read ? 1 : 0;
}
