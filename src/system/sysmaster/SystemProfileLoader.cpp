// Loading the system profile vaz.ini into the shared system memory, once, in the process that
// created the block; and the change of the database path, which writes the profile back.
//
// Where the files lie here: the installation (read-only) is the install root; vaz.ini, the
// database folder and the logs live under the writable root. The search for vaz.ini and for the
// database file runs over the writable root only:
//   <root>/<sub>, <root>, the launcher's registered folder when it lies under the root,
//   <root>/drives/c/vaz/<sub>, <root>/drives/c/vaz (where Windows paths "C:\vaz..." are placed).
// A vaz.ini made from nothing goes to the writable root itself, where every reader of the suite
// looks for it; one made beside a database found elsewhere goes to that folder's bin/.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#include "platform/base/DebugTrace.h"
#include "platform/base/FixedText.h"
#include "platform/base/Format.h"
#include "platform/base/NumberText.h"
#include "platform/base/ProfileFile.h"
#include "platform/base/Registry.h"
#include "platform/base/Roots.h"
#include "platform/base/WindowsPath.h"
#include "system/sysmaster/BlockAccess.h"
#include "system/sysmaster/LibraryFiles.h"
#include "system/sysmaster/SystemManager.h"
#include "system/sysmaster/SystemManagerDll.h"
#include "system/toolbelt/objects/InstrumentCalib.h"
#include "system/toolbelt/objects/VersionID.h"

namespace fs = std::filesystem;

namespace {

constexpr int SeparationLimitMaximum = 21600;
constexpr const char* LauncherPathKey = "Software\\Microsoft\\Windows\\CurrentVersion\\App Paths\\Launchpad.exe";
constexpr const char* OwnerKey = "SOFTWARE\\Orvane Tessaly, Inc.\\VAZ Za2";
constexpr std::size_t OwnerTextLimit = 48;
constexpr std::size_t PathValueLimit = 254;

bool IsInside(const fs::path& path, const fs::path& root)
{
    const fs::path relative = path.lexically_normal().lexically_relative(root.lexically_normal());
    return !relative.empty() && *relative.begin() != "..";
}

// The entry of `directory` named `name` regardless of case (the profile came from a system that
// ignores case in file names); the exact spelling wins.
std::optional<fs::path> FindFileNoCase(const fs::path& directory, const std::string& name)
{
    std::error_code error;
    if (fs::is_regular_file(directory / name, error)) {
        return directory / name;
    }
    for (const auto& entry : fs::directory_iterator(directory, error)) {
        if (platform::CompareNoCase(entry.path().filename().string(), name) == 0 && entry.is_regular_file(error)) {
            return entry.path();
        }
    }
    return std::nullopt;
}

// Removes one trailing separator; an existing path must be a folder, a missing one is made.
bool EnsureDirectory(std::string path)
{
    if (path.size() > 1 && (path.back() == '\\' || path.back() == '/')) {
        path.pop_back();
    }
    std::error_code error;
    if (fs::exists(path, error)) {
        return fs::is_directory(path, error);
    }
    return fs::create_directories(path, error) && !error;
}

// A profile value from data as a path of this machine, without its trailing separator.
std::string MachinePath(std::string value)
{
    if (value.size() > 1 && (value.back() == '\\' || value.back() == '/')) {
        value.pop_back();
    }
    return platform::LocalPath(value).string();
}

class ProfileLoader {
public:
    explicit ProfileLoader(SystemMemory& block) : block_(block), root_(platform::WritableRoot()) {}

    BOOL Load()
    {
        if (!LocateInstallDirectory() || !LocateINIFile()) {
            return FALSE;
        }
        BOOL result = TRUE;
        if (!LoadDatabasePaths()) {
            result = FALSE;
        }
        if (!LoadLogDirectory()) {
            result = FALSE;
        }
        LoadSystemProfile();
        LoadInstrumentCalib();
        LoadDBUpdateState();
        ReadAlgorithmVersion("Vozivivo.dll", block_.sequenceAlgorithmVersion);
        ReadAlgorithmVersion("Sizingcore.dll", block_.fragmentAlgorithmVersion);
        return result;
    }

private:
    // --- Profile access ---

