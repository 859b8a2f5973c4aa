#include "workstation/keybag/PropertyItem.h"

#include <new>
#include <utility>

#include "workstation/keybag/ComErrorReport.h"

namespace keybag {
namespace {

HRESULT CopyText(const std::string& text, std::string* target)
{
    if (target == nullptr) {
        return E_POINTER;
    }
    try {
        *target = text;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

} // namespace

PropertyItem::PropertyItem(PropertyStore::EntryPtr entry, std::weak_ptr<PropertyStore> store)
    : entry_(std::move(entry)), store_(std::move(store))
{
}

HRESULT PropertyItem::get_Name(std::string* name) { return CopyText(entry_->name, name); }

HRESULT PropertyItem::put_Name(std::string_view name)
{
    try {
        const std::shared_ptr<PropertyStore> store = store_.lock();
        if (store == nullptr) {
            entry_->name = name;
            return S_OK;
        }
        if (!store->Rename(entry_, name)) {
            ReportComError(E_INVALIDARG, nullptr, "Property '%s' already exists", {platform::Variant(name)});
            return E_INVALIDARG;
        }
        return S_OK;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
}

HRESULT PropertyItem::put_Value(const platform::Variant& value)
{
    try {
        entry_->value = value;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PropertyItem::get_Value(platform::Variant* value)
{
    if (value == nullptr) {
        return E_POINTER;
    }
    try {
        *value = entry_->value;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PropertyItem::put_Desc(std::string_view description)
{
    try {
        entry_->description = description;
    } catch (const std::bad_alloc&) {
        return E_OUTOFMEMORY;
    }
    return S_OK;
}

HRESULT PropertyItem::get_Desc(std::string* description) { return CopyText(entry_->description, description); }

const platform::DispatchTableOf<PropertyItem>& PropertyItem::DispatchMembers()
{
    using platform::Variant;
    static const auto table =
        platform::DispatchTableOf<PropertyItem>()
            .Property(
                "Name", IProperty::DispId::Name,
                [](PropertyItem& self, Variant* value) {
                    std::string name;
                    const HRESULT result = self.get_Name(&name);
                    *value = Variant(std::move(name));
                    return result;
                },
                [](PropertyItem& self, const Variant& value) {
                    std::string name;
                    const HRESULT converted = platform::ArgumentAs(value, &name);
                    return FAILED(converted) ? converted : self.put_Name(name);
                })
            .Property(
                "Value", IProperty::DispId::Value, [](PropertyItem& self, Variant* value) { return self.get_Value(value); },
                [](PropertyItem& self, const Variant& value) { return self.put_Value(value); })
            .Property(
                "Desc", IProperty::DispId::Desc,
                [](PropertyItem& self, Variant* value) {
                    std::string description;
                    const HRESULT result = self.get_Desc(&description);
                    *value = Variant(std::move(description));
                    return result;
                },
                [](PropertyItem& self, const Variant& value) {
                    std::string description;
                    const HRESULT converted = platform::ArgumentAs(value, &description);
                    return FAILED(converted) ? converted : self.put_Desc(description);
                });
    return table;
}

} // namespace keybag
