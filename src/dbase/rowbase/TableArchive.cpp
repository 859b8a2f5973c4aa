// The archive forms of column values and of whole tables.
#include <algorithm>
#include <cstring>
#include <string>

#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/SqlExecution.h"
#include "platform/base/Archive.h"

namespace {

// The longest prefix of `text` of at most `limit` bytes that ends on a UTF-8 character boundary.
std::size_t Utf8Prefix(const std::string& text, std::size_t limit)
{
    if (text.size() <= limit)
        return text.size();
    std::size_t cut = limit;
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
        --cut;
    return cut;
}

void StoreTime(platform::Archive& archive, const tagTIMESTAMP_STRUCT& time)
{
    archive << std::int16_t(time.year) << WORD(time.month) << WORD(time.day) << WORD(time.hour)
            << WORD(time.minute) << WORD(time.second) << DWORD(time.fraction);
}

void LoadTime(platform::Archive& archive, tagTIMESTAMP_STRUCT& time)
{
    std::int16_t year = 0;
    WORD month = 0, day = 0, hour = 0, minute = 0, second = 0;
    DWORD fraction = 0;
    archive >> year >> month >> day >> hour >> minute >> second >> fraction;
    time = {year, month, day, hour, minute, second, fraction};
}

// Reads `length` bytes into the blob, consuming them even when no buffer can be had.
DBERR LoadBlob(platform::Archive& archive, BlobColumn& blob)
{
    std::int32_t length = 0;
    archive >> length;
    if (length == 0)
        return blob.SetData(nullptr, 0);
    if (length < 0 || std::uint64_t(length) > archive.GetBytesRemaining())
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    unsigned char* buffer = blob.Alloc(length);
    if (buffer == nullptr) {
        char skipped[4096];
        for (std::int32_t left = length; left > 0;) {
            std::size_t piece = std::min<std::size_t>(sizeof skipped, std::size_t(left));
            if (archive.Read(skipped, piece) != piece)
                throw platform::ArchiveException(platform::ArchiveException::endOfFile);
            left -= std::int32_t(piece);
        }
        blob.SetData(nullptr, 0);
        return DBERR_NO_MEMORY;
    }
    if (archive.Read(buffer, std::size_t(length)) != std::size_t(length)) {
        blob.Free(buffer);
        throw platform::ArchiveException(platform::ArchiveException::endOfFile);
    }
    DBERR result = blob.SetData(buffer, length);
    blob.Free(buffer);
    return result;
}

} // namespace

DBERR BaseTable::SerializeColumn(platform::Archive& archive, void* value, DBDATATYPE type, int textCapacity)
{
    if (archive.IsStoring()) {
        switch (type) {
        case DBTYPE_SHORT: archive << *static_cast<std::int16_t*>(value); break;
        case DBTYPE_LONG: archive << *static_cast<std::int32_t*>(value); break;
        case DBTYPE_FLOAT: archive << *static_cast<float*>(value); break;
        case DBTYPE_DOUBLE: archive << *static_cast<double*>(value); break;
        case DBTYPE_TEXT: {
            const char* text = static_cast<const char*>(value);
            archive << std::string_view(text, strnlen(text, std::size_t(std::max(textCapacity, 0))));
            break;
        }
        case DBTYPE_DATETIME: StoreTime(archive, *static_cast<tagTIMESTAMP_STRUCT*>(value)); break;
        case DBTYPE_BLOB: {
            std::int32_t length = 0;
            unsigned char* bytes = static_cast<BlobColumn*>(value)->GetData(length);
            archive << length;
            if (length != 0)
                archive.Write(bytes, std::size_t(length));
            break;
        }
        }
        return DBERR_SUCCESS;
    }
    switch (type) {
    case DBTYPE_SHORT: archive >> *static_cast<std::int16_t*>(value); break;
    case DBTYPE_LONG: archive >> *static_cast<std::int32_t*>(value); break;
    case DBTYPE_FLOAT: archive >> *static_cast<float*>(value); break;
    case DBTYPE_DOUBLE: archive >> *static_cast<double*>(value); break;
    case DBTYPE_TEXT: {
        std::string text;
        archive >> text;
        if (textCapacity <= 0)
            break;
        std::size_t kept = Utf8Prefix(text, std::size_t(textCapacity) - 1);
        char* field = static_cast<char*>(value);
        std::memcpy(field, text.data(), kept);
        field[kept] = '\0';
        break;
    }
    case DBTYPE_DATETIME: LoadTime(archive, *static_cast<tagTIMESTAMP_STRUCT*>(value)); break;
    case DBTYPE_BLOB: return LoadBlob(archive, *static_cast<BlobColumn*>(value));
    }
    return DBERR_SUCCESS;
}

DBERR BaseTable::SerializeAllRows(platform::Archive& archive)
{
    if (archive.IsLoading())
        return LoadAllRows(archive);
    DBERR read = GetAllRows(0);
    for (; read == DBERR_SUCCESS; read = GetNextRow()) {
        archive << std::int32_t(1);
        Serialize(archive, 1);
    }
    archive << std::int32_t(0);
    return read == DBERR_NO_MORE_ROWS ? DBERR_SUCCESS : read;
}

DBERR BaseTable::LoadAllRows(platform::Archive& archive)
{
    if (m_hstmt != SQL_NULL_HSTMT)
        return DBERR_BUSY;
    // The table is replaced as a whole or not at all, also when the archive turns out damaged.
    SaveTransaction transaction(m_db.ConnectionHandle());
    DBERR result = DeleteAllRows();
    if (result != DBERR_SUCCESS)
        return result;
    for (;;) {
        std::int32_t marker = 0;
        archive >> marker;
        if (marker == 0)
            break;
        Serialize(archive, 1);
        result = AddNewRow();
        if (result != DBERR_SUCCESS)
            return result;
    }
    return transaction.Commit() ? DBERR_SUCCESS : DBERR_UPDATE_FAILED;
}
