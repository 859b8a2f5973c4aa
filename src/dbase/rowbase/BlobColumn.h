#pragma once
// One blob column of a table object's row buffer: the blob's bytes in memory, read for the row
// the owning table object has just fetched and written for the row it has just inserted or
// updated. Where the bytes are stored follows the connection: in the owning row's own column,
// or in chunks of the shared table BlobTable under a blob number that the column holds.
// A blob of 0 or 1 bytes counts as no data everywhere: it is not written and reads back empty.
//
// The column keeps a pool of up to 16 buffers that it reuses by best fit, so rows read one after
// another do not allocate anew; they are freed only with the column.
#include <cstdint>
#include <memory>
#include <string>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/DbResult.h"
#include "dbase/rowbase/SqlText.h"

class BaseTable;
class DbConnection;

class BlobColumn {
public:
    static constexpr int PoolSize = 16;

    // A column without connection or owner (the scratch blob of a table object) reads and
    // writes nothing.
    BlobColumn(DbConnection* connection, BaseTable* owner, std::string name);
    BlobColumn(DbConnection& connection, BaseTable& owner, const std::string& name);
    // Same connection, owner and name; its own copy of the data; an empty pool otherwise.
    BlobColumn(const BlobColumn& other);
    // Copies the data only (empty when no buffer can be had); connection, owner, name stay.
    BlobColumn& operator=(const BlobColumn& other);
    ~BlobColumn();

    // Replaces the bytes in memory; a negative length counts as 0. DBERR_NO_MEMORY, with the
    // column empty, when no buffer can be had.
    DBERR SetData(const unsigned char* bytes, std::int32_t length);
    // The bytes held; a length below 2 is reported (and kept) as 0.
    unsigned char* GetData(std::int32_t& length);

    // Reads the blob of the owner's current row into the column and hands out its bytes, which
    // stay the column's until its data is replaced.
    DBERR GetDataFromTable(unsigned char*& bytes);
    DBERR GetDataSizeFromTable(std::int32_t& length);
    // Writes the bytes for the owner's current row (newRow: the row was just inserted).
    DBERR UpdateData(int newRow);

    // A buffer of at least `length` bytes from the pool, or null (length 0, all 16 in use, no
    // memory). Free gives it back; the memory stays for reuse.
    unsigned char* Alloc(std::int32_t length);
    void Free(unsigned char* buffer);

    // BlobTable storage: claims the next blob number by inserting its first chunk row (0 when
    // none could be claimed); writes a blob number into the owner's column; runs a statement
    // on the column's statement, which stays open for the caller on success.
    std::int32_t AllocateBlobID();
    DBERR UpdateColumn(std::int32_t blobId);
    DBERR ExecSQL(const SqlText& statement);

    // The text form of chunks: an 8-letter header of the count n, then n characters of the 6-bit
    // groups first .. first + n - 1 of bytes, then NUL. n is the smaller of outLength - 8 and
    // end - first. Returns n.
    static std::int32_t EncodeData(const unsigned char* bytes, std::int32_t byteCount, std::int32_t first,
                                   std::int32_t end, char* out, std::int32_t outLength);

    const std::string& Name() const { return m_name; }

private:
    void TakeData(const unsigned char* bytes, std::int32_t length);
    DBERR ReadFromColumn(std::int32_t& length);
    DBERR ReadFromBlobTable(std::int32_t& length);
    DBERR ReadBlobId(std::int32_t& blobId, bool reportFailure);
    DBERR WriteToColumn(int newRow);
    DBERR WriteToBlobTable(int newRow);
    DBERR WriteChunks(std::int32_t blobId);
    DBERR RunChunkStatement(const SqlText& statement);
    void ReleaseStatement();

    DbConnection* m_db;
    BaseTable* m_owner;
    std::string m_name;
    SQLHSTMT m_hstmt = SQL_NULL_HSTMT;
    std::int32_t m_blobId = 0;
    SQLLEN m_lengthIndicator = 0;
    unsigned char* m_data = nullptr;
    std::int32_t m_size = 0;
    std::unique_ptr<unsigned char[]> m_poolBuffers[PoolSize];
    std::int32_t m_poolSizes[PoolSize] = {};
    bool m_poolInUse[PoolSize] = {};
};
