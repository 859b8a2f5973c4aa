#include "sequencing/vozivivo/SeqAlignAnalyze.h"

#include <algorithm>
#include <cctype>

#include "system/toolbelt/sequence/IUBCode.h"

namespace {

constexpr int IndexOfN = 14;
constexpr int IndexOfGap = 15;
constexpr int IndexOfBlank = 16;

int MapOf(int index)
{
    return IUBCODE::GetCodeMapForIndex(index);
}

char LetterOf(int index)
{
    return IUBCODE::GetBaseChar(index);
}

bool IsSingleBase(int index)
{
    return index >= 0 && index < 4;
}

ConsensusEntry Make(char consensus, char error, int type, float weight)
{
    ConsensusEntry entry;
    entry.cConsensus = consensus;
    entry.cError = error;
    entry.eType = type;
    entry.fWeight = weight;
    return entry;
}

ConsensusEntry TableEntry(int r, int t, bool iub)
{
    const bool rBase = r < IndexOfN;
    const bool tBase = t < IndexOfN;
    if (rBase) {
        if (t == IndexOfN) {
            return Make(iub ? 'N' : '*', ' ', 0, 0.0f);
        }
        if (tBase) {
            const int common = MapOf(r) & MapOf(t);
            if (common == 0) {
                const char error = IsSingleBase(t) ? "1234"[t] : '8';
                return Make(iub ? IUBCODE::GetBaseCharFromMap(MapOf(r) | MapOf(t)) : '*', error, 1, -1.5f);
            }
            const char letter = iub ? IUBCODE::GetBaseCharFromMap(MapOf(r) | MapOf(t)) : IUBCODE::GetBaseCharFromMap(common);
            if (r == t && IsSingleBase(r)) {
                return Make(iub ? letter : LetterOf(r), ' ', 0, 1.0f);
            }
            return Make(letter, ' ', 4, 1.0f);
        }
        if (t == IndexOfGap) {
            return Make(iub ? LetterOf(r) : '+', '6', 2, -1.5f);
        }
        return Make(iub ? LetterOf(r) : '+', ' ', 0, -1.5f);
    }
    if (r == IndexOfN) {
        if (t == IndexOfN) {
            return Make(iub ? 'N' : 'n', ' ', 0, 0.0f);
        }
        if (tBase) {
            return Make(iub ? 'N' : '=', '7', 5, 0.0f);
        }
        if (t == IndexOfGap) {
            return Make(iub ? 'N' : '+', '6', 2, -1.5f);
        }
        return Make(iub ? 'N' : 'n', ' ', 0, 0.0f);
    }
    if (r == IndexOfGap) {
        if (t <= IndexOfN) {
            return Make(iub ? (t == IndexOfN ? 'N' : LetterOf(t)) : '-', '5', 3, -1.5f);
        }
        return Make('-', ' ', 0, -1.5f);
    }
    if (t <= IndexOfN) {
        return Make(LetterOf(t), ' ', 0, 1.0f);
    }
    return Make('-', ' ', 0, 0.0f);
}

} // namespace

int CSeqAlignAnalyze::TableIndex(char c)
{
    if (c == '-') {
        return IndexOfGap;
    }
    if (c == ' ') {
        return IndexOfBlank;
    }
    const int index = IUBCODE::GetBaseIndex(c);
    return index >= 0 && index <= IndexOfN ? index : -1;
}

void CSeqAlignAnalyze::SetDefaultValues()
{
    strConsensus.clear();
    strErrors.clear();
    nColumns = 0;
    nFirstTemplateColumn = nLastTemplateColumn = 0;
    nFirstReadColumn = nLastReadColumn = 0;
    nFirstPairedColumn = nLastPairedColumn = 0;
    nFirstCountedColumn = nLastCountedColumn = 0;
    bCountedColumns = 0;
    pTemplateMap.clear();
    pSequenceMap.clear();
    InitAccuracyData();
    fConsensusScore = 0.0f;
    bIUBConsensus = 0;
}