    std::string ReadText(const char* section, const char* key, const char* fallback, std::size_t limit) const
    {
        std::vector<char> buffer(limit + 1, '\0');
        const DWORD length = GetPrivateProfileString(section, key, fallback, buffer.data(),
                                                     static_cast<DWORD>(buffer.size()), ini_.c_str());
        return std::string(buffer.data(), length);
    }

    int ReadInt(const char* section, const char* key, int fallback) const
    {
        return static_cast<int>(GetPrivateProfileInt(section, key, fallback, ini_.c_str()));
    }

    void Write(const char* section, const char* key, const std::string& value) const
    {
        // The profile keeps what it had when the write fails; the loaded values stand.
        WritePrivateProfileString(section, key, value.c_str(), ini_.c_str());
    }

    // --- Steps ---

    bool LocateInstallDirectory()
    {
        const std::string install = platform::InstallRoot().string();
        if (install.empty()) {
            return false;
        }
        platform::CopyToField(block_.installDirectory, install);
        platform::CopyToField(block_.multiMediaDirectory, (fs::path(install) / "bin" / "MultiMedia").string());
        return true;
    }

    std::vector<fs::path> SearchPath(const char* sub) const
    {
        std::vector<fs::path> path{root_ / sub, root_};
        const platform::RegistryKey launcher = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, LauncherPathKey);
        if (launcher.IsOpen()) {
            if (std::optional<std::string> folder = launcher.ReadString("Path"); folder && !folder->empty()) {
                const fs::path local = MachinePath(folder->substr(0, PathFieldSize - 1));
                if (IsInside(local, root_)) {
                    path.push_back(local);
                }
            }
        }
        const fs::path drive = platform::LocalPath("C:\\vaz");
        path.push_back(drive / sub);
        path.push_back(drive);
        return path;
    }

    std::optional<fs::path> Search(const char* sub, const std::string& name) const
    {
        for (const fs::path& folder : SearchPath(sub)) {
            if (std::optional<fs::path> found = FindFileNoCase(folder, name)) {
                return found;
            }
        }
        return std::nullopt;
    }

    bool LocateINIFile()
    {
        if (std::optional<fs::path> found = Search("bin", "vaz.ini")) {
            SetINIPath(found->string());
            return true;
        }
        fs::path folder = root_;
        if (std::optional<fs::path> database = Search("dbase", "VAZ")) {
            folder = database->parent_path();
            if (platform::CompareNoCase(folder.filename().string(), "dbase") == 0) {
                folder = folder.parent_path();
            }
            if (EnsureDirectory((folder / "bin").string())) {
                folder /= "bin";
            }
        }
        return CreateINIFile(folder);
    }

    bool CreateINIFile(const fs::path& folder)
    {
        std::error_code error;
        fs::create_directories(folder, error);
        const fs::path file = folder / "vaz.ini";
        std::ofstream created(file, std::ios::binary | std::ios::trunc);
        if (!created) {
            return false;
        }
        created.close();
        SetINIPath(file.string());
        return true;
    }

    void SetINIPath(const std::string& path)
    {
        ini_ = path;
        platform::CopyToField(block_.iniPathname, path);
    }

    bool LoadDatabasePaths()
    {
        std::string directory;
        std::string name;
        for (int database = 0; database < 2; ++database) {
            const std::string storedDirectory = ReadText("DATABASE", "DBD_DIR", "", PathValueLimit);
            const std::string storedName = ReadText("DATABASE", "DBD_NAME", "", PathValueLimit);
            if (storedDirectory.size() >= 2) {
                directory = MachinePath(storedDirectory);
                name = storedName.size() >= 2 ? storedName : "VAZ";
                if (storedName.size() < 2) {
                    Write("DATABASE", "DBD_NAME", name);
                }
            } else {
                directory = (root_ / "dbase").string();
                name = "VAZ";
                Write("DATABASE", "DBD_DIR", directory);
                Write("DATABASE", "DBD_NAME", name);
            }
            platform::CopyToField(block_.dbaseDirectory, directory);
            platform::CopyToField(block_.dbasePathname, directory + "/" + name);
            platform::CopyToField(block_.dbaseFilename[database], name);
        }
        const std::string logs = directory + "/logs";
        platform::CopyToField(block_.dbaseLogDirectory, logs);
        const bool made = EnsureDirectory(logs);
        block_.splitDatabase = ReadInt("DATABASE", "SPLITDATABASE", 0);
        return made;
    }

