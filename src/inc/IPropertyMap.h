#pragma once
// The property map: an ordered set of named values (names compared without regard to letter
// case, kept in name order, positions from 0), each with a description and each reachable as a
// property object of its own. Offered by the Keybag library; every analysis step holds one.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

inline constexpr platform::Guid LIBID_Keybag = platform::Guid::FromLiteral("{55B227B1-4DC9-11D3-B678-080009C16B5C}");
inline constexpr platform::Guid CLSID_PropertyMap = platform::Guid::FromLiteral("{0A50EE10-4E96-11D3-B678-080009C16B5C}");
inline constexpr platform::Guid CLSID_DataManager = platform::Guid::FromLiteral("{6CF71F59-1971-11D5-92F6-0010B5524994}");

// Dual: one entry of a map, read and written in place.
class IProperty : public platform::IDispatch {
public:
    VAZ_INTERFACE(IProperty, platform::IDispatch, "{89150430-5112-11D3-B678-080009C16B5C}")

    struct DispId {
        static constexpr platform::DISPID Name = 0;
        static constexpr platform::DISPID Value = 1;
        static constexpr platform::DISPID Desc = 2;
    };

    virtual HRESULT get_Name(std::string* name) = 0;
    virtual HRESULT put_Name(std::string_view name) = 0;
    virtual HRESULT put_Value(const platform::Variant& value) = 0;
    virtual HRESULT get_Value(platform::Variant* value) = 0;
    virtual HRESULT put_Desc(std::string_view description) = 0;
    virtual HRESULT get_Desc(std::string* description) = 0;

protected:
    ~IProperty() = default;
};

// Dual. A selector (`nameOrIndex`) that holds a string selects by name; any other selects by
// 0-based position.
class IPropertyMap : public platform::IDispatch {
public:
    VAZ_INTERFACE(IPropertyMap, platform::IDispatch, "{C156A0B0-4D1F-11D3-B678-080009C16B5C}")

    struct DispId {
        static constexpr platform::DISPID Item = 0; // the default member
        static constexpr platform::DISPID Count = 1;
        static constexpr platform::DISPID Add = 2;
        static constexpr platform::DISPID Remove = 3;
        static constexpr platform::DISPID Name = 4;
        static constexpr platform::DISPID RemoveAll = 5;
        static constexpr platform::DISPID NewEnum = -4;
        static constexpr platform::DISPID Exists = 7;
        static constexpr platform::DISPID Clone = 8;
        static constexpr platform::DISPID Property = 9;
        static constexpr platform::DISPID reserved_10 = 10;
        static constexpr platform::DISPID reserved_11 = 11;
    };

    virtual HRESULT put_Item(const platform::Variant& nameOrIndex, const platform::Variant& value) = 0;
    virtual HRESULT get_Item(const platform::Variant& nameOrIndex, platform::Variant* value) = 0;
    virtual HRESULT get_Count(LONG* count) = 0;
    // An omitted value is passed as platform::Variant::Missing().
    virtual HRESULT Add(std::string_view name, const platform::Variant& value) = 0;
    virtual HRESULT Remove(const platform::Variant& nameOrIndex) = 0;
    virtual HRESULT get_Name(LONG index, std::string* name) = 0;
    virtual HRESULT RemoveAll() = 0;
    // An IEnumVARIANT that yields the entries' property objects in name order.
    virtual HRESULT get__NewEnum(platform::IUnknown** enumerator) = 0;
    virtual HRESULT get_Exists(const platform::Variant& nameOrIndex, VARIANT_BOOL* exists) = 0;
    virtual HRESULT get_Clone(IPropertyMap** clone) = 0;
    virtual HRESULT get_Property(const platform::Variant& nameOrIndex, IProperty** property) = 0;
    virtual HRESULT reserved_10() = 0;
    virtual HRESULT reserved_11() = 0;

protected:
    ~IPropertyMap() = default;
};

// Dual; the default interface of the DataManager class, a property map by another class id.
class IDataManager : public IPropertyMap {
public:
    VAZ_INTERFACE(IDataManager, IPropertyMap, "{6CF71F58-1971-11D5-92F6-0010B5524994}")

protected:
    ~IDataManager() = default;
};
