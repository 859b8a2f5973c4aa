#include "fragment/sizingcore/numerics/EstPhiAmoeba.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "fragment/sizingcore/numerics/CalculatorGuard.h"
#include "fragment/sizingcore/numerics/PhiAmoeba.h"
#include "platform/base/DebugTrace.h"

namespace {
constexpr const char* PutNu = "EstPhiAmoebaCOMImpl::put_Nu";
constexpr const char* PutLnP = "EstPhiAmoebaCOMImpl::put_lnP";
constexpr const char* GetCX = "EstPhiAmoebaCOMImpl::get_CX";
constexpr const char* PutCX = "EstPhiAmoebaCOMImpl::put_CX";
constexpr const char* PutSpsd = "EstPhiAmoebaCOMImpl::put_Spsd";
constexpr const char* PutP1 = "EstPhiAmoebaCOMImpl::put_P1";
constexpr const char* PutDimension = "EstPhiAmoebaCOMImpl::put_Dimension";
constexpr const char* SolvePrefix = "EstPhiAmoebaCOMImpl::Solve";
} // namespace

EstPhiAmoeba::EstPhiAmoeba()
{
    platform::DebugTrace("EstPhiAmoebaCOMImpl Created\n");
}

EstPhiAmoeba::~EstPhiAmoeba()
{
    platform::DebugTrace("EstPhiAmoebaCOMImpl Destroyed\n");
}

HRESULT EstPhiAmoeba::PutArray(const char* prefix, const platform::Variant& value,
                               DoubleVector& target)
{
    CalculatorTrace(prefix, "ENTER");
    if (!HoldsDoubleArray(value)) {
        CalculatorTrace(prefix, "INVALID ARG");
        return E_INVALIDARG;
    }
    bool empty = false;
    const HRESULT result = GuardCalculatorCall(prefix, true, [&] {
        const platform::SafeArray& array = *value.Array();
        const ULONG count = FirstDimensionCount(array);
        if (count < 1) {
            empty = true;
            return E_INVALIDARG;
        }
        // Read completely before anything changes: an array that cannot be read leaves the
        // previous values in place.
        target = CopyLeadingDoubles(array, count);
        return S_OK;
    });
    if (empty) {
        CalculatorTrace(prefix, "INVALID ARG empty value");
        return result;
    }
    CalculatorTrace(prefix, "EXIT");
    return result;
}

HRESULT EstPhiAmoeba::PutNumber(const char* prefix, double value, double& target)
{
    CalculatorTrace(prefix, "ENTER");
    target = value;
    CalculatorTrace(prefix, "EXIT");
    return S_OK;
}

HRESULT EstPhiAmoeba::put_Nu(const platform::Variant& frequencies)
{
    return PutArray(PutNu, frequencies, nu_);
}

HRESULT EstPhiAmoeba::put_lnP(const platform::Variant& logPower)
{
    return PutArray(PutLnP, logPower, lnP_);
}

HRESULT EstPhiAmoeba::put_CX(const platform::Variant& point)
{
    return PutArray(PutCX, point, cx_);
}

HRESULT EstPhiAmoeba::get_CX(platform::Variant* point)
{
    CalculatorTrace(GetCX, "ENTER");
    if (point == nullptr) {
        CalculatorTrace(GetCX, "NULL pVal");
        return E_POINTER;
    }
    const HRESULT result = GuardCalculatorCall(GetCX, false, [&] {
        *point = DoubleArrayVariant(cx_);
        return S_OK;
    });
    CalculatorTrace(GetCX, "EXIT");
    return result;
}

HRESULT EstPhiAmoeba::put_Spsd(double totalPower)
{
    return PutNumber(PutSpsd, totalPower, spsd_);
}

HRESULT EstPhiAmoeba::put_P1(double zeroFrequencyPower)
{
    return PutNumber(PutP1, zeroFrequencyPower, p1_);
}

HRESULT EstPhiAmoeba::put_Dimension(double dimension)
{
    CalculatorTrace(PutDimension, "ENTER");
    if (!(dimension >= 1.0)) {
        CalculatorTrace(PutDimension, "INVALID ARG < 1");
        return E_INVALIDARG;
    }
    // Beyond the 32-bit range (infinity included) there is no count to truncate to.
    if (dimension >= 2147483648.0) {
        CalculatorTrace(PutDimension, "INVALID ARG");
        return E_INVALIDARG;
    }
    dimension_ = static_cast<std::int32_t>(dimension);
    CalculatorTrace(PutDimension, "EXIT");
    return S_OK;
}

HRESULT EstPhiAmoeba::Solve(double tolerance)
{
    CalculatorTrace(SolvePrefix, "ENTER");
    if (dimension_ == 0 || cx_.empty() || lnP_.empty() || nu_.empty()) {
        CalculatorTrace(SolvePrefix, "incompletely initialized");
        return E_FAIL;
    }
    if (!(tolerance > 0.0)) {
        CalculatorTrace(SolvePrefix, "INVALID Tolerance <= 0");
        return E_INVALIDARG;
    }
    const HRESULT result = GuardCalculatorCall(SolvePrefix, true, [&] {
        // Checked before the simplex is sized, so that a dimension that does not match the
        // start point never allocates a simplex of that size.
        if (cx_.size() != static_cast<std::size_t>(dimension_))
            throw NumericError("Start point has " + std::to_string(cx_.size()) +
                               " elements for dimension " + std::to_string(dimension_));
        PhiAmoeba amoeba(static_cast<std::uint32_t>(dimension_), nu_, lnP_, spsd_, p1_);
        amoeba.StartPoint() = cx_;
        // Without convergence the start point stays as it was; both count as success.
        amoeba.Solve(tolerance);
        cx_ = amoeba.StartPoint();
        return S_OK;
    });
    CalculatorTrace(SolvePrefix, "EXIT");
    return result;
}

const platform::DispatchTableOf<EstPhiAmoeba>& EstPhiAmoeba::DispatchMembers()
{
    using Self = EstPhiAmoeba;
    using platform::Variant;
    const auto number = [](HRESULT (Self::*put)(double)) {
        return [put](Self& self, const Variant& value) {
            double converted = 0.0;
            const HRESULT result = platform::ArgumentAs(value, &converted);
            return FAILED(result) ? result : (self.*put)(converted);
        };
    };
    static const auto table =
        platform::DispatchTableOf<Self>()
            .Property("Nu", IEstPhiAmoeba::DispId::Nu, nullptr,
                      [](Self& self, const Variant& value) { return self.put_Nu(value); })
            .Property("lnP", IEstPhiAmoeba::DispId::lnP, nullptr,
                      [](Self& self, const Variant& value) { return self.put_lnP(value); })
            .Property(
                "CX", IEstPhiAmoeba::DispId::CX,
                [](Self& self, Variant* value) { return self.get_CX(value); },
                [](Self& self, const Variant& value) { return self.put_CX(value); })
            .Property("Spsd", IEstPhiAmoeba::DispId::Spsd, nullptr, number(&Self::put_Spsd))
            .Property("P1", IEstPhiAmoeba::DispId::P1, nullptr, number(&Self::put_P1))
            .Property("Dimension", IEstPhiAmoeba::DispId::Dimension, nullptr,
                      number(&Self::put_Dimension))
            .Method("Solve", IEstPhiAmoeba::DispId::Solve, 1, 0,
                    [](Self& self, std::span<Variant> arguments, Variant*) {
                        double tolerance = 0.0;
                        const HRESULT result = platform::ArgumentAs(arguments[0], &tolerance);
                        return FAILED(result) ? result : self.Solve(tolerance);
                    });
    return table;
}
