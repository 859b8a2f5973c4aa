#include "platform/com/VbError.h"

#include "platform/com/ComResults.h"

namespace platform {

namespace {

struct ErrorPair {
    HRESULT result;
    std::int32_t vbError;
};

// The first pair for a Basic number is the HRESULT that number maps back to.
constexpr ErrorPair kPairs[] = {
    {E_INVALIDARG, VB_ERROR_INVALID_CALL},
    {DISP_E_OVERFLOW, VB_ERROR_OVERFLOW},
    {E_OUTOFMEMORY, VB_ERROR_OUT_OF_MEMORY},
    {DISP_E_BADINDEX, VB_ERROR_SUBSCRIPT_OUT_OF_RANGE},
    {DISP_E_DIVBYZERO, VB_ERROR_DIVISION_BY_ZERO},
    {DISP_E_TYPEMISMATCH, VB_ERROR_TYPE_MISMATCH},
    {E_ACCESSDENIED, VB_ERROR_PERMISSION_DENIED},
    {REGDB_E_CLASSNOTREG, VB_ERROR_CANNOT_CREATE_OBJECT},
    {CO_E_CLASSSTRING, VB_ERROR_CANNOT_CREATE_OBJECT},
    {CLASS_E_CLASSNOTAVAILABLE, VB_ERROR_CANNOT_CREATE_OBJECT},
    {CO_E_SERVER_EXEC_FAILURE, VB_ERROR_CANNOT_CREATE_OBJECT},
    {E_NOINTERFACE, VB_ERROR_NO_AUTOMATION},
    {DISP_E_UNKNOWNNAME, VB_ERROR_MEMBER_NOT_SUPPORTED},
    {DISP_E_MEMBERNOTFOUND, VB_ERROR_MEMBER_NOT_SUPPORTED},
    {E_NOTIMPL, VB_ERROR_ACTION_NOT_SUPPORTED},
    {DISP_E_PARAMNOTFOUND, VB_ERROR_NAMED_ARGUMENT_NOT_FOUND},
    {DISP_E_PARAMNOTOPTIONAL, VB_ERROR_ARGUMENT_NOT_OPTIONAL},
    {DISP_E_BADPARAMCOUNT, VB_ERROR_WRONG_ARGUMENT_COUNT},
    {DISP_E_BADVARTYPE, VB_ERROR_BAD_VARIABLE_TYPE},
};

} // namespace

std::int32_t VbErrorFromHResult(HRESULT result)
{
    if (SUCCEEDED(result)) {
        return 0;
    }
    for (const ErrorPair& pair : kPairs) {
        if (pair.result == result) {
            return pair.vbError;
        }
    }
    const auto code = static_cast<std::uint32_t>(result);
    if ((code & 0xFFFF0000u) == static_cast<std::uint32_t>(FACILITY_CONTROL_BASE)) {
        return static_cast<std::int32_t>(code & 0xFFFFu);
    }
    return result;
}

HRESULT HResultFromVbError(std::int32_t error)
{
    if (error == 0) {
        return S_OK;
    }
    if (error < 0) {
        return error;
    }
    for (const ErrorPair& pair : kPairs) {
        if (pair.vbError == error) {
            return pair.result;
        }
    }
    if (error <= 0xFFFF) {
        return static_cast<HRESULT>(static_cast<std::uint32_t>(FACILITY_CONTROL_BASE) | static_cast<std::uint32_t>(error));
    }
    return E_FAIL;
}

} // namespace platform
