#pragma once
// A forward model of a fragment-analysis capillary run: DNA fragments of known size and amount
// migrate past the detector, each dye's peak shaped by the run's dispersion, mixed into the
// detection channels by the dyes' emission spectra, on a drifting baseline with shot and read
// noise, distorted by the detector's unresolved pulse pairs and clipped at its full scale.
// Everything comes from one seed, so a run is the same on every call. Written from the physics
// of the instrument, so it can serve as ground truth for the analysis.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fragsim {

enum class Artefact { None, Stutter, PlusA, Anomalous, Spike, Blob };
std::string_view ArtefactName(Artefact kind);

struct Fragment {
    int dye = 0;
    double size = 0.0;   // nucleotides
    double height = 0.0; // dye signal at the peak maximum, RFU
    std::string allele;
    Artefact kind = Artefact::None;
};

// A short tandem repeat locus: each allele gives its main product, a stutter one repeat shorter
// and a product one base longer (non-templated addition of A).
struct StrGenotype {
    int dye = 0;
    std::string locus;
    double repeatUnit = 4.0;
    std::vector<double> alleleSizes;
    double height = 2000.0;
    double stutterRatio = 0.0;  // -1 repeat product relative to its allele
    double plusAFraction = 0.0; // +1 base share of the allele's product
};

// A single-base extension product of one SNP: one fragment in the dye of the base added.
struct SnpProduct {
    int dye = 0;
    double size = 0.0;
    double height = 0.0;
    std::string allele;
};

struct RunSettings {
    std::int32_t scans = 8000;
    double dataRate = 2.0;            // scans per second
    double effectiveLength = 30.0;    // cm, inlet to detector
    double totalLength = 33.0;        // cm
    double voltage = 5000.0;          // V
    double temperature = 60.0;        // degrees C
};

struct Model {
    RunSettings run;
    int channels = 4;
    int dyes = 4;
    std::vector<Fragment> fragments;
    std::vector<StrGenotype> genotypes;
    std::vector<SnpProduct> snps;
    std::vector<double> ladderSizes;
    int ladderDye = 3;
    double ladderHeight = 1500.0;
    // Mobility offset of each dye as a size shift a / s + b (nucleotides).
    std::vector<std::array<double, 2>> dyeOffsets;
    // spectra[channel][dye]: the share of a dye's emission seen in each channel.
    std::vector<std::vector<double>> spectra;
    // Peak dispersion in scans, growing linearly from the first to the last scan: boxcar width
    // phi0 and Gaussian width phi1 of the filter model whose power spectrum is
    // sinc(phi0 f)^2 exp(-2 (phi1 f)^2).
    double phi0Start = 1.5, phi0End = 3.0;
    double phi1Start = 4.0, phi1End = 8.0;
    double pedestal = 500.0;          // RFU, every channel
    double driftAmplitude = 60.0;     // RFU, slow baseline wander
    double photonGain = 0.1;          // RFU per photon of shot noise; 0 switches it off
    double readNoise = 3.0;           // RFU, Gaussian, independent per channel
    double commonNoise = 0.0;         // RFU, Gaussian, the same in every channel
    double pulsePairTau = 1.55e-8 / 0.0108;
    double fullScale = 131070.0;
    int spikes = 0, blobs = 0, dropOuts = 0, anomalous = 0;
    std::uint64_t seed = 1;
};

struct TruePeak {
    int dye = 0;
    double size = 0.0;
    double scan = 0.0;   // true centroid
    double height = 0.0; // RFU in the dye
    std::string allele;
    Artefact kind = Artefact::None;
};

struct Run {
    RunSettings settings;
    int channels = 0;
    // data[channel][scan]: what the detector reports.
    std::vector<std::vector<double>> data;
    // baseline[channel][scan]: pedestal plus drift, before noise.
    std::vector<std::vector<double>> baseline;
    // clipped[channel]: the channel reached the full scale somewhere.
    std::vector<bool> clipped;
    // Standard deviation of the Gaussian read noise of each channel (shot noise comes on top).
    double readNoise = 0.0;
    std::vector<TruePeak> peaks;
    std::vector<double> current, voltage, power, temperature;
    double phi0Start = 0.0, phi0End = 0.0, phi1Start = 0.0, phi1End = 0.0;

    double Phi0At(double scan) const;
    double Phi1At(double scan) const;
};

// The scan at which a fragment of the given size (nucleotides) passes the detector, from the
// reference mobility cubic and the run's geometry; negative when it never arrives.
double ScanOfSize(double size, const RunSettings& run);

// Presets: "clean", "realistic", "hostile", "blank", "excessive-noise", "five-dye". Unknown names
// throw std::invalid_argument.
Model Preset(std::string_view name, std::uint64_t seed, std::int32_t scans = 8000);

Run Simulate(const Model& model);

// dye,size,scan,height,allele,artefact with CR LF lines.
std::string TruthCsv(const Run& run);

} // namespace fragsim