void CSeqAlignAnalyze::InitErrorArray()
{
    pConsensusTable.assign(TableSize * TableSize, ConsensusEntry());
    for (int r = 0; r < TableSize; ++r) {
        for (int t = 0; t < TableSize; ++t) {
            pConsensusTable[static_cast<size_t>(r * TableSize + t)] = TableEntry(r, t, bIUBConsensus != 0);
        }
    }
}

const ConsensusEntry& CSeqAlignAnalyze::Entry(char called, char templateChar)
{
    static const ConsensusEntry empty;
    if (pConsensusTable.empty()) {
        InitErrorArray();
    }
    const int r = TableIndex(called);
    const int t = TableIndex(templateChar);
    if (r < 0 || t < 0) {
        return empty;
    }
    return pConsensusTable[static_cast<size_t>(r * TableSize + t)];
}

void CSeqAlignAnalyze::InitAccuracyData()
{
    for (int w = 0; w < WindowCount + 1; ++w) {
        pAccuracy[static_cast<size_t>(w)].SetDefaultValues();
        if (w < WindowCount) {
            pAccuracy[static_cast<size_t>(w)].nLength = WindowLengths[w];
        }
    }
}

int CSeqAlignAnalyze::PerformAnalysis(const std::string& templateText, const std::string& sequenceText,
                                      std::string& alignedTemplate, std::string& alignedSequence)
{
    pTemplateText = &templateText;
    pSequenceText = &sequenceText;
    pAlignedTemplate = &alignedTemplate;
    pAlignedSequence = &alignedSequence;
    PadTrailingWithSpaces(alignedTemplate, alignedSequence);
    InitMappingArrays();
    int first = 0, last = 0;
    MapAlignedToOriginal(alignedSequence, pSequenceMap, first, last);
    nFirstReadColumn = first;
    nLastReadColumn = last;
    MapAlignedToOriginal(alignedTemplate, pTemplateMap, first, last);
    nFirstTemplateColumn = first;
    nLastTemplateColumn = last;
    MakeConsensus();
    CountErrors();
    return 0;
}

void CSeqAlignAnalyze::InitMappingArrays()
{
    nColumns = static_cast<int32_t>(std::max(pAlignedTemplate->size(), pAlignedSequence->size()));
    pTemplateMap.assign(static_cast<size_t>(std::max(nColumns, 0)), 0);
    pSequenceMap.assign(static_cast<size_t>(std::max(nColumns, 0)), 0);
}

void CSeqAlignAnalyze::MakeConsensus()
{
    if (pConsensusTable.empty()) {
        InitErrorArray();
    }
    nFirstPairedColumn = nLastPairedColumn = 0;
    nFirstCountedColumn = nLastCountedColumn = 0;
    bCountedColumns = 0;
    fConsensusScore = 0.0f;
    const std::string& aligned1 = *pAlignedTemplate;
    const std::string& aligned2 = *pAlignedSequence;
    const size_t columns = std::min(aligned1.size(), aligned2.size());
    strConsensus.assign(columns, ' ');
    strErrors.assign(columns, ' ');
    bool paired = false;
    for (size_t column = 0; column < columns; ++column) {
        const int i = static_cast<int>(column);
        const ConsensusEntry& entry = Entry(aligned2[column], aligned1[column]);
        strConsensus[column] = entry.cConsensus;
        strErrors[column] = entry.cError;
        fConsensusScore += entry.fWeight;
        const int called = TableIndex(aligned2[column]);
        if (called < 0 || called > IndexOfN) {
            continue;
        }
        if (i >= nFirstTemplateColumn && i <= nLastTemplateColumn) {
            if (bCountedColumns == 0) {
                nFirstCountedColumn = i;
            }
            nLastCountedColumn = i;
            bCountedColumns = 1;
        }
        const int templateIndex = TableIndex(aligned1[column]);
        if (templateIndex >= 0 && templateIndex <= IndexOfGap) {
            if (!paired) {
                nFirstPairedColumn = i;
            }
            nLastPairedColumn = i;
            paired = true;
        }
    }
}

