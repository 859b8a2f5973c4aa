#include "fragment/sizingmodel/SizeStandard.h"
#include "fragment/sizingmodel/OutValue.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "dbase/tablestore/FragSizeStandard.h"
#include "fragment/sizingmodel/SingleRowForm.h"
#include "fragment/sizingmodel/ValueLists.h"
#include "platform/com/SafeArray.h"

namespace {

constexpr std::int16_t DefaultLadder[] = {70,  80,  90,  100, 120, 140, 160, 180, 190, 200, 220,
                                          240, 260, 280, 300, 320, 340, 360, 380, 400, 420};
// The class part's version in the linear form.
constexpr std::int32_t LinearVersion = 2;

bool FitsStandard(std::int32_t size, std::int32_t smallest)
{
    return size >= smallest && size <= SizeStandard::MaxFragmentSize;
}

} // namespace

SizeStandard::SizeStandard() : PersistentObject(SizeStandardType) {}

HRESULT SizeStandard::get_Dye(std::int16_t* dye)
{
    return Answer(dye, dye_);
}

HRESULT SizeStandard::put_Dye(std::int16_t dye)
{
    dye_ = dye;
    return S_OK;
}

HRESULT SizeStandard::get_NumFragments(std::int16_t* count)
{
    return Answer(count, static_cast<std::int16_t>(fragments_.size()));
}

HRESULT SizeStandard::get_FragmentsVAR(platform::Variant* fragments)
{
    if (fragments == nullptr)
        return E_POINTER;
    if (fragments_.empty())
        return E_FAIL;
    std::optional<platform::SafeArray> array;
    if (FAILED(platform::SafeArray::Create(platform::VT_I2, 0, static_cast<ULONG>(fragments_.size()), &array)))
        return E_OUTOFMEMORY;
    for (std::size_t index = 0; index < fragments_.size(); ++index) {
        const HRESULT put = array->Put(static_cast<LONG>(index), platform::Variant(fragments_[index]));
        if (FAILED(put))
            return put;
    }
    *fragments = platform::Variant(std::move(*array));
    return S_OK;
}

HRESULT SizeStandard::put_FragmentsVAR(const platform::Variant& fragments)
{
    const platform::SafeArray* array = fragments.Array();
    if ((fragments.Type() & platform::VT_ARRAY) == 0 || array == nullptr || array->Dimensions() != 1)
        return E_INVALIDARG;
    const ULONG count = array->Count();
    if (count < 1 || count > MaxFragments)
        return E_INVALIDARG;
    const platform::VARTYPE type = array->ElementType();
    if (type != platform::VT_I2 && type != platform::VT_I4)
        return E_INVALIDARG;
    std::vector<std::int16_t> sizes;
    sizes.reserve(count);
    for (ULONG index = 0; index < count; ++index) {
        platform::Variant element;
        if (FAILED(array->Get(array->LowerBound() + static_cast<LONG>(index), &element)))
            return E_INVALIDARG;
        const std::int32_t size = type == platform::VT_I2 ? element.I2() : element.I4();
        if (!FitsStandard(size, 0))
            return E_INVALIDARG;
        sizes.push_back(static_cast<std::int16_t>(size));
    }
    fragments_ = std::move(sizes);
    return S_OK;
}

HRESULT SizeStandard::PutFragments(std::int16_t count, const std::int16_t* fragments)
{
    if (fragments == nullptr)
        return E_POINTER;
    if (count < 0 || count > MaxFragments)
        return E_INVALIDARG;
    if (!std::all_of(fragments, fragments + count, [](std::int16_t size) { return FitsStandard(size, 1); }))
        return E_INVALIDARG;
    fragments_.assign(fragments, fragments + count);
    return S_OK;
}

HRESULT SizeStandard::GetFragments(std::int16_t count, std::int16_t* fragments)
{
    if (fragments_.empty())
        return E_FAIL;
    if (fragments == nullptr)
        return E_POINTER;
    if (count <= 0)
        return E_INVALIDARG;
    const std::size_t copied = std::min<std::size_t>(static_cast<std::size_t>(count), fragments_.size());
    std::copy_n(fragments_.begin(), copied, fragments);
    return S_OK;
}

