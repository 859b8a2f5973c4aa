#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "fragment/sizingcore/numerics/LevenbergMarquardt.h"
#include "fragment/sizingcore/numerics/tests/CalculatorTestSupport.h"
#include "inc/SizingcoreClasses.h"
#include "platform/com/ComponentRegistry.h"
#include "platform/com/ErrorInfo.h"

namespace {

using calculator_test::DoubleArray;
using calculator_test::DoubleMatrixArray;
using calculator_test::TraceCapture;
using platform::ComPtr;
using platform::Variant;
using Lines = std::vector<std::string>;
using Rows = std::vector<std::vector<double>>;

ComPtr<ILevenbergMarquardt> Create()
{
    ComPtr<ILevenbergMarquardt> fit;
    EXPECT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazZa2Sizingcore.LevenbergMarquardt", fit),
              S_OK);
    return fit;
}

// Three noisy peaks at 110, 120 and 130 on points 100 .. 137.
void ThreePeaks(std::vector<double>& x, std::vector<double>& y, unsigned seed)
{
    std::mt19937 engine(seed);
    std::normal_distribution<double> unit(0.0, 1.0);
    const double peaks[3][3] = {{1500, 110, 3.5}, {900, 120, 3.5}, {600, 130, 3.5}};
    for (int i = 0; i < 38; ++i) {
        x.push_back(100.0 + i);
        double value = 0.0;
        for (const auto& p : peaks)
            value += p[0] * std::exp(-std::pow((x.back() - p[1]) / p[2], 2));
        y.push_back(value + unit(engine) * std::sqrt(400.0 + value));
    }
}

const Rows ThreeStarts = {{1300, 109, 3.2, 14}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}};

// Rows of the solution's two-dimensional array.
Rows SolutionRows(const Variant& solution)
{
    Rows rows;
    const platform::SafeArray* array = solution.Array();
    if (array == nullptr || array->Dimensions() != 2)
        return rows;
    platform::SafeArrayBound r, c;
    array->GetBound(1, &r);
    array->GetBound(2, &c);
    for (ULONG i = 0; i < r.count; ++i) {
        rows.emplace_back();
        for (ULONG j = 0; j < c.count; ++j) {
            const LONG index[] = {LONG(i), LONG(j)};
            Variant element;
            array->GetElement(index, &element);
            rows.back().push_back(element.R8());
        }
    }
    return rows;
}

TEST(LevenbergMarquardtTest, CreatedByClassIdAndProgIdAnsweringExactlyItsInterfaces)
{
    ComPtr<platform::IUnknown> byClassId;
    ASSERT_EQ(platform::CoCreateInstance(CLSID_LevenbergMarquardt, platform::IID_IUnknown,
                                         reinterpret_cast<void**>(byClassId.ReleaseAndGetAddressOf())),
              S_OK);
    ComPtr<ILevenbergMarquardt> versioned;
    EXPECT_EQ(platform::ComponentRegistry::Global().CreateInstance("VazZa2Sizingcore.LevenbergMarquardt.1", versioned),
              S_OK);
    void* object = nullptr;
    EXPECT_EQ(byClassId->QueryInterface(platform::IidOf<ILevenbergMarquardt>(), &object), S_OK);
    static_cast<platform::IUnknown*>(object)->Release();
    EXPECT_EQ(byClassId->QueryInterface(platform::IID_IDispatch, &object), S_OK);
    static_cast<platform::IUnknown*>(object)->Release();
    EXPECT_EQ(byClassId->QueryInterface(platform::IidOf<platform::ISupportErrorInfo>(), &object), E_NOINTERFACE);
    EXPECT_EQ(byClassId->QueryInterface(platform::Guid::FromLiteral("{D92053B3-5BB8-49A5-8E04-44EB7AA9613A}"), &object),
              E_NOINTERFACE);
}

