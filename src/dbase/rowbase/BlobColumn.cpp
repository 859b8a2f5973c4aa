#include "dbase/rowbase/BlobColumn.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>


#include "dbase/rowbase/BaseTable.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/rowbase/OdbcSupport.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/rowbase/TableStatements.h"

namespace {

constexpr int headerLength = 8;

char GroupCharacter(unsigned group)
{
    if (group < 12)
        return char('0' + group);
    if (group < 38)
        return char('A' + group - 12);
    return char('a' + group - 38);
}

unsigned CharacterGroup(unsigned char character)
{
    if (character <= 59)
        return (character - 48u) & 63u;
    if (character <= 90)
        return (character - 53u) & 63u;
    return (character - 59u) & 63u;
}

// Group k of the bit string of `bytes` (most significant bit first); bits past the end are 0.
unsigned GroupAt(const unsigned char* bytes, std::int32_t byteCount, std::int64_t group)
{
    unsigned value = 0;
    for (int bit = 0; bit < 6; ++bit) {
        std::int64_t position = group * 6 + bit;
        std::int64_t byte = position / 8;
        unsigned set = 0;
        if (bytes != nullptr && byte < byteCount)
            set = (bytes[byte] >> (7 - position % 8)) & 1u;
        value = (value << 1) | set;
    }
    return value;
}

// Writes group k into `bytes`, dropping the bits past the end.
void PutGroup(unsigned char* bytes, std::int32_t byteCount, std::int64_t group, unsigned value)
{
    for (int bit = 0; bit < 6; ++bit) {
        std::int64_t position = group * 6 + bit;
        std::int64_t byte = position / 8;
        if (byte >= byteCount)
            return;
        unsigned char mask = static_cast<unsigned char>(1u << (7 - position % 8));
        if ((value >> (5 - bit)) & 1u)
            bytes[byte] |= mask;
        else
            bytes[byte] &= static_cast<unsigned char>(~mask);
    }
}

// Reads column 1 of the current row as binary, piece by piece. False when the driver fails.
bool ReadBinary(SQLHSTMT statement, std::vector<unsigned char>& bytes, bool& isNull)
{
    bytes.clear();
    isNull = false;
    unsigned char piece[65536];
    for (;;) {
        SQLLEN indicator = 0;
        SQLRETURN result = SQLGetData(statement, 1, SQL_C_BINARY, piece, sizeof piece, &indicator);
        if (result == SQL_NO_DATA)
            return true;
        if (!OdbcSucceeded(result))
            return false;
        if (indicator == SQL_NULL_DATA) {
            isNull = true;
            return true;
        }
        std::size_t got = (indicator == SQL_NO_TOTAL || indicator > SQLLEN(sizeof piece)) ? sizeof piece
                                                                                          : std::size_t(indicator);
        bytes.insert(bytes.end(), piece, piece + got);
        if (result == SQL_SUCCESS)
            return true;
    }
}

} // namespace

BlobColumn::BlobColumn(DbConnection* connection, BaseTable* owner, std::string name)
    : m_db(connection), m_owner(owner), m_name(std::move(name))
{
}

BlobColumn::BlobColumn(DbConnection& connection, BaseTable& owner, const std::string& name)
    : BlobColumn(&connection, &owner, name)
{
}

BlobColumn::BlobColumn(const BlobColumn& other) : BlobColumn(other.m_db, other.m_owner, other.m_name)
{
    m_blobId = other.m_blobId;
    *this = other;
}

BlobColumn& BlobColumn::operator=(const BlobColumn& other)
{
    if (this == &other)
        return *this;
    TakeData(other.m_data, other.m_data != nullptr ? other.m_size : 0);
    return *this;
}

BlobColumn::~BlobColumn()
{
    ReleaseStatement();
}

void BlobColumn::TakeData(const unsigned char* bytes, std::int32_t length)
{
    Free(m_data);
    m_data = nullptr;
    m_size = 0;
    if (length <= 0 || bytes == nullptr)
        return;
    unsigned char* buffer = Alloc(length);
    if (buffer == nullptr)
        return;
    std::memcpy(buffer, bytes, std::size_t(length));
    m_data = buffer;
    m_size = length;
}

DBERR BlobColumn::SetData(const unsigned char* bytes, std::int32_t length)
{
    if (length < 0)
        length = 0;
    TakeData(bytes, length);
    if (length > 0 && m_data == nullptr)
        return DBERR_NO_MEMORY;
    return DBERR_SUCCESS;
}

unsigned char* BlobColumn::GetData(std::int32_t& length)
{
    if (m_size < 2)
        m_size = 0;
    length = m_size;
    return m_data;
}

