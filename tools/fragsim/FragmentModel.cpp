#include "fragsim/FragmentModel.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <sstream>
#include <stdexcept>

namespace fragsim {

namespace {

// Reference mobility of a fragment of s nucleotides (cm^2 / (V s)), cubic in s, with the default
// size-calibration coefficients.
double ReferenceMobility(double s)
{
    return ((-6.80904985e-13 * s + 1.14312004e-09) * s - 7.80987023e-07) * s + 2.69851007e-04;
}

// xoshiro256** seeded through splitmix64: the same numbers on every platform and library.
class Random {
public:
    explicit Random(std::uint64_t seed)
    {
        for (auto& word : state_) {
            seed += 0x9E3779B97F4A7C15ull;
            std::uint64_t z = seed;
            z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
            z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
            word = z ^ (z >> 31);
        }
    }

    std::uint64_t Next()
    {
        const std::uint64_t result = Rotl(state_[1] * 5, 7) * 9;
        const std::uint64_t t = state_[1] << 17;
        state_[2] ^= state_[0];
        state_[3] ^= state_[1];
        state_[1] ^= state_[2];
        state_[0] ^= state_[3];
        state_[2] ^= t;
        state_[3] = Rotl(state_[3], 45);
        return result;
    }

    // Uniform in (0, 1).
    double Uniform() { return (static_cast<double>(Next() >> 11) + 0.5) / 9007199254740992.0; }
    double Uniform(double low, double high) { return low + (high - low) * Uniform(); }
    std::int64_t Below(std::int64_t n) { return static_cast<std::int64_t>(Uniform() * static_cast<double>(n)); }

