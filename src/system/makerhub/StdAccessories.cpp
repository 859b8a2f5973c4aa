#include "system/makerhub/StdAccessories.h"

#include "system/makerhub/AccessoryRoutes.h"

namespace {

template <class Accessory>
Accessory* CreateFor(const AccessoryRoute* route)
{
    return route != nullptr ? static_cast<Accessory*>(CreateAccessory(*route, platform::IidOf<Accessory>())) : nullptr;
}

template <class Accessory>
Accessory* ForObject(AccessoryKind kind, platform::IUnknown* object)
{
    return CreateFor<Accessory>(FindRouteForObject(kind, object));
}

template <class Accessory>
Accessory* ForInterface(AccessoryKind kind, const platform::Guid* dataInterface)
{
    return dataInterface != nullptr ? CreateFor<Accessory>(FindRouteForInterface(kind, *dataInterface)) : nullptr;
}

} // namespace

extern "C" {

IStdEdit* GetStdEditor(platform::IUnknown* object, LONG /*reserved*/)
{
    return ForObject<IStdEdit>(AccessoryKind::Editor, object);
}

IStdPrint* GetStdPrinter(platform::IUnknown* object, LONG /*reserved*/)
{
    return ForObject<IStdPrint>(AccessoryKind::Printer, object);
}

IStdImport* GetStdImporter(platform::IUnknown* object, LONG /*reserved*/)
{
    return ForObject<IStdImport>(AccessoryKind::Importer, object);
}

IStdExport* GetStdExporter(platform::IUnknown* object, LONG /*reserved*/)
{
    return ForObject<IStdExport>(AccessoryKind::Exporter, object);
}

IStdEdit* GetStdEditor2(const platform::Guid* dataInterface, LONG /*reserved*/)
{
    return ForInterface<IStdEdit>(AccessoryKind::Editor, dataInterface);
}

IStdPrint* GetStdPrinter2(const platform::Guid* dataInterface, LONG /*reserved*/)
{
    return ForInterface<IStdPrint>(AccessoryKind::Printer, dataInterface);
}

IStdImport* GetStdImporter2(const platform::Guid* dataInterface, LONG /*reserved*/)
{
    return ForInterface<IStdImport>(AccessoryKind::Importer, dataInterface);
}

IStdExport* GetStdExporter2(const platform::Guid* dataInterface, LONG /*reserved*/)
{
    return ForInterface<IStdExport>(AccessoryKind::Exporter, dataInterface);
}

} // extern "C"