unsigned char* BlobColumn::Alloc(std::int32_t length)
{
    if (length <= 0)
        return nullptr;
    int chosen = -1;
    for (int i = 0; i < PoolSize; ++i) {
        if (m_poolBuffers[i] && !m_poolInUse[i] && m_poolSizes[i] >= length &&
            (chosen < 0 || m_poolSizes[i] < m_poolSizes[chosen]))
            chosen = i;
    }
    if (chosen < 0) {
        for (int i = 0; i < PoolSize && chosen < 0; ++i) {
            if (!m_poolBuffers[i] && !m_poolInUse[i])
                chosen = i;
        }
        if (chosen < 0) {
            for (int i = 0; i < PoolSize; ++i) {
                if (!m_poolInUse[i] && (chosen < 0 || m_poolSizes[i] < m_poolSizes[chosen]))
                    chosen = i;
            }
        }
        if (chosen < 0)
            return nullptr;
        m_poolBuffers[chosen].reset();
        m_poolSizes[chosen] = 0;
        m_poolBuffers[chosen].reset(new (std::nothrow) unsigned char[std::size_t(length)]);
        if (!m_poolBuffers[chosen])
            return nullptr;
        m_poolSizes[chosen] = length;
    }
    m_poolInUse[chosen] = true;
    return m_poolBuffers[chosen].get();
}

void BlobColumn::Free(unsigned char* buffer)
{
    if (buffer == nullptr)
        return;
    for (int i = 0; i < PoolSize; ++i) {
        if (m_poolBuffers[i].get() == buffer)
            m_poolInUse[i] = false;
    }
}

void BlobColumn::ReleaseStatement()
{
    ::ReleaseStatement(m_hstmt);
}

DBERR BlobColumn::ExecSQL(const SqlText& statement)
{
    ReleaseStatement();
    if (m_db == nullptr)
        return DBERR_QUERY_FAILED;
    m_hstmt = AllocateStatement(m_db->ConnectionHandle());
    if (!OdbcSucceeded(ExecuteSql(m_hstmt, statement, m_db->Dialect()))) {
        ReleaseStatement();
        return DBERR_QUERY_FAILED;
    }
    return DBERR_SUCCESS;
}

DBERR BlobColumn::GetDataFromTable(unsigned char*& bytes)
{
    std::int32_t length = 0;
    DBERR result = GetDataSizeFromTable(length);
    if (result != DBERR_SUCCESS)
        return result;
    bytes = m_data;
    return DBERR_SUCCESS;
}

DBERR BlobColumn::GetDataSizeFromTable(std::int32_t& length)
{
    Free(m_data);
    m_data = nullptr;
    m_size = 0;
    length = 0;
    if (m_db == nullptr || m_owner == nullptr)
        return DBERR_SUCCESS;
    DBERR result = m_db->BlobsInColumn() ? ReadFromColumn(length) : ReadFromBlobTable(length);
    ReleaseStatement();
    return result;
}

DBERR BlobColumn::ReadFromColumn(std::int32_t& length)
{
    if (ExecSQL(SelectColumnSql(m_owner->m_tableName, m_name, m_owner->WherePrimaryKey())) != DBERR_SUCCESS)
        return DBERR_QUERY_FAILED;
    SQLRETURN fetched = SQLFetch(m_hstmt);
    if (fetched == SQL_NO_DATA)
        return DBERR_SUCCESS;
    std::vector<unsigned char> bytes;
    bool isNull = false;
    if (!OdbcSucceeded(fetched) || !ReadBinary(m_hstmt, bytes, isNull))
        return DBERR_QUERY_FAILED;
    if (isNull || bytes.size() < 2)
        return DBERR_SUCCESS;
    if (bytes.size() > std::size_t(INT32_MAX) - 1)
        return DBERR_NO_MEMORY;
    unsigned char* buffer = Alloc(std::int32_t(bytes.size()) + 1);
    if (buffer == nullptr)
        return DBERR_NO_MEMORY;
    std::memcpy(buffer, bytes.data(), bytes.size());
    m_data = buffer;
    m_size = std::int32_t(bytes.size());
    length = m_size;
    return DBERR_SUCCESS;
}