    bool LoadLogDirectory()
    {
        std::string directory = ReadText("RUNPILOT", "LOGS", "", PathValueLimit);
        if (directory.size() >= 2) {
            directory = MachinePath(directory);
        } else {
            directory = (root_ / "logs").string();
            Write("RUNPILOT", "LOGS", directory);
        }
        platform::CopyToField(block_.logDirectory, directory);
        return EnsureDirectory(directory);
    }

    void LoadSystemProfile()
    {
        const std::string systemName = ReadText("Preferences", "SystemName", "System 1", 126);
        platform::CopyToField(block_.systemId.id.name, systemName);
        const platform::RegistryKey owner = platform::RegistryKey::Open(HKEY_LOCAL_MACHINE, OwnerKey);
        if (owner.IsOpen()) {
            if (std::optional<std::string> name = owner.ReadString("Name"); name && !name->empty()) {
                platform::CopyToField(block_.systemId.userName, name->substr(0, OwnerTextLimit));
            }
            if (std::optional<std::string> company = owner.ReadString("Company"); company && !company->empty()) {
                platform::CopyToField(block_.systemId.companyName, company->substr(0, OwnerTextLimit));
            }
        }
        platform::CopyToField(block_.instrumentCalib.instrument.id.name, systemName);

        platform::CopyToField(block_.operatorName, ReadText("Preferences", "OperatorName", "Test Operator", 48));
        platform::CopyToField(block_.alarmState, ReadText("Preferences", "AlarmState", "Active", 48));
        platform::CopyToField(block_.currentProject, ReadText("Preferences", "System Project", "Default", 126));
        platform::CopyToField(block_.dataProject, ReadText("Preferences", "Data Project", "Default", 126));
        for (int dye = 0; dye < 4; ++dye) {
            const std::string key = platform::Format("Dye%d Name", dye + 1);
            const std::string fallback = platform::Format("D%d", dye + 1);
            platform::CopyToField(block_.dyeNames[dye], ReadText("Preferences", key.c_str(), fallback.c_str(), 48));
        }
        block_.totalInstruments = ReadInt("RUNPILOT", "TotalInstruments", 1);
        block_.instrumentController = ReadInt("Preferences", "InstrumentController", 0);

        int separationLimit = ReadInt("Preferences", "SEPARATION_LIMIT", 10800);
        if (separationLimit > SeparationLimitMaximum) {
            separationLimit = SeparationLimitMaximum;
            platform::DebugTrace("** The Separation Run Time Limit setting is exceeded maximum !\n");
        }
        block_.separationLimit = separationLimit;

        const std::string product = ReadText("Preferences", "VAZProductName", "VAZ", 126);
        platform::CopyToField(block_.productName, product);
        const std::string model = ReadText("Preferences", "DIDORName", "Mk3", 126);
        platform::CopyToField(block_.modelName, platform::Format("%s %s", product, model));
        const std::string image = std::string(platform::FieldText(block_.imageName));
        platform::CopyToField(block_.imageName, ReadText("Preferences", "VAZImageName", image.c_str(), 126));
        platform::CopyToField(block_.logoName, ReadText("Preferences", "VAZLogoName", "VAZ", 126).substr(0, 3));

        const int state = ReadInt("Preferences", "OperatingState", -1);
        if (state >= 999) {
            block_.operatingState = 3;
        } else if (state >= 0) {
            block_.operatingState = std::min(state, 2);
        }

        for (int channel = 0; channel < 4; ++channel) {
            for (int dye = 0; dye < 4; ++dye) {
                const std::string key = platform::Format("Dye%d_Ch%d", dye, channel);
                const std::string value = ReadText("DefaultDyeSpectra", key.c_str(), "0.0", 48);
                block_.dyeSpectra[channel][dye] = value.empty() ? 0.0f : static_cast<float>(platform::AtoF(value));
            }
        }

        LoadModel("PeakWidthModel", 3, block_.peakWidthModel, block_.peakWidthModelPresent);
        LoadModel("PeakWidthModelCorrection", 4, block_.peakWidthCorrection, block_.peakWidthCorrectionPresent);
        LoadModel("ScaleModel", 5, block_.scaleModel, block_.scaleModelPresent);
        LoadModel("OffsetModel", 5, block_.offsetModel, block_.offsetModelPresent);
    }

