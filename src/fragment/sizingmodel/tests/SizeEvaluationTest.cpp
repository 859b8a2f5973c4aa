// Size evaluation of every model, bit for bit as numpy.polyval computes it on float32 arrays
// (each product and sum rounded to single precision), and the local Southern rules.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "platform/base/Roots.h"
#include "platform/ipc/ChildProcess.h"

namespace {

using platform::MakeComObject;

constexpr const char* Python = "/usr/bin/python3";

// Writes the floats as little-endian float32.
void WriteFloats(const std::filesystem::path& path, const std::vector<float>& values)
{
    std::ofstream file(path, std::ios::binary);
    file.write(reinterpret_cast<const char*>(values.data()), static_cast<std::streamsize>(values.size() * 4));
}

std::vector<float> ReadFloats(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<float> values(bytes.size() / 4);
    std::memcpy(values.data(), bytes.data(), values.size() * 4);
    return values;
}

// numpy.polyval of the coefficients (highest power first) at the points, both float32; nullopt
// when numpy cannot be run.
std::optional<std::vector<float>> NumpyPolyval(const std::vector<float>& coefficients, const std::vector<float>& points)
{
    const std::filesystem::path folder = platform::WritableRoot() / "polyval";
    std::filesystem::create_directories(folder);
    WriteFloats(folder / "c.bin", coefficients);
    WriteFloats(folder / "x.bin", points);
    const std::string script =
        "import sys, numpy as np\n"
        "c = np.fromfile(sys.argv[1], dtype='<f4'); x = np.fromfile(sys.argv[2], dtype='<f4')\n"
        "np.polyval(c, x).astype('<f4').tofile(sys.argv[3])\n";
    std::optional<platform::ChildProcess> child = platform::Spawn(
        Python, {"-c", script, (folder / "c.bin").string(), (folder / "x.bin").string(), (folder / "y.bin").string()});
    DWORD code = 1;
    if (!child || child->WaitForExit(60000) != 0 || !child->GetExitCode(code) || code != 0)
        return std::nullopt;
    return ReadFloats(folder / "y.bin");
}

std::vector<std::uint32_t> Bits(const std::vector<float>& values)
{
    std::vector<std::uint32_t> bits(values.size());
    std::memcpy(bits.data(), values.data(), values.size() * 4);
    return bits;
}

TEST(SizeEvaluationTest, EveryModelEvaluatesAsNumpyPolyvalOnFloat32)
{
    if (!std::filesystem::exists(Python))
        GTEST_SKIP() << "no /usr/bin/python3";
    std::mt19937 random(20261218);
    std::uniform_real_distribution<float> time(0.0f, 12000.0f);
    std::vector<float> points;
    for (int index = 0; index < 2000; ++index)
        points.push_back(time(random));
    points.insert(points.end(), {0.0f, 1.0f, 0.5f, 11999.75f});

    const std::vector<float> terms = {-6.80904985e-13f, 1.14312004e-09f, -7.80987023e-07f, 2.69851007e-04f, 35.125f};
    for (int model = 0; model < 4; ++model) {
        SCOPED_TRACE("model " + std::to_string(model));
        const int count = model + 2;
        const std::vector<float> coefficients(terms.end() - count, terms.end());
        auto calibration = MakeComObject<SizeCalibration>();
        calibration->put_CalibrationModel(static_cast<SIZE_CALIB_MODEL_TYPE>(model));
        ASSERT_EQ(calibration->PutPolynomialCoefficients(static_cast<std::int16_t>(count), coefficients.data()), S_OK);
        for (int dye = 0; dye < 4; ++dye)
            ASSERT_EQ(calibration->PutTimeToSizePolynomialCoefficients(static_cast<std::int16_t>(dye),
                                                                        static_cast<std::int16_t>(count),
                                                                        coefficients.data()),
                      S_OK);

        std::vector<float> atX, atT;
        for (float point : points) {
            float value = 0;
            ASSERT_EQ(calibration->get_CalibrationAtX(point, &value), S_OK);
            atX.push_back(value);
            ASSERT_EQ(calibration->get_SizeAtT(3, point, &value), S_OK);
            atT.push_back(value);
        }
        std::vector<float> inPlace = points;
        ASSERT_EQ(calibration->SizeAtTime(1, static_cast<std::int32_t>(inPlace.size()), inPlace.data()), S_OK);

        const std::optional<std::vector<float>> expected = NumpyPolyval(coefficients, points);
        ASSERT_TRUE(expected.has_value()) << "numpy could not be run";
        EXPECT_EQ(Bits(atX), Bits(*expected));
        EXPECT_EQ(Bits(atT), Bits(*expected));
        EXPECT_EQ(Bits(inPlace), Bits(*expected));
    }
}

TEST(SizeEvaluationTest, LocalSouthernKeepsParametersButDoesNotEvaluateThem)
{
    auto calibration = MakeComObject<SizeCalibration>();
    calibration->put_CalibrationModel(SIZE_CALIB_MODEL_LOCAL_SOUTHERN);
    float y = 0;
    EXPECT_EQ(calibration->get_CalibrationAtX(100.0f, &y), E_FAIL);
    const LocalSouthernParam one[1] = {{1.0f, 2.0f, 3.0f}};
    EXPECT_EQ(calibration->PutLocalSouthernCoefficients(1, one), E_FAIL); // no selection yet

    auto standard = MakeComObject<SizeStandard>();
    const std::int16_t three[] = {100, 200, 300};
    standard->PutFragments(3, three);
    calibration->put_Standard(standard.Get());
    const LocalSouthernParam records[5] = {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}, {10, 11, 12}, {13, 14, 15}};
    ASSERT_EQ(calibration->PutLocalSouthernCoefficients(5, records), S_OK);
    std::int16_t count = 0;
    calibration->get_NumCoefficients(&count);
    EXPECT_EQ(count, 1);
    LocalSouthernParam read[2] = {};
    ASSERT_EQ(calibration->GetLocalSouthernCoefficients(2, read), S_OK);
    EXPECT_EQ(read[0].b, 3.0f);
    EXPECT_EQ(read[1].x0, 0.0f); // only one record copied
}

} // namespace
