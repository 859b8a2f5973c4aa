#include "system/makerhub/AccessoryRoutes.h"

#include <algorithm>
#include <vector>

#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "system/faultinfo/ComErr.h"

namespace {

using platform::Guid;

// Data interfaces of the fragment-analysis object model.
constexpr Guid IID_ISizeStandard = Guid::FromLiteral("{035E3B40-F6B1-11D2-8789-00A0C9B6CD6C}");
constexpr Guid IID_ISizeCalibration = Guid::FromLiteral("{C9716841-1DDD-11D3-879E-00A0C9B6CD6C}");
constexpr Guid IID_IFragmentAnalysisParameters = Guid::FromLiteral("{69BCE17E-D74B-11D2-877E-00A0C9B6CD6C}");
constexpr Guid IID_ILocusTag = Guid::FromLiteral("{0305FDA5-0D08-11D3-A1FB-00A0C9975D2C}");
constexpr Guid IID_IAlleleListPopulations = Guid::FromLiteral("{FE94A2E1-2F8D-11D3-9478-00A0C9975D2C}");
constexpr Guid IID_IFragmentAnalysisResults = Guid::FromLiteral("{8287541D-F814-11D2-8789-00A0C9B6CD6C}");
constexpr Guid IID_IMobilityCalibration = Guid::FromLiteral("{41572FB0-1937-11D3-8795-00A0C9B6CD6C}");
constexpr Guid IID_ISNPLocusTag = Guid::FromLiteral("{F92DA4AC-ECCF-4625-867B-4F21FF709C67}");
constexpr Guid IID_IDyeSpectra = Guid::FromLiteral("{6C0C3CDC-D736-11D2-877E-00A0C9B6CD6C}");

// Accessory classes of the parameter tools.
constexpr Guid CLSID_Setupedit = Guid::FromLiteral("{B6C72A24-CCE4-11D2-B931-0060B0FBFAD0}");
constexpr Guid CLSID_Markeredit = Guid::FromLiteral("{65B7A070-1999-11D3-B8E3-080009EC7357}");
constexpr Guid CLSID_FragmentAnalysisResultsPrint = Guid::FromLiteral("{DDCE2239-5657-11D3-95AE-080009EC7357}");
constexpr Guid CLSID_Setupprint = Guid::FromLiteral("{6BC74153-1CF9-11D3-B967-0060B0FBFAD0}");
constexpr Guid CLSID_LocusTagPrint = Guid::FromLiteral("{53B486C6-4E82-11D3-9595-080009EC7357}");
constexpr Guid CLSID_FragResultImport = Guid::FromLiteral("{FBC5B991-6693-11D3-94B9-00A0C9975D2C}");
constexpr Guid CLSID_FragSizeStandardImport = Guid::FromLiteral("{F2E9E7BE-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid CLSID_Setupin = Guid::FromLiteral("{4FAA7661-2273-11D3-B969-0060B0FBFAD0}");
constexpr Guid CLSID_LocusTagImport = Guid::FromLiteral("{5ED23692-61DD-11D3-94B4-00A0C9975D2C}");
constexpr Guid CLSID_SNPLocusTagImport = Guid::FromLiteral("{60E93167-F157-4C40-9338-81EB87ED0E61}");
constexpr Guid CLSID_FragMobilityCalibImport = Guid::FromLiteral("{F2E9E7BC-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid CLSID_DyeSpectraImport = Guid::FromLiteral("{F2E9E7BA-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid CLSID_FragResultExport = Guid::FromLiteral("{FBC5B994-6693-11D3-94B9-00A0C9975D2C}");
constexpr Guid CLSID_FragSizeStandardExport = Guid::FromLiteral("{F2E9E7B8-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid CLSID_Setupout = Guid::FromLiteral("{BEB4B72C-1F71-11D3-B968-0060B0FBFAD0}");
constexpr Guid CLSID_LocusTagExport = Guid::FromLiteral("{6EE0DE06-6112-11D3-94B3-00A0C9975D2C}");
constexpr Guid CLSID_SNPLocusTagExport = Guid::FromLiteral("{A0905EAC-93ED-4764-A45D-4A2D2BE573F6}");
constexpr Guid CLSID_FragMobilityCalibExport = Guid::FromLiteral("{F2E9E7B6-725E-11D3-94C7-00A0C9975D2C}");
constexpr Guid CLSID_DyeSpectraExport = Guid::FromLiteral("{F2E9E7B2-725E-11D3-94C7-00A0C9975D2C}");

bool ByteOrderLess(const AccessoryRoute& left, const AccessoryRoute& right)
{
    return platform::CompareGuidBytes(left.dataInterface, right.dataInterface) < 0;
}

// The routes are listed by data interface as the object model declares them; the order that
// counts is made here.
std::vector<AccessoryRoute> Sorted(std::vector<AccessoryRoute> routes)
{
    std::sort(routes.begin(), routes.end(), ByteOrderLess);
    return routes;
}

const std::vector<AccessoryRoute> kEditors = Sorted({
    {IID_IFragmentAnalysisParameters, CLSID_Setupedit},
    {IID_ISizeStandard, CLSID_Setupedit},
    {IID_ISizeCalibration, CLSID_Setupedit},
    {IID_ILocusTag, CLSID_Markeredit},
    {IID_IAlleleListPopulations, CLSID_Markeredit},
});

const std::vector<AccessoryRoute> kPrinters = Sorted({
    {IID_IFragmentAnalysisParameters, CLSID_Setupprint},
    {IID_ISizeStandard, CLSID_Setupprint},
    {IID_IMobilityCalibration, CLSID_Setupprint},
    {IID_IFragmentAnalysisResults, CLSID_FragmentAnalysisResultsPrint},
    {IID_ILocusTag, CLSID_LocusTagPrint},
});

const std::vector<AccessoryRoute> kImporters = Sorted({
    {IID_IFragmentAnalysisParameters, CLSID_Setupin},
    {IID_ISizeStandard, CLSID_FragSizeStandardImport},
    {IID_IMobilityCalibration, CLSID_FragMobilityCalibImport},
    {IID_IDyeSpectra, CLSID_DyeSpectraImport},
    {IID_IFragmentAnalysisResults, CLSID_FragResultImport},
    {IID_ILocusTag, CLSID_LocusTagImport},
    {IID_ISNPLocusTag, CLSID_SNPLocusTagImport},
});

const std::vector<AccessoryRoute> kExporters = Sorted({
    {IID_IFragmentAnalysisParameters, CLSID_Setupout},
    {IID_ISizeStandard, CLSID_FragSizeStandardExport},
    {IID_IMobilityCalibration, CLSID_FragMobilityCalibExport},
    {IID_IDyeSpectra, CLSID_DyeSpectraExport},
    {IID_IFragmentAnalysisResults, CLSID_FragResultExport},
    {IID_ILocusTag, CLSID_LocusTagExport},
    {IID_ISNPLocusTag, CLSID_SNPLocusTagExport},
});

} // namespace

std::span<const AccessoryRoute> AccessoryRoutes(AccessoryKind kind)
{
    switch (kind) {
    case AccessoryKind::Editor:
        return kEditors;
    case AccessoryKind::Printer:
        return kPrinters;
    case AccessoryKind::Importer:
        return kImporters;
    case AccessoryKind::Exporter:
        return kExporters;
    }
    return {};
}

const AccessoryRoute* FindRouteForObject(AccessoryKind kind, platform::IUnknown* object)
{
    if (object == nullptr) {
        return nullptr;
    }
    for (const AccessoryRoute& route : AccessoryRoutes(kind)) {
        void* dataInterface = nullptr;
        if (SUCCEEDED(object->QueryInterface(route.dataInterface, &dataInterface)) && dataInterface != nullptr) {
            static_cast<platform::IUnknown*>(dataInterface)->Release();
            return &route;
        }
    }
    return nullptr;
}

const AccessoryRoute* FindRouteForInterface(AccessoryKind kind, const platform::Guid& dataInterface)
{
    const std::span<const AccessoryRoute> routes = AccessoryRoutes(kind);
    const AccessoryRoute probe{dataInterface, {}};
    const auto found = std::lower_bound(routes.begin(), routes.end(), probe, ByteOrderLess);
    if (found == routes.end() || found->dataInterface != dataInterface) {
        return nullptr;
    }
    return &*found;
}

void* CreateAccessory(const AccessoryRoute& route, const platform::Guid& accessoryInterface)
{
    void* accessory = nullptr;
    if (SUCCEEDED(platform::CoCreateInstance(route.accessoryClass, accessoryInterface, &accessory)) &&
        accessory != nullptr) {
        return accessory;
    }
    ComErr().SetSourceFile(__FILE_NAME__).SetLineNumber(__LINE__).SetGUID(route.accessoryClass)
        << "CreateInstance failed, class not registered?";
    return nullptr;
}
