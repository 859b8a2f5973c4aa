#pragma once
// CPaletteMerge prepares bitmap files for a program's shared palette: it merges the colours of
// several bitmaps into one identity palette, stores that palette as a small "master palette"
// bitmap and saves the bitmaps again mapped to it.
#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/widgets/DibPal.h"

class CPaletteMerge {
public:
    static constexpr int Capacity = 50;

    CPaletteMerge() = default;
    CPaletteMerge(const CPaletteMerge&) = delete;
    CPaletteMerge& operator=(const CPaletteMerge&) = delete;
    virtual ~CPaletteMerge() = default;

    // Starts over with an empty identity palette and no bitmaps.
    BOOL InitIdentityPalette();
    // Adds bitmaps from files (or from the resources of the program) until 50 are held; a null
    // name ends the list, a bitmap that cannot be loaded is skipped. TRUE when at least one was
    // added.
    BOOL AddBitmaps(const char* const* files, int count);
    BOOL AddBitmaps(const UINT* resourceIds, int count);
    // Saves a 32 x 32 bitmap mapped to the identity palette, so that its colour table is the
    // palette.
    BOOL StoreIdentityPalette(const std::string& path) const;
    // Loads every added file again, maps it to the identity palette and saves it in place; TRUE
    // only when every added bitmap was saved (one added from a resource has no file).
    BOOL StoreNewBitmaps() const;
    // The same, saving to the first min(count, added) of the given paths.
    BOOL StoreNewBitmaps(const char* const* paths, int count) const;
    BOOL SaveOneBitmap(const std::string& path, const CDibPal* palette) const;
    // A copy of the identity palette for the caller; null when there is none.
    std::unique_ptr<CDibPal> GetIdentifyPalette() const;

    int GetCount() const { return m_nCount; }
    // The merge outcome of added bitmap `index`; nullopt outside 0 .. count-1.
    std::optional<PalMergeResult> GetResult(int index) const;

protected:
    BOOL AddBitmap(const char* file, PalMergeResult& result);
    BOOL AddBitmap(UINT resourceId, PalMergeResult& result);
    void Destroy();

private:
    int m_nCount = 0;
    std::unique_ptr<std::array<PalMergeResult, Capacity>> m_pResults;
    // A copy of each added file's name; none for a bitmap from a resource.
    std::unique_ptr<std::array<std::optional<std::string>, Capacity>> m_pNames;
    int m_nCapacity = 0;
    std::unique_ptr<CDibPal> m_pIdentityPalette;
};
