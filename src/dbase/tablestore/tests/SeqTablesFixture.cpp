#include "SeqTablesFixture.h"

#include <algorithm>
#include <cctype>
#include <cstring>

#include "dbase/rowbase/BlobColumn.h"
#include "dbase/rowbase/tests/Timestamp.h"

namespace seqtest {

std::vector<std::string> EngineColumns(DbConnection& connection, const std::string& table)
{
    std::vector<std::string> names;
    SQLHSTMT handle = SQL_NULL_HSTMT;
    if (!SQL_SUCCEEDED(SQLAllocHandle(SQL_HANDLE_STMT, connection.ConnectionHandle(), &handle)))
        return names;
    // PostgreSQL folds the unquoted names of our statements to lower case.
    std::string stored = table;
    if (connection.DbmsKind() == DBNAME_POSTGRESQL)
        for (char& c : stored)
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (SQL_SUCCEEDED(SQLColumns(handle, nullptr, 0, nullptr, 0,
                                 reinterpret_cast<SQLCHAR*>(stored.data()), SQL_NTS, nullptr, 0))) {
        char name[256] = {};
        SQLLEN length = 0;
        SQLBindCol(handle, 4, SQL_C_CHAR, name, sizeof name, &length);
        while (SQL_SUCCEEDED(SQLFetch(handle)))
            names.push_back(name);
    }
    SQLFreeHandle(SQL_HANDLE_STMT, handle);
    return names;
}

void FillRow(const char* const* names, const DBDATATYPE* types, int columnCount,
             const std::function<void*(int)>& field, const std::vector<std::int32_t>& keys, int seed)
{
    for (int column = 0; column < columnCount; ++column) {
        void* target = field(column);
        const int mix = seed * 131 + column * 17;
        switch (types[column]) {
        case DBTYPE_SHORT:
            *static_cast<std::int16_t*>(target) = static_cast<std::int16_t>(-(mix % 30000) - 1);
            break;
        case DBTYPE_LONG:
            *static_cast<std::int32_t*>(target) = static_cast<std::size_t>(column) < keys.size()
                                                      ? keys[static_cast<std::size_t>(column)]
                                                      : 1000003 * (mix % 2000) - 7;
            break;
        case DBTYPE_FLOAT:
            *static_cast<float*>(target) = 1.0f / static_cast<float>(3 + mix % 97);
            break;
        case DBTYPE_DOUBLE:
            // Thirds and tiny values need every bit of the double to come back equal.
            *static_cast<double*>(target) = (mix % 5 == 0 ? 1e-300 : 1e15) / static_cast<double>(3 + mix % 97);
            break;
        case DBTYPE_TEXT: {
            // Short enough for the narrowest text column of these tables (50).
            std::string text = "it's " + std::string(names[column]) + " " + std::to_string(seed);
            text.resize(std::min<std::size_t>(text.size(), 50));
            std::strcpy(static_cast<char*>(target), text.c_str());
            break;
        }
        case DBTYPE_DATETIME:
            *static_cast<tagTIMESTAMP_STRUCT*>(target) =
                dbtest::Time(1990 + mix % 30, 1 + mix % 12, 1 + mix % 28, mix % 24, (mix / 3) % 60, (mix / 7) % 60);
            break;
        case DBTYPE_BLOB: {
            std::vector<BYTE> bytes = PatternBytes(2 + static_cast<std::size_t>(mix % 300), static_cast<unsigned>(mix));
            static_cast<BlobColumn*>(target)->SetData(bytes.data(), static_cast<std::int32_t>(bytes.size()));
            break;
        }
        }
    }
}

namespace {

std::vector<BYTE> BlobBytes(void* field)
{
    std::int32_t length = 0;
    const BYTE* data = static_cast<BlobColumn*>(field)->GetData(length);
    return length > 0 ? std::vector<BYTE>(data, data + length) : std::vector<BYTE>();
}

bool SameValue(DBDATATYPE type, void* first, void* second)
{
    switch (type) {
    case DBTYPE_SHORT: return *static_cast<std::int16_t*>(first) == *static_cast<std::int16_t*>(second);
    case DBTYPE_LONG: return *static_cast<std::int32_t*>(first) == *static_cast<std::int32_t*>(second);
    case DBTYPE_FLOAT: return *static_cast<float*>(first) == *static_cast<float*>(second);
    case DBTYPE_DOUBLE: return *static_cast<double*>(first) == *static_cast<double*>(second);
    case DBTYPE_TEXT: return std::strcmp(static_cast<char*>(first), static_cast<char*>(second)) == 0;
    case DBTYPE_DATETIME:
        return std::memcmp(first, second, sizeof(tagTIMESTAMP_STRUCT)) == 0;
    case DBTYPE_BLOB: return BlobBytes(first) == BlobBytes(second);
    }
    return false;
}

} // namespace

std::vector<BYTE> ExpectedRecord(const char* const* names, const DBDATATYPE* types, int columnCount,
                                 const std::function<void*(int)>& field, const std::vector<std::string>& record)
{
    dbtest::ArchiveBytes bytes;
    for (const std::string& name : record) {
        int column = 0;
        while (column < columnCount && name != names[column])
            ++column;
        if (column == columnCount) {
            ADD_FAILURE() << "the record names " << name << ", which is no column";
            continue;
        }
        const void* value = field(column);
        switch (types[column]) {
        case DBTYPE_SHORT: bytes.Short(*static_cast<const std::int16_t*>(value)); break;
        case DBTYPE_LONG: bytes.Long(*static_cast<const std::int32_t*>(value)); break;
        case DBTYPE_FLOAT: ADD_FAILURE() << "no table of these has a single column"; break;
        case DBTYPE_DOUBLE: bytes.Double(*static_cast<const double*>(value)); break;
        case DBTYPE_TEXT: bytes.Text(static_cast<const char*>(value)); break;
        case DBTYPE_DATETIME: bytes.Time(*static_cast<const tagTIMESTAMP_STRUCT*>(value)); break;
        case DBTYPE_BLOB: bytes.Blob(BlobBytes(const_cast<void*>(value))); break;
        }
    }
    return bytes.Bytes();
}

std::vector<std::string> DifferingSharedColumns(const char* const* firstNames, const DBDATATYPE* firstTypes,
                                                int firstCount, const std::function<void*(int)>& firstField,
                                                const char* const* secondNames, const DBDATATYPE* secondTypes,
                                                int secondCount, const std::function<void*(int)>& secondField)
{
    std::vector<std::string> differing;
    for (int first = 0; first < firstCount; ++first)
        for (int second = 0; second < secondCount; ++second)
            if (std::strcmp(firstNames[first], secondNames[second]) == 0 && firstTypes[first] == secondTypes[second] &&
                !SameValue(firstTypes[first], firstField(first), secondField(second)))
                differing.push_back(firstNames[first]);
    return differing;
}

std::vector<BYTE> PatternBytes(std::size_t size, unsigned seed)
{
    std::vector<BYTE> bytes(size);
    std::uint32_t state = seed * 2654435761u + 1;
    for (BYTE& byte : bytes) {
        state = state * 1664525u + 1013904223u;
        byte = static_cast<BYTE>(state >> 24);
    }
    return bytes;
}

} // namespace seqtest
