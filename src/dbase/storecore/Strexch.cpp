#include "dbase/storecore/Strexch.h"

#include <cstdint>
#include <cstring>
#include <optional>

#include "dbase/storecore/DbCore.h"
#include "inc/ErrorReport.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"

namespace {

// What ends a token of a field text.
bool IsTokenEnd(char character)
{
    return character == ' ' || character == '\r' || character == '\n' || character == '\t';
}

// Takes the first token off `text`, with the one character that ended it; nullopt when nothing is
// left.
std::optional<std::string_view> TakeToken(std::string_view& text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    std::size_t end = 0;
    while (end < text.size() && !IsTokenEnd(text[end])) {
        ++end;
    }
    const std::string_view token = text.substr(0, end);
    text.remove_prefix(end < text.size() ? end + 1 : end);
    return token;
}

// A decimal integer as scanf's "%d" reads it (leading blanks, a sign, digits, whatever follows).
std::optional<LONG> ReadInteger(std::string_view text)
{
    std::size_t end = 0;
    const LONG value = platform::StrToL(text, &end, 10);
    if (end == 0) {
        return std::nullopt;
    }
    return value;
}

std::optional<double> ReadReal(std::string_view text)
{
    double value = 0;
    if (!platform::ScanDouble(text, value)) {
        return std::nullopt;
    }
    return value;
}

[[noreturn]] void RaiseReadError(std::string_view prefix, const char* name, std::string_view suffix)
{
    YxErr << prefix << name << suffix << YxeThrow;
    throw YxeException(YxErr.GetMsg()); // not reached: YxeThrow raises
}

} // namespace

const CStrDbMap::Writer CStrDbMap::sm_apfnWriters[5] = {
    &CStrDbMap::writeInt, &CStrDbMap::writeFloat, &CStrDbMap::writeDouble, &CStrDbMap::writeString,
    &CStrDbMap::writeCharptr,
};

const CStrDbMap::Reader CStrDbMap::sm_apfnReaders[5] = {
    &CStrDbMap::readInt, &CStrDbMap::readFloat, &CStrDbMap::readDouble, &CStrDbMap::readString,
    &CStrDbMap::readCharptr,
};

CStrDbMap::CStrDbMap(const CStrDbField* fields, const char* name, int number)
    : m_pFields(fields), m_name(name), m_number(number)
{
    TablestoreRegisterStrMap(this);
}

std::string CStrDbMap::MakeCString(const void* object) const
{
    if (object == nullptr) {
        return {};
    }
    int count = 0;
    std::string pairs;
    for (const CStrDbField* field = m_pFields; field != nullptr && field->m_name != nullptr; ++field) {
        if (field->m_type < EFMT_INT || field->m_type > EFMT_CHARPTR) {
            continue;
        }
        ++count;
        std::string piece = std::string(field->m_name) + "=";
        (this->*sm_apfnWriters[field->m_type])(piece, object, *field);
        pairs += ' ';
        pairs += piece;
    }
    return std::to_string(count) + pairs;
}

platform::Variant CStrDbMap::MakeString(const void* object) const
{
    return platform::Variant(MakeCString(object));
}

void CStrDbMap::UpdateObj(std::string_view text, void* object) const
{
    parseValues(text, object);
}

void CStrDbMap::UpdateObj(const char* text, void* object) const
{
    if (text != nullptr) {
        parseValues(text, object);
    }
}

void CStrDbMap::UpdateObj(const platform::Variant& value, void* object) const
{
    if (value.Type() == platform::VT_BSTR) {
        parseValues(value.Bstr(), object);
        return;
    }
    platform::Variant text;
    if (value.ConvertTo(platform::VT_BSTR, &text) >= 0 && text.Type() == platform::VT_BSTR) {
        parseValues(text.Bstr(), object);
    }
}

