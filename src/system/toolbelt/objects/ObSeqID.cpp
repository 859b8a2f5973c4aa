#include "system/toolbelt/objects/ObSeqID.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

#include "inc/Persistence.h"
#include "platform/base/Archive.h"
#include "platform/base/Collation.h"
#include "platform/base/FixedText.h"
#include "platform/base/OleDate.h"

namespace {

constexpr std::string_view OldExtension = "::old";

// Character classes of the name rules: ASCII only, whatever the process locale says.
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsLetterOrDigit(char c) { return IsDigit(c) || IsLetter(c); }

std::string Capped(const char* text, std::size_t maximum)
{
    if (text == nullptr) {
        return {};
    }
    return std::string(text, strnlen(text, maximum));
}

// The default time stamp of an id: 1 January 1972, 00:00 local time.
platform::Time32 DefaultTimeStamp()
{
    return platform::Time32(1972, 1, 1, 0, 0, 0);
}

bool EndsWithOld(const std::string& name)
{
    return name.size() > OldExtension.size() && name.ends_with(OldExtension);
}

} // namespace

long long CObSeqID::LeadingNumber(std::string_view text, std::size_t& end)
{
    std::size_t at = 0;
    while (at < text.size() && (text[at] == ' ' || (text[at] >= '\t' && text[at] <= '\r'))) {
        ++at;
    }
    bool negative = false;
    if (at < text.size() && (text[at] == '+' || text[at] == '-')) {
        negative = text[at] == '-';
        ++at;
    }
    const std::size_t digitsStart = at;
    long long value = 0;
    while (at < text.size() && IsDigit(text[at])) {
        // Saturates far beyond any 32-bit object type, so an overlong number never matches one.
        if (value < (1LL << 40)) {
            value = value * 10 + (text[at] - '0');
        }
        ++at;
    }
    end = at == digitsStart ? 0 : at;
    return negative ? -value : value;
}


CObSeqID::CObSeqID() : m_timeStamp(DefaultTimeStamp()) {}

CObSeqID::CObSeqID(const char* name) : CObSeqID()
{
    SetObName(name != nullptr ? name : "Default");
}

CObSeqID::CObSeqID(const char* name, LONG databaseId) : CObSeqID(name)
{
    m_databaseId = databaseId;
}

CObSeqID::CObSeqID(const char* barcode, const char* subjectId) : CObSeqID()
{
    SetObBarCode(barcode);
    SetObSubjectID(subjectId);
}

CObSeqID::CObSeqID(const char* name, const char* barcode, const char* subjectId) : CObSeqID(name)
{
    SetObBarCode(barcode);
    SetObSubjectID(subjectId);
}

CObSeqID::CObSeqID(const char* name, LONG databaseId, const char* barcode, const char* subjectId)
    : CObSeqID(name, databaseId)
{
    SetObBarCode(barcode);
    SetObSubjectID(subjectId);
}

CObSeqID::CObSeqID(const char* name, LONG token, LONG objectType, DWORD attrFlags) : CObSeqID()
{
    SetObName(name);
    m_token = token;
    m_objectType = objectType;
    m_attrFlags = attrFlags;
}

CObSeqID::CObSeqID(const char* name, LONG token, LONG objectType, DWORD attrFlags, const char* barcode,
                   const char* subjectId)
    : CObSeqID(name, token, objectType, attrFlags)
{
    SetObBarCode(barcode);
    SetObSubjectID(subjectId);
}

void CObSeqID::SetObName(const char* name)
{
    m_name = Capped(name, MaxNameLength);
}

void CObSeqID::SetObBarCode(const char* barcode)
{
    m_barcode = Capped(barcode, MaxNameLength);
}

void CObSeqID::SetObSubjectID(const char* subjectId)
{
    m_subjectId = Capped(subjectId, MaxNameLength);
}

void CObSeqID::SetDatabaseName(std::string_view name)
{
    m_databaseName = std::string(name.substr(0, MaxDatabaseNameLength));
}

