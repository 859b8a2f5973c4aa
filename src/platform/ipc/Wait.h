#pragma once
// The results of the wait functions with their Windows numbers, and the infinite timeout.
// WAIT_TIMEOUT (258) comes from LastError.h, where it doubles as an error number.
#include "platform/base/LastError.h"
#include "platform/base/WinTypes.h"

inline constexpr DWORD WAIT_OBJECT_0 = 0;
inline constexpr DWORD WAIT_ABANDONED = 0x80;
inline constexpr DWORD WAIT_FAILED = 0xFFFFFFFFu;
inline constexpr DWORD INFINITE = 0xFFFFFFFFu;