void CStrDbMap::parseValues(std::string_view text, void* object) const
{
    if (object == nullptr) {
        return;
    }
    const std::optional<std::string_view> countToken = TakeToken(text);
    const std::optional<LONG> pairCount = countToken ? ReadInteger(*countToken) : std::nullopt;
    if (!pairCount) {
        return;
    }
    for (LONG step = 0; step < *pairCount; ++step) {
        // Once the tokens have run out every remaining step does nothing.
        const std::optional<std::string_view> token = TakeToken(text);
        if (!token) {
            break;
        }
        const std::size_t firstEquals = token->find('=');
        const CStrDbField* field = findField(token->substr(0, firstEquals));
        if (field == nullptr || field->m_type < EFMT_INT || field->m_type > EFMT_CHARPTR) {
            continue;
        }
        std::string_view value;
        if (firstEquals != std::string_view::npos) {
            value = token->substr(firstEquals + 1);
            value = value.substr(0, value.find('='));
        }
        (this->*sm_apfnReaders[field->m_type])(value, object, *field);
    }
}

const CStrDbField* CStrDbMap::findField(std::string_view name) const
{
    for (const CStrDbField* field = m_pFields; field != nullptr && field->m_name != nullptr; ++field) {
        if (name == field->m_name) {
            return field;
        }
    }
    return nullptr;
}

// --- Writers: the value text of the member at the field's offset ---

void CStrDbMap::writeInt(std::string& out, const void* base, const CStrDbField& field) const
{
    std::int32_t value = 0;
    std::memcpy(&value, static_cast<const char*>(base) + field.m_offset, sizeof value);
    out += platform::Format("%d", value);
}

void CStrDbMap::writeFloat(std::string& out, const void* base, const CStrDbField& field) const
{
    float value = 0;
    std::memcpy(&value, static_cast<const char*>(base) + field.m_offset, sizeof value);
    out += platform::Format("%f", static_cast<double>(value));
}

void CStrDbMap::writeDouble(std::string& out, const void* base, const CStrDbField& field) const
{
    double value = 0;
    std::memcpy(&value, static_cast<const char*>(base) + field.m_offset, sizeof value);
    out += platform::Format("%lf", value);
}

void CStrDbMap::writeString(std::string& out, const void* base, const CStrDbField& field) const
{
    const auto* member = reinterpret_cast<const std::string*>(static_cast<const char*>(base) + field.m_offset);
    out += '"';
    out += *member;
    out += '"';
}

void CStrDbMap::writeCharptr(std::string& out, const void* base, const CStrDbField& field) const
{
    const char* member = static_cast<const char*>(base) + field.m_offset;
    out += '"';
    out += platform::FieldText(member, field.m_size);
    out += '"';
}

// --- Readers: store the value text into the member at the field's offset ---

void CStrDbMap::readInt(std::string_view value, void* base, const CStrDbField& field) const
{
    const std::optional<LONG> number = ReadInteger(value);
    if (!number) {
        RaiseReadError("Error reading field ", field.m_name, "");
    }
    std::memcpy(static_cast<char*>(base) + field.m_offset, &*number, sizeof *number);
}

void CStrDbMap::readFloat(std::string_view value, void* base, const CStrDbField& field) const
{
    const std::optional<double> number = ReadReal(value);
    if (!number) {
        RaiseReadError("Error reading field ", field.m_name, "");
    }
    const auto single = static_cast<float>(*number);
    std::memcpy(static_cast<char*>(base) + field.m_offset, &single, sizeof single);
}

void CStrDbMap::readDouble(std::string_view value, void* base, const CStrDbField& field) const
{
    const std::optional<double> number = ReadReal(value);
    if (!number) {
        RaiseReadError("Error reading field '", field.m_name, "'");
    }
    std::memcpy(static_cast<char*>(base) + field.m_offset, &*number, sizeof *number);
}

namespace {

// A text value without its quotes: the first and the last character go, whatever they are.
std::string_view Unquoted(std::string_view value)
{
    return value.size() < 2 ? std::string_view() : value.substr(1, value.size() - 2);
}

} // namespace

void CStrDbMap::readString(std::string_view value, void* base, const CStrDbField& field) const
{
    auto* member = reinterpret_cast<std::string*>(static_cast<char*>(base) + field.m_offset);
    member->assign(Unquoted(value));
}

void CStrDbMap::readCharptr(std::string_view value, void* base, const CStrDbField& field) const
{
    platform::CopyToField(static_cast<char*>(base) + field.m_offset, field.m_size, Unquoted(value));
}
