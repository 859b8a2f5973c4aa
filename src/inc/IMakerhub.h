#pragma once
// The accessory factory: finds and creates the editor, printer, importer or exporter of a data
// object by the data interfaces the object offers.
#include <cstdint>

#include "inc/IStdEdit.h"
#include "inc/IStdExport.h"
#include "inc/IStdImport.h"
#include "inc/IStdPrint.h"
#include "platform/com/Dispatch.h"
#include "platform/com/Variant.h"

enum STD_ACCESSORYTYPE : std::int32_t {
    STD_EDITOR = 1,
    STD_PRINTER = 2,
    STD_IMPORTER = 3,
    STD_EXPORTER = 4,
};

inline constexpr platform::Guid LIBID_MAKERHUBLib = platform::Guid::FromLiteral("{B109A25F-1848-11D3-B66E-080009C16B5C}");
inline constexpr platform::Guid CLSID_Makerhub = platform::Guid::FromLiteral("{B109A270-1848-11D3-B66E-080009C16B5C}");

// Dual, "Vedirazo standard accessory object factory" (dispatch ids in brackets). Every
// accessory is handed out with one reference the caller owns; null with S_OK when no entity is
// set or the entity has no accessory of the kind. `reserved` is not read.
class IMakerhub : public platform::IDispatch {
public:
    VAZ_INTERFACE(IMakerhub, platform::IDispatch, "{B109A26F-1848-11D3-B66E-080009C16B5C}")

    // [0] Kinds 1 to 4; E_INVALIDARG and null for any other.
    virtual HRESULT get_Item(STD_ACCESSORYTYPE type, const platform::Variant& reserved, platform::IDispatch** accessory) = 0;
    // [1] The data object.
    virtual HRESULT get_Entity(platform::IDispatch** entity) = 0;
    virtual HRESULT put_Entity(platform::IDispatch* entity) = 0;
    // [2] to [5]; E_POINTER for a null result pointer.
    virtual HRESULT get_Editor(const platform::Variant& reserved, IStdEdit** editor) = 0;
    virtual HRESULT get_Printer(const platform::Variant& reserved, IStdPrint** printer) = 0;
    virtual HRESULT get_Importer(const platform::Variant& reserved, IStdImport** importer) = 0;
    virtual HRESULT get_Exporter(const platform::Variant& reserved, IStdExport** exporter) = 0;

protected:
    ~IMakerhub() = default;
};
