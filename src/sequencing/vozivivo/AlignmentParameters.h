#pragma once
// CAlignmentParameters: how the aligner of the sequencing analysis aligns a called sequence with
// its reference (which reference, the scores, the word pre-alignment, the accuracy cutoff), and
// its versioned stored record. The record also carries the analysis settings the parameter set's
// database row has no columns for; the set copies them in before storing and out after reading.
#include <cstdint>
#include <string>

#include "platform/base/Archive.h"
#include "sequencing/vozivivo/AnalysisDetailSettings.h"
#include "sequencing/vozivivo/ScoreMatrix.h"
#include "sequencing/vozivivo/SeqTemplateDef.h"
#include "sequencing/vozivivo/SeqTemplate.h"
#include "system/toolbelt/objects/TypedIDs.h"


constexpr int eALIGNMENTPARAMETERS_VERSION = 706;
int GetAlignmentParametersVersion();

struct CAlignmentParameters {
    static constexpr std::size_t MaxTemplateFilename = 259;

    int32_t nTemplateType = SEQTEMPLATE_PUC18DG;
    std::string strTemplateFilename;
    CTemplateID templateID; // object name and token are used
    CSeqTemplate seqTemplate;
    int32_t bLocalAlignment = 0;
    int32_t bWordAnchoring = 1;
    int32_t nWordLength = 30;
    ScoreMatrix scoreMatrix;
    // The engine test switch "Test Alignment": the word stage also aligns the word-reduced
    // sequences, as a consistency check.
    int32_t bCheck = 0;
    double dCutoffAccuracyPct = 98.5;
    double dAllowedNPct = 2.0;
    // Copies of the parameter set's settings and of two engine test settings.
    AnalysisDetailSettings details;
    int32_t bComputeQualityValues = 1;
    int32_t nMaxAnalysisStep = 0;

    CAlignmentParameters() { SetDefaultValues(); }
    void SetDefaultValues();
    // At most MaxTemplateFilename characters are kept.
    void SetTemplateFilename(const char* path);
};

// The version 706 record.
platform::Archive& operator<<(platform::Archive& archive, const CAlignmentParameters& parameters);
// A record of any version the reader knows; other versions are skipped after their version number.
platform::Archive& operator>>(platform::Archive& archive, CAlignmentParameters& parameters);

// As operator>>, but tells whether the version was known (false: nothing read past the version,
// the parameters unchanged). A record that ends early raises ArchiveException(endOfFile); a
// name too long for its field raises ArchiveException(badSchema).
bool ReadAlignmentParameters(platform::Archive& archive, CAlignmentParameters& parameters);
