#include "system/toolbelt/widgets/PaletteManager.h"

#include <new>
#include <string>
#include <vector>

#include "system/toolbelt/widgets/Dib.h"
#include "system/toolbelt/widgets/DibPal.h"
#include "system/toolbelt/widgets/PaletteDevice.h"
#include "system/toolbelt/widgets/PaletteDump.h"

namespace {

struct SharedPaletteState {
    std::unique_ptr<CDibPal> palette;
    std::unique_ptr<PalMergeResult> mergeResult;
    std::string dumpPath;
    std::string dumpLabel;
    BOOL dumpOverwrite = TRUE;
    BOOL dumpRequested = FALSE;
};

std::unique_ptr<SharedPaletteState>& State()
{
    static std::unique_ptr<SharedPaletteState> state;
    return state;
}

} // namespace

BOOL CPaletteManager::InitSystemPalette(std::unique_ptr<CDibPal> palette)
{
    std::unique_ptr<SharedPaletteState>& state = State();
    if (!state) {
        state = std::make_unique<SharedPaletteState>();
    }
    const bool given = palette != nullptr;
    state->palette = given ? std::move(palette) : std::make_unique<CDibPal>();
    state->mergeResult = std::make_unique<PalMergeResult>();
    return given ? TRUE : state->palette->CreateEmptyIdentityPalette();
}

BOOL CPaletteManager::InitInstance()
{
    if (State()) {
        return TRUE;
    }
    if (!InitSystemPalette(nullptr)) {
        State().reset();
        return FALSE;
    }
    return TRUE;
}

BOOL CPaletteManager::ExitInstance()
{
    DestroySystemPalette();
    return TRUE;
}

CDibPal* CPaletteManager::GetSystemPalette()
{
    return InitInstance() ? State()->palette.get() : nullptr;
}

BOOL CPaletteManager::SetSystemPalette(const CDib* bitmap)
{
    auto palette = std::make_unique<CDibPal>();
    if (!palette->Create(bitmap)) {
        return FALSE;
    }
    return InitSystemPalette(std::move(palette));
}

BOOL CPaletteManager::SetSystemPalette(std::unique_ptr<CDibPal> palette)
{
    if (!palette) {
        return FALSE;
    }
    return InitSystemPalette(std::move(palette));
}

void CPaletteManager::DestroySystemPalette()
{
    State().reset();
}

const PalMergeResult* CPaletteManager::GetMergeResult()
{
    return SharedMergeResult();
}

PalMergeResult* CPaletteManager::SharedMergeResult()
{
    return InitInstance() ? State()->mergeResult.get() : nullptr;
}

BOOL CPaletteManager::Merge(const CDib* bitmap)
{
    if (bitmap == nullptr) {
        return FALSE;
    }
    if (bitmap->GetDibUsage() == DIB_PAL_COLORS) {
        return TRUE;
    }
    if (!InitInstance()) {
        return FALSE;
    }
    State()->palette->MergeDibPalette(bitmap, State()->mergeResult.get());
    return TRUE;
}

BOOL CPaletteManager::Merge(COLORREF color)
{
    return Merge(&color, 1);
}

BOOL CPaletteManager::Merge(const COLORREF* colors, int count)
{
    if (colors == nullptr || count <= 0 || !InitInstance()) {
        return FALSE;
    }
    State()->palette->MergeColors(colors, count, State()->mergeResult.get());
    return TRUE;
}

BOOL CPaletteManager::DoRealize(bool windowIsActive, bool background, PaletteDevice* device)
{
    if (!InitInstance()) {
        return FALSE;
    }
    SharedPaletteState& state = *State();
    CDibPal& palette = *state.palette;
    if (!palette.m_bRealized) {
        if (background) {
            return FALSE;
        }
        if (windowIsActive) {
            palette.m_bRealized = TRUE;
        }
    }
    PaletteDevice& target = device != nullptr ? *device : ScreenPaletteDevice();
    // Both dumps of one realization use the same overwrite flag, so with the flag set the
    // second replaces the first in the file.
    std::vector<PALETTEENTRY> snapshot;
    if (state.dumpRequested) {
        DumpSystemColors(state.dumpPath.c_str(), state.dumpOverwrite,
                         ("System palette before realize: " + state.dumpLabel).c_str(), snapshot, &target);
    }
    const UINT changed = target.Realize(palette, background);
    if (state.dumpRequested) {
        DumpSystemColors(state.dumpPath.c_str(), state.dumpOverwrite,
                         ("System palette after realize: " + state.dumpLabel).c_str(), snapshot, &target);
        state.dumpRequested = FALSE;
    }
    return static_cast<BOOL>(changed);
}

void CPaletteManager::RequestSystemDump(const char* path, const char* label, BOOL overwrite)
{
    if (path == nullptr || !InitInstance()) {
        return;
    }
    SharedPaletteState& state = *State();
    state.dumpPath = path;
    state.dumpLabel = label != nullptr ? label : "";
    state.dumpOverwrite = overwrite;
    state.dumpRequested = TRUE;
}
