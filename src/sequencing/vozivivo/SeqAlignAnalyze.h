#pragma once
// CSeqAlignAnalyze: turns an alignment of a called sequence against its reference template into
// the two aligned texts, a consensus line, an error line (a digit per kind of error), a
// consensus score and the accuracy of the read in fourteen growing windows; also converts
// between alignment paths and aligned texts and maps aligned columns to base positions.
#include <array>
#include <map>
#include <string>
#include <vector>

#include "sequencing/vozivivo/Accuracy.h"
#include "sequencing/vozivivo/AlignmentPath.h"

struct ConsensusEntry {
    char cConsensus = ' ';
    char cError = ' ';
    int32_t eType = 0;
    float fWeight = 0.0f;
};

class CSeqAlignAnalyze {
public:
    static constexpr int WindowCount = 14;
    static constexpr int TableSize = 17;
    static constexpr int WindowLengths[WindowCount] = {20, 50, 200, 300, 400, 450, 500, 550, 600, 700, 800, 900, 1000, 1100};

    CSeqAlignAnalyze() { SetDefaultValues(); }
    explicit CSeqAlignAnalyze(int iubConsensus)
    {
        SetDefaultValues();
        bIUBConsensus = iubConsensus;
    }

    void SetDefaultValues();
    // The aligned texts are padded in place to equal length. Returns 0.
    int PerformAnalysis(const std::string& templateText, const std::string& sequenceText,
                        std::string& alignedTemplate, std::string& alignedSequence);

    static void ConvertToAlignedStrings(const std::string& templateText, const std::string& sequenceText,
                                        const AlignmentPath& path, std::string& alignedTemplate,
                                        std::string& alignedSequence, int& firstTemplate, int& lastTemplate,
                                        int& firstSequence, int& lastSequence, int& firstPairColumn,
                                        int& lastPairColumn, char templateGap, char sequenceGap);
    static void ConvertToAlignmentPath(const std::string& alignedTemplate, const std::string& alignedSequence,
                                       AlignmentPath& path);
    static int PadTrailingWithSpaces(std::string& first, std::string& second);
    static int GenerateAlignmentMaps(const std::string& aligned, std::map<int, int>& baseToColumn,
                                     std::map<int, int>& columnToBase);
    // map gets one entry per column: the number of bases before it.
    static int MapAlignedToOriginal(const std::string& aligned, std::vector<int32_t>& map, int& firstBaseColumn,
                                    int& lastBaseColumn);
    static void GetBaseCountText(int n, std::string& ruler);
    // Index of a character in the consensus table: IUB base 0..14, '-' 15, ' ' 16, else -1.
    static int TableIndex(char c);

    const ConsensusEntry& Entry(char called, char templateChar);

    std::string strConsensus;
    std::string strErrors;
    int32_t nColumns = 0;
    int32_t nFirstTemplateColumn = 0, nLastTemplateColumn = 0;
    int32_t nFirstReadColumn = 0, nLastReadColumn = 0;
    int32_t nFirstPairedColumn = 0, nLastPairedColumn = 0;
    int32_t nFirstCountedColumn = 0, nLastCountedColumn = 0;
    int32_t bCountedColumns = 0;
    std::vector<int32_t> pTemplateMap;
    std::vector<int32_t> pSequenceMap;
    std::array<Accuracy, WindowCount + 1> pAccuracy;
    float fConsensusScore = 0.0f;
    int32_t bIUBConsensus = 0;

private:
    void InitMappingArrays();
    void MakeConsensus();
    int CountErrors();
    void InitAccuracyData();
    void InitErrorArray();

    const std::string* pTemplateText = nullptr;
    const std::string* pSequenceText = nullptr;
    std::string* pAlignedTemplate = nullptr;
    std::string* pAlignedSequence = nullptr;
    std::vector<ConsensusEntry> pConsensusTable;
};