DBERR BlobColumn::ReadBlobId(std::int32_t& blobId, bool reportFailure)
{
    blobId = 0;
    SqlText select = SelectColumnSql(m_owner->m_tableName, m_name, m_owner->WherePrimaryKey());
    ReleaseStatement();
    m_hstmt = AllocateStatement(m_db->ConnectionHandle());
    if (!OdbcSucceeded(ExecuteSql(m_hstmt, select, m_db->Dialect()))) {
        if (reportFailure)
            m_owner->ErrorOut(m_db->ConnectionHandle(), m_hstmt, StatementText(select, m_db->Dialect()));
        ReleaseStatement();
        return reportFailure ? DBERR_UPDATE_FAILED : DBERR_QUERY_FAILED;
    }
    if (OdbcSucceeded(SQLFetch(m_hstmt))) {
        SQLINTEGER id = 0;
        if (OdbcSucceeded(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &id, sizeof id, &m_lengthIndicator)) &&
            m_lengthIndicator != SQL_NULL_DATA)
            blobId = id;
    }
    ReleaseStatement();
    return DBERR_SUCCESS;
}

DBERR BlobColumn::ReadFromBlobTable(std::int32_t& length)
{
    std::int32_t blobId = 0;
    if (ReadBlobId(blobId, false) != DBERR_SUCCESS)
        return DBERR_QUERY_FAILED;
    m_blobId = blobId;
    if (blobId == 0)
        return DBERR_SUCCESS;
    if (ExecSQL(SelectBlobSizeSql(blobId)) != DBERR_SUCCESS)
        return DBERR_QUERY_FAILED;
    SQLINTEGER size = 0;
    if (!OdbcSucceeded(SQLFetch(m_hstmt)) ||
        !OdbcSucceeded(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &size, sizeof size, &m_lengthIndicator)) ||
        m_lengthIndicator == SQL_NULL_DATA || size <= 1 || size == INT32_MAX)
        return DBERR_SUCCESS;
    ReleaseStatement();
    unsigned char* buffer = Alloc(size + 1);
    if (buffer == nullptr)
        return DBERR_NO_MEMORY;
    std::memset(buffer, 0, std::size_t(size) + 1);
    if (ExecSQL(SelectChunksSql(blobId)) != DBERR_SUCCESS) {
        Free(buffer);
        return DBERR_QUERY_FAILED;
    }
    const bool text = m_db->BlobTextEncoding() != 0;
    std::int64_t filled = 0; // bytes (binary) or groups (text) read so far
    std::vector<unsigned char> chunk;
    bool isNull = false;
    while (OdbcSucceeded(SQLFetch(m_hstmt))) {
        if (!ReadBinary(m_hstmt, chunk, isNull)) {
            Free(buffer);
            return DBERR_QUERY_FAILED;
        }
        if (isNull)
            continue;
        if (!text) {
            std::size_t take = std::min<std::size_t>(chunk.size(), std::size_t(size - filled));
            std::memcpy(buffer + filled, chunk.data(), take);
            filled += std::int64_t(take);
            continue;
        }
        if (chunk.size() < std::size_t(headerLength))
            continue;
        std::uint32_t count = 0;
        for (int i = 0; i < headerLength; ++i)
            count = (count << 4) | ((chunk[std::size_t(i)] - 'A') & 15u);
        std::size_t available = std::min<std::size_t>(count, chunk.size() - headerLength);
        for (std::size_t i = 0; i < available; ++i)
            PutGroup(buffer, size, filled++, CharacterGroup(chunk[headerLength + i]));
    }
    m_data = buffer;
    m_size = size;
    length = size;
    return DBERR_SUCCESS;
}

DBERR BlobColumn::UpdateData(int newRow)
{
    if (m_db == nullptr || m_owner == nullptr)
        return DBERR_SUCCESS;
    DBERR result = m_db->BlobsInColumn() ? WriteToColumn(newRow) : WriteToBlobTable(newRow);
    ReleaseStatement();
    return result;
}

DBERR BlobColumn::WriteToColumn(int newRow)
{
    if (m_size <= 1 || m_data == nullptr) {
        // A new row's blob column is empty already.
        if (newRow || !m_db->Dialect().clearsEmptyBlob)
            return DBERR_SUCCESS;
        return RunChunkStatement(ClearBlobInColumnSql(m_owner->m_tableName, m_name, m_owner->WherePrimaryKey()));
    }
    return RunChunkStatement(UpdateBlobInColumnSql(m_owner->m_tableName, m_name, SqlBytes{m_data, m_size},
                                                   m_owner->WherePrimaryKey()));
}

DBERR BlobColumn::RunChunkStatement(const SqlText& statement)
{
    ReleaseStatement();
    m_hstmt = AllocateStatement(m_db->ConnectionHandle());
    if (!OdbcSucceeded(ExecuteSql(m_hstmt, statement, m_db->Dialect()))) {
        m_owner->ErrorOut(m_db->ConnectionHandle(), m_hstmt, StatementText(statement, m_db->Dialect()));
        ReleaseStatement();
        return DBERR_UPDATE_FAILED;
    }
    ReleaseStatement();
    return DBERR_SUCCESS;
}

