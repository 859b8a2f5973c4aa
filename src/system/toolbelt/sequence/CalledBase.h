#pragma once
// One called base of a sequence: its letter, its number, the scores of the call, where its peak
// lies in the trace and how good the call is. Its archive record (version 8300, 81 bytes) is the
// stored form of every called base.
#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/sequence/IUBCode.h"

namespace platform {
class Archive;
}

class CCalledBase : public platform::Object {
public:
    // The record version written; older records (8100, 8200 and others) are read as well.
    static constexpr DWORD ArchiveVersion = 8300;

    CCalledBase() { SetDefaultValues(); }
    CCalledBase(const CCalledBase&) = default;
    CCalledBase& operator=(const CCalledBase&) = default;
    ~CCalledBase() override = default;

    void SetDefaultValues();
    // 0..3 (A, C, G, T): the letter's own index for A, C, G or T; otherwise the largest score
    // (the first one on ties), 0 when no score is above 0.
    int GetMaxQualityIndex() const;

    // A record is read whole or not at all: a record cut short raises
    // ArchiveException(endOfFile) and leaves the base unchanged. A version above 8300 is read as
    // 8300; versions before 8200 derive the data point from the peak position.
    void Serialize(platform::Archive& archive) override;

    // A peak position truncated towards zero to a whole data point; defined for every value
    // (NaN gives 0, positions beyond a LONG saturate), since damaged records can carry any float.
    static LONG TruncateToDataPoint(double position);

    BOOL m_bInserted;         // inserted by hand rather than called by the engine
    BOOL m_bEdited;           // the letter was edited
    LONG m_nBaseNumber;       // number in its sequence, from 1
    IUBCODE m_Code;           // the called letter
    float m_fCallScore;       // 0..1 from the engine
    float m_fScores[4];       // A, C, G, T
    float m_fPeak[2];         // position in the trace (data points) and a carried value
    float m_fFirstPeak[2];    // the peak as first called
    float m_fMigrationTime;   // seconds
    float m_fValues[2];       // per-base values of the engine, carried only
    BOOL m_bValid;            // at or after the first valid base
    float m_fQualityValue;    // -10 log10 of the error probability
    float m_fErrorProbability;
    LONG m_nDataPoint;        // the peak position as a whole data point
};
