#pragma once
// The output implementation of a stored object (its view for printing and export) comes with the
// output framework. The stored-object base knows only the key it is asked for under: stored
// objects never keep what they make for this key, so every request gives the caller a new one.
#include "platform/base/WinTypes.h"

inline constexpr LONG IMPKEY_OUTPUT = 100;

class CBaseImpOutputObject;