DBERR BlobColumn::WriteToBlobTable(int newRow)
{
    const bool hasData = m_size > 1 && m_data != nullptr;
    std::int32_t blobId = 0;
    if (newRow) {
        blobId = hasData ? AllocateBlobID() : 0;
        if (UpdateColumn(blobId) != DBERR_SUCCESS)
            return DBERR_UPDATE_FAILED;
    } else {
        if (ReadBlobId(blobId, true) != DBERR_SUCCESS)
            return DBERR_UPDATE_FAILED;
        if (blobId != 0) {
            if (ExecSQL(DeleteLaterChunksSql(blobId)) != DBERR_SUCCESS)
                return DBERR_QUERY_FAILED;
            ReleaseStatement();
        }
        if (!hasData) {
            blobId = 0;
            if (UpdateColumn(0) != DBERR_SUCCESS)
                return DBERR_UPDATE_FAILED;
        } else if (blobId == 0) {
            blobId = AllocateBlobID();
            if (UpdateColumn(blobId) != DBERR_SUCCESS)
                return DBERR_UPDATE_FAILED;
        }
    }
    m_blobId = blobId;
    if (blobId == 0)
        return DBERR_SUCCESS;
    return WriteChunks(blobId);
}

DBERR BlobColumn::WriteChunks(std::int32_t blobId)
{
    const std::int32_t chunkSize = std::int32_t(std::max<long>(m_db->BlobChunkSize(), headerLength + 1));
    std::int32_t seqNo = 0;
    auto write = [&](const SqlValue& chunk) {
        SqlText statement = seqNo == 0 ? UpdateFirstChunkSql(m_size, blobId, chunk)
                                       : InsertChunkSql(blobId, seqNo, m_size, chunk);
        ++seqNo;
        return RunChunkStatement(statement);
    };
    if (!m_db->BlobTextEncoding()) {
        for (std::int32_t at = 0; at < m_size; at += chunkSize) {
            std::int32_t count = std::min(chunkSize, m_size - at);
            DBERR result = write(SqlBytes{m_data + at, count});
            if (result != DBERR_SUCCESS)
                return result;
        }
        return DBERR_SUCCESS;
    }
    const std::int64_t groups = std::int64_t(m_size) * 4 / 3 + 1;
    std::vector<char> text(std::size_t(chunkSize) + 1);
    for (std::int64_t at = 0; at < groups;) {
        std::int32_t count = EncodeData(m_data, m_size, std::int32_t(at), std::int32_t(groups), text.data(), chunkSize);
        DBERR result = write(std::string(text.data()));
        if (result != DBERR_SUCCESS)
            return result;
        at += count;
    }
    return DBERR_SUCCESS;
}

std::int32_t BlobColumn::AllocateBlobID()
{
    if (m_db == nullptr || ExecSQL(MaxBlobIdSql()) != DBERR_SUCCESS)
        return 0;
    SQLINTEGER maximum = 0;
    if (OdbcSucceeded(SQLFetch(m_hstmt)) &&
        (!OdbcSucceeded(SQLGetData(m_hstmt, 1, SQL_C_SLONG, &maximum, sizeof maximum, &m_lengthIndicator)) ||
         m_lengthIndicator == SQL_NULL_DATA))
        maximum = 0;
    ReleaseStatement();
    for (int attempt = 0; attempt < BaseTable::AutonumberTries && maximum < INT32_MAX; ++attempt) {
        ++maximum;
        if (ExecSQL(ReserveBlobIdSql(maximum)) == DBERR_SUCCESS) {
            ReleaseStatement();
            return maximum;
        }
    }
    return 0;
}

DBERR BlobColumn::UpdateColumn(std::int32_t blobId)
{
    if (ExecSQL(UpdateBlobIdSql(m_owner->m_tableName, m_name, blobId, m_owner->WherePrimaryKey())) != DBERR_SUCCESS)
        return DBERR_UPDATE_FAILED;
    ReleaseStatement();
    return DBERR_SUCCESS;
}

std::int32_t BlobColumn::EncodeData(const unsigned char* bytes, std::int32_t byteCount, std::int32_t first,
                                    std::int32_t end, char* out, std::int32_t outLength)
{
    std::int32_t count = std::max(0, std::min(outLength - headerLength, end - first));
    for (int i = 0; i < headerLength; ++i)
        out[i] = char('A' + ((std::uint32_t(count) >> (4 * (headerLength - 1 - i))) & 15u));
    for (std::int32_t i = 0; i < count; ++i)
        out[headerLength + i] = GroupCharacter(GroupAt(bytes, byteCount, std::int64_t(first) + i));
    out[headerLength + count] = '\0';
    return count;
}
