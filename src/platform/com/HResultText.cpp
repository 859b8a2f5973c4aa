#include "platform/com/HResultText.h"

#include <cstdint>
#include <cstdio>

#include "platform/base/LastError.h"
#include "platform/com/ComResults.h"

namespace platform {

namespace {

struct MessageEntry {
    HRESULT result;
    const char* text;
};

// Codes outside the Win32 family; those inside take their text from the Win32 table.
constexpr MessageEntry kMessages[] = {
    {S_OK, "The operation completed successfully."},
    {S_FALSE, "Incorrect function."},
    {E_NOTIMPL, "Not implemented"},
    {E_NOINTERFACE, "No such interface supported"},
    {E_POINTER, "Invalid pointer"},
    {E_ABORT, "Operation aborted"},
    {E_FAIL, "Unspecified error"},
    {E_UNEXPECTED, "Catastrophic failure"},
    {CLASS_E_NOAGGREGATION, "Class does not support aggregation (or class object is remote)"},
    {CLASS_E_CLASSNOTAVAILABLE, "ClassFactory cannot supply requested class"},
    {REGDB_E_CLASSNOTREG, "Class not registered"},
    {CO_E_CLASSSTRING, "Invalid class string"},
    {CO_E_DLLNOTFOUND, "DLL for class not found"},
    {CO_E_ERRORINDLL, "Error in the DLL"},
    {CO_E_SERVER_EXEC_FAILURE, "Server execution failed"},
    {DISP_E_UNKNOWNINTERFACE, "Unknown interface."},
    {DISP_E_MEMBERNOTFOUND, "Member not found."},
    {DISP_E_PARAMNOTFOUND, "Parameter not found."},
    {DISP_E_TYPEMISMATCH, "Type mismatch."},
    {DISP_E_UNKNOWNNAME, "Unknown name."},
    {DISP_E_NONAMEDARGS, "No named arguments."},
    {DISP_E_BADVARTYPE, "Bad variable type."},
    {DISP_E_EXCEPTION, "Exception occurred."},
    {DISP_E_OVERFLOW, "Out of present range."},
    {DISP_E_BADINDEX, "Invalid index."},
    {DISP_E_ARRAYISLOCKED, "Memory is locked."},
    {DISP_E_BADPARAMCOUNT, "Invalid number of parameters."},
    {DISP_E_PARAMNOTOPTIONAL, "Parameter not optional."},
    {DISP_E_DIVBYZERO, "Division by zero."},
    {TYPE_E_ELEMENTNOTFOUND, "Element not found."},
};

constexpr std::uint32_t kWin32Family = 0x80070000u;

} // namespace

std::optional<std::string> FindHResultMessage(HRESULT result)
{
    for (const MessageEntry& entry : kMessages) {
        if (entry.result == result) {
            return std::string(entry.text);
        }
    }
    const auto code = static_cast<std::uint32_t>(result);
    if ((code & 0xFFFF0000u) == kWin32Family) {
        return Win32ErrorMessage(code & 0xFFFFu);
    }
    return std::nullopt;
}

std::string HResultMessage(HRESULT result)
{
    if (auto text = FindHResultMessage(result)) {
        return *std::move(text);
    }
    const auto code = static_cast<std::uint32_t>(result);
    char text[64];
    if (code > 0x80040200u && code <= 0x8004FFFFu) {
        std::snprintf(text, sizeof text, "IDispatch error #%u", static_cast<unsigned>(code - 0x80040200u));
    } else {
        std::snprintf(text, sizeof text, "Unknown error 0x%0X", static_cast<unsigned>(code));
    }
    return text;
}

} // namespace platform
