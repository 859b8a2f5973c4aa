#pragma once
// SizeStandard: the fragment sizes (nucleotides, in the order put) of the marker mix run in one
// dye of every sample, the dye, and the expected scatter of apparent against true size. Stored
// (type 1009, system database) as one row of tblFragSizeStandard and its sizes as rows of
// tblValueList. At most 500 fragments of 0 to 30000 nt on every path (1 to 30000 through
// PutFragments), archives included.
#include <cstdint>
#include <vector>

#include "fragment/sizingmodel/PersistentObject.h"
#include "inc/ISizeStandard.h"

class SizeStandard final : public PersistentObject<SizeStandard, ISizeStandard2, false> {
public:
    static constexpr int MaxFragments = 500;
    static constexpr std::int16_t MaxFragmentSize = 30000;

    SizeStandard();

    HRESULT get_Dye(std::int16_t* dye) override;
    HRESULT put_Dye(std::int16_t dye) override;
    HRESULT get_NumFragments(std::int16_t* count) override;
    HRESULT get_FragmentsVAR(platform::Variant* fragments) override;
    HRESULT put_FragmentsVAR(const platform::Variant& fragments) override;
    HRESULT PutFragments(std::int16_t count, const std::int16_t* fragments) override;
    HRESULT GetFragments(std::int16_t count, std::int16_t* fragments) override;
    HRESULT SetDefaultValues() override;
    HRESULT get_StdDevApparentVTrueSize(float* deviation) override;
    HRESULT put_StdDevApparentVTrueSize(float deviation) override;

    HRESULT Load(LONG* result) override;
    HRESULT Save(LONG* result) override;

protected:
    LONG WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override;
    LONG ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key) override;
    void WriteClassData(CMemArchive& archive) override;
    LONG ReadClassData(CMemArchive& archive) override;

private:
    std::vector<std::int16_t> fragments_;
    std::int16_t dye_ = 0;
    float scatter_ = 0.0f;
};
