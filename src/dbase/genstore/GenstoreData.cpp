#include "dbase/genstore/GenstoreData.h"

#include <cstring>
#include <new>
#include <utility>

namespace {

// A block of `count` values of T from ::operator new holding a copy of source; null for a null
// source (a reader takes a null block as empty whatever its count says).
template <typename T>
T* CopyBlock(const T* source, std::int32_t count)
{
    if (source == nullptr)
        return nullptr;
    const std::size_t size = count > 0 ? std::size_t(count) : 0;
    void* block = ::operator new(size * sizeof(T));
    if (size > 0)
        std::memcpy(block, source, size * sizeof(T));
    return static_cast<T*>(block);
}

char* CopyText(const char* text)
{
    return text != nullptr ? CopyBlock(text, std::int32_t(std::strlen(text) + 1)) : nullptr;
}

template <typename T>
void FreeBlock(T*& block)
{
    if (block == nullptr)
        return;
    ::operator delete(static_cast<void*>(block));
    block = nullptr;
}

void CopyField(char* field, std::size_t size, const char* text)
{
    std::strncpy(field, text, size - 1);
    field[size - 1] = '\0';
}

} // namespace

SEQRESULT::SEQRESULT() : SeqResultFields{}
{
    CopyField(AlgoPlatform, sizeof AlgoPlatform, "VAZ");
    CopyField(BaselineCorrection, sizeof BaselineCorrection, "floating");
    Smooth = 1;
    ColSep = 1;
    Detail = 1;
    MobilityCorrect = 1;
    Basecall = 1;
    Refine = 1;
}

SEQRESULT::SEQRESULT(const SEQRESULT& other) : SeqResultFields(other)
{
    // Nothing is owned until it is copied, so a failed copy frees only what it made.
    BaseSequence = nullptr;
    TrimmedBaseSequence = nullptr;
    BasecallQualValues = nullptr;
    RegionalQualValues = nullptr;
    BaseLocations = nullptr;
    DuderData = nullptr;
    try {
        BaseSequence = CopyText(other.BaseSequence);
        TrimmedBaseSequence = CopyText(other.TrimmedBaseSequence);
        BasecallQualValues = CopyBlock(other.BasecallQualValues, other.BasecallQualValueCount);
        RegionalQualValues = CopyBlock(other.RegionalQualValues, other.RegionalQualValueCount);
        BaseLocations = CopyBlock(other.BaseLocations, other.BaseLocationCount);
        DuderData = CopyBlock(other.DuderData, other.DuderDataLength);
    } catch (...) {
        Destroy();
        throw;
    }
}

SEQRESULT& SEQRESULT::operator=(const SEQRESULT& other)
{
    if (this != &other) {
        SEQRESULT copy(other);
        std::swap(static_cast<SeqResultFields&>(*this), static_cast<SeqResultFields&>(copy));
    }
    return *this;
}

SEQRESULT::~SEQRESULT()
{
    Destroy();
}

void SEQRESULT::Destroy()
{
    FreeBlock(BaseSequence);
    FreeBlock(TrimmedBaseSequence);
    FreeBlock(BasecallQualValues);
    FreeBlock(RegionalQualValues);
    FreeBlock(BaseLocations);
    if (DuderData != nullptr) {
        FreeBlock(DuderData);
        DuderDataLength = 0;
    }
}

GENSTOREDATA::GENSTOREDATA() : GenstoreDataFields{}
{
}

GENSTOREDATA::GENSTOREDATA(const GENSTOREDATA& other) : GenstoreDataFields(other)
{
    RawData = nullptr;
    SeqResults = nullptr;
    try {
        RawData = CopyBlock(other.RawData, other.RawDataLength);
        if (other.SeqResults != nullptr) {
            const std::int32_t count = other.SeqResultCount > 0 ? other.SeqResultCount : 0;
            // Every entry null until its copy is made, so Destroy can free a half-made copy.
            SeqResults = static_cast<SEQRESULT**>(::operator new(std::size_t(count) * sizeof(SEQRESULT*)));
            for (std::int32_t index = 0; index < count; ++index)
                SeqResults[index] = nullptr;
            for (std::int32_t index = 0; index < count; ++index)
                if (other.SeqResults[index] != nullptr)
                    SeqResults[index] = new SEQRESULT(*other.SeqResults[index]);
        }
    } catch (...) {
        Destroy();
        throw;
    }
}

GENSTOREDATA& GENSTOREDATA::operator=(const GENSTOREDATA& other)
{
    if (this != &other) {
        GENSTOREDATA copy(other);
        std::swap(static_cast<GenstoreDataFields&>(*this), static_cast<GenstoreDataFields&>(copy));
    }
    return *this;
}

GENSTOREDATA::~GENSTOREDATA()
{
    Destroy();
}

void GENSTOREDATA::Destroy()
{
    if (RawData != nullptr) {
        FreeBlock(RawData);
        RawDataLength = 0;
    }
    if (SeqResults != nullptr) {
        for (std::int32_t index = 0; index < SeqResultCount; ++index)
            if (SeqResults[index] != nullptr)
                SeqResults[index]->Destroy();
        for (std::int32_t index = 0; index < SeqResultCount; ++index)
            delete SeqResults[index];
        FreeBlock(SeqResults);
        SeqResultCount = 0;
    }
}
