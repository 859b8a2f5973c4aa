#include "system/makerhub/Makerhub.h"

#include <span>

#include "system/makerhub/StdAccessories.h"

namespace {

using platform::Variant;

template <class Accessory, class Function>
HRESULT AccessoryOf(platform::IDispatch* entity, Function function, Accessory** accessory)
{
    if (accessory == nullptr) {
        return E_POINTER;
    }
    *accessory = entity != nullptr ? function(entity, 0) : nullptr;
    return S_OK;
}

// Hands an accessory to a late-bound caller; the Variant takes over the reference.
template <class Accessory>
void ToVariant(Accessory* accessory, Variant* value)
{
    platform::ComPtr<platform::IDispatch> held;
    held.Attach(accessory);
    *value = Variant(std::move(held));
}

template <class Accessory>
auto AccessoryMember(HRESULT (Makerhub::*get)(const Variant&, Accessory**))
{
    return [get](Makerhub& self, std::span<Variant> arguments, Variant* value) {
        Accessory* accessory = nullptr;
        const HRESULT result = (self.*get)(arguments[0], &accessory);
        ToVariant(accessory, value);
        return result;
    };
}

template <class Accessory>
HRESULT AsDispatch(Makerhub* self, HRESULT (Makerhub::*get)(const Variant&, Accessory**), const Variant& reserved,
                   platform::IDispatch** accessory)
{
    Accessory* typed = nullptr;
    const HRESULT result = (self->*get)(reserved, &typed);
    *accessory = typed;
    return result;
}

} // namespace

HRESULT Makerhub::get_Item(STD_ACCESSORYTYPE type, const Variant& reserved, platform::IDispatch** accessory)
{
    if (accessory == nullptr) {
        return E_POINTER;
    }
    *accessory = nullptr;
    switch (type) {
    case STD_EDITOR:
        return AsDispatch(this, &Makerhub::get_Editor, reserved, accessory);
    case STD_PRINTER:
        return AsDispatch(this, &Makerhub::get_Printer, reserved, accessory);
    case STD_IMPORTER:
        return AsDispatch(this, &Makerhub::get_Importer, reserved, accessory);
    case STD_EXPORTER:
        return AsDispatch(this, &Makerhub::get_Exporter, reserved, accessory);
    }
    return E_INVALIDARG;
}

HRESULT Makerhub::get_Entity(platform::IDispatch** entity) { return entity_.CopyTo(entity); }

HRESULT Makerhub::put_Entity(platform::IDispatch* entity)
{
    entity_ = entity;
    return S_OK;
}

HRESULT Makerhub::get_Editor(const Variant&, IStdEdit** editor)
{
    return AccessoryOf(entity_.Get(), &GetStdEditor, editor);
}

HRESULT Makerhub::get_Printer(const Variant&, IStdPrint** printer)
{
    return AccessoryOf(entity_.Get(), &GetStdPrinter, printer);
}

HRESULT Makerhub::get_Importer(const Variant&, IStdImport** importer)
{
    return AccessoryOf(entity_.Get(), &GetStdImporter, importer);
}

HRESULT Makerhub::get_Exporter(const Variant&, IStdExport** exporter)
{
    return AccessoryOf(entity_.Get(), &GetStdExporter, exporter);
}

const platform::DispatchTableOf<Makerhub>& Makerhub::DispatchMembers()
{
    static const auto table =
        platform::DispatchTableOf<Makerhub>()
            .Method("Item", 0, 1, 1,
                    [](Makerhub& self, std::span<Variant> arguments, Variant* value) {
                        std::int32_t type = 0;
                        const HRESULT converted = platform::ArgumentAs(arguments[0], &type);
                        if (FAILED(converted)) {
                            return converted;
                        }
                        platform::IDispatch* accessory = nullptr;
                        const HRESULT result =
                            self.get_Item(static_cast<STD_ACCESSORYTYPE>(type), arguments[1], &accessory);
                        ToVariant(accessory, value);
                        return result;
                    })
            .Property(
                "Entity", 1,
                [](Makerhub& self, Variant* value) {
                    platform::IDispatch* entity = nullptr;
                    const HRESULT result = self.get_Entity(&entity);
                    ToVariant(entity, value);
                    return result;
                },
                [](Makerhub& self, const Variant& value) {
                    if (!value.IsEmpty() && !value.IsNull() && value.Dispatch() == nullptr &&
                        value.Unknown() != nullptr) {
                        return DISP_E_TYPEMISMATCH;
                    }
                    return self.put_Entity(value.Dispatch());
                })
            .Method("Editor", 2, 0, 1, AccessoryMember(&Makerhub::get_Editor))
            .Method("Printer", 3, 0, 1, AccessoryMember(&Makerhub::get_Printer))
            .Method("Importer", 4, 0, 1, AccessoryMember(&Makerhub::get_Importer))
            .Method("Exporter", 5, 0, 1, AccessoryMember(&Makerhub::get_Exporter));
    return table;
}
