#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/EstPhiAmoeba.h"
#include "fragment/sizingcore/numerics/tests/CalculatorTestSupport.h"
#include "inc/SizingcoreClasses.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/ErrorInfo.h"

namespace {

using calculator_test::DoubleArray;
using calculator_test::Elements;
using calculator_test::TraceCapture;
using platform::ComPtr;
using platform::Variant;
using Lines = std::vector<std::string>;

constexpr double Pi = 3.141592653589793;

ComPtr<IEstPhiAmoeba> Create()
{
    ComPtr<IEstPhiAmoeba> fit;
    EXPECT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazZa2Sizingcore.EstPhiAmoeba", fit), S_OK);
    return fit;
}

struct Spectrum {
    std::vector<double> nu, lnP;
    double spsd = 1000.0;
};

Spectrum ModelSpectrum(double phi0, double phi1, double phi2)
{
    Spectrum s;
    double total = 0.0;
    std::vector<double> model;
    for (int i = 0; i < 64; ++i) {
        const double nu = i / 128.0;
        const double a = phi0 * nu;
        const double sinc = a == 0.0 ? 1.0 : std::sin(Pi * a) / (Pi * a);
        model.push_back(sinc * sinc * std::exp(-2.0 * std::pow(phi1 * nu, 2)) + phi2 * phi2);
        total += model.back();
        s.nu.push_back(nu);
    }
    for (double m : model)
        s.lnP.push_back(std::log(m * s.spsd / total));
    return s;
}

void Load(IEstPhiAmoeba& fit, const Spectrum& s, const std::vector<double>& start)
{
    ASSERT_EQ(fit.put_Nu(DoubleArray(s.nu)), S_OK);
    ASSERT_EQ(fit.put_lnP(DoubleArray(s.lnP)), S_OK);
    ASSERT_EQ(fit.put_CX(DoubleArray(start)), S_OK);
    ASSERT_EQ(fit.put_Spsd(s.spsd), S_OK);
    ASSERT_EQ(fit.put_P1(1.0), S_OK);
    ASSERT_EQ(fit.put_Dimension(3), S_OK);
}

TEST(EstPhiAmoebaTest, CreatedByClassIdAndProgIdAnsweringExactlyItsInterfaces)
{
    ComPtr<platform::IUnknown> byClassId;
    ASSERT_EQ(platform::CoCreateInstance(CLSID_EstPhiAmoeba, platform::IID_IUnknown,
                                         reinterpret_cast<void**>(byClassId.ReleaseAndGetAddressOf())),
              S_OK);
    for (const char* progId : {"VazZa2Sizingcore.EstPhiAmoeba", "VazZa2Sizingcore.EstPhiAmoeba.1"}) {
        ComPtr<IEstPhiAmoeba> fit;
        EXPECT_EQ(platform::ComponentRegistry::Global().CreateInstance(progId, fit), S_OK) << progId;
        EXPECT_TRUE(fit);
    }
    void* object = nullptr;
    EXPECT_EQ(byClassId->QueryInterface(platform::IidOf<IEstPhiAmoeba>(), &object), S_OK);
    static_cast<platform::IUnknown*>(object)->Release();
    EXPECT_EQ(byClassId->QueryInterface(platform::IID_IDispatch, &object), S_OK);
    static_cast<platform::IUnknown*>(object)->Release();
    EXPECT_EQ(byClassId->QueryInterface(platform::IidOf<platform::ISupportErrorInfo>(), &object), E_NOINTERFACE);
    EXPECT_EQ(object, nullptr);
    EXPECT_EQ(byClassId->QueryInterface(platform::Guid::FromLiteral("{F513F9AE-DC23-49AA-B4B6-FA30D671685B}"), &object),
              E_NOINTERFACE);
}

TEST(EstPhiAmoebaTest, CreationAndReleaseWriteTheirLines)
{
    TraceCapture trace;
    {
        ComPtr<IEstPhiAmoeba> fit = Create();
    }
    EXPECT_EQ(trace.Lines(), (Lines{"EstPhiAmoebaCOMImpl Created", "EstPhiAmoebaCOMImpl Destroyed"}));
}

TEST(EstPhiAmoebaTest, SolveRecoversTheFilterParametersThroughLateBinding)
{
    const Spectrum s = ModelSpectrum(3.0, 1.5, 0.05);
    ComPtr<IEstPhiAmoeba> fit = Create();
    const auto put = [&](const char* name, Variant value) {
        return platform::CallByName(fit.Get(), name, platform::DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1),
                                    nullptr);
    };
    ASSERT_EQ(put("Nu", DoubleArray(s.nu)), S_OK);
    ASSERT_EQ(put("lnp", DoubleArray(s.lnP)), S_OK);
    ASSERT_EQ(put("CX", DoubleArray({2.5, 1.2, 0.04})), S_OK);
    ASSERT_EQ(put("Spsd", Variant(s.spsd)), S_OK);
    ASSERT_EQ(put("P1", Variant(1.0)), S_OK);
    ASSERT_EQ(put("Dimension", Variant(3.0)), S_OK);
    Variant tolerance(1e-10);
    ASSERT_EQ(platform::CallByName(fit.Get(), "Solve", platform::DISPATCH_METHOD, std::span<Variant>(&tolerance, 1),
                                   nullptr),
              S_OK);
    Variant cx;
    ASSERT_EQ(platform::CallByName(fit.Get(), "CX", platform::DISPATCH_PROPERTYGET, {}, &cx), S_OK);
    const std::vector<double> solution = Elements(cx);
    ASSERT_EQ(solution.size(), 3u);
    EXPECT_NEAR(std::fabs(solution[0]), 3.0, 3e-3);
    EXPECT_NEAR(std::fabs(solution[1]), 1.5, 1.5e-3);
    EXPECT_NEAR(std::fabs(solution[2]), 0.05, 5e-5);