HRESULT SizeStandard::SetDefaultValues()
{
    dye_ = 0;
    scatter_ = 0.0f;
    return PutFragments(static_cast<std::int16_t>(std::size(DefaultLadder)), DefaultLadder);
}

HRESULT SizeStandard::get_StdDevApparentVTrueSize(float* deviation)
{
    return Answer(deviation, scatter_);
}

HRESULT SizeStandard::put_StdDevApparentVTrueSize(float deviation)
{
    if (std::isnan(deviation) || deviation < 0.0f)
        return E_INVALIDARG;
    scatter_ = deviation;
    return S_OK;
}

HRESULT SizeStandard::Load(LONG* result)
{
    return LoadWithRows(result, [this](DbConnection& connection, LONG key) -> LONG {
        FragSizeStandard row(connection);
        if (row.GetRow(key) != DBERR_SUCCESS)
            return PERSIST_NOT_FOUND;
        const std::int32_t listKey = row.GetnIdfValueList();
        std::vector<std::int16_t> sizes;
        if (listKey != 0)
            sizes = ReadValueList<ShortValues>(connection, listKey, MaxFragments + 1);
        if (sizes.size() > MaxFragments)
            return PERSIST_NOT_FOUND;
        dye_ = static_cast<std::int16_t>(row.GetnDye());
        scatter_ = row.GetfStdDevApparentVTrueSize();
        fragments_ = std::move(sizes);
        return 0;
    });
}

HRESULT SizeStandard::Save(LONG* result)
{
    return SaveWithRows(result, [this](DbConnection& connection, LONG key) {
        FragSizeStandard row(connection);
        const bool exists = row.GetRow(key) == DBERR_SUCCESS;
        const std::int32_t listKey =
            RewriteValueList<ShortValues>(connection, exists ? row.GetnIdfValueList() : 0, fragments_);
        if (listKey < 0)
            return false;
        Step("fragments");
        row.ClearRow();
        row.SetPrimaryKey(key);
        row.SetnIdfValueList(listKey);
        row.SetnDye(dye_);
        row.SetfStdDevApparentVTrueSize(scatter_);
        const bool stored = InsertOrUpdate(row, exists);
        Step("size standard");
        return stored;
    });
}

LONG SizeStandard::WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key)
{
    FragSizeStandard row(connection);
    if (const LONG written = WriteVersionAndRow(archive, LinearVersion, row, key); written != 0)
        return written;
    WriteValueListForm<ShortValues>(connection, archive, row.GetnIdfValueList());
    return 0;
}

LONG SizeStandard::ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key)
{
    FragSizeStandard row(connection);
    if (ReadVersionAndRow(archive, row) < 0)
        return PERSIST_NOT_FOUND;
    LONG outcome = 0;
    const std::int32_t listKey = ReadValueListForm<ShortValues>(
        connection, archive, MaxFragments, [](std::int16_t size) { return FitsStandard(size, 0); }, outcome);
    if (outcome != 0)
        return outcome;
    row.SetnIdfValueList(listKey);
    return ReplaceRow(connection, row, key);
}

void SizeStandard::WriteClassData(CMemArchive& archive)
{
    archive << dye_ << static_cast<std::int16_t>(fragments_.size());
    for (std::int16_t size : fragments_)
        archive << size;
    archive << scatter_;
}

LONG SizeStandard::ReadClassData(CMemArchive& archive)
{
    std::int16_t dye = 0;
    std::int16_t count = 0;
    archive >> dye >> count;
    if (count < 0 || count > MaxFragments ||
        static_cast<DWORD>(count) * sizeof(std::int16_t) > archive.GetSizeOfDataRemaining())
        return PERSIST_NOT_FOUND;
    std::vector<std::int16_t> sizes(static_cast<std::size_t>(count));
    for (std::int16_t& size : sizes) {
        archive >> size;
        if (!FitsStandard(size, 0))
            return PERSIST_NOT_FOUND;
    }
    float scatter = scatter_;
    if (ArchiveVersionRead() > 2)
        archive >> scatter;
    dye_ = dye;
    fragments_ = std::move(sizes);
    scatter_ = scatter;
    return 0;
}
