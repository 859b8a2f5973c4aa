#pragma once
// An SNP locus tag: the locus, its extension size, its ploidy and the allele name of each dye.
// Its object name is its IPersistence name.
#include <cstdint>
#include <string>

#include "platform/base/WinTypes.h"
#include "inc/Persistence.h"

// Dual.
class ISNPLocusTag : public IPersistence {
public:
    VAZ_INTERFACE(ISNPLocusTag, IPersistence, "{F92DA4AC-ECCF-4625-867B-4F21FF709C67}")

    virtual HRESULT get_Locus(std::string* locus) = 0;
    // Bases.
    virtual HRESULT get_ApparentExtSize(float* size) = 0;
    virtual HRESULT get_Ploidy(std::int16_t* ploidy) = 0;
    // The allele names for dyes 0 to 3.
    virtual HRESULT get_Dye1Label(std::string* label) = 0;
    virtual HRESULT get_Dye2Label(std::string* label) = 0;
    virtual HRESULT get_Dye3Label(std::string* label) = 0;
    virtual HRESULT get_Dye4Label(std::string* label) = 0;

protected:
    ~ISNPLocusTag() = default;
};
