#include "system/faultinfo/ComErrResult.h"

#include <array>
#include <span>

#include "inc/IComErrInfo.h"
#include "platform/base/Format.h"

namespace {

using platform::ComPtr;
using platform::Variant;

constexpr std::array<const char*, ComErr_COLUMN_ENDMARKER> kColumnNames = {
    "Description", "GUID",       "Source", "HelpContext", "HelpFile",      "SourceFile",
    "LineNumber",  "HRESULT",    "LastError", "ExceptionCode", "SourceAddress",
};

bool IsColumn(eComErrColumns column) { return column >= 0 && column < ComErr_COLUMN_ENDMARKER; }

std::string Hex32(std::uint32_t value) { return platform::Format("0x%08x", value); }

std::string ChainEntryValue(IComErrInfo& entry, eComErrColumns column)
{
    switch (column) {
    case ComErr_SourceFile: {
        std::string fileName;
        entry.get_SourceFilename(&fileName);
        return fileName;
    }
    case ComErr_LineNumber: {
        LONG line = 0;
        entry.get_LineNumber(&line);
        return platform::Format("%d", line);
    }
    case ComErr_HRESULT: {
        LONG result = 0;
        entry.get_HResult(&result);
        return Hex32(static_cast<std::uint32_t>(result));
    }
    case ComErr_LastError: {
        DWORD error = 0;
        entry.get_LastError(&error);
        return Hex32(error);
    }
    case ComErr_ExceptionCode: {
        DWORD code = 0;
        entry.get_ExceptionCode(&code);
        return Hex32(code);
    }
    case ComErr_SourceAddress: {
        LONG address = 0;
        entry.get_SourceAddress(&address);
        return Hex32(static_cast<std::uint32_t>(address));
    }
    default:
        return {};
    }
}

std::string ErrorInfoValue(platform::IErrorInfo& info, eComErrColumns column)
{
    std::string text;
    switch (column) {
    case ComErr_Description:
        info.GetDescription(&text);
        return text;
    case ComErr_GUID: {
        platform::Guid guid;
        info.GetGUID(&guid);
        return guid.ToString();
    }
    case ComErr_Source:
        info.GetSource(&text);
        return text;
    case ComErr_HelpContext: {
        DWORD context = 0;
        info.GetHelpContext(&context);
        return platform::Format("%d", context);
    }
    case ComErr_HelpFile:
        info.GetHelpFile(&text);
        return text;
    default:
        return {};
    }
}

HRESULT ColumnArgument(const Variant& argument, eComErrColumns* column)
{
    std::int32_t number = 0;
    const HRESULT converted = platform::ArgumentAs(argument, &number);
    *column = static_cast<eComErrColumns>(number);
    return converted;
}

} // namespace

HRESULT ComErrResult::MoveRoot()
{
    current_.Reset();
    platform::GetErrorInfo(current_.ReleaseAndGetAddressOf());
    return S_OK;
}

HRESULT ComErrResult::get_ColumnCount(LONG* count)
{
    if (count == nullptr) {
        return E_POINTER;
    }
    *count = ComErr_COLUMN_ENDMARKER;
    return S_OK;
}

HRESULT ComErrResult::get_ColumnName(eComErrColumns index, std::string* name)
{
    if (name == nullptr) {
        return E_POINTER;
    }
    *name = IsColumn(index) ? kColumnNames[static_cast<std::size_t>(index)] : "";
    return S_OK;
}

HRESULT ComErrResult::MoveNext()
{
    ComPtr<IComErrInfo> entry;
    if (current_ && current_.QueryInterface(entry) == S_OK) {
        ComPtr<platform::IErrorInfo> previous;
        entry->get_PrevErrorInfo(previous.ReleaseAndGetAddressOf());
        current_ = std::move(previous);
    } else {
        current_.Reset();
    }
    return S_OK;
}

HRESULT ComErrResult::get_Value(eComErrColumns column, std::string* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    value->clear();
    if (!IsColumn(column) || !current_) {
        return S_OK;
    }
    if (column >= ComErr_SourceFile) {
        ComPtr<IComErrInfo> entry;
        if (current_.QueryInterface(entry) == S_OK) {
            *value = ChainEntryValue(*entry, column);
        }
        return S_OK;
    }
    *value = ErrorInfoValue(*current_, column);
    return S_OK;
}

HRESULT ComErrResult::get_End(VARIANT_BOOL* end)
{
    if (end == nullptr) {
        return E_POINTER;
    }
    *end = current_ ? VARIANT_FALSE : VARIANT_TRUE;
    return S_OK;
}

const platform::DispatchTableOf<ComErrResult>& ComErrResult::DispatchMembers()
{
    static const auto table =
        platform::DispatchTableOf<ComErrResult>()
            .Method("MoveRoot", 1, 0, 0,
                    [](ComErrResult& self, std::span<Variant>, Variant*) { return self.MoveRoot(); })
            .Property(
                "ColumnCount", 2,
                [](ComErrResult& self, Variant* value) {
                    LONG count = 0;
                    const HRESULT result = self.get_ColumnCount(&count);
                    *value = Variant(count);
                    return result;
                },
                nullptr)
            .IndexedProperty(
                "ColumnName", 3, 1,
                [](ComErrResult& self, std::span<Variant> indexes, Variant* value) {
                    eComErrColumns column{};
                    HRESULT result = ColumnArgument(indexes[0], &column);
                    std::string name;
                    if (SUCCEEDED(result)) {
                        result = self.get_ColumnName(column, &name);
                        *value = Variant(std::move(name));
                    }
                    return result;
                },
                nullptr)
            .Method("MoveNext", 4, 0, 0,
                    [](ComErrResult& self, std::span<Variant>, Variant*) { return self.MoveNext(); })
            .IndexedProperty(
                "Value", 5, 1,
                [](ComErrResult& self, std::span<Variant> indexes, Variant* value) {
                    eComErrColumns column{};
                    HRESULT result = ColumnArgument(indexes[0], &column);
                    std::string text;
                    if (SUCCEEDED(result)) {
                        result = self.get_Value(column, &text);
                        *value = Variant(std::move(text));
                    }
                    return result;
                },
                nullptr)
            .Property(
                "End", 6,
                [](ComErrResult& self, Variant* value) {
                    VARIANT_BOOL end = VARIANT_FALSE;
                    const HRESULT result = self.get_End(&end);
                    *value = Variant(end != VARIANT_FALSE);
                    return result;
                },
                nullptr);
    return table;
}
