// The aligner's scores against an independent peer: Biopython's PairwiseAligner, set to the same
// affine and end-gap scores, gives the optimum of each random pair; the aligner's path (word
// anchoring off) must score exactly that.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "platform/ipc/ChildProcess.h"
#include "sequencing/vozivivo/VazAlignment.h"

namespace {

constexpr const char* kPython = "/usr/bin/python3";

bool RunsToSuccess(const std::vector<std::string>& arguments)
{
    std::optional<platform::ChildProcess> child = platform::Spawn(kPython, arguments);
    if (!child || child->WaitForExit(600000) != 0) {
        return false;
    }
    DWORD code = 1;
    return child->GetExitCode(code) && code == 0;
}

bool BiopythonAvailable()
{
    static const bool available =
        std::filesystem::exists(kPython) && RunsToSuccess({"-c", "from Bio import Align"});
    return available;
}

std::string RandomText(std::mt19937& random, int length, const char* letters)
{
    const std::string alphabet(letters);
    std::string text;
    for (int index = 0; index < length; ++index) {
        text.push_back(alphabet[random() % alphabet.size()]);
    }
    return text;
}

// A read made from the reference: a stretch with substitutions, insertions and deletions.
std::string Mutated(std::mt19937& random, const std::string& source)
{
    std::string text;
    for (const char base : source) {
        const unsigned roll = random() % 100;
        if (roll < 4) {
            continue;
        }
        text.push_back(roll < 10 ? "ACGT"[random() % 4] : base);
        if (roll >= 96) {
            text.push_back("ACGT"[random() % 4]);
        }
    }
    return text;
}

struct Case {
    CAlignmentParameters parameters;
    std::string first;
    std::string second;
};

TEST(BiopythonPeer, ScoresEqualThePeersOptimum)
{
    if (!BiopythonAvailable()) {
        if (std::getenv("CI") != nullptr) {
            FAIL() << "Biopython is required";
        }
        GTEST_SKIP() << "Biopython not installed";
    }
    std::mt19937 random(20261218);
    std::vector<Case> cases;
    const auto add = [&](const std::string& first, const std::string& second, int freeLead, int freeTrail,
                         int endOpen) {
        Case item;
        item.parameters.bWordAnchoring = 0;
        item.parameters.scoreMatrix.bFreeLeadingGaps = freeLead;
        item.parameters.scoreMatrix.bFreeTrailingGaps = freeTrail;
        item.parameters.scoreMatrix.nInsEndGapOpen = endOpen;
        item.parameters.scoreMatrix.nDelEndGapOpen = endOpen;
        item.first = first;
        item.second = second;
        cases.push_back(item);
    };
    for (int round = 0; round < 40; ++round) {
        const int length1 = 1 + static_cast<int>(random() % 60);
        const int length2 = 1 + static_cast<int>(random() % 60);
        add(RandomText(random, length1, "ACGT"), RandomText(random, length2, "ACGTNR"), round % 2, (round / 2) % 2,
            round % 3 == 0 ? -7 : 0);
    }
    // Split problems (above 200,000 cells), free and costly end gaps.
    for (int round = 0; round < 8; ++round) {
        const std::string reference = RandomText(random, 1500 + static_cast<int>(random() % 1500), "ACGT");
        const int start = static_cast<int>(random() % 500);
        const std::string read = Mutated(random, reference.substr(static_cast<size_t>(start), 400));
        add(reference, read, round % 2, (round / 2) % 2, round % 3 == 0 ? -7 : 0);
        add(read + RandomText(random, 300, "ACGT"), RandomText(random, 100, "ACGT") + reference.substr(0, 700),
            (round + 1) % 2, round % 2, 0);
    }
    // Ranges beyond 32,767 bases.
    const std::string longReference = RandomText(random, 40000, "ACGT");
    add(longReference, Mutated(random, longReference.substr(33000, 60)), 1, 1, 0);
    add(Mutated(random, longReference.substr(100, 50)), longReference.substr(0, 33500), 1, 1, 0);
    add(longReference.substr(0, 35000), Mutated(random, longReference.substr(34000, 90)), 0, 0, 0);

    const std::filesystem::path folder = std::filesystem::temp_directory_path();
    const std::string input = (folder / ("align-peer-" + std::to_string(getpid()) + ".in")).string();
    const std::string output = input + ".out";
    {
        std::ofstream out(input);
        for (const Case& item : cases) {
            const ScoreMatrix& m = item.parameters.scoreMatrix;
            out << m.bFreeLeadingGaps << ' ' << m.bFreeTrailingGaps << ' ' << m.nInsGapOpen << ' '
                << m.nInsGapExtend << ' ' << m.nDelGapOpen << ' ' << m.nDelGapExtend << ' ' << m.nInsEndGapOpen
                << ' ' << m.nInsEndGapExtend << ' ' << m.nDelEndGapOpen << ' ' << m.nDelEndGapExtend << ' '
                << item.first << ' ' << item.second << '\n';
        }
    }
    ASSERT_TRUE(RunsToSuccess({std::string(VAZ_TESTDATA_DIR) + "/peers/align_peer.py", input, output}));
    std::ifstream in(output);
    for (const Case& item : cases) {
        long long expected = 0;
        ASSERT_TRUE(in >> expected);
        CVazAlignment aligner;
        AlignmentPath path;
        ASSERT_EQ(aligner.ComputeSeqAlignment(item.parameters, item.first, item.second, path), 0);
        const long long score = CVazAlignment::PathScore(item.parameters.scoreMatrix, CIUBSequence(item.first),
                                                         CIUBSequence(item.second), path);
        EXPECT_EQ(score, expected) << item.first.size() << " x " << item.second.size() << " lead "
                                   << item.parameters.scoreMatrix.bFreeLeadingGaps << " trail "
                                   << item.parameters.scoreMatrix.bFreeTrailingGaps;
    }
    std::filesystem::remove(input);
    std::filesystem::remove(output);
}

} // namespace