    // Standard normal by Box-Muller.
    double Normal()
    {
        if (hasSpare_) {
            hasSpare_ = false;
            return spare_;
        }
        const double radius = std::sqrt(-2.0 * std::log(Uniform()));
        const double angle = 2.0 * std::numbers::pi * Uniform();
        spare_ = radius * std::sin(angle);
        hasSpare_ = true;
        return radius * std::cos(angle);
    }

private:
    static std::uint64_t Rotl(std::uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

    std::array<std::uint64_t, 4> state_{};
    double spare_ = 0.0;
    bool hasSpare_ = false;
};

double NormalCdf(double x) { return 0.5 * std::erfc(-x / std::numbers::sqrt2); }

// A fragment's own size shift from its dye's mobility.
double DyeShiftedSize(const Model& model, int dye, double size)
{
    if (dye < 0 || static_cast<std::size_t>(dye) >= model.dyeOffsets.size())
        return size;
    const auto& [a, b] = model.dyeOffsets[static_cast<std::size_t>(dye)];
    return size + a / size + b;
}

// Adds a boxcar of width phi0 convolved with a Gaussian of the filter model's width phi1, peak
// value `height`, centred on `centre`, into `signal`.
void AddPeak(std::vector<double>& signal, double centre, double height, double phi0, double phi1)
{
    const double sigma = phi1 / (std::numbers::pi * std::numbers::sqrt2);
    const double half = phi0 / 2.0;
    const auto shape = [&](double t) {
        return NormalCdf((t - centre + half) / sigma) - NormalCdf((t - centre - half) / sigma);
    };
    const double top = shape(centre);
    if (top <= 0.0)
        return;
    const double reach = half + 8.0 * sigma;
    const auto first = static_cast<std::int64_t>(std::max(0.0, std::floor(centre - reach)));
    const auto last = std::min<std::int64_t>(static_cast<std::int64_t>(signal.size()) - 1,
                                             static_cast<std::int64_t>(std::ceil(centre + reach)));
    for (std::int64_t t = first; t <= last; ++t)
        signal[static_cast<std::size_t>(t)] += height * shape(static_cast<double>(t)) / top;
}

std::vector<std::vector<double>> Spectra(int channels, int dyes, double neighbour, double next)
{
    std::vector<std::vector<double>> spectra(static_cast<std::size_t>(channels), std::vector<double>(dyes, 0.0));
    for (int d = 0; d < dyes; ++d)
        for (int c = 0; c < channels; ++c) {
            const int distance = std::abs(c - d);
            spectra[c][d] = distance == 0 ? 1.0 : distance == 1 ? neighbour : distance == 2 ? next : 0.0;
        }
    return spectra;
}

std::vector<Fragment> ExpandGenotypes(const Model& model)
{
    std::vector<Fragment> products;
    for (const StrGenotype& locus : model.genotypes)
        for (std::size_t i = 0; i < locus.alleleSizes.size(); ++i) {
            const double size = locus.alleleSizes[i];
            const std::string allele = locus.locus + ":" + std::to_string(i + 1);
            products.push_back({locus.dye, size, locus.height * (1.0 - locus.plusAFraction), allele, Artefact::None});
            if (locus.plusAFraction > 0.0)
                products.push_back({locus.dye, size + 1.0, locus.height * locus.plusAFraction, allele, Artefact::PlusA});
            if (locus.stutterRatio > 0.0)
                products.push_back({locus.dye, size - locus.repeatUnit, locus.height * locus.stutterRatio, allele,
                                    Artefact::Stutter});
        }
    for (const SnpProduct& snp : model.snps)
        products.push_back({snp.dye, snp.size, snp.height, snp.allele, Artefact::None});
    return products;
}

} // namespace

std::string_view ArtefactName(Artefact kind)
{
    switch (kind) {
    case Artefact::None:
        return "none";
    case Artefact::Stutter:
        return "stutter";
    case Artefact::PlusA:
        return "plus-a";
    case Artefact::Anomalous:
        return "anomalous";
    case Artefact::Spike:
        return "spike";
    case Artefact::Blob:
        return "blob";
    }
    return "none";
}

double Run::Phi0At(double scan) const
{
    return phi0Start + (phi0End - phi0Start) * scan / std::max(1, settings.scans - 1);
}

double Run::Phi1At(double scan) const
{
    return phi1Start + (phi1End - phi1Start) * scan / std::max(1, settings.scans - 1);
}

double ScanOfSize(double size, const RunSettings& run)
{
    const double mobility = ReferenceMobility(size);
    if (!(mobility > 0.0) || run.voltage <= 0.0)
        return -1.0;
    const double k = run.effectiveLength * run.dataRate * run.totalLength / run.voltage;
    return k / mobility;
}

Model Preset(std::string_view name, std::uint64_t seed, std::int32_t scans)
{
    Model model;
    model.seed = seed;
    model.run.scans = scans;
    // Longer runs of the same separation sample faster: the peaks keep their times.
    const double scale = scans / 8000.0;
    model.run.dataRate = 2.0 * scale;
    model.phi0Start *= scale;
    model.phi0End *= scale;
    model.phi1Start *= scale;
    model.phi1End *= scale;
    model.ladderSizes = {70, 80, 90, 100, 120, 140, 160, 180, 190, 200, 220,
                         240, 260, 280, 300, 320, 340, 360, 380, 400, 420};
    model.dyeOffsets = {{0.0, 0.0}, {25.0, -0.4}, {-15.0, 0.6}, {0.0, 0.0}, {10.0, 0.2}};
    model.spectra = Spectra(4, 4, 0.12, 0.02);
    model.fragments = {{0, 150.0, 1200.0, "", Artefact::None},
                       {1, 233.0, 900.0, "", Artefact::None},
                       {2, 310.0, 2500.0, "", Artefact::None}};

    if (name == "clean") {
        model.driftAmplitude = 40.0;
        model.photonGain = 0.02;
    } else if (name == "realistic" || name == "hostile") {
        model.spectra = Spectra(4, 4, 0.3, 0.08);
        model.genotypes = {{0, "A", 4.0, {168.0, 176.0}, 2400.0, 0.08, 0.15},
                           {1, "B", 4.0, {251.0}, 3000.0, 0.09, 0.2},
                           {2, "C", 3.0, {132.0, 141.0}, 1800.0, 0.06, 0.1}};
        model.snps = {{0, 60.0, 800.0, "snp1:G"}};
        model.driftAmplitude = 90.0;
        model.anomalous = 1;
        if (name == "hostile") {
            model.fragments.push_back({1, 350.0, 400000.0, "", Artefact::None});
            model.spikes = 3;
            model.blobs = 2;
            model.dropOuts = 2;
        }
    } else if (name == "blank") {
        model.fragments.clear();
        model.ladderSizes.clear();
    } else if (name == "excessive-noise") {
        model.commonNoise = 250.0;
    } else if (name == "five-dye") {
        model.channels = 5;
        model.dyes = 5;
        model.ladderDye = 4;
        model.spectra = Spectra(5, 5, 0.15, 0.03);
        model.fragments.push_back({3, 275.0, 1600.0, "", Artefact::None});
    } else {
        throw std::invalid_argument("fragsim: unknown preset \"" + std::string(name) + "\"");
    }
    return model;
}

Run Simulate(const Model& model)
{
    if (model.run.scans <= 0 || model.channels <= 0 || model.dyes <= 0)
        throw std::invalid_argument("fragsim: a run needs scans, channels and dyes");
    if (model.spectra.size() != static_cast<std::size_t>(model.channels))
        throw std::invalid_argument("fragsim: one spectrum row per channel");
    Random random(model.seed);
    const auto scans = static_cast<std::size_t>(model.run.scans);
    const auto channels = static_cast<std::size_t>(model.channels);
    Run run;
    run.settings = model.run;
    run.channels = model.channels;
    run.readNoise = model.readNoise;
    run.phi0Start = model.phi0Start;
    run.phi0End = model.phi0End;
    run.phi1Start = model.phi1Start;
    run.phi1End = model.phi1End;

    std::vector<Fragment> fragments = model.fragments;
    for (double size : model.ladderSizes)
        fragments.push_back({model.ladderDye, size, model.ladderHeight, "ladder", Artefact::None});
    for (Fragment& product : ExpandGenotypes(model))
        fragments.push_back(std::move(product));
    for (int i = 0; i < model.anomalous && !fragments.empty(); ++i) {
        Fragment odd = fragments[static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(fragments.size())))];
        odd.size += random.Uniform(3.0, 6.0);
        odd.kind = Artefact::Anomalous;
        fragments.push_back(odd);
    }