int CSeqAlignAnalyze::CountErrors()
{
    if (pConsensusTable.empty()) {
        InitErrorArray();
    }
    if (pAlignedSequence == nullptr) {
        return 0;
    }
    InitAccuracyData();
    if (bCountedColumns == 0) {
        return 0;
    }
    const int a = pSequenceMap[static_cast<size_t>(nFirstCountedColumn)];
    const int b = pSequenceMap[static_cast<size_t>(nLastCountedColumn)];
    int i = nFirstCountedColumn;
    int errors = 0;
    for (int w = 0; w < WindowCount; ++w) {
        int window = WindowLengths[w];
        int mismatches = 0, insertions = 0, deletions = 0, ambiguities = 0;
        while (i <= nLastCountedColumn && pSequenceMap[static_cast<size_t>(i)] < a + window) {
            const size_t column = static_cast<size_t>(i);
            switch (Entry((*pAlignedSequence)[column], (*pAlignedTemplate)[column]).eType) {
            case 1:
                ++mismatches;
                ++errors;
                break;
            case 2:
                ++insertions;
                ++errors;
                break;
            case 3:
                ++deletions;
                ++errors;
                break;
            case 4:
            case 5:
                ++ambiguities;
                break;
            default:
                break;
            }
            ++i;
        }
        const bool last = a + window > b;
        if (last) {
            window = b - a + 1;
        }
        Accuracy& accuracy = pAccuracy[static_cast<size_t>(w)];
        accuracy.nLength = window;
        accuracy.dAccuracy = std::max((1.0 - static_cast<double>(errors) / window) * 100.0, 0.0);
        accuracy.nTotalErrors = errors;
        accuracy.nMismatches = mismatches;
        accuracy.nInsertions = insertions;
        accuracy.nDeletions = deletions;
        accuracy.nAmbiguities = ambiguities;
        accuracy.nStatus = i <= nLastCountedColumn ? 2 : 1;
        if (last) {
            break;
        }
    }
    return 0;
}

void CSeqAlignAnalyze::ConvertToAlignedStrings(const std::string& templateText, const std::string& sequenceText,
                                               const AlignmentPath& path, std::string& alignedTemplate,
                                               std::string& alignedSequence, int& firstTemplate, int& lastTemplate,
                                               int& firstSequence, int& lastSequence, int& firstPairColumn,
                                               int& lastPairColumn, char templateGap, char sequenceGap)
{
    const int count = path.GetCount();
    const int templateLength = static_cast<int>(templateText.size());
    const int sequenceLength = static_cast<int>(sequenceText.size());
    alignedTemplate.clear();
    alignedSequence.clear();
    firstTemplate = lastTemplate = firstSequence = lastSequence = firstPairColumn = lastPairColumn = 0;
    char templateMark = ' ';
    char sequenceMark = ' ';
    int j = 0, k = 0;
    int lastTemplateColumn = -1, lastSequenceColumn = -1;
    bool pairSeen = false;
    for (int index = 0; index < count; ++index) {
        const int step = path.GetStep(index);
        const int i = static_cast<int>(alignedTemplate.size());
        if (IsInsertionStep(step)) {
            if (k >= sequenceLength) {
                break;
            }
            alignedTemplate.push_back(templateMark);
            alignedSequence.push_back(sequenceText[static_cast<size_t>(k++)]);
            sequenceMark = sequenceGap;
            lastSequenceColumn = i;
        } else if (IsDeletionStep(step)) {
            if (j >= templateLength) {
                break;
            }
            alignedTemplate.push_back(templateText[static_cast<size_t>(j++)]);
            alignedSequence.push_back(sequenceMark);
            templateMark = templateGap;
            lastTemplateColumn = i;
        } else if (IsPairStep(step)) {
            if (!pairSeen) {
                firstTemplate = j;
                firstSequence = k;
                firstPairColumn = i;
                templateMark = templateGap;
                sequenceMark = sequenceGap;
                pairSeen = true;
            }
            if (j >= templateLength || k >= sequenceLength) {
                break;
            }
            lastTemplate = j;
            lastSequence = k;
            lastPairColumn = i;
            alignedTemplate.push_back(templateText[static_cast<size_t>(j++)]);
            alignedSequence.push_back(sequenceText[static_cast<size_t>(k++)]);
            lastTemplateColumn = lastSequenceColumn = i;
        }
    }
    for (size_t column = static_cast<size_t>(lastTemplateColumn + 1); column < alignedTemplate.size(); ++column) {
        alignedTemplate[column] = ' ';
    }
    for (size_t column = static_cast<size_t>(lastSequenceColumn + 1); column < alignedSequence.size(); ++column) {
        alignedSequence[column] = ' ';
    }
    while (j < templateLength && static_cast<int>(alignedTemplate.size()) < count) {
        alignedTemplate.push_back(templateText[static_cast<size_t>(j++)]);
        alignedSequence.push_back(' ');
    }
    while (k < sequenceLength && static_cast<int>(alignedSequence.size()) < count) {
        alignedTemplate.push_back(' ');
        alignedSequence.push_back(sequenceText[static_cast<size_t>(k++)]);
    }
}

