#pragma once
// One sample and its sequence analysis results in memory, as they travel between the programs and
// libraries that store them in the laboratory database. The records are plain fields; every
// pointer field owns its block. Blocks come from the global ::operator new (any deliverable that
// fills a field allocates so) and are freed with ::operator delete by Destroy or the destructor;
// a SEQRESULT of GENSTOREDATA::SeqResults is made with `new SEQRESULT` and freed with `delete`.
//
// A copy is deep: it owns copies of every block, so the copy and its source can each be
// changed, emptied and destroyed without touching the other.
#include <cstdint>

#include "dbase/rowbase/Odbc.h"

// The quality values of one called base, channels 1 to 4.
struct BASEQUALVALUES {
    float Channel[4];
};

// What the fields of SEQRESULT hold, without the ownership of its blocks.
struct SeqResultFields {
    char ParameterSetName[26];            // the analysis parameter set ("Unknown" when none)
    tagTIMESTAMP_STRUCT ParameterSetDate; // when those parameters were stamped on the result
    double DuderScaleFactor;              // of the analysed data in DuderData (a whole number)
    double ColorSeparationMatrix[16];     // 4 x 4, row after row: element (i, j) at 4i + j
    double DNAStartTime;                  // seconds
    std::int32_t NumberOfActiveDyes;
    double DyeEigenvalues[4];
    double DeechoRatios[4];
    double DetailingMagnitude;
    double SignalMagnitudes[16];          // channels 1 to 4 at 25 %, then at 45, 70 and 90 %
    double TimeToBasecall;                // seconds
    char* BaseSequence;                   // owned: the called bases, NUL-terminated
    std::int32_t BaseCount;               // characters in BaseSequence
    std::int32_t TrimmedNumberOfBasesAtStart;
    char* TrimmedBaseSequence;            // owned: the bases from TrimmedNumberOfBasesAtStart on, NUL-terminated
    BASEQUALVALUES* BasecallQualValues;   // owned: one record per base
    std::int32_t BasecallQualValueCount;
    std::int32_t* RegionalQualValues;     // owned: one per base
    std::int32_t RegionalQualValueCount;
    std::int32_t* BaseLocations;          // owned: the scan position of each base
    std::int32_t BaseLocationCount;
    char AlgoPlatform[256];
    char AlgoVersion[256];
    std::int32_t Despike;
    float ManualStartTime;                // seconds
    float ManualStopTime;                 // seconds
    std::int32_t Smooth;
    std::int32_t ColSep;
    char BaselineCorrection[16];
    std::int32_t Detail;
    std::int32_t MobilityCorrect;
    std::int32_t Basecall;
    std::int32_t Refine;
    std::int32_t ResolutionMetrics;
    float NoCallThreshold;
    char DeechoChans[8];                  // one decimal digit per channel, at most four
    double MobilityCorrectFunction[13];
    unsigned char* DuderData;             // owned: the analysed data, one compressed block
    std::int32_t DuderDataLength;
    double DuderSamplingRate;
};

// One sequence analysis result.
struct SEQRESULT : SeqResultFields {
    // Every field zero, then AlgoPlatform "VAZ", BaselineCorrection "floating" and the switches
    // Smooth, ColSep, Detail, MobilityCorrect, Basecall and Refine 1.
    SEQRESULT();
    // Throws std::bad_alloc, holding nothing, when a block cannot be copied.
    SEQRESULT(const SEQRESULT& other);
    SEQRESULT& operator=(const SEQRESULT& other);
    ~SEQRESULT();

    // Frees the owned blocks and nulls their pointers; DuderDataLength becomes 0, every other
    // field (the counts of the freed arrays included) keeps its value.
    void Destroy();
};

// What the fields of GENSTOREDATA hold, without the ownership of its blocks.
struct GenstoreDataFields {
    char GelID[51];
    char GelPartNo[51];
    char GelLotNo[51];
    tagTIMESTAMP_STRUCT GelInstallDate;
    char BufferPartNo[51];
    char BufferLotNo[51];
    char SampleName[65];
    tagTIMESTAMP_STRUCT RunDate;
    char MethodName[51];
    tagTIMESTAMP_STRUCT MethodModifyDate;
    char InstID[101];
    char Operator[51];
    std::int32_t CapillaryNo;             // counted from 0 (capillary A is 0)
    double ScaleFactor;                   // of the raw data (a whole number)
    char SampleID[101];
    SEQRESULT** SeqResults;               // owned array; each entry owns its SEQRESULT (or is null)
    std::int32_t SeqResultCount;
    char SampleTray[51];
    unsigned char* RawData;               // owned: the sample's data, one compressed block
    std::int32_t RawDataLength;
    double SamplingRate;                  // readers take 2.0 when it is not positive
};

// One sample with its analysis results.
struct GENSTOREDATA : GenstoreDataFields {
    // Every field zero.
    GENSTOREDATA();
    // Throws std::bad_alloc, holding nothing, when a block cannot be copied.
    GENSTOREDATA(const GENSTOREDATA& other);
    GENSTOREDATA& operator=(const GENSTOREDATA& other);
    ~GENSTOREDATA();

    // Frees RawData (RawDataLength becomes 0) and every result with the array that holds them
    // (SeqResultCount becomes 0); every other field keeps its value.
    void Destroy();
};