    // Keys <prefix>1 to <prefix><count>; the model counts as present once one value is not 0.
    void LoadModel(const char* prefix, int count, double* coefficients, std::int32_t& present)
    {
        present = 0;
        for (int index = 0; index < count; ++index) {
            const std::string key = platform::Format("%s%d", prefix, index + 1);
            const std::string text = ReadText("CapillaryConstants33cm", key.c_str(), "0.0", 48);
            double value = 0.0;
            if (!platform::ScanDouble(text, value)) {
                value = 0.0;
            }
            coefficients[index] = value;
            present = present == 1 || value != 0.0 ? 1 : 0;
        }
    }

    void LoadInstrumentCalib()
    {
        CInstrumentCalib calib;
        calib.SetDefaultValues();
        calib.LoadINIFileValues(ini_.c_str());
        calib.instrument.SetObName(std::string(platform::FieldText(block_.systemId.id.name)));
        Map(calib, block_.instrumentCalib);
    }

    void LoadDBUpdateState()
    {
        const int state = ReadInt("DATABASE", "DBUpdateState", -1);
        block_.dbUpdateState = state == 0 ? 1 : state;
    }

    static void ReadAlgorithmVersion(const char* dllName, VersionIDRecord& field)
    {
        CVazVersionID version;
        const std::string file = SuiteLibraryFile(dllName).string();
        if (version.ReadFileVersion(file.c_str(), nullptr)) {
            field.Store(version);
        }
    }

    SystemMemory& block_;
    fs::path root_;
    std::string ini_;
};

} // namespace

BOOL CSystemManagerDLL::InitINIFile()
{
    if (profileLoaded_) {
        return TRUE;
    }
    SystemMemory* view = View();
    if (view == nullptr) {
        return FALSE;
    }
    const BOOL result = ProfileLoader(*view).Load();
    if (result) {
        profileLoaded_ = TRUE;
    }
    return result;
}

BOOL CSystemManager::InitINIFile()
{
    LockedBlock block(*this);
    if (!block) {
        return FALSE;
    }
    return library_->InitINIFile();
}

void CSystemManager::SetDbasePathname(const char* path, int which)
{
    if (library_ == nullptr || path == nullptr || *path == '\0') {
        return;
    }
    LockedBlock block(*this);
    if (!block) {
        return;
    }
    const std::string given = std::string(path).substr(0, PathFieldSize - 1);
    const fs::path local = platform::LocalPath(given);
    const std::string directory = local.parent_path().string().substr(0, PathFieldSize - 1);
    const std::string fileName = local.filename().string();
    const std::string ini(platform::FieldText(block->iniPathname));

    platform::CopyToField(block->dbaseDirectory, directory);
    if (!fileName.empty() && !ini.empty()) {
        if (!WritePrivateProfileString("DATABASE", "DBD_NAME", fileName.c_str(), ini.c_str())) {
            return;
        }
    }
    if (!directory.empty() && !ini.empty()) {
        if (!WritePrivateProfileString("DATABASE", "DBD_DIR", directory.c_str(), ini.c_str())) {
            return;
        }
    }
    platform::CopyToField(block->dbasePathname, directory + "/" + fileName);
    platform::CopyToField(block->dbaseFilename[which == 1 ? 1 : 0], fileName);
}
