#include <gtest/gtest.h>

#include <cmath>
#include <complex>
#include <numbers>
#include <stdexcept>

#include "fragsim/FragmentModel.h"

namespace {

using fragsim::Artefact;

TEST(FragmentModelTest, SizesBecomeScansThroughTheReferenceMobility)
{
    const fragsim::RunSettings run;
    // k = 30 x 2 x 33 / 5000 = 0.396; the cubic at 100 nt is 2.0250260e-4.
    EXPECT_NEAR(fragsim::ScanOfSize(100.0, run), 0.396 / 2.0250260e-4, 0.01);
    double previous = 0.0;
    for (double size = 20.0; size <= 600.0; size += 10.0) {
        const double scan = fragsim::ScanOfSize(size, run);
        EXPECT_GT(scan, previous) << size;
        previous = scan;
    }
    fragsim::RunSettings faster = run;
    faster.dataRate = 6.0;
    EXPECT_NEAR(fragsim::ScanOfSize(250.0, faster), 3.0 * fragsim::ScanOfSize(250.0, run), 1e-9);
}

TEST(FragmentModelTest, ARunIsTheSameForTheSameSeedAndDiffersForAnother)
{
    const fragsim::Run a = fragsim::Simulate(fragsim::Preset("realistic", 11));
    const fragsim::Run b = fragsim::Simulate(fragsim::Preset("realistic", 11));
    const fragsim::Run c = fragsim::Simulate(fragsim::Preset("realistic", 12));
    EXPECT_EQ(a.data, b.data);
    EXPECT_EQ(fragsim::TruthCsv(a), fragsim::TruthCsv(b));
    EXPECT_NE(a.data, c.data);
}

TEST(FragmentModelTest, CleanPeaksSitWhereTheTruthSaysWithTheirHeight)
{
    fragsim::Model model = fragsim::Preset("clean", 5);
    model.readNoise = 0.0;
    model.photonGain = 0.0;
    model.driftAmplitude = 0.0;
    model.pulsePairTau = 0.0;
    const fragsim::Run run = fragsim::Simulate(model);
    ASSERT_EQ(run.peaks.size(), 24u); // 21 ladder fragments and 3 sample fragments
    for (const fragsim::TruePeak& peak : run.peaks) {
        const auto centre = static_cast<std::size_t>(std::lround(peak.scan));
        // The dye's own channel carries the whole dye signal; crosstalk of neighbours adds.
        const double own = run.data[static_cast<std::size_t>(peak.dye)][centre] - model.pedestal;
        EXPECT_GT(own, 0.9 * peak.height) << peak.size;
        EXPECT_LT(own, 1.2 * peak.height) << peak.size;
        // Symmetric peak: equal values at equal distances from the true centroid.
        const double left = run.data[static_cast<std::size_t>(peak.dye)][centre - 3];
        const double right = run.data[static_cast<std::size_t>(peak.dye)][centre + 3];
        EXPECT_NEAR(left - right, 0.0, 0.02 * peak.height + 2.0 * std::abs(peak.scan - centre) * peak.height);
    }
}

// A peak is the filter model sampled at whole scans: its transform, taken about the true centroid
// and relative to its area, is the model's amplitude response sinc(phi0 f) exp(-(phi1 f)^2)
// summed over the aliases f + j, each turned by the centroid's place between two scans.
TEST(FragmentModelTest, ThePeakIsTheFilterModelSampledAtEachScan)
{
    const auto response = [](double phi0, double phi1, double f) {
        const double a = std::numbers::pi * phi0 * f;
        return (a == 0.0 ? 1.0 : std::sin(a) / a) * std::exp(-phi1 * phi1 * f * f);
    };
    for (const double phi1 : {4.0, 5.0, 8.0, 14.0}) {
        const double phi0 = 0.4 * phi1;
        fragsim::Model model = fragsim::Preset("clean", 9);
        model.ladderSizes.clear();
        model.fragments = {{0, 250.0, 2000.0, "", Artefact::None}};
        model.phi1Start = model.phi1End = phi1;
        model.phi0Start = model.phi0End = phi0;
        model.readNoise = 0.0;
        model.photonGain = 0.0;
        model.driftAmplitude = 0.0;
        model.pulsePairTau = 0.0;
        const fragsim::Run run = fragsim::Simulate(model);
        ASSERT_EQ(run.peaks.size(), 1u);
        const double centre = run.peaks.front().scan;
        const auto transform = [&](double f) {
            std::complex<double> sum;
            for (std::size_t t = 0; t < run.data[0].size(); ++t)
                sum += (run.data[0][t] - model.pedestal) *
                       std::polar(1.0, -2.0 * std::numbers::pi * f * (static_cast<double>(t) - centre));
            return sum;
        };
        const double area = transform(0.0).real();
        for (double f = 0.0; f <= 0.5; f += 0.01) {
            std::complex<double> sampled;
            for (int j = -3; j <= 3; ++j)
                sampled += response(phi0, phi1, f + j) * std::polar(1.0, -2.0 * std::numbers::pi * j * centre);
            const std::complex<double> measured = transform(f) / area;
            EXPECT_LT(std::abs(measured - sampled), 1e-9 + 1e-6 * std::abs(sampled)) << "phi1 " << phi1 << " f " << f;
        }
    }
}

TEST(FragmentModelTest, PresetsCarryTheirArtefacts)
{
    const fragsim::Run realistic = fragsim::Simulate(fragsim::Preset("realistic", 3));
    int stutters = 0, plusA = 0, anomalous = 0;
    for (const auto& peak : realistic.peaks) {
        stutters += peak.kind == Artefact::Stutter;
        plusA += peak.kind == Artefact::PlusA;
        anomalous += peak.kind == Artefact::Anomalous;
    }
    EXPECT_EQ(stutters, 5);
    EXPECT_EQ(plusA, 5);
    EXPECT_EQ(anomalous, 1);
    EXPECT_EQ(realistic.clipped, std::vector<bool>(4, false));

    const fragsim::Run hostile = fragsim::Simulate(fragsim::Preset("hostile", 3));
    EXPECT_TRUE(hostile.clipped[1]);
    for (const auto& channel : hostile.data)
        for (double value : channel)
            EXPECT_LE(value, 131070.0);

    const fragsim::Run blank = fragsim::Simulate(fragsim::Preset("blank", 3));
    EXPECT_TRUE(blank.peaks.empty());

    const fragsim::Run five = fragsim::Simulate(fragsim::Preset("five-dye", 3));
    EXPECT_EQ(five.channels, 5);
    EXPECT_EQ(five.data.size(), 5u);

    EXPECT_THROW(fragsim::Preset("dirty", 1), std::invalid_argument);
}

TEST(FragmentModelTest, ThePulsePairDistortionIsTheInverseOfTheCorrection)
{
    fragsim::Model model = fragsim::Preset("blank", 2, 100);
    model.readNoise = 0.0;
    model.photonGain = 0.0;
    model.driftAmplitude = 0.0;
    model.pedestal = 100000.0;
    const fragsim::Run run = fragsim::Simulate(model);
    const double observed = run.data[0][10];
    EXPECT_NEAR(observed / (1.0 - model.pulsePairTau * observed), 100000.0, 1e-6);
}

TEST(FragmentModelTest, TruthTableLines)
{
    fragsim::Model model = fragsim::Preset("clean", 1);
    model.ladderSizes = {100.0};
    model.fragments = {{2, 200.0, 700.0, "x", Artefact::None}};
    const std::string csv = fragsim::TruthCsv(fragsim::Simulate(model));
    EXPECT_EQ(csv.substr(0, 40), "dye,size,scan,height,allele,artefact\r\n3,");
    EXPECT_NE(csv.find("\r\n2,200,"), std::string::npos);
    EXPECT_NE(csv.find(",700,x,none\r\n"), std::string::npos);
}

} // namespace
