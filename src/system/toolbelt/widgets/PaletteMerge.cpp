#include "system/toolbelt/widgets/PaletteMerge.h"

#include <algorithm>

#include "system/toolbelt/widgets/Dib.h"

void CPaletteMerge::Destroy()
{
    m_pIdentityPalette.reset();
    m_pResults.reset();
    m_pNames.reset();
    m_nCount = 0;
    m_nCapacity = 0;
}

BOOL CPaletteMerge::InitIdentityPalette()
{
    Destroy();
    m_pIdentityPalette = std::make_unique<CDibPal>();
    m_pResults = std::make_unique<std::array<PalMergeResult, Capacity>>();
    m_pNames = std::make_unique<std::array<std::optional<std::string>, Capacity>>();
    if (!m_pIdentityPalette->CreateEmptyIdentityPalette()) {
        Destroy();
        return FALSE;
    }
    m_nCapacity = Capacity;
    return TRUE;
}

BOOL CPaletteMerge::AddBitmap(const char* file, PalMergeResult& result)
{
    if (!m_pIdentityPalette) {
        return TRUE;
    }
    if (file == nullptr) {
        return FALSE;
    }
    CDib bitmap;
    if (!bitmap.Load(std::string(file))) {
        return FALSE;
    }
    m_pIdentityPalette->MergeDibPalette(&bitmap, &result);
    return TRUE;
}

BOOL CPaletteMerge::AddBitmap(UINT resourceId, PalMergeResult& result)
{
    if (!m_pIdentityPalette || resourceId == 0) {
        return TRUE;
    }
    CDib bitmap;
    if (!bitmap.Load(resourceId)) {
        return FALSE;
    }
    m_pIdentityPalette->MergeDibPalette(&bitmap, &result);
    return TRUE;
}

BOOL CPaletteMerge::AddBitmaps(const char* const* files, int count)
{
    if (!m_pIdentityPalette && !InitIdentityPalette()) {
        return FALSE;
    }
    if (files == nullptr || count < 1) {
        return FALSE;
    }
    const int before = m_nCount;
    for (int index = 0; index < count && m_nCount < m_nCapacity; ++index) {
        if (files[index] == nullptr) {
            break;
        }
        PalMergeResult result;
        if (AddBitmap(files[index], result)) {
            (*m_pResults)[m_nCount] = result;
            (*m_pNames)[m_nCount] = std::string(files[index]);
            ++m_nCount;
        }
    }
    return m_nCount > before ? TRUE : FALSE;
}

BOOL CPaletteMerge::AddBitmaps(const UINT* resourceIds, int count)
{
    if (!m_pIdentityPalette && !InitIdentityPalette()) {
        return FALSE;
    }
    if (resourceIds == nullptr || count < 1) {
        return FALSE;
    }
    const int before = m_nCount;
    for (int index = 0; index < count && m_nCount < m_nCapacity; ++index) {
        PalMergeResult result;
        if (AddBitmap(resourceIds[index], result)) {
            (*m_pResults)[m_nCount] = result;
            (*m_pNames)[m_nCount].reset();
            ++m_nCount;
        }
    }
    return m_nCount > before ? TRUE : FALSE;
}

BOOL CPaletteMerge::StoreIdentityPalette(const std::string& path) const
{
    if (!m_pIdentityPalette) {
        return FALSE;
    }
    CDib master;
    if (!master.Create(32, 32) || !master.MapColorsToPalette(m_pIdentityPalette.get())) {
        return FALSE;
    }
    return master.Save(path);
}

BOOL CPaletteMerge::SaveOneBitmap(const std::string& path, const CDibPal* palette) const
{
    if (!m_pIdentityPalette || path.empty() || palette == nullptr) {
        return FALSE;
    }
    CDib bitmap;
    if (!bitmap.Load(path) || !bitmap.MapColorsToPalette(palette)) {
        return FALSE;
    }
    return bitmap.Save(path);
}

BOOL CPaletteMerge::StoreNewBitmaps() const
{
    if (!m_pIdentityPalette) {
        return FALSE;
    }
    BOOL all = TRUE;
    for (int index = 0; index < m_nCount; ++index) {
        const std::optional<std::string>& name = (*m_pNames)[index];
        if (!name || !SaveOneBitmap(*name, m_pIdentityPalette.get())) {
            all = FALSE;
        }
    }
    return all;
}

BOOL CPaletteMerge::StoreNewBitmaps(const char* const* paths, int count) const
{
    if (!m_pIdentityPalette || paths == nullptr) {
        return FALSE;
    }
    BOOL all = TRUE;
    const int stored = std::min(count, m_nCount);
    for (int index = 0; index < stored; ++index) {
        if (paths[index] == nullptr || !SaveOneBitmap(paths[index], m_pIdentityPalette.get())) {
            all = FALSE;
        }
    }
    return all;
}

std::unique_ptr<CDibPal> CPaletteMerge::GetIdentifyPalette() const
{
    if (!m_pIdentityPalette || !m_pIdentityPalette->IsCreated()) {
        return nullptr;
    }
    return std::make_unique<CDibPal>(*m_pIdentityPalette);
}

std::optional<PalMergeResult> CPaletteMerge::GetResult(int index) const
{
    if (!m_pResults || index < 0 || index >= m_nCount) {
        return std::nullopt;
    }
    return (*m_pResults)[index];
}