bool CObSeqID::Equals(const CObSeqID& other) const
{
    return m_databaseName == other.m_databaseName && m_objectType == other.m_objectType
        && (m_attrFlags & ComparedFlagsMask) == (other.m_attrFlags & ComparedFlagsMask)
        && platform::CollateCompare(m_name, other.m_name) == 0
        && platform::CollateCompare(m_barcode, other.m_barcode) == 0
        && platform::CollateCompare(m_subjectId, other.m_subjectId) == 0 && m_databaseId == other.m_databaseId;
}

namespace {

int CompareOrder(const CObSeqID& left, const CObSeqID& right)
{
    const DWORD leftFlags = left.GetAttrFlags() & CObSeqID::ComparedFlagsMask;
    const DWORD rightFlags = right.GetAttrFlags() & CObSeqID::ComparedFlagsMask;
    if (leftFlags != rightFlags) {
        return leftFlags < rightFlags ? -1 : 1;
    }
    if (left.GetObType() != right.GetObType()) {
        return left.GetObType() < right.GetObType() ? -1 : 1;
    }
    return platform::CollateCompare(left.GetObName(), right.GetObName());
}

} // namespace

bool CObSeqID::operator>=(const CObSeqID& other) const { return CompareOrder(*this, other) >= 0; }
bool CObSeqID::operator>(const CObSeqID& other) const { return CompareOrder(*this, other) > 0; }
bool CObSeqID::operator<=(const CObSeqID& other) const { return CompareOrder(*this, other) <= 0; }
bool CObSeqID::operator<(const CObSeqID& other) const { return CompareOrder(*this, other) < 0; }

bool CObSeqID::CompareDatabase(const CObSeqID& other) const
{
    return m_databaseId == other.m_databaseId && platform::CompareNoCase(m_databaseName, other.m_databaseName) == 0;
}

BOOL CObSeqID::AreTabStopsInIDString() const { return FALSE; }

int CObSeqID::GetIDStringTabStops(int* tabStops) const
{
    if (tabStops != nullptr) {
        tabStops[0] = 0;
    }
    return 0;
}

int CObSeqID::GetIDString(std::string& text) const
{
    text = m_name;
    return static_cast<int>(text.size());
}

void CObSeqID::GetToken(std::string& text) const
{
    text = std::to_string(m_objectType) + ' ' + m_name;
}

BOOL CObSeqID::FromToken(std::string_view text)
{
    std::size_t end = 0;
    if (LeadingNumber(text, end) != m_objectType) {
        return FALSE;
    }
    if (end > 0 && end < text.size() && text[end] == ' ') {
        SetObName(std::string(text.substr(end + 1)));
    } else {
        m_name.clear();
    }
    return TRUE;
}

void CObSeqID::GetReducedIDString(std::string& text, int maximum) const
{
    GetReducedIDString(text, maximum, m_name.c_str());
}

void CObSeqID::GetReducedIDString(std::string& text, int maximum, const char* name)
{
    text.clear();
    if (maximum <= 0 || name == nullptr) {
        return;
    }
    if (maximum > static_cast<int>(MaxNameLength)) {
        maximum = static_cast<int>(MaxNameLength) + 1;
    }
    const std::string_view whole(name);
    const int length = static_cast<int>(whole.size());
    if (length == 0) {
        return;
    }
    if (maximum > length) {
        text = whole;
        return;
    }
    if (maximum > 23) {
        int cell = -1;
        int unique = -1;
        int tailStart = length - 10;
        if (ParseName(whole, cell, unique)) {
            tailStart = cell != -1 ? cell : unique;
        }
        int headLength = maximum + tailStart - length - 4;
        if (headLength < 0) {
            // The extensions alone are longer than the room: keep the end of the name.
            headLength = 0;
            tailStart = length - (maximum - 4);
        }
        text.append(whole.substr(0, static_cast<std::size_t>(headLength)));
        text.append("...");
        text.append(whole.substr(static_cast<std::size_t>(tailStart)));
    } else if (maximum >= 4) {
        text.append(whole.substr(0, static_cast<std::size_t>(maximum - 4)));
        text.append("...");
    } else {
        // No room for the dots: the start of the name, within the buffer.
        text.append(whole.substr(0, static_cast<std::size_t>(maximum - 1)));
    }
}

void CObSeqID::CopyID(CObSeqID& target) const
{
    target.CObSeqID::operator=(*this);
}

