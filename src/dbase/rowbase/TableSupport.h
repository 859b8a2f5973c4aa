#pragma once
// What every generated table class shares (tools/tablegen writes the classes): the fixed column
// queues, the text fields cut to their width, the blob accessors and the lines of the comparison
// report. Header only, so that every generated table library can use it without linking another.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>

#include "dbase/rowbase/Odbc.h"

#include "dbase/rowbase/BaseColumnQueue.h"
#include "dbase/rowbase/BlobColumn.h"
#include "dbase/rowbase/DbResult.h"
#include "dbase/rowbase/SqlText.h"
#include "platform/base/Format.h"

namespace tablesupport {

// A column queue with its own array of Capacity entries; a copy keeps its entries in its own
// array, in the same order.
template <int Capacity>
class FixedColumnQueue : public BaseColumnQueue {
public:
    static_assert(Capacity >= 1, "a queue needs one slot");

    FixedColumnQueue() : BaseColumnQueue(m_entries, Capacity) {}
    FixedColumnQueue(const FixedColumnQueue& other) : FixedColumnQueue() { CopyEntries(other); }
    FixedColumnQueue& operator=(const FixedColumnQueue& other)
    {
        if (this != &other) {
            ClearQueue();
            CopyEntries(other);
        }
        return *this;
    }

private:
    void CopyEntries(const FixedColumnQueue& other)
    {
        for (int index = 0; const COLUMNSPEC* entry = other[index]; ++index)
            Add(*entry);
    }

    COLUMNSPEC m_entries[Capacity] = {};
};

// Copies text into a field of width + 1 chars: at most width bytes, cut back to the start of a
// UTF-8 character so that no engine is handed a broken character, then the terminator; the rest
// of the field is zeroed.
inline void CopyTextField(char* field, std::size_t width, const char* text)
{
    std::string_view value = text != nullptr ? std::string_view(text) : std::string_view();
    std::size_t kept = std::min(value.size(), width);
    if (kept < value.size())
        while (kept > 0 && (static_cast<unsigned char>(value[kept]) & 0xC0) == 0x80)
            --kept;
    std::memcpy(field, value.data(), kept);
    std::memset(field + kept, 0, width + 1 - kept);
}

// The value of a column that holds a stored credential: a bound parameter in both forms of the
// statement, so that no statement text (in a log or an error report) ever carries it.
inline SqlText SecretValue(const char* text)
{
    SqlText value;
    value.AppendParameter(std::string(text != nullptr ? text : ""));
    return value;
}

inline bool SameTime(const tagTIMESTAMP_STRUCT& first, const tagTIMESTAMP_STRUCT& second)
{
    return first.year == second.year && first.month == second.month && first.day == second.day &&
           first.hour == second.hour && first.minute == second.minute && first.second == second.second &&
           first.fraction == second.fraction;
}

// The byte length a blob column holds; 0 when it holds none.
inline std::int32_t BlobLength(BlobColumn& blob)
{
    std::int32_t length = 0;
    blob.GetData(length);
    return std::max<std::int32_t>(length, 0);
}

// Copies the blob's bytes into buffer (sized by the caller with BlobLength): DBERR_SUCCESS, or
// DBERR_NO_MORE_ROWS without copying when the blob is empty.
inline DBERR CopyBlob(BlobColumn& blob, unsigned char* buffer)
{
    std::int32_t length = 0;
    const unsigned char* bytes = blob.GetData(length);
    if (length <= 0 || bytes == nullptr || buffer == nullptr)
        return DBERR_NO_MORE_ROWS;
    std::memcpy(buffer, bytes, static_cast<std::size_t>(length));
    return DBERR_SUCCESS;
}

inline void Write(std::FILE* file, const std::string& text)
{
    std::fputs(text.c_str(), file);
}

// The lines of the comparison report for one column that differs, this object's value first.
inline void CompareColumn(std::FILE* file, const char* name, std::int16_t mine, std::int16_t theirs)
{
    if (mine != theirs)
        Write(file, platform::Format("%s: %d, %d\n", name, mine, theirs));
}

inline void CompareColumn(std::FILE* file, const char* name, std::int32_t mine, std::int32_t theirs)
{
    if (mine != theirs)
        Write(file, platform::Format("%s: %ld, %ld\n", name, mine, theirs));
}

inline void CompareColumn(std::FILE* file, const char* name, double mine, double theirs)
{
    if (mine != theirs)
        Write(file, platform::Format("%s: %f, %f\n", name, mine, theirs));
}

// A real column of a class whose report leaves out values that are not numbers: nothing is
// written when either value is not a number.
inline void CompareRealColumn(std::FILE* file, const char* name, double mine, double theirs)
{
    if (!std::isnan(mine) && !std::isnan(theirs))
        CompareColumn(file, name, mine, theirs);
}

inline void CompareColumn(std::FILE* file, const char* name, const char* mine, const char* theirs)
{
    if (std::strcmp(mine, theirs) != 0)
        Write(file, platform::Format("%s: %s, %s\n", name, mine, theirs));
}

// A column whose values must never reach the report (a stored credential): only its name.
inline void CompareSecretColumn(std::FILE* file, const char* name, const char* mine, const char* theirs)
{
    if (std::strcmp(mine, theirs) != 0)
        Write(file, platform::Format("%s: values differ.\n", name));
}

inline void CompareColumn(std::FILE* file, const char* name, const tagTIMESTAMP_STRUCT& mine,
                          const tagTIMESTAMP_STRUCT& theirs)
{
    if (!SameTime(mine, theirs))
        Write(file, platform::Format("%s: times differ.\n", name));
}

// Written for every blob column, equal or not.
inline void CompareBlob(std::FILE* file, const char* name, BlobColumn& mine, BlobColumn& theirs)
{
    std::int32_t myLength = 0;
    std::int32_t theirLength = 0;
    const unsigned char* myBytes = mine.GetData(myLength);
    const unsigned char* theirBytes = theirs.GetData(theirLength);
    if (myLength == theirLength)
        Write(file, platform::Format("%s sizes same.\n", name));
    else
        Write(file, platform::Format("%s sizes differ %ld, %ld.\n", name, myLength, theirLength));
    Write(file, "Differing bytes (offsets):");
    const std::int32_t common = std::min(myLength, theirLength);
    for (std::int32_t offset = 0; offset < common; ++offset)
        if (myBytes[offset] != theirBytes[offset])
            Write(file, platform::Format("%ld ", offset));
    Write(file, "\n");
}

} // namespace tablesupport
