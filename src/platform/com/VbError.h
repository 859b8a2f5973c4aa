#pragma once
// Basic's error numbers (Err.Number) and the HRESULTs that carry them across components.
#include <cstdint>

#include "platform/base/WinTypes.h"

namespace platform {

inline constexpr std::int32_t VB_ERROR_INVALID_CALL = 5;
inline constexpr std::int32_t VB_ERROR_OVERFLOW = 6;
inline constexpr std::int32_t VB_ERROR_OUT_OF_MEMORY = 7;
inline constexpr std::int32_t VB_ERROR_SUBSCRIPT_OUT_OF_RANGE = 9;
inline constexpr std::int32_t VB_ERROR_DIVISION_BY_ZERO = 11;
inline constexpr std::int32_t VB_ERROR_TYPE_MISMATCH = 13;
inline constexpr std::int32_t VB_ERROR_PERMISSION_DENIED = 70;
inline constexpr std::int32_t VB_ERROR_CANNOT_CREATE_OBJECT = 429;
inline constexpr std::int32_t VB_ERROR_NO_AUTOMATION = 430;
inline constexpr std::int32_t VB_ERROR_MEMBER_NOT_SUPPORTED = 438;
inline constexpr std::int32_t VB_ERROR_ACTION_NOT_SUPPORTED = 445;
inline constexpr std::int32_t VB_ERROR_NAMED_ARGUMENT_NOT_FOUND = 448;
inline constexpr std::int32_t VB_ERROR_ARGUMENT_NOT_OPTIONAL = 449;
inline constexpr std::int32_t VB_ERROR_WRONG_ARGUMENT_COUNT = 450;
inline constexpr std::int32_t VB_ERROR_BAD_VARIABLE_TYPE = 458;

// The Basic error number a failure shows as: the mapped number for the standard HRESULTs, the
// low word for codes of the control facility (0x800Axxxx), otherwise the HRESULT itself (Basic
// shows an unmapped failure as its negative code). S_OK gives 0.
std::int32_t VbErrorFromHResult(HRESULT result);

// The HRESULT that carries a Basic error number: the standard HRESULT where one maps to it
// (6 gives DISP_E_OVERFLOW, 13 DISP_E_TYPEMISMATCH), 0x800A0000 plus the number for other
// numbers up to 65535 (E_FAIL above); a negative number is already an HRESULT and stays; 0
// gives S_OK.
HRESULT HResultFromVbError(std::int32_t error);

} // namespace platform
