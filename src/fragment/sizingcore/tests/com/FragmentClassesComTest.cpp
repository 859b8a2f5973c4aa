// The classes of the algorithm library and of the property-map library as a client that links
// neither sees them: created by class id and ProgID through the component registry, each
// answering exactly its interfaces, and reachable by late binding.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/com/ComponentRegistry.h"
#include "platform/com/Dispatch.h"
#include "platform/com/DispatchTable.h"
#include "platform/com/EnumVariant.h"
#include "platform/com/ErrorInfo.h"
#include "inc/IAnalyze.h"
#include "inc/IComputeStdMobilityRef.h"
#include "inc/ICurrentTraceAnalyze.h"
#include "inc/IDyeMobilityCalibrator.h"
#include "inc/IEstPhiAmoeba.h"
#include "inc/IGADataObject.h"
#include "inc/ILevenbergMarquardt.h"
#include "inc/IPeakDetect.h"
#include "inc/IPeakList0.h"
#include "inc/IPeakList1.h"
#include "inc/IPreAnalyze.h"
#include "inc/IPropertyMap.h"
#include "inc/SizingcoreClasses.h"

namespace {

using platform::ComPtr;
using platform::Guid;
using platform::IidOf;
using platform::Variant;

struct ClassCase {
    const char* name;
    Guid clsid;
    std::vector<std::string> progIds; // the class's own (versioned) ProgID first
    std::vector<Guid> interfaces;     // every interface answered besides IUnknown
    Guid errorInfo;                   // GUID_NULL: no ISupportErrorInfo
    const char* stepName;             // nullptr for a class without the step frame
};

const Guid kSupportErrorInfo = IidOf<platform::ISupportErrorInfo>();

std::vector<ClassCase> Classes()
{
    const Guid step = IidOf<IAnalysisStep>();
    const Guid dispatch = platform::IID_IDispatch;
    return {
        {"PreAnalyze", CLSID_PreAnalyze, {"VazMk1Sizingcore.PreAnalyze.1", "VazMk1Sizingcore.PreAnalyze"},
         {IidOf<IPreAnalyzeA>(), IidOf<IPreAnalyze>(), step, dispatch, kSupportErrorInfo}, IidOf<IPreAnalyzeA>(),
         "PreAnalyze"},
        {"Analyze", CLSID_Analyze, {"VazMk1Sizingcore.Analyze.1", "VazMk1Sizingcore.Analyze"},
         {IidOf<IAnalyzeA>(), IidOf<IAnalyze>(), step, dispatch, kSupportErrorInfo}, IidOf<IAnalyzeA>(), "Analyze"},
        {"PeakList0", CLSID_PeakList0, {"VazMk1Sizingcore.PeakList0.1", "VazMk1Sizingcore.PeakList0"},
         {IidOf<IPeakList0A>(), IidOf<IPeakList0>(), step, dispatch, kSupportErrorInfo}, IidOf<IPeakList0A>(),
         "PeakList0"},
        {"PeakList1", CLSID_PeakList1, {"VazMk1Sizingcore.PeakList1.1", "VazMk1Sizingcore.PeakList1"},
         {IidOf<IPeakList1A>(), IidOf<IPeakList1>(), step, dispatch, kSupportErrorInfo}, IidOf<IPeakList1>(),
         "PeakList1"},
        {"DyeMobilityCalibrator", CLSID_DyeMobilityCalibrator,
         {"Sizingcore.DyeMobilityCalibrator.1", "Sizingcore.DyeMobilityCalibrator"},
         {IidOf<IDyeMobilityCalibrator>(), step, dispatch, kSupportErrorInfo}, IidOf<IDyeMobilityCalibrator>(),
         "DyeMobilityCalibrator"},
        {"CurrentTraceAnalyze", CLSID_CurrentTraceAnalyze,
         {"VazMk1Sizingcore.CurrentTraceAnalyze.1", "VazMk1Sizingcore.CurrentTraceAnalyze"},
         {IidOf<ICurrentTraceAnalyze>(), step, dispatch, kSupportErrorInfo}, IidOf<ICurrentTraceAnalyze>(),
         "CurrentTraceAnalyze"},
        {"ComputeStdMobilityRef", CLSID_ComputeStdMobilityRef,
         {"VazMk1Sizingcore.ComputeStdMobilityRef.1", "VazMk1Sizingcore.ComputeStdMobilityRef"},
         {IidOf<IComputeStdMobilityRef>(), dispatch}, platform::GUID_NULL, nullptr},
        {"PeakDetect", CLSID_PeakDetect, {"VazZa2Sizingcore.PeakDetect.1", "VazZa2Sizingcore.PeakDetect"},
         {IidOf<IPeakDetect>(), dispatch}, platform::GUID_NULL, nullptr},
        {"EstPhiAmoeba", CLSID_EstPhiAmoeba,
         {"VazZa2Sizingcore.EstPhiAmoeba.1", "VazZa2Sizingcore.EstPhiAmoeba"},
         {IidOf<IEstPhiAmoeba>(), dispatch}, platform::GUID_NULL, nullptr},
        {"LevenbergMarquardt", CLSID_LevenbergMarquardt,
         {"VazZa2Sizingcore.LevenbergMarquardt.1", "VazZa2Sizingcore.LevenbergMarquardt"},
         {IidOf<ILevenbergMarquardt>(), dispatch}, platform::GUID_NULL, nullptr},
        {"PropertyMap", CLSID_PropertyMap, {"Keybag.PropertyMap.1", "Keybag.PropertyMap"},
         {IidOf<IPropertyMap>(), IidOf<IGADataObject>(), dispatch, kSupportErrorInfo}, IidOf<IPropertyMap>(), nullptr},
        {"DataManager", CLSID_DataManager, {"Keybag.DataManager.1", "Keybag.DataManager"},
         {IidOf<IDataManager>(), IidOf<IPropertyMap>(), IidOf<IGADataObject>(), dispatch, kSupportErrorInfo},
         IidOf<IDataManager>(), nullptr},
    };
}

// Every interface id a class of these libraries could be asked for.
std::vector<Guid> ProbedInterfaces()
{
    return {platform::IID_IDispatch,        kSupportErrorInfo,
            IidOf<IAnalysisStep>(),         IidOf<IPreAnalyze>(),
            IidOf<IPreAnalyzeA>(),          IidOf<IAnalyze>(),
            IidOf<IAnalyzeA>(),             IidOf<IPeakList0>(),
            IidOf<IPeakList0A>(),           IidOf<IPeakList1>(),
            IidOf<IPeakList1A>(),           IidOf<IDyeMobilityCalibrator>(),
            IidOf<ICurrentTraceAnalyze>(),  IidOf<IComputeStdMobilityRef>(),
            IidOf<IEstPhiAmoeba>(),         IidOf<ILevenbergMarquardt>(),
            IidOf<IPeakDetect>(),           IidOf<IStdStatusSink>(),
            IidOf<IPropertyMap>(),          IidOf<IDataManager>(),
            IidOf<IProperty>(),             IidOf<IGADataObject>(),
            IidOf<IGADataSink>(),           IidOf<platform::IEnumVARIANT>(),
            IidOf<platform::IErrorInfo>()};
}

std::string TakeErrorDescription()
{
    ComPtr<platform::IErrorInfo> info;
    std::string description;
    if (platform::GetErrorInfo(info.ReleaseAndGetAddressOf()) == S_OK && info) {
        info->GetDescription(&description);
    }
    return description;
}

ComPtr<platform::IUnknown> Create(const std::string& progIdOrClsid)
{
    ComPtr<platform::IUnknown> object;
    const HRESULT created = platform::ComponentRegistry::Global().CreateInstance(progIdOrClsid, object);
    EXPECT_EQ(created, S_OK) << progIdOrClsid << ": " << TakeErrorDescription();
    return object;
}

HRESULT Call(platform::IUnknown* object, const char* name, std::uint16_t flags, std::vector<Variant> arguments,
             Variant* result)
{
    return platform::CallByName(object, name, flags, arguments, result);
}

Variant Get(platform::IUnknown* object, const char* name, std::vector<Variant> arguments = {})
{
    Variant result;
    const HRESULT called = Call(object, name, platform::DISPATCH_PROPERTYGET, arguments, &result);
    EXPECT_EQ(called, S_OK) << name;
    return result;
}

HRESULT InvokeId(platform::IUnknown* object, platform::DISPID id, std::uint16_t flags, std::vector<Variant> arguments,
                 Variant* result)
{
    ComPtr<platform::IDispatch> dispatch;
    const HRESULT found = ComPtr<platform::IUnknown>(object).QueryInterface(dispatch);
    if (FAILED(found)) {
        return found;
    }
    return dispatch->Invoke(id, flags, arguments, result);
}

TEST(FragmentClassesComTest, EveryClassIsCreatedByClassIdAndByEachProgId)
{
    platform::ComponentRegistry& registry = platform::ComponentRegistry::Global();
    for (const ClassCase& c : Classes()) {
        ComPtr<platform::IUnknown> byClassId;
        ASSERT_EQ(registry.CreateInstance(c.clsid, platform::IID_IUnknown,
                                          reinterpret_cast<void**>(byClassId.ReleaseAndGetAddressOf())),
                  S_OK)
            << c.name << ": " << TakeErrorDescription();
        EXPECT_TRUE(Create(c.clsid.ToString())) << c.name;
        for (const std::string& progId : c.progIds) {
            EXPECT_TRUE(Create(progId)) << progId;
        }
        std::string progId;
        ASSERT_EQ(registry.ProgIDFromCLSID(c.clsid, &progId), S_OK) << c.name;
        EXPECT_EQ(progId, c.progIds.front());
        // A client that asks for an interface the class lacks gets no object.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(registry.CreateInstance(c.clsid, IidOf<IGADataSink>(), &object), E_NOINTERFACE) << c.name;
        EXPECT_EQ(object, nullptr);
    }
}

TEST(FragmentClassesComTest, EachClassAnswersExactlyItsInterfaces)
{
    for (const ClassCase& c : Classes()) {
        const ComPtr<platform::IUnknown> object = Create(c.progIds.front());
        ASSERT_TRUE(object) << c.name;
        for (const Guid& iid : ProbedInterfaces()) {
            const bool expected = std::find(c.interfaces.begin(), c.interfaces.end(), iid) != c.interfaces.end();
            void* raw = reinterpret_cast<void*>(1);
            const HRESULT answered = object->QueryInterface(iid, &raw);
            EXPECT_EQ(answered, expected ? S_OK : E_NOINTERFACE) << c.name << " asked for " << iid.ToString();
            if (SUCCEEDED(answered)) {
                // Every interface leads back to the same object.
                auto* unknown = static_cast<platform::IUnknown*>(raw);
                void* identity = nullptr;
                ASSERT_EQ(unknown->QueryInterface(platform::IID_IUnknown, &identity), S_OK);
                EXPECT_EQ(identity, static_cast<void*>(object.Get())) << c.name;
                static_cast<platform::IUnknown*>(identity)->Release();
                unknown->Release();
            } else {
                EXPECT_EQ(raw, nullptr);
            }
        }
    }
}

TEST(FragmentClassesComTest, ErrorInfoIsSupportedForOneInterfaceOfEachStepAndMap)
{
    for (const ClassCase& c : Classes()) {
        if (c.errorInfo.IsNull()) {
            continue;
        }
        ComPtr<platform::ISupportErrorInfo> support;
        ASSERT_EQ(Create(c.progIds.front()).QueryInterface(support), S_OK) << c.name;
        for (const Guid& iid : ProbedInterfaces()) {
            EXPECT_EQ(support->InterfaceSupportsErrorInfo(iid), iid == c.errorInfo ? S_OK : S_FALSE)
                << c.name << " for " << iid.ToString();
        }
    }
}

TEST(FragmentClassesComTest, TheStepContractIsReachableByNameAndDispatchId)
{
    for (const ClassCase& c : Classes()) {
        if (c.stepName == nullptr) {
            continue;
        }
        const ComPtr<platform::IUnknown> step = Create(c.progIds.front());
        EXPECT_EQ(Get(step.Get(), "name").Bstr(), c.stepName);
        Variant name;
        ASSERT_EQ(InvokeId(step.Get(), IAnalysisStep::DispId::Name, platform::DISPATCH_PROPERTYGET, {}, &name), S_OK);
        EXPECT_EQ(name.Bstr(), c.stepName);

        Variant old;
        ASSERT_EQ(Call(step.Get(), "SetLogFilterLevel", platform::DISPATCH_METHOD, std::vector{Variant(5)},
                                       &old),
                  S_OK);
        EXPECT_EQ(old.I2(), 0);
        ASSERT_EQ(InvokeId(step.Get(), IAnalysisStep::DispId::SetLogFilterLevel, platform::DISPATCH_METHOD,
                           {Variant(-3)}, &old),
                  S_OK);
        EXPECT_EQ(old.I2(), 2);

        // The step's map is a property map of the other library, with the algorithm's version.
        const Variant map = Get(step.Get(), "Properties");
        ASSERT_EQ(map.Type(), platform::VT_DISPATCH);
        EXPECT_EQ(Get(map.Unknown(), "Item", {Variant("AlgorithmVersion")}).Bstr(), "version");
        EXPECT_EQ(Get(map.Unknown(), "Count").I4(), 1);
        ASSERT_EQ(InvokeId(step.Get(), IAnalysisStep::DispId::Properties, platform::DISPATCH_PROPERTYPUT,
                           {Variant(ComPtr<platform::IDispatch>())}, nullptr),
                  S_OK);
        const Variant none = Get(step.Get(), "Properties");
        EXPECT_EQ(none.Unknown(), nullptr);

        Variant ignored;
        EXPECT_EQ(InvokeId(step.Get(), IAnalysisStep::DispId::reserved_2, platform::DISPATCH_METHOD, {}, &ignored),
                  E_NOTIMPL);
        EXPECT_EQ(Get(step.Get(), "StatusSink").Unknown(), nullptr);
    }
}

TEST(FragmentClassesComTest, DispatchIdOneIsTheFirstMemberOfTheStepsOwnInterface)
{
    // CurrentTraceAnalyze: FragmentAnalysisResults, empty at first.
    Variant results;
    ASSERT_EQ(InvokeId(Create("VazMk1Sizingcore.CurrentTraceAnalyze").Get(), 1, platform::DISPATCH_PROPERTYGET, {},
                       &results),
              S_OK);
    EXPECT_EQ(results.Unknown(), nullptr);

    // PeakList1: DetectedDyes put by name keeps to 0..15; QuantitationPeakAmount takes dyes 0..3.
    const ComPtr<platform::IUnknown> peakList1 = Create("VazMk1Sizingcore.PeakList1");
    EXPECT_EQ(Call(peakList1.Get(), "DetectedDyes", platform::DISPATCH_PROPERTYPUT,
                                   std::vector{Variant(16)}, nullptr),
              E_INVALIDARG);
    EXPECT_EQ(Call(peakList1.Get(), "DetectedDyes", platform::DISPATCH_PROPERTYPUT,
                                   std::vector{Variant(15)}, nullptr),
              S_OK);
    EXPECT_EQ(Get(peakList1.Get(), "DetectedDyes").I4(), 15);
    Variant amount;
    EXPECT_EQ(InvokeId(peakList1.Get(), IPeakList1::DispId::QuantitationPeakAmount, platform::DISPATCH_PROPERTYGET,
                       {Variant(4)}, &amount),
              E_INVALIDARG);
    EXPECT_EQ(InvokeId(peakList1.Get(), IPeakList1::DispId::QuantitationPeakAmount, platform::DISPATCH_PROPERTYGET,
                       {Variant(-1)}, &amount),
              E_INVALIDARG);
}

TEST(FragmentClassesComTest, PropertyMapsAreReachableByNameAndDispatchId)
{
    for (const char* progId : {"Keybag.PropertyMap", "Keybag.DataManager"}) {
        const ComPtr<platform::IUnknown> map = Create(progId);
        for (const char* name : {"b", "a", "C"}) {
            ASSERT_EQ(Call(map.Get(), "Add", platform::DISPATCH_METHOD,
                                           std::vector{Variant(name), Variant(std::string(name) + "!")}, nullptr),
                      S_OK)
                << progId;
        }
        EXPECT_EQ(Get(map.Get(), "Count").I4(), 3);
        EXPECT_EQ(Get(map.Get(), "Name", {Variant(0)}).Bstr(), "a");
        // The default member: map("c") and map(0).
        Variant value;
        ASSERT_EQ(InvokeId(map.Get(), IPropertyMap::DispId::Item,
                           platform::DISPATCH_METHOD | platform::DISPATCH_PROPERTYGET, {Variant("c")}, &value),
                  S_OK);
        EXPECT_EQ(value.Bstr(), "C!");
        ASSERT_EQ(InvokeId(map.Get(), IPropertyMap::DispId::Item, platform::DISPATCH_PROPERTYPUT,
                           {Variant(0), Variant(42)}, nullptr),
                  S_OK);
        EXPECT_EQ(Get(map.Get(), "Item", {Variant("A")}).I4(), 42);
        EXPECT_EQ(Get(map.Get(), "Exists", {Variant("B")}).Bool(), VARIANT_TRUE);
        Variant missing;
        EXPECT_EQ(Call(map.Get(), "Item", platform::DISPATCH_PROPERTYGET, std::vector{Variant("zz")},
                                       &missing),
                  E_INVALIDARG);
        EXPECT_NE(TakeErrorDescription().find("Bad property ID or ID type (zz)"), std::string::npos);

        // For Each: the enumerator behind DISPID_NEWENUM yields property objects.
        Variant enumerator;
        ASSERT_EQ(InvokeId(map.Get(), platform::DISPID_NEWENUM, platform::DISPATCH_PROPERTYGET, {}, &enumerator), S_OK);
        ComPtr<platform::IEnumVARIANT> items;
        ASSERT_EQ(ComPtr<platform::IUnknown>(enumerator.Unknown()).QueryInterface(items), S_OK);
        Variant item;
        ASSERT_EQ(items->Next(1, &item, nullptr), S_OK);
        EXPECT_EQ(Get(item.Unknown(), "Name").Bstr(), "a");

        // A property object by name and by DISPID.
        const Variant property = Get(map.Get(), "Property", {Variant("b")});
        ASSERT_EQ(property.Type(), platform::VT_DISPATCH);
        EXPECT_EQ(Get(property.Unknown(), "Value").Bstr(), "b!");
        ASSERT_EQ(InvokeId(property.Unknown(), IProperty::DispId::Value, platform::DISPATCH_PROPERTYPUT,
                           {Variant(7.5)}, nullptr),
                  S_OK);
        EXPECT_EQ(Get(map.Get(), "Item", {Variant("b")}).R8(), 7.5);
        ASSERT_EQ(Call(property.Unknown(), "Desc", platform::DISPATCH_PROPERTYPUT,
                                       std::vector{Variant("second")}, nullptr),
                  S_OK);
        Variant description;
        ASSERT_EQ(InvokeId(property.Unknown(), IProperty::DispId::Desc, platform::DISPATCH_PROPERTYGET, {},
                           &description),
                  S_OK);
        EXPECT_EQ(description.Bstr(), "second");
        ASSERT_EQ(InvokeId(property.Unknown(), IProperty::DispId::Name, platform::DISPATCH_PROPERTYPUT,
                           {Variant("z")}, nullptr),
                  S_OK);
        EXPECT_EQ(Get(map.Get(), "Name", {Variant(2)}).Bstr(), "z");

        ASSERT_EQ(Call(map.Get(), "Remove", platform::DISPATCH_METHOD, std::vector{Variant("z")}, nullptr),
                  S_OK);
        EXPECT_EQ(Get(map.Get(), "Count").I4(), 2);
        Variant ignored;
        EXPECT_EQ(InvokeId(map.Get(), IPropertyMap::DispId::Clone, platform::DISPATCH_PROPERTYGET, {}, &ignored),
                  E_NOTIMPL);
    }
}

} // namespace
