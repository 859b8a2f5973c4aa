#pragma once
// The accessory factory as a class: holds a data object (the entity) and hands out its
// accessories through the exported functions of StdAccessories.h.
#include "inc/IMakerhub.h"
#include "platform/com/ComPtr.h"
#include "platform/com/DispatchTable.h"

class Makerhub final : public platform::DispatchObject<Makerhub, IMakerhub> {
public:
    HRESULT get_Item(STD_ACCESSORYTYPE type, const platform::Variant& reserved, platform::IDispatch** accessory) override;
    HRESULT get_Entity(platform::IDispatch** entity) override;
    HRESULT put_Entity(platform::IDispatch* entity) override;
    HRESULT get_Editor(const platform::Variant& reserved, IStdEdit** editor) override;
    HRESULT get_Printer(const platform::Variant& reserved, IStdPrint** printer) override;
    HRESULT get_Importer(const platform::Variant& reserved, IStdImport** importer) override;
    HRESULT get_Exporter(const platform::Variant& reserved, IStdExport** exporter) override;

    static const platform::DispatchTableOf<Makerhub>& DispatchMembers();

private:
    platform::ComPtr<platform::IDispatch> entity_;
};
