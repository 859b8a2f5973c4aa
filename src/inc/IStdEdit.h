#pragma once
// The editor contract every editor accessory implements (dispatch ids in brackets). A caller
// gets the editor of a data object from the accessory factory, sets its properties and calls
// DoEdit with the object.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"

// Type id {B949A1E0-11FC-11D3-B66C-080009C16B5C}.
enum STDEDIT_RESULT : std::int32_t {
    STDEDIT_FAILED = -1,
    STDEDIT_CANCEL = 0,
    STDEDIT_SAVED = 1,
    STDEDIT_DIRTY = 2,
};

// Dual, "Vaz basic entity editor interface".
class IStdEdit : public platform::IDispatch {
public:
    VAZ_INTERFACE(IStdEdit, platform::IDispatch, "{28C8F5B0-1200-11D3-B66C-080009C16B5C}")

    // [501] The window the editor's dialogs belong to.
    virtual HRESULT put_HwndParent(std::uintptr_t window) = 0;
    virtual HRESULT get_HwndParent(std::uintptr_t* window) = 0;
    // [502]
    virtual HRESULT put_ReadOnly(VARIANT_BOOL readOnly) = 0;
    virtual HRESULT get_ReadOnly(VARIANT_BOOL* readOnly) = 0;
    // [504]
    virtual HRESULT put_EditParams(std::string_view parameters) = 0;
    virtual HRESULT get_EditParams(std::string* parameters) = 0;
    // [505]
    virtual HRESULT get_LastErrorMsg(std::string* message) = 0;
    // [506]
    virtual HRESULT DoEdit(platform::IUnknown* object, STDEDIT_RESULT* result) = 0;

protected:
    ~IStdEdit() = default;
};
