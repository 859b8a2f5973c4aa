#pragma once
// An SNP locus tag: the locus, its extension size and the allele name of each dye.
#include "platform/base/WinTypes.h"
#include "platform/com/Dispatch.h"
#include "inc/Persistence.h"

// Dual.
class ISNPLocusTag : public IPersistence {
public:
    VAZ_INTERFACE(ISNPLocusTag, IPersistence, "{F92DA4AC-ECCF-4625-867B-4F21FF709C67}")

protected:
    ~ISNPLocusTag() = default;
};
