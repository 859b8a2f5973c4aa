#include "system/sysmaster/SystemManagerDll.h"

#include <cstring>

#include "platform/base/FixedText.h"
#include "platform/base/Time32.h"
#include "system/sysmaster/LibraryFiles.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/SystemID.h"
#include "system/toolbelt/objects/VersionID.h"
#include "system/toolbelt/objects/VersionRecord.h"

// The version record of this library: the system's version when the installation records none,
// and the copyright end year every program shows.
VAZ_EMBED_SUITE_VERSION_RECORD();

namespace {

constexpr const char* DefaultSystemName = "Vedirazo Test Platform";

void WriteInitialValues(SystemMemory& block)
{
    block.operatingState = 0;
    block.mainProcessId = 0;
    block.mainThreadId = 0;
    for (char* text : {block.installDirectory, block.multiMediaDirectory, block.iniPathname, block.dbaseDirectory,
                       block.dbasePathname, block.logDirectory, block.dbaseLogDirectory}) {
        platform::CopyToField(text, PathFieldSize, "");
    }
    for (char* name : {block.currentProject, block.dataProject, block.instrumentName, block.userName}) {
        platform::CopyToField(name, NameFieldSize, "Default");
    }

    for (VazAppInstances& slot : block.registry) {
        slot.count = 0;
        slot.multipleInstances = 0;
        for (VazAppInfo& instance : slot.instances) {
            instance = {-1, 0, 0};
        }
    }
    block.copyrightEndYear = 0;

    // The installed release gives the system's version; without one, this library's own.
    CSystemID system;
    system.SetObName(DefaultSystemName);
    system.GetVersionID().SetDefaultValues();
    int year = 0;
    CVazVersionID libraryVersion;
    const std::string library = SysmasterLibraryFile().string();
    if (system.GetVersionID().GetVazMainVersion()) {
        libraryVersion.ReadFileVersion(library.c_str(), &year);
    } else {
        system.GetVersionID().ReadFileVersion(library.c_str(), &year);
    }
    block.copyrightEndYear = year;
    block.systemId.Store(system);

    CInstrumentCalib calib;
    calib.SetDefaultValues();
    Map(calib, block.instrumentCalib);

    const platform::Time32 now = platform::Time32::GetCurrentTime();
    block.lastServiceDate = static_cast<std::uint32_t>(now.GetTime());
    platform::CopyToField(block.operatorName, "Orvane default");
    platform::CopyToField(block.alarmState, "Active");
    for (int dye = 0; dye < 4; ++dye) {
        platform::CopyToField(block.dyeNames[dye], "D" + std::to_string(dye + 1));
    }
    for (auto& channel : block.dyeSpectra) {
        for (float& value : channel) {
            value = 0.0f;
        }
    }

    const CVazVersionID defaultVersion;
    block.sequenceAlgorithmVersion.Store(defaultVersion);
    block.fragmentAlgorithmVersion.Store(defaultVersion);

    std::memset(block.globalData, 0, sizeof block.globalData);
    for (int instrument = 0; instrument < InstrumentCount; ++instrument) {
        block.sampleRunEnabled[instrument] = 1;
        block.instrumentRunning[instrument] = 0;
        block.runState[instrument] = -1;
    }

    block.dbUpdateState = -1;
    block.reserved9364 = 0;
    block.reserved9392[0] = block.reserved9392[1] = 0;
    block.exitDisableCount = 0;
    block.peakWidthModelPresent = block.peakWidthCorrectionPresent = 0;
    block.scaleModelPresent = block.offsetModelPresent = 0;
    for (double& value : block.peakWidthModel) value = 0.0;
    for (double& value : block.peakWidthCorrection) value = 0.0;
    for (double& value : block.scaleModel) value = 0.0;
    for (double& value : block.offsetModel) value = 0.0;

    for (StatusHandlerPair& pair : block.statusHandlers) {
        pair = {0, 0};
    }
    block.registerProcessId = 0;
    block.splitDatabase = 0;
    platform::CopyToField(block.systemLogName, "");
    block.launchpadHwnd = 0;
    block.reserved10556 = 1;
    block.reserved11096 = 0;

    platform::CopyToField(block.productName, "VAZ");
    platform::CopyToField(block.modelName, "Mk3");
    platform::CopyToField(block.imageName, "VAZ Mk3");
    platform::CopyToField(block.activePlateName, "");
    platform::CopyToField(block.logoName, "VAZ");

    block.reserved11616 = 0;
    block.separationLimit = 10800;
    block.reserved11624 = 0;
    block.instrumentController = 0;
}

} // namespace

CSystemManagerDLL& CSystemManagerDLL::Instance()
{
    // Never destroyed: access objects of other libraries may still run while statics are torn
    // down at exit. The block itself is released by the system when the process ends.
    static CSystemManagerDLL* library = [] {
        auto* made = new CSystemManagerDLL();
        made->InitInstance();
        return made;
    }();
    return *library;
}

CSystemManagerDLL::CSystemManagerDLL(std::string blockName, std::string mutexName)
    : CComDLL(ModuleName), blockName_(std::move(blockName)), mutexName_(std::move(mutexName))
{
}

CSystemManagerDLL::~CSystemManagerDLL()
{
    ReleaseSystemMemory();
}

BOOL CSystemManagerDLL::InitInstance()
{
    CComDLL::InitInstance();
    CreateSystemMemory();
    return TRUE;
}

int CSystemManagerDLL::ExitInstance()
{
    ReleaseSystemMemory();
    return CComDLL::ExitInstance();
}

BOOL CSystemManagerDLL::CreateSystemMemory()
{
    if (block_) {
        return TRUE;
    }
    // The platform runs the initialiser in the creating process before anybody else can open
    // the block.
    auto opened = platform::SharedMemory::Open(blockName_, SystemMemorySize, [](void* data, std::size_t) {
        WriteInitialValues(*static_cast<SystemMemory*>(data));
    });
    if (!opened) {
        return FALSE;
    }
    created_ = opened->Created() ? TRUE : FALSE;
    block_.emplace(std::move(*opened));
    return TRUE;
}

BOOL CSystemManagerDLL::ReleaseSystemMemory()
{
    block_.reset();
    return TRUE;
}

void CSystemManagerDLL::InitializeSystemMemory()
{
    SystemMemory* view = View();
    platform::NamedMutex* mutex = GetMutex();
    if (view == nullptr || mutex == nullptr) {
        return;
    }
    const DWORD wait = mutex->Lock(BlockMutexTimeoutMs);
    if (wait != WAIT_OBJECT_0 && wait != WAIT_ABANDONED) {
        return;
    }
    WriteInitialValues(*view);
    mutex->Unlock();
}

SystemMemory* CSystemManagerDLL::View() const
{
    return block_ ? static_cast<SystemMemory*>(block_->Data()) : nullptr;
}

platform::NamedMutex* CSystemManagerDLL::GetMutex()
{
    std::lock_guard<std::mutex> hold(mutexOpening_);
    if (!mutex_) {
        if (auto opened = platform::NamedMutex::Open(mutexName_)) {
            mutex_.emplace(std::move(*opened));
        }
    }
    return mutex_ ? &*mutex_ : nullptr;
}