TEST(LevenbergMarquardtTest, SolvesThreePeaksWithASharedWidthThroughLateBinding)
{
    std::vector<double> x, y;
    ThreePeaks(x, y, 5);
    ComPtr<ILevenbergMarquardt> fit = Create();
    const auto put = [&](const char* name, Variant value) {
        return platform::CallByName(fit.Get(), name, platform::DISPATCH_PROPERTYPUT, std::span<Variant>(&value, 1),
                                    nullptr);
    };
    ASSERT_EQ(put("XP", DoubleArray(x)), S_OK);
    ASSERT_EQ(put("YP", DoubleArray(y)), S_OK);
    // Rows from index 1, values from index 0: the same as lower bounds 0 and 0.
    ASSERT_EQ(put("MatParam", DoubleMatrixArray(ThreeStarts, 1, 0)), S_OK);
    ASSERT_EQ(put("ChannelNoise", Variant(20.0)), S_OK);
    Variant equalWidth(-1.0);
    ASSERT_EQ(platform::CallByName(fit.Get(), "Solve", platform::DISPATCH_METHOD, std::span<Variant>(&equalWidth, 1),
                                   nullptr),
              S_OK);
    Variant solution;
    ASSERT_EQ(platform::CallByName(fit.Get(), "Solution", platform::DISPATCH_PROPERTYGET, {}, &solution), S_OK);
    const Rows rows = SolutionRows(solution);
    ASSERT_EQ(rows.size(), 3u);
    const double truth[3][2] = {{1500, 110}, {900, 120}, {600, 130}};
    for (std::size_t k = 0; k < 3; ++k) {
        EXPECT_NEAR(rows[k][0], truth[k][0], 0.06 * truth[k][0]);
        EXPECT_NEAR(rows[k][1], truth[k][1], 0.25);
        EXPECT_EQ(rows[k][2], rows[0][2]);
    }
    EXPECT_NEAR(rows[0][2], 3.5, 0.2);

    // The same rows with both lower bounds 0 give the same solution.
    ComPtr<ILevenbergMarquardt> second = Create();
    second->put_XP(DoubleArray(x));
    second->put_YP(DoubleArray(y));
    second->put_MatParam(DoubleMatrixArray(ThreeStarts));
    second->put_ChannelNoise(20.0);
    ASSERT_EQ(second->Solve(1.0), S_OK);
    Variant again;
    ASSERT_EQ(second->get_Solution(&again), S_OK);
    EXPECT_EQ(SolutionRows(again), rows);

    platform::ComPtr<platform::IDispatch> dispatch;
    fit.QueryInterface(dispatch);
    const std::string names[] = {"XP", "YP", "MatParam", "ChannelNoise", "Solve", "Solution"};
    platform::DISPID ids[6];
    ASSERT_EQ(dispatch->GetIDsOfNames(names, ids), S_OK);
    EXPECT_EQ(std::vector<platform::DISPID>(ids, ids + 6), (std::vector<platform::DISPID>{1, 2, 3, 4, 5, 6}));
}

TEST(LevenbergMarquardtTest, TheSolutionIsReadableOnlyAfterASolveAndUntilTheNextPut)
{
    std::vector<double> x, y;
    ThreePeaks(x, y, 9);
    ComPtr<ILevenbergMarquardt> fit = Create();
    Variant solution;
    const Lines notSolved{"LevenbergMarquardtCOMImpl::get_Solution NOT Solved"};
    {
        TraceCapture trace;
        EXPECT_EQ(fit->get_Solution(nullptr), E_FAIL);
        EXPECT_EQ(trace.Lines(), notSolved);
    }
    // No rows: a successful solve with an array without elements.
    ASSERT_EQ(fit->Solve(0), S_OK);
    ASSERT_EQ(fit->get_Solution(&solution), S_OK);
    EXPECT_EQ(solution.Array()->Count(), 0u);
    {
        TraceCapture trace;
        EXPECT_EQ(fit->get_Solution(nullptr), E_POINTER);
        EXPECT_EQ(trace.Lines(), Lines{"LevenbergMarquardtCOMImpl::get_Solution NULL pVal"});
    }
    const std::function<HRESULT()> puts[] = {
        [&] { return fit->put_XP(DoubleArray(x)); },
        [&] { return fit->put_YP(DoubleArray(y)); },
        [&] { return fit->put_MatParam(DoubleMatrixArray(ThreeStarts)); },
        [&] { return fit->put_ChannelNoise(20.0); },
        [&] { return fit->put_XP(Variant(1.0)); }, // a failing put clears it too
    };
    for (const auto& put : puts) {
        ASSERT_EQ(fit->Solve(std::numeric_limits<double>::quiet_NaN()), S_OK);
        ASSERT_EQ(fit->get_Solution(&solution), S_OK);
        put();
        TraceCapture trace;
        EXPECT_EQ(fit->get_Solution(&solution), E_FAIL);
        EXPECT_EQ(trace.Lines(), notSolved);
    }
}

