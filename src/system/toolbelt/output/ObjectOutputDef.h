#pragma once
// What of an object a caller wants printed or exported. The base holds two options (both 1 by
// default) whose meaning belongs to the objects; derived definitions add their own fields and
// override CreateClone and Serialize.
//
// Archived form (little-endian): version 240, first option, second option (32 bits each).
// Loading another version reads nothing further.
#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

class CObjectOutputDef {
public:
    static constexpr LONG Version = 240;

    CObjectOutputDef() = default;
    CObjectOutputDef(const CObjectOutputDef&) = default;
    virtual ~CObjectOutputDef() = default;
    virtual CObjectOutputDef& operator=(const CObjectOutputDef& other);

    virtual void SetDefaultValues();
    // A new copy, owned by the caller.
    virtual CObjectOutputDef* CreateClone() const;
    // Archive exceptions propagate.
    virtual void Serialize(platform::Archive& archive);

    LONG m_option1 = 1;
    LONG m_option2 = 1;
};