void CSeqAlignAnalyze::ConvertToAlignmentPath(const std::string& alignedTemplate, const std::string& alignedSequence,
                                              AlignmentPath& path)
{
    std::string first = alignedTemplate;
    std::string second = alignedSequence;
    PadTrailingWithSpaces(first, second);
    const auto upper = [](std::string& text) {
        std::transform(text.begin(), text.end(), text.begin(),
                       [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    };
    upper(first);
    upper(second);
    path.Create(2 * static_cast<int>(first.size()) + 4);
    bool deletionRun = false, insertionRun = false;
    for (size_t column = 0; column < first.size(); ++column) {
        const bool templateValid = IUBCODE::IsValidCode(first[column]) != 0;
        const bool calledValid = IUBCODE::IsValidCode(second[column]) != 0;
        if (templateValid) {
            if (calledValid) {
                path += IUBCODE(first[column]).Matches(second[column]) != 0 ? STEP_MATCH : STEP_MISMATCH;
                deletionRun = false;
            } else {
                path += deletionRun ? STEP_DELETION : STEP_DELETION_OPEN;
                deletionRun = true;
            }
            insertionRun = false;
        } else if (calledValid) {
            path += insertionRun ? STEP_INSERTION : STEP_INSERTION_OPEN;
            insertionRun = true;
            deletionRun = false;
        } else {
            deletionRun = insertionRun = false;
        }
    }
}

int CSeqAlignAnalyze::PadTrailingWithSpaces(std::string& first, std::string& second)
{
    const size_t length = std::max(first.size(), second.size());
    first.resize(length, ' ');
    second.resize(length, ' ');
    return 1;
}

int CSeqAlignAnalyze::MapAlignedToOriginal(const std::string& aligned, std::vector<int32_t>& map,
                                           int& firstBaseColumn, int& lastBaseColumn)
{
    map.assign(aligned.size(), 0);
    firstBaseColumn = lastBaseColumn = 0;
    bool seen = false;
    int bases = 0;
    for (size_t column = 0; column < aligned.size(); ++column) {
        map[column] = bases;
        if (IUBCODE::GetBaseIndex(aligned[column]) >= 0 && aligned[column] != '\0') {
            if (!seen) {
                firstBaseColumn = static_cast<int>(column);
                seen = true;
            }
            lastBaseColumn = static_cast<int>(column);
            ++bases;
        }
    }
    return 1;
}

int CSeqAlignAnalyze::GenerateAlignmentMaps(const std::string& aligned, std::map<int, int>& baseToColumn,
                                            std::map<int, int>& columnToBase)
{
    baseToColumn.clear();
    columnToBase.clear();
    if (aligned.empty()) {
        return 0;
    }
    std::vector<int32_t> map;
    int first = 0, last = 0;
    MapAlignedToOriginal(aligned, map, first, last);
    for (size_t column = 0; column < map.size(); ++column) {
        baseToColumn[map[column]] = static_cast<int>(column);
        columnToBase[static_cast<int>(column)] = map[column];
    }
    return 1;
}

void CSeqAlignAnalyze::GetBaseCountText(int n, std::string& ruler)
{
    ruler.assign(static_cast<size_t>(std::max(n, 0)), ' ');
    const int step = n >= 10 ? 10 : 1;
    for (int number = step; number < n; number += step) {
        const std::string label = std::to_string(number);
        const int start = number - static_cast<int>(label.size());
        if (start < 0) {
            continue;
        }
        ruler.replace(static_cast<size_t>(start), label.size(), label);
    }
}