    std::vector<std::vector<double>> dyeSignal(static_cast<std::size_t>(model.dyes), std::vector<double>(scans, 0.0));
    for (const Fragment& fragment : fragments) {
        if (fragment.dye < 0 || fragment.dye >= model.dyes)
            throw std::invalid_argument("fragsim: fragment dye out of range");
        const double scan = ScanOfSize(DyeShiftedSize(model, fragment.dye, fragment.size), model.run);
        if (scan < 0.0 || scan >= static_cast<double>(scans))
            continue;
        AddPeak(dyeSignal[static_cast<std::size_t>(fragment.dye)], scan, fragment.height, run.Phi0At(scan),
                run.Phi1At(scan));
        run.peaks.push_back({fragment.dye, fragment.size, scan, fragment.height, fragment.allele, fragment.kind});
    }
    for (int i = 0; i < model.blobs; ++i) {
        const int dye = static_cast<int>(random.Below(model.dyes));
        const double scan = random.Uniform(0.2, 0.8) * static_cast<double>(scans);
        const double height = random.Uniform(500.0, 1200.0);
        AddPeak(dyeSignal[static_cast<std::size_t>(dye)], scan, height, 0.0, 25.0 * run.Phi1At(scan));
        run.peaks.push_back({dye, 0.0, scan, height, "", Artefact::Blob});
    }