    // Dispatch ids are the interface's own.
    platform::ComPtr<platform::IDispatch> dispatch;
    fit.QueryInterface(dispatch);
    const std::string names[] = {"Nu", "lnP", "CX", "Spsd", "P1", "Dimension", "Solve"};
    platform::DISPID ids[7];
    ASSERT_EQ(dispatch->GetIDsOfNames(names, ids), S_OK);
    EXPECT_EQ(std::vector<platform::DISPID>(ids, ids + 7), (std::vector<platform::DISPID>{1, 2, 3, 4, 5, 6, 7}));
}

TEST(EstPhiAmoebaTest, MethodsWriteTheirLinesAndRefuseBadArguments)
{
    ComPtr<IEstPhiAmoeba> fit = Create();
    std::optional<platform::SafeArray> floats;
    platform::SafeArray::Create(platform::VT_R4, 0, 3, &floats);
    Variant held = DoubleArray({1, 2, 3});
    Variant reference = Variant::ByRef(&held);
    const calculator_test::CallCase cases[] = {
        {"solve right after creation", [&] { return fit->Solve(0.01); }, E_FAIL,
         {"EstPhiAmoebaCOMImpl::Solve ENTER", "EstPhiAmoebaCOMImpl::Solve incompletely initialized"}},
        {"array of floats", [&] { return fit->put_Nu(Variant(std::move(*floats))); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_Nu ENTER", "EstPhiAmoebaCOMImpl::put_Nu INVALID ARG"}},
        {"array by reference", [&] { return fit->put_lnP(reference); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_lnP ENTER", "EstPhiAmoebaCOMImpl::put_lnP INVALID ARG"}},
        {"a number for an array", [&] { return fit->put_CX(Variant(2.0)); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_CX ENTER", "EstPhiAmoebaCOMImpl::put_CX INVALID ARG"}},
        {"empty array", [&] { return fit->put_CX(DoubleArray({})); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_CX ENTER", "EstPhiAmoebaCOMImpl::put_CX INVALID ARG empty value"}},
        {"array without dimensions", [&] { return fit->put_Nu(calculator_test::ArrayWithoutDimensions()); },
         DISP_E_BADINDEX,
         {"EstPhiAmoebaCOMImpl::put_Nu ENTER", "EstPhiAmoebaCOMImpl::put_Nu caught HRESULT",
          "EstPhiAmoebaCOMImpl::put_Nu EXIT"}},
        {"null out pointer", [&] { return fit->get_CX(nullptr); }, E_POINTER,
         {"EstPhiAmoebaCOMImpl::get_CX ENTER", "EstPhiAmoebaCOMImpl::get_CX NULL pVal"}},
        {"dimension 0.5", [&] { return fit->put_Dimension(0.5); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_Dimension ENTER", "EstPhiAmoebaCOMImpl::put_Dimension INVALID ARG < 1"}},
        {"dimension NaN", [&] { return fit->put_Dimension(std::numeric_limits<double>::quiet_NaN()); }, E_INVALIDARG,
         {"EstPhiAmoebaCOMImpl::put_Dimension ENTER", "EstPhiAmoebaCOMImpl::put_Dimension INVALID ARG < 1"}},
        {"dimension infinite", [&] { return fit->put_Dimension(std::numeric_limits<double>::infinity()); },
         E_INVALIDARG, {"EstPhiAmoebaCOMImpl::put_Dimension ENTER", "EstPhiAmoebaCOMImpl::put_Dimension INVALID ARG"}},
        {"spsd", [&] { return fit->put_Spsd(5.0); }, S_OK,
         {"EstPhiAmoebaCOMImpl::put_Spsd ENTER", "EstPhiAmoebaCOMImpl::put_Spsd EXIT"}},
    };
    calculator_test::ExpectCalls(cases);
}

TEST(EstPhiAmoebaTest, ARefusedArrayKeepsThePreviousValues)
{
    ComPtr<IEstPhiAmoeba> fit = Create();
    ASSERT_EQ(fit->put_CX(DoubleArray({1, 2, 3}, 5)), S_OK);
    EXPECT_EQ(fit->put_CX(DoubleArray({})), E_INVALIDARG);
    EXPECT_EQ(fit->put_CX(calculator_test::ArrayWithoutDimensions()), DISP_E_BADINDEX);
    Variant cx(7.0);
    ASSERT_EQ(fit->get_CX(&cx), S_OK);
    EXPECT_EQ(cx.Type(), platform::VT_ARRAY | platform::VT_R8);
    EXPECT_EQ(cx.Array()->LowerBound(), 0);
    EXPECT_EQ(Elements(cx), (std::vector<double>{1, 2, 3}));
}

TEST(EstPhiAmoebaTest, DimensionIsTruncatedAndToleranceMustBePositive)
{
    const Spectrum s = ModelSpectrum(3.0, 1.5, 0.05);
    ComPtr<IEstPhiAmoeba> fit = Create();
    Load(*fit, s, {2.5, 1.2, 0.04});
    EXPECT_EQ(fit->put_Dimension(3.9), S_OK);
    for (double bad : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        TraceCapture trace;
        EXPECT_EQ(fit->Solve(bad), E_INVALIDARG);
        EXPECT_EQ(trace.Lines(), (Lines{"EstPhiAmoebaCOMImpl::Solve ENTER",
                                        "EstPhiAmoebaCOMImpl::Solve INVALID Tolerance <= 0"}));
    }
    TraceCapture trace;
    EXPECT_EQ(fit->Solve(1e-8), S_OK);
    EXPECT_EQ(trace.Lines(), (Lines{"EstPhiAmoebaCOMImpl::Solve ENTER", "EstPhiAmoebaCOMImpl::Solve EXIT"}));
}

// NaN, infinities and mismatched arrays end in the calculator's failures or in an unconverged
// fit that keeps the start values, never in a crash.
TEST(EstPhiAmoebaTest, UnusableInputsFailWithoutChangingTheStartPoint)
{
    const Spectrum good = ModelSpectrum(3.0, 1.5, 0.05);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::vector<double> nu, lnP, start;
        double dimension;
        HRESULT result;
    };
    std::vector<double> nanLnP = good.lnP;
    nanLnP[7] = nan;
    std::vector<double> infNu = good.nu;
    infNu[3] = inf;
    const std::vector<double> shortLnP(good.lnP.begin(), good.lnP.begin() + 10);
    const Case cases[] = {
        {"lnP shorter than Nu", good.nu, shortLnP, {2.5, 1.2, 0.04}, 3, E_FAIL},
        {"start point shorter than the dimension", good.nu, good.lnP, {2.5, 1.2}, 3, E_FAIL},
        {"dimension below three", good.nu, good.lnP, {2.5, 1.2}, 2, E_FAIL},
        {"a huge dimension", good.nu, good.lnP, {2.5, 1.2, 0.04}, 2e9, E_FAIL},
        {"NaN in the log power", good.nu, nanLnP, {2.5, 1.2, 0.04}, 3, S_OK},
        {"an infinite frequency", infNu, good.lnP, {2.5, 1.2, 0.04}, 3, S_OK},
        {"NaN start point", good.nu, good.lnP, {nan, 1.2, 0.04}, 3, S_OK},
    };
    for (const Case& c : cases) {
        ComPtr<IEstPhiAmoeba> fit = Create();
        Load(*fit, Spectrum{c.nu, c.lnP, 1000.0}, c.start);
        ASSERT_EQ(fit->put_Dimension(c.dimension), S_OK) << c.name;
        TraceCapture trace;
        EXPECT_EQ(fit->Solve(1e-8), c.result) << c.name;
        const Lines lines = trace.Lines();
        Variant cx;
        ASSERT_EQ(fit->get_CX(&cx), S_OK);
        if (c.result != S_OK) {
            EXPECT_EQ(lines, (Lines{"EstPhiAmoebaCOMImpl::Solve ENTER", "EstPhiAmoebaCOMImpl::Solve caught other (E_FAIL)",
                                            "EstPhiAmoebaCOMImpl::Solve EXIT"}))
                << c.name;
        }
        // Failed or never converged: the start point stays (NaN where it was NaN).
        const std::vector<double> kept = Elements(cx);
        ASSERT_EQ(kept.size(), c.start.size()) << c.name;
        for (std::size_t i = 0; i < kept.size(); ++i)
            EXPECT_TRUE(kept[i] == c.start[i] || (std::isnan(kept[i]) && std::isnan(c.start[i]))) << c.name;
    }
}

} // namespace