void CObSeqID::SetDefaultValues()
{
    m_token = -1;
    m_name.clear();
    m_barcode.clear();
    m_subjectId.clear();
    m_databaseId = 0;
    m_attrFlags = 0;
}

OBSEQTYPE CObSeqID::ObSeqType() const { return OBSEQTYPE_OBSEQID; }

CObSeqID& CObSeqID::Serialize(platform::Archive& archive)
{
    if (archive.IsStoring()) {
        archive << m_objectType << std::string_view(m_name) << m_token << m_attrFlags;
        return *this;
    }
    // Read everything before changing anything, so a short archive leaves the id as it was.
    std::string name;
    LONG token = 0;
    DWORD flags = 0;
    archive >> name >> token >> flags;
    SetObName(name.c_str());
    m_token = token;
    m_attrFlags = flags;
    return *this;
}

std::string CObSeqID::MakeUniqueExtension(const platform::OleDate& localTime)
{
    int year = 0;
    int month = 0;
    int day = 0;
    int hour = 0;
    int minute = 0;
    int second = 0;
    if (!localTime.ToParts(year, month, day, hour, minute, second)) {
        return {};
    }
    static constexpr char Digits36[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int within = (minute * 600 + second * 10) / 28; // units of 2.8 seconds
    char text[16];
    std::snprintf(text, sizeof text, "_%02d%02d%02d%02d%c%c", year % 100, month, day, hour,
                  Digits36[(within / 36) % 36], Digits36[within % 36]);
    return text;
}

void CObSeqID::CreateUniqueExtension(std::string& text) const
{
    text = MakeUniqueExtension(platform::OleDate::GetCurrentTime());
}

void CObSeqID::AddExtension(const char* extension)
{
    Validate();
    if (extension == nullptr || m_name.empty()) {
        return;
    }
    const int length = static_cast<int>(m_name.size());
    const int over = length + static_cast<int>(std::strlen(extension)) - static_cast<int>(MaxNameLength);
    if (over > 0) {
        if (over < length) {
            int cell = -1;
            int unique = -1;
            ParseName(m_name, cell, unique);
            if (unique > over) {
                // Cut the base name just before the unique extension, which survives.
                m_name.erase(static_cast<std::size_t>(unique - over), static_cast<std::size_t>(over));
            } else {
                m_name.resize(static_cast<std::size_t>(length - over));
            }
        } else {
            m_name.clear();
        }
    }
    m_name.append(extension);
    if (m_name.size() > MaxNameLength) {
        m_name.resize(MaxNameLength);
    }
}

void CObSeqID::CreateAndAddExtension()
{
    if (IsUniqueExtensionPresent()) {
        return;
    }
    std::string extension;
    CreateUniqueExtension(extension);
    AddExtension(extension.c_str());
}

BOOL CObSeqID::IsUniqueExtensionPresent() const
{
    int cell = -1;
    int unique = -1;
    return ParseName(m_name, cell, unique) || EndsWithOld(m_name) ? TRUE : FALSE;
}

void CObSeqID::RemoveUniqueExtension()
{
    int cell = -1;
    int unique = -1;
    if (ParseName(m_name, cell, unique) && unique > 0) {
        m_name.resize(static_cast<std::size_t>(unique));
    } else if (EndsWithOld(m_name)) {
        m_name.resize(m_name.size() - OldExtension.size());
    }
}

void CObSeqID::AddOldExtension()
{
    if (!IsUniqueExtensionPresent()) {
        AddExtension(std::string(OldExtension).c_str());
    }
}

void CObSeqID::RemoveOldExtension()
{
    if (EndsWithOld(m_name)) {
        m_name.resize(m_name.size() - OldExtension.size());
    }
}

// No character is forbidden in object names of this system.
BOOL CObSeqID::Validate() { return TRUE; }

BOOL CObSeqID::ParseName(std::string_view name, int& cellPosition, int& uniquePosition)
{
    cellPosition = -1;
    uniquePosition = -1;
    const int length = static_cast<int>(name.size());
    if (length < 4) {
        return FALSE;
    }
    // The scan runs from the end: the two code characters, hour, day, month, an optional year
    // and the "_" of a unique extension, then a cell location before it (or at the very end).
    enum class State { Code, Hour, Day, Month, Year, Underscore, Cell };
    const int last = length - 1;
    auto at = [&name](int index) { return name[static_cast<std::size_t>(index)]; };
    auto twoDigits = [&](int r, int low, int high) {
        if (!IsDigit(at(r - 1)) || !IsDigit(at(r))) {
            return false;
        }
        const int value = (at(r - 1) - '0') * 10 + (at(r) - '0');
        return value >= low && value <= high;
    };

    BOOL found = FALSE;
    State state = length >= 11 ? State::Code : State::Cell;
    int r = last;
    while (r > 0) {
        switch (state) {
        case State::Code:
            if (IsLetterOrDigit(at(r - 1)) && IsLetterOrDigit(at(r))) {
                r -= 2;
                state = State::Hour;
            } else {
                state = State::Cell;
                r = last;
            }
            break;
        case State::Hour:
        case State::Day:
        case State::Month: {
            const int low = state == State::Hour ? 0 : 1;
            const int high = state == State::Hour ? 23 : state == State::Day ? 31 : 12;
            if (twoDigits(r, low, high)) {
                r -= 2;
                state = state == State::Hour ? State::Day : state == State::Day ? State::Month : State::Year;
            } else {
                state = State::Cell;
                r = last;
            }
            break;
        }
        case State::Year:
            if (at(r) == '_') {
                uniquePosition = r;
                found = TRUE;
                r -= 1;
                state = State::Cell;
            } else if (twoDigits(r, 0, 99)) {
                r -= 2;
                state = State::Underscore;
            } else {
                state = State::Cell;
                r = last;
            }
            break;
        case State::Underscore:
            if (at(r) == '_') {
                uniquePosition = r;
                found = TRUE;
                r -= 1;
            } else {
                r = last;
            }
            state = State::Cell;
            break;
        case State::Cell:
            if (r > 2 && at(r - 3) == '.' && IsLetter(at(r - 2)) && IsDigit(at(r - 1)) && IsDigit(at(r))) {
                cellPosition = r - 3;
            } else if (r > 1 && at(r - 2) == '.' && IsLetter(at(r - 1)) && IsDigit(at(r))) {
                cellPosition = r - 2;
            }
            return found;
        }
    }
    return found;
}

BOOL CObSeqID::IsCellLocationExtensionPresent() const
{
    return IsCellLocationExtensionPresent(m_name);
}

BOOL CObSeqID::IsCellLocationExtensionPresent(std::string_view name)
{
    int cell = -1;
    int unique = -1;
    ParseName(name, cell, unique);
    return cell != -1 ? TRUE : FALSE;
}

void CObSeqID::RemoveCellLocationExtension()
{
    int cell = -1;
    int unique = -1;
    ParseName(m_name, cell, unique);
    if (cell > 0) {
        m_name.resize(static_cast<std::size_t>(cell));
    }
}

void CObSeqID::RemoveCellLocationExtension(char* name)
{
    if (name == nullptr) {
        return;
    }
    int cell = -1;
    int unique = -1;
    ParseName(name, cell, unique);
    if (cell >= 0) {
        name[cell] = '\0';
    }
}

void CObSeqID::RemoveCellLocationExtension(std::string& name)
{
    int cell = -1;
    int unique = -1;
    ParseName(name, cell, unique);
    if (cell >= 0) {
        name.resize(static_cast<std::size_t>(cell));
    }
}

void CObSeqID::SetIPersistenceParameters(IPersistence* persistence) const
{
    if (persistence == nullptr) {
        return;
    }
    // The object's answers do not change what the id is; they are not examined.
    (void)persistence->put_Database(m_databaseName);
    (void)persistence->put_Name(m_name);
    (void)persistence->put_Token(m_token);
    (void)persistence->put_Type(m_objectType);
    (void)persistence->put_AttrFlags(static_cast<LONG>(m_attrFlags));
    (void)persistence->put_DatabaseID(m_databaseId);
    (void)persistence->put_Barcode(m_barcode);
    (void)persistence->put_SubjectID(m_subjectId);
}
