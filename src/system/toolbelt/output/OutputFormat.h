#pragma once
// The base of stored format settings. It has no data of its own; derived formats store
// themselves through Load and Save, which here do nothing and return 0.
#include <string>

#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"

namespace platform {
class Archive;
}

class CWnd; // the owner window of the user interface

class COutputFormat : public platform::Object {
public:
    COutputFormat() = default;
    COutputFormat(const COutputFormat&) = default;
    COutputFormat& operator=(const COutputFormat&) = default;
    ~COutputFormat() override = default;

    // The run-time class record of the object's own class.
    virtual const platform::RuntimeClass& GetRuntimeClass() const;
    static const platform::RuntimeClass& ClassInfo();

    // A new copy, owned by the caller.
    virtual COutputFormat* CreateClone() const;
    virtual LONG Load(platform::Archive& archive);
    virtual LONG Save(platform::Archive& archive);
    virtual COutputFormat& SetDefaultValues();
    // Empties message, sets code 0 and returns TRUE.
    virtual BOOL Validate(std::string& message, int& code, BOOL showError, BOOL offerChoice, CWnd* parent);
};