    run.baseline.assign(channels, std::vector<double>(scans, 0.0));
    std::vector<std::vector<double>> clean(channels, std::vector<double>(scans, 0.0));
    const double period = static_cast<double>(scans) / 1.3;
    for (std::size_t c = 0; c < channels; ++c) {
        const double phase = random.Uniform(0.0, 2.0 * std::numbers::pi);
        for (std::size_t t = 0; t < scans; ++t) {
            const double x = static_cast<double>(t);
            run.baseline[c][t] = model.pedestal + model.driftAmplitude * (0.6 * std::sin(2.0 * std::numbers::pi * x / period + phase) +
                                                                          0.4 * x / static_cast<double>(scans));
            double value = run.baseline[c][t];
            for (std::size_t d = 0; d < static_cast<std::size_t>(model.dyes); ++d)
                value += model.spectra[c][d] * dyeSignal[d][t];
            clean[c][t] = value;
        }
    }
    std::vector<double> spikes(scans, 0.0);
    for (int i = 0; i < model.spikes; ++i) {
        const auto scan = static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(scans)));
        spikes[scan] = random.Uniform(5000.0, 20000.0);
        run.peaks.push_back({-1, 0.0, static_cast<double>(scan), spikes[scan], "", Artefact::Spike});
    }
    std::vector<bool> dropped(scans, false);
    for (int i = 0; i < model.dropOuts; ++i) {
        const auto start = static_cast<std::size_t>(random.Below(static_cast<std::int64_t>(scans)));
        const auto length = static_cast<std::size_t>(3 + random.Below(8));
        for (std::size_t t = start; t < std::min(scans, start + length); ++t)
            dropped[t] = true;
    }

    run.data.assign(channels, std::vector<double>(scans, 0.0));
    run.clipped.assign(channels, false);
    for (std::size_t t = 0; t < scans; ++t) {
        const double common = model.commonNoise > 0.0 ? model.commonNoise * random.Normal() : 0.0;
        for (std::size_t c = 0; c < channels; ++c) {
            double photons = clean[c][t] + spikes[t];
            // Shot noise by the normal limit of the Poisson law (thousands of photons per scan).
            if (model.photonGain > 0.0)
                photons += std::sqrt(std::max(0.0, photons) * model.photonGain) * random.Normal();
            photons += model.readNoise * random.Normal() + common;
            photons = std::max(0.0, photons);
            double observed = photons / (1.0 + model.pulsePairTau * photons);
            if (dropped[t])
                observed = 0.0;
            if (observed >= model.fullScale) {
                observed = model.fullScale;
                run.clipped[c] = true;
            }
            run.data[c][t] = observed;
        }
    }

    run.current.resize(scans);
    run.voltage.resize(scans);
    run.power.resize(scans);
    run.temperature.resize(scans);
    const double ramp = 30.0 * model.run.dataRate;
    for (std::size_t t = 0; t < scans; ++t) {
        const double x = static_cast<double>(t);
        const double volts = model.run.voltage * std::min(1.0, (x + 1.0) / ramp) + 2.0 * random.Normal();
        const double microamps = volts / model.run.voltage * 9.0 * (1.0 + 0.01 * std::sin(x / 500.0)) +
                                 0.02 * random.Normal();
        run.voltage[t] = volts;
        run.current[t] = microamps;
        run.power[t] = volts * microamps / 1000.0;
        run.temperature[t] = model.run.temperature + 0.05 * random.Normal();
    }
    std::sort(run.peaks.begin(), run.peaks.end(),
              [](const TruePeak& a, const TruePeak& b) { return a.scan < b.scan; });
    return run;
}

std::string TruthCsv(const Run& run)
{
    std::ostringstream out;
    out.imbue(std::locale::classic());
    out.precision(10);
    out << "dye,size,scan,height,allele,artefact\r\n";
    for (const TruePeak& peak : run.peaks)
        out << peak.dye << ',' << peak.size << ',' << peak.scan << ',' << peak.height << ',' << peak.allele << ','
            << ArtefactName(peak.kind) << "\r\n";
    return out.str();
}

} // namespace fragsim
