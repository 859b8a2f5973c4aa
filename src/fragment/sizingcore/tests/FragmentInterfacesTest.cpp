// The identities and shapes of the fragment interfaces that callers and implementers rely on.
#include <gtest/gtest.h>

#include <type_traits>

#include "inc/FragmentTypes.h"
#include "inc/IAlleleIdentification.h"
#include "inc/IAnalysisStep.h"
#include "inc/IAnalyze.h"
#include "inc/IComputeStdMobilityRef.h"
#include "inc/ICurrentTraceAnalyze.h"
#include "inc/IDyeMobilityCalibrator.h"
#include "inc/IEstPhiAmoeba.h"
#include "inc/ILevenbergMarquardt.h"
#include "inc/IPeakDetect.h"
#include "inc/IPeakList0.h"
#include "inc/IPeakList1.h"
#include "inc/IPreAnalyze.h"
#include "inc/IPropertyMap.h"
#include "inc/IFragmentCollections.h"
#include "inc/SizingcoreClasses.h"
#include "inc/SizingmodelClasses.h"

namespace {

using platform::Guid;

TEST(FragmentInterfacesTest, StepInterfacesDeriveFromTheStepContractInOneLine)
{
    static_assert(std::is_base_of_v<IAnalysisStep, IPreAnalyzeA>);
    static_assert(std::is_base_of_v<IPreAnalyze, IPreAnalyzeA>);
    static_assert(std::is_base_of_v<IAnalyze, IAnalyzeA>);
    static_assert(std::is_base_of_v<IPeakList0, IPeakList0A>);
    static_assert(std::is_base_of_v<IPeakList1, IPeakList1A>);
    static_assert(std::is_base_of_v<IAnalysisStep, IDyeMobilityCalibrator>);
    static_assert(std::is_base_of_v<IAnalysisStep, ICurrentTraceAnalyze>);
    static_assert(std::is_base_of_v<IAlleleIdentification, IAlleleIdentificationA>);
    static_assert(!std::is_base_of_v<IAnalysisStep, IEstPhiAmoeba>);
    static_assert(!std::is_base_of_v<platform::IDispatch, IStdStatusSink>);
    static_assert(std::is_base_of_v<IPropertyMap, IDataManager>);
    static_assert(std::is_base_of_v<IStdCollection, IPeakList>);
    static_assert(std::is_base_of_v<IPersistence, ISNPLocusTag>);
    // A derived interface's dispatch ids carry on from its base's.
    static_assert(IAnalyzeA::DispId::Name == 101 && IAnalyzeA::DispId::FragmentAnalysisResults == 9);
    static_assert(IPeakList1A::DispId::ComputeFragmentSizesAndQuantitation == 9);
    static_assert(IPropertyMap::DispId::NewEnum == -4);
    EXPECT_EQ(platform::IidOf<IAnalysisStep>(), Guid::FromLiteral("{408B8180-51D6-11D3-B678-080009C16B5C}"));
}

TEST(FragmentInterfacesTest, IdentitiesAreTheTypeLibrarysOwn)
{
    struct Case {
        Guid actual;
        const char* expected;
    };
    const Case cases[] = {
        {platform::IidOf<IPreAnalyzeA>(), "{0B65B169-6C8E-4241-A3C4-DF0BAB1743B9}"},
        {platform::IidOf<IPeakList1>(), "{BDC0D4C3-4155-11D3-87D3-00A0C9B6CD6C}"},
        {platform::IidOf<IStdStatusSink>(), "{B63E02B2-1D04-11D3-B66F-080009C16B5C}"},
        {platform::IidOf<IPropertyMap>(), "{C156A0B0-4D1F-11D3-B678-080009C16B5C}"},
        {platform::IidOf<ILevenbergMarquardt>(), "{F513F9AE-DC23-49AA-B4B6-FA30D671685B}"},
        {CLSID_DyeMobilityCalibrator, "{ED4D7E47-528A-11D3-87DB-00A0C9B6CD6C}"},
        {CLSID_PropertyMap, "{0A50EE10-4E96-11D3-B678-080009C16B5C}"},
        {CLSID_Peak, "{6C0C3CED-D736-11D2-877E-00A0C9B6CD6C}"},
        {platform::IidOf<IFragmentAnalysisResults2>(), "{F245ECB3-7856-48FC-8B07-0A7185914089}"},
        {platform::IidOf<IPeakList>(), "{46B7B6DB-D815-11D2-877F-00A0C9B6CD6C}"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.actual.ToString(), c.expected);
    }
}

TEST(FragmentInterfacesTest, EnumerationsKeepTheirNumbers)
{
    EXPECT_EQ(CONDITION_COMMENTS, 64992);
    EXPECT_EQ(CONDITION_COMMENTS, 32 | 64 | 128 | 256 | 1024 | 2048 | 4096 | 8192 | 16384 | 32768);
    EXPECT_EQ(eYX_DYE3, 2);
    EXPECT_EQ(eYX_FILTER3, eYX_DYE3);
    EXPECT_EQ(FRAG_RESULT_STATUS_USER_CANCELLED, 9);
    EXPECT_EQ(STDSTATUS_MajorState + STDSTATUS_CancelReq + STDSTATUS_WinYield + STDSTATUS_LogText, 58);
}

} // namespace
