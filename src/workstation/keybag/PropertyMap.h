#pragma once
// The two map classes of the library, PropertyMap and DataManager: the same map behind two class
// ids, with IPropertyMap or IDataManager as the default interface. Both accept change sinks
// through IGADataObject and never notify them.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/com/DispatchTable.h"
#include "platform/com/ErrorInfo.h"
#include "platform/com/Variant.h"
#include "inc/IGADataObject.h"
#include "inc/IPropertyMap.h"
#include "workstation/keybag/PropertyStore.h"

namespace keybag {

// DefaultInterface is IPropertyMap or IDataManager; error information is supported for it alone.
template <class DefaultInterface>
class PropertyMapObject final
    : public platform::DispatchObject<PropertyMapObject<DefaultInterface>, DefaultInterface, IGADataObject,
                                      platform::ISupportErrorInfo> {
public:
    PropertyMapObject();

    // IPropertyMap
    HRESULT put_Item(const platform::Variant& nameOrIndex, const platform::Variant& value) override;
    HRESULT get_Item(const platform::Variant& nameOrIndex, platform::Variant* value) override;
    HRESULT get_Count(LONG* count) override;
    HRESULT Add(std::string_view name, const platform::Variant& value) override;
    HRESULT Remove(const platform::Variant& nameOrIndex) override;
    HRESULT get_Name(LONG index, std::string* name) override;
    HRESULT RemoveAll() override;
    HRESULT get__NewEnum(platform::IUnknown** enumerator) override;
    HRESULT get_Exists(const platform::Variant& nameOrIndex, VARIANT_BOOL* exists) override;
    HRESULT get_Clone(IPropertyMap** clone) override;
    HRESULT get_Property(const platform::Variant& nameOrIndex, IProperty** property) override;
    HRESULT reserved_10() override;
    HRESULT reserved_11() override;

    // IGADataObject
    HRESULT Advise(IGADataSink* dataSink) override;
    HRESULT Unadvise(IGADataSink* dataSink) override;
    HRESULT get_ChangeNotificationPending(VARIANT_BOOL* pending) override;
    HRESULT get_IsDirty(VARIANT_BOOL* dirty) override;

    // ISupportErrorInfo
    HRESULT InterfaceSupportsErrorInfo(const platform::Guid& iid) override;

    static const platform::DispatchTableOf<PropertyMapObject>& DispatchMembers();

private:
    std::shared_ptr<PropertyStore> store_;
    std::vector<platform::ComPtr<IGADataSink>> sinks_;
    // Never set: the maps send no notifications.
    bool notificationPending_ = false;
    bool dirty_ = false;
};

using PropertyMap = PropertyMapObject<IPropertyMap>;
using DataManager = PropertyMapObject<IDataManager>;

extern template class PropertyMapObject<IPropertyMap>;
extern template class PropertyMapObject<IDataManager>;

} // namespace keybag
