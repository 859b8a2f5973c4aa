#include "fragment/sizingcore/numerics/LevenbergMarquardt.h"

#include <cmath>
#include <new>
#include <optional>

#include "fragment/sizingcore/numerics/CalculatorGuard.h"

namespace {
constexpr const char* PutXP = "LevenbergMarquardtCOMImpl::put_XP";
constexpr const char* PutYP = "LevenbergMarquardtCOMImpl::put_YP";
constexpr const char* PutMatParam = "LevenbergMarquardtCOMImpl::put_MatParam";
constexpr const char* SolvePrefix = "LevenbergMarquardtCOMImpl::Solve";
constexpr const char* GetSolution = "LevenbergMarquardtCOMImpl::get_Solution";
constexpr ULONG ValuesPerRow = 4;
} // namespace

HRESULT LevenbergMarquardt::PutArray(const char* prefix, const platform::Variant& value,
                                     DoubleVector& target)
{
    solved_ = false;
    if (!HoldsDoubleArray(value)) {
        CalculatorTrace(prefix, "INVALID ARG");
        return E_INVALIDARG;
    }
    return GuardCalculatorCall(prefix, true, [&] {
        const platform::SafeArray& array = *value.Array();
        const ULONG count = FirstDimensionCount(array);
        if (count < 1)
            return E_INVALIDARG;
        target = CopyLeadingDoubles(array, count);
        return S_OK;
    });
}

HRESULT LevenbergMarquardt::put_XP(const platform::Variant& x)
{
    return PutArray(PutXP, x, xp_);
}

HRESULT LevenbergMarquardt::put_YP(const platform::Variant& y)
{
    return PutArray(PutYP, y, yp_);
}

HRESULT LevenbergMarquardt::put_MatParam(const platform::Variant& parameters)
{
    solved_ = false;
    if (!HoldsDoubleArray(parameters)) {
        CalculatorTrace(PutMatParam, "INVALID ARG");
        return E_INVALIDARG;
    }
    const platform::SafeArray& array = *parameters.Array();
    platform::SafeArrayBound rows;
    platform::SafeArrayBound values;
    if (array.Dimensions() != 2 || FAILED(array.GetBound(1, &rows)) ||
        FAILED(array.GetBound(2, &values)) || values.count != ValuesPerRow)
        return E_INVALIDARG;
    // The old rows go first; a failure part-way leaves no rows.
    parameterRows_.clear();
    return GuardCalculatorCall(PutMatParam, false, [&] {
        std::vector<PeakStartRecord> read;
        try {
            read.reserve(rows.count);
        } catch (const std::bad_alloc&) {
            throw RaisedHResult{E_OUTOFMEMORY};
        }
        for (ULONG r = 0; r < rows.count; ++r) {
            PeakStartRecord record{};
            for (ULONG c = 0; c < ValuesPerRow; ++c) {
                const LONG index[] = {static_cast<LONG>(rows.lowerBound + static_cast<LONG>(r)),
                                      static_cast<LONG>(values.lowerBound + static_cast<LONG>(c))};
                platform::Variant element;
                const HRESULT got = array.GetElement(index, &element);
                if (FAILED(got))
                    throw RaisedHResult{got};
                record[c] = element.R8();
            }
            read.push_back(record);
        }
        parameterRows_ = std::move(read);
        return S_OK;
    });
}

HRESULT LevenbergMarquardt::put_ChannelNoise(double noise)
{
    solved_ = false;
    channelNoise_ = noise;
    return S_OK;
}

HRESULT LevenbergMarquardt::Solve(double equalWidth)
{
    const bool sharedWidth = equalWidth != 0.0 && !std::isnan(equalWidth);
    return GuardCalculatorCall(SolvePrefix, true, [&] {
        GaussianSumFit fit(sharedWidth);
        DoubleMatrix solution = fit.Fit(xp_, yp_, parameterRows_, channelNoise_);
        solution_ = std::move(solution);
        solved_ = true;
        return S_OK;
    });
}

HRESULT LevenbergMarquardt::get_Solution(platform::Variant* solution)
{
    if (!solved_) {
        CalculatorTrace(GetSolution, "NOT Solved");
        return E_FAIL;
    }
    if (solution == nullptr) {
        CalculatorTrace(GetSolution, "NULL pVal");
        return E_POINTER;
    }
    return GuardCalculatorCall(GetSolution, false, [&] {
        const platform::SafeArrayBound bounds[] = {
            {0, static_cast<ULONG>(solution_.rows())}, {0, static_cast<ULONG>(solution_.cols())}};
        std::optional<platform::SafeArray> array;
        const HRESULT created = platform::SafeArray::CreateWithBounds(platform::VT_R8, bounds, &array);
        if (FAILED(created))
            throw RaisedHResult{created};
        for (std::size_t r = 0; r < solution_.rows(); ++r)
            for (std::size_t c = 0; c < solution_.cols(); ++c) {
                const LONG index[] = {static_cast<LONG>(r), static_cast<LONG>(c)};
                const HRESULT put = array->PutElement(index, platform::Variant(solution_.At(r, c)));
                if (FAILED(put))
                    throw RaisedHResult{put};
            }
        *solution = platform::Variant(std::move(*array));
        return S_OK;
    });
}

const platform::DispatchTableOf<LevenbergMarquardt>& LevenbergMarquardt::DispatchMembers()
{
    using Self = LevenbergMarquardt;
    using platform::Variant;
    static const auto table =
        platform::DispatchTableOf<Self>()
            .Property("XP", ILevenbergMarquardt::DispId::XP, nullptr,
                      [](Self& self, const Variant& value) { return self.put_XP(value); })
            .Property("YP", ILevenbergMarquardt::DispId::YP, nullptr,
                      [](Self& self, const Variant& value) { return self.put_YP(value); })
            .Property("MatParam", ILevenbergMarquardt::DispId::MatParam, nullptr,
                      [](Self& self, const Variant& value) { return self.put_MatParam(value); })
            .Property("ChannelNoise", ILevenbergMarquardt::DispId::ChannelNoise, nullptr,
                      [](Self& self, const Variant& value) {
                          double noise = 0.0;
                          const HRESULT result = platform::ArgumentAs(value, &noise);
                          return FAILED(result) ? result : self.put_ChannelNoise(noise);
                      })
            .Method("Solve", ILevenbergMarquardt::DispId::Solve, 1, 0,
                    [](Self& self, std::span<Variant> arguments, Variant*) {
                        double equalWidth = 0.0;
                        const HRESULT result = platform::ArgumentAs(arguments[0], &equalWidth);
                        return FAILED(result) ? result : self.Solve(equalWidth);
                    })
            .Property(
                "Solution", ILevenbergMarquardt::DispId::Solution,
                [](Self& self, Variant* value) { return self.get_Solution(value); }, nullptr);
    return table;
}