TEST(LevenbergMarquardtTest, RefusesArraysOfTheWrongShape)
{
    ComPtr<ILevenbergMarquardt> fit = Create();
    const calculator_test::CallCase cases[] = {
        {"XP a number", [&] { return fit->put_XP(Variant(3.0)); }, E_INVALIDARG,
         {"LevenbergMarquardtCOMImpl::put_XP INVALID ARG"}},
        {"YP empty", [&] { return fit->put_YP(DoubleArray({})); }, E_INVALIDARG, {}},
        {"YP without dimensions", [&] { return fit->put_YP(calculator_test::ArrayWithoutDimensions()); },
         DISP_E_BADINDEX, {"LevenbergMarquardtCOMImpl::put_YP caught HRESULT"}},
        {"MatParam a number", [&] { return fit->put_MatParam(Variant(1.0)); }, E_INVALIDARG,
         {"LevenbergMarquardtCOMImpl::put_MatParam INVALID ARG"}},
        {"MatParam of 2 by 3", [&] { return fit->put_MatParam(DoubleMatrixArray({{1, 2, 3}, {4, 5, 6}})); },
         E_INVALIDARG, {}},
        {"MatParam of one dimension", [&] { return fit->put_MatParam(DoubleArray({1, 2, 3, 4})); }, E_INVALIDARG, {}},
        {"MatParam without dimensions", [&] { return fit->put_MatParam(calculator_test::ArrayWithoutDimensions()); },
         E_INVALIDARG, {}},
    };
    calculator_test::ExpectCalls(cases);
}

// NaN, infinities, empty and mismatched arrays end in the calculator's failures (or, for data
// that make the system singular, in the all-zero solution), never in a crash; a failing Solve
// leaves the previous solution readable.
TEST(LevenbergMarquardtTest, UnusableInputsGiveTheirFailures)
{
    std::vector<double> x, y;
    ThreePeaks(x, y, 13);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    std::vector<double> nanY = y;
    nanY[4] = nan;
    std::vector<double> infX = x;
    infX[9] = inf;
    const std::vector<double> shortY(y.begin(), y.begin() + 30);
    struct Case {
        const char* name;
        std::vector<double> x, y;
        Rows rows;
        HRESULT result;
        bool zeros;
    };
    const Case cases[] = {
        {"YP shorter than the stretches", x, shortY, ThreeStarts, E_FAIL, false},
        {"a negative start width", x, y, {{1300, 109, -3.2, 14}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}}, E_FAIL,
         false},
        {"a NaN start amplitude", x, y, {{nan, 109, 3.2, 14}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}}, E_FAIL,
         false},
        {"an infinite point count", x, y, {{1300, 109, 3.2, inf}, {1000, 121, 3.8, 12}, {520, 131, 3.2, 14}}, E_FAIL,
         false},
        {"NaN data", x, nanY, ThreeStarts, S_OK, true},
        {"an infinite abscissa", infX, y, ThreeStarts, S_OK, true},
    };
    for (const Case& c : cases) {
        ComPtr<ILevenbergMarquardt> fit = Create();
        ASSERT_EQ(fit->Solve(0), S_OK); // an earlier, empty solution
        ASSERT_EQ(fit->put_XP(DoubleArray(c.x)), S_OK);
        ASSERT_EQ(fit->put_YP(DoubleArray(c.y)), S_OK);
        ASSERT_EQ(fit->put_MatParam(DoubleMatrixArray(c.rows)), S_OK);
        ASSERT_EQ(fit->put_ChannelNoise(20.0), S_OK);
        TraceCapture trace;
        EXPECT_EQ(fit->Solve(0), c.result) << c.name;
        Variant solution;
        if (c.result == S_OK) {
            ASSERT_EQ(fit->get_Solution(&solution), S_OK);
            EXPECT_EQ(SolutionRows(solution), Rows(3, std::vector<double>(3, 0.0))) << c.name;
        } else {
            EXPECT_EQ(trace.Lines(), Lines{"LevenbergMarquardtCOMImpl::Solve caught other (E_FAIL)"}) << c.name;
            EXPECT_EQ(fit->get_Solution(&solution), E_FAIL) << c.name;
        }
    }
}

} // namespace
