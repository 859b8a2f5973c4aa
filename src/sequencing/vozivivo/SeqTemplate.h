#pragma once
// CSeqTemplate: the value of a reference template: its bases, where they come from, their GC
// content and a free comment. Two values are equal when sequence and source are equal exactly.
#include <string>

namespace platform {
class Archive;
}

class CSeqTemplate {
public:
    // The archive version written; 1 is the older form without a comment.
    static constexpr int ArchiveVersion = 2;

    std::string strSequence;
    std::string strSource;
    double dPercentGC = 0.0;
    std::string strComment;

    void SetDefaultValues();
    bool operator==(const CSeqTemplate& other) const
    {
        return strSequence == other.strSequence && strSource == other.strSource;
    }
    bool operator!=(const CSeqTemplate& other) const { return !(*this == other); }

    // Raises platform::ArchiveException when the bytes end early.
    void Serialize(platform::Archive& archive);
    // The share of G and C (either case) among all characters, in percent; 0 for no text.
    static double ComputePercentGC(const std::string& text);
};
