#include "dbase/storeops/DbMap.h"

#include <algorithm>
#include <system_error>

#include "dbase/jetmigrate/AccessToSQL.h"
#include "dbase/rowbase/DbConnection.h"
#include "dbase/schemalift/SchemaliftDb.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbOpUI.h"
#include "dbase/storeops/OpHelpers.h"
#include "inc/AccessImporter.h"
#include "platform/base/Format.h"
#include "platform/base/WindowsPath.h"
#include "platform/com/ComPtr.h"
#include "platform/com/ComponentRegistry.h"
#include "system/sysmaster/SystemManager.h"

namespace {

constexpr const char* userTemplate = "USERTEMPLATE";
constexpr const char* renameChangedText =
    "Some of the following characters . \\ / : * ? \" < > | ; ! @ , = ( ) [ ] { } or name end with .MDB have been "
    "detected.\nThese characters will be replaced by _.\nDo you still want to proceed with the replaced name ?";
constexpr const char* createChangedText =
    "Illegal characters . \\ / : * ? \" < > | ; ! @ , = ( ) [ ] { } or name end with .MDB have been detected.\nThey "
    "will be replaced by the underscore ( _ ) character.\nDo you still want to proceed with the replaced name ?";
constexpr const char* newSqlNameTitle = "New SQL Database Name";
constexpr const char* existsText = "This database '%s' already exists.\nPlease enter a new database name.";
constexpr const char* convertingFailedText = "Error converting database.";
// Database names longer than this are not taken from an Access file's name.
constexpr std::size_t longestConvertedName = 32;

// The registered Access importer; null when there is none.
platform::ComPtr<IAccessImporter> MakeAccessImporter()
{
    platform::ComPtr<IAccessImporter> importer;
    if (FAILED(platform::ComponentRegistry::Global().CreateInstance(AccessImporterProgId, importer)))
        return {};
    return importer;
}

// The Access files (extension ".MDB" in any case) of the folder, in name order.
std::vector<std::filesystem::path> AccessFiles(const std::filesystem::path& folder)
{
    std::vector<std::filesystem::path> files;
    std::error_code error;
    for (const auto& item : std::filesystem::directory_iterator(folder, error))
        if (item.is_regular_file(error) && SameNameIgnoringCase(item.path().extension().string(), ".mdb"))
            files.push_back(item.path());
    std::sort(files.begin(), files.end());
    return files;
}

CDbMap::SystemProbe SystemManagerProbe()
{
    CDbMap::SystemProbe probe;
    probe.otherAppsRunning = [] { return CSystemManager().OtherAppsRunning(TRUE) != FALSE; };
    probe.defaultDatabase = [](int kind) {
        std::string name;
        CSystemManager().GetDbaseFilename(name, kind);
        return name;
    };
    probe.setDefaultDatabase = [](const std::string& name, int kind) {
        CSystemManager system;
        system.SetDbasePathname(name.c_str(), kind);
        std::string written;
        system.GetDbaseFilename(written, kind);
        return SameNameIgnoringCase(written, name);
    };
    return probe;
}

} // namespace

CDbMapEntry::CDbMapEntry(std::string directory, const std::string& name, BOOL working, BOOL data)
    : directory_(std::move(directory)), name_(UpperCaseName(name)), working_(working), data_(data)
{
}

void CDbMapEntry::SetName(const std::string& name)
{
    name_ = UpperCaseName(name);
}

CDbMap::CDbMap() : system_(SystemManagerProbe()) {}

CDbMap::~CDbMap() = default;

void CDbMap::SetEngine(std::unique_ptr<DatabaseEngine> engine)
{
    engine_ = std::move(engine);
}

BOOL CDbMap::InitInstance(CDbOpUI* ui)
{
    if (!engine_)
        engine_ = MakeConfiguredEngine();
    entries_.clear();
    directory_ = engine_->DataFolder().string() + "/";
    engine_->RemoveLeftovers();
    adminLogin_ = engine_->IsAdministrator();
    localServer_ = engine_->IsLocalServer();
    const std::string working = UpperCaseName(platform::SplitPath(system_.defaultDatabase(0)).fileName);
    const std::string data = UpperCaseName(platform::SplitPath(system_.defaultDatabase(1)).fileName);
    for (const std::string& name : engine_->DatabaseNames()) {
        const std::string key = UpperCaseName(name);
        entries_[key] = std::make_unique<CDbMapEntry>(directory_, key, key == working, key == data);
    }
    if (ui != nullptr && adminLogin_ && localServer_ && !ConvertAccessFiles(*ui)) {
        initialised_ = FALSE;
        return FALSE;
    }
    initialised_ = entries_.empty() ? FALSE : TRUE;
    if (!initialised_ && ui != nullptr)
        ui->ShowMessage("Fatal error initializing database list", IDOK, MB_OK);
    return initialised_;
}

void CDbMap::ExitInstance()
{
    CStorekeeper manager;
    for (auto& [name, entry] : entries_)
        if (entry->GetConnection() != nullptr)
            manager.CloseDatabase(entry->GetDatabaseID(), FALSE, 0);
    entries_.clear();
    initialised_ = FALSE;
}

CDbMapEntry* CDbMap::Lookup(const std::string& name)
{
    auto found = entries_.find(name);
    return found != entries_.end() ? found->second.get() : nullptr;
}

int CDbMap::GetDatabaseID(const std::string& name)
{
    CDbMapEntry* entry = Lookup(name);
    return entry != nullptr ? entry->GetDatabaseID() : 0;
}

DbConnection* CDbMap::Open(const std::string& name)
{
    CDbMapEntry* entry = Lookup(UpperCaseName(name));
    if (entry == nullptr || !engine_)
        return nullptr;
    if (entry->GetConnection() == nullptr) {
        const std::optional<std::string> stored = engine_->StoredName(entry->GetName());
        if (!stored)
            return nullptr;
        const auto [registryName, isDsn] = engine_->RegistryName(*stored);
        CStorekeeper manager;
        int id = 0;
        DbConnection* connection =
            manager.OpenDatabase(manager.GetDefaultDatabaseType(0), registryName.c_str(), id, isDsn);
        entry->SetConnection(id, connection);
    }
    return entry->GetConnection();
}

std::vector<CDbMapEntry*> CDbMap::Entries()
{
    std::vector<CDbMapEntry*> all;
    for (auto& [name, entry] : entries_)
        all.push_back(entry.get());
    return all;
}

bool CDbMap::OtherAppsAreRunning() const
{
    return system_.otherAppsRunning && system_.otherAppsRunning();
}

BOOL CDbMap::EngineResult(bool done)
{
    if (!done)
        error_ = engine_->LastError();
    return done ? TRUE : FALSE;
}

BOOL CDbMap::AskNewSqlDatabaseName(std::string& name, CDbOpUI& ui)
{
    if (!MakeAccessImporter())
        return FALSE;
    for (;;) {
        std::optional<std::string> typed = ui.AskDatabaseName();
        if (!typed)
            return FALSE;
        name = UpperCaseName(*typed);
        BOOL changed = FALSE;
        MakeValidDatabaseName(name, changed, &ui);
        if (changed && ui.ShowMessage(createChangedText, IDYES, MB_YESNO, "Name change notification") != IDYES)
            return FALSE;
        if (!name.empty() && !engine_->Exists(name))
            return TRUE;
        ui.ShowMessage(platform::Format(existsText, name), IDOK, MB_OK, newSqlNameTitle);
    }
}

BOOL CDbMap::ConvertAccessFiles(CDbOpUI& ui)
{
    if (!MakeAccessImporter())
        return TRUE;
    const std::vector<std::filesystem::path> files = AccessFiles(engine_->DataFolder());
    if (files.empty())
        return TRUE;
    ui.ProgressOpen("Opening Databases", static_cast<int>(files.size()), true);
    BOOL outcome = TRUE;
    for (const std::filesystem::path& file : files) {
        if (ui.ProgressCancelled() || ConvertAccessFile(file, ui) == Conversion::Failed) {
            outcome = FALSE;
            break;
        }
    }
    ui.ProgressClose();
    return outcome;
}

CDbMap::Conversion CDbMap::ConvertAccessFile(const std::filesystem::path& file, CDbOpUI& ui)
{
    const std::string fileName = UpperCaseName(file.filename().string());
    ui.ProgressStep(fileName);
    std::string accessPath = file.string();
    if (!CSchemaliftDb().IsValidVAZDatabase(accessPath))
        return Conversion::Skipped;
    if (ui.ShowMessage(platform::Format("Do you want to convert '%s' to SQL database now?\nThis may take several "
                                        "minutes.",
                                        fileName),
                       IDYES, MB_YESNO) != IDYES)
        return Conversion::Skipped;
    std::string name = file.stem().string();
    if (name.size() <= longestConvertedName) {
        BOOL changed = FALSE;
        MakeValidDatabaseName(name, changed);
        name = UpperCaseName(name);
    } else {
        ui.ShowMessage("Database name is longer than 32 characters\nPlease enter a new database name.", IDOK, MB_OK,
                       newSqlNameTitle);
        if (!AskNewSqlDatabaseName(name, ui))
            return Conversion::Skipped;
    }
    if (!HasDiskSpaceFor(file, engine_->DataFolder())) {
        ui.ShowMessage("There is not sufficient disk spaces to store this database.", IDOK, MB_OK);
        return Conversion::Skipped;
    }
    if (engine_->Exists(name)) {
        ui.ShowMessage(platform::Format(existsText, name), IDOK, MB_OK, newSqlNameTitle);
        if (!AskNewSqlDatabaseName(name, ui))
            return Conversion::Skipped;
    }
    platform::ComPtr<IAccessImporter> importer = MakeAccessImporter();
    bool imported = false;
    ui.ProgressStep(platform::Format("Creating '%s' database on SQL server, please wait.", name));
    // The imported tables are brought up to the newest schema before the database takes its
    // name; one the upgrade refuses is dropped and its file stays for a later start.
    const bool made = engine_->CreateFilled(name, [&](const std::string& connectString) {
        ui.ProgressStep(platform::Format("Copy database schema and data to '%s' database, please wait.", name));
        imported = importer && SUCCEEDED(importer->ImportDatabase(accessPath, connectString));
        if (!imported)
            return false;
        ui.ProgressStep("Upgrading to latest version, please wait.");
        DbConnection connection(connectString.c_str(), 1, -1);
        CSchemaliftDb schema;
        return connection.IsOpen() && schema.IsValidVAZDatabase(&connection) &&
               schema.CheckDatabaseVersion(&connection, accessPath.c_str());
    });
    if (!made) {
        error_ = engine_->LastError();
        ui.ShowMessage(convertingFailedText, IDOK, MB_OK | MB_ICONERROR);
        return imported ? Conversion::Skipped : Conversion::Failed;
    }
    entries_[name] = std::make_unique<CDbMapEntry>(directory_, name, FALSE, FALSE);
    std::filesystem::path archived = file;
    archived.replace_extension(".ARCHIVE");
    std::error_code renameError;
    std::filesystem::rename(file, archived, renameError);
    if (renameError)
        ui.ShowMessage(platform::Format("Error rename database file: %s", file.string()), IDOK, MB_OK);
    return Conversion::Done;
}

BOOL CDbMap::AddDatabase(std::string& name, CDbOpUI* ui)
{
    if (!engine_ || !engine_->Exists(name)) {
        if (ui != nullptr)
            ui->ShowMessage("Add database to map failed.", IDOK, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    name = UpperCaseName(name);
    entries_[name] = std::make_unique<CDbMapEntry>(directory_, name, FALSE, FALSE);
    return TRUE;
}

BOOL CDbMap::CreateDatabase(std::string& name, CDbOpUI& ui)
{
    bool setAsWorking = false;
    for (;;) {
        std::optional<CDbOpUI::NewDatabaseChoice> typed = ui.AskNewDatabase();
        if (!typed)
            return FALSE;
        name = UpperCaseName(typed->name);
        setAsWorking = typed->setAsWorking;
        BOOL changed = FALSE;
        MakeValidDatabaseName(name, changed, &ui);
        if (changed && ui.ShowMessage(createChangedText, IDYES, MB_YESNO, "Name change notification") != IDYES)
            return FALSE;
        if (name.empty())
            continue;
        if (!engine_->Exists(name))
            break;
        ui.ShowMessage("This Database Already Exists.\nPlease Choose Another Name", IDOK, MB_OK,
                       "New Database Information");
    }
    if (engine_->Exists(userTemplate)) {
        CDbMapEntry* templateEntry = Lookup(userTemplate);
        if (templateEntry == nullptr || templateEntry->IsWorking() || templateEntry->IsData())
            return FALSE;
    }
    ui.ProgressOpen("Creating Databases", 2, false);
    ui.ProgressStep("Creating a new database on SQL server, please wait.");
    const bool created = engine_->CreateFromTemplate(name);
    ui.ProgressClose();
    if (!created) {
        error_ = engine_->LastError();
        ui.ShowMessage("Database creation failed.", IDOK, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    entries_[name] = std::make_unique<CDbMapEntry>(directory_, name, FALSE, FALSE);
    if (name == userTemplate || !setAsWorking)
        return TRUE;
    const BOOL working = SetDefaultDatabase(name, 0);
    const BOOL data = SetDefaultDatabase(name, 1);
    if (!working || !data)
        ui.ShowMessage("The new database was successfully created.\nHowever, can not change Working Database "
                       "because\nother modules of VAZ are running.",
                       IDOK, MB_OK, "Information");
    return TRUE;
}

BOOL CDbMap::DeleteDatabase(const std::string& name)
{
    CDbMapEntry* entry = Lookup(UpperCaseName(name));
    if (entry == nullptr)
        return FALSE;
    if (entry->IsWorking() || entry->IsData())
        return TRUE;
    if (!engine_->Delete(entry->GetName()))
        return EngineResult(false);
    entries_.erase(entry->GetName());
    return TRUE;
}

BOOL CDbMap::RenameDatabase(const std::string& oldName, std::string newName, CDbOpUI* ui)
{
    BOOL changed = FALSE;
    MakeValidDatabaseName(newName, changed, ui);
    if (changed && ui != nullptr && ui->ShowMessage(renameChangedText, IDYES, MB_YESNO, "Name change notification") != IDYES)
        return FALSE;
    if (newName.empty())
        return FALSE;
    if (engine_->Exists(newName)) {
        if (ui != nullptr)
            ui->ShowMessage("The database name already exist", IDOK, MB_OK, "Rename Database");
        error_ = "The database name already exist";
        return FALSE;
    }
    CDbMapEntry* entry = Lookup(UpperCaseName(oldName));
    if (entry == nullptr || entry->IsWorking() || entry->IsData())
        return FALSE;
    newName = UpperCaseName(newName);
    if (!engine_->Rename(entry->GetName(), newName))
        return EngineResult(false);
    std::unique_ptr<CDbMapEntry> moved = std::move(entries_[entry->GetName()]);
    entries_.erase(moved->GetName());
    moved->SetName(newName);
    entries_[newName] = std::move(moved);
    return TRUE;
}

CDbMapEntry* CDbMap::MaintainableEntry(const std::string& name)
{
    CDbMapEntry* entry = Lookup(UpperCaseName(name));
    if (entry == nullptr) {
        error_ = "No database of that name";
        return nullptr;
    }
    if ((entry->IsWorking() || entry->IsData()) && OtherAppsAreRunning()) {
        error_ = "Other programs of the suite are running";
        return nullptr;
    }
    return entry;
}

BOOL CDbMap::RepairDatabase(const std::string& name, CObSeqIDList* damaged)
{
    CDbMapEntry* entry = MaintainableEntry(name);
    if (entry == nullptr || !EngineResult(engine_->Repair(entry->GetName())))
        return FALSE;
    if (damaged != nullptr) {
        DbConnection* connection = Open(entry->GetName());
        if (connection == nullptr) {
            error_ = "The database cannot be opened";
            return FALSE;
        }
        CDbObjectMgr(connection).GetBadObjectList(*damaged);
    }
    return TRUE;
}

BOOL CDbMap::CompactDatabase(const std::string& name)
{
    CDbMapEntry* entry = MaintainableEntry(name);
    return entry != nullptr && EngineResult(engine_->Compact(entry->GetName()));
}

BOOL CDbMap::ShrinkDatabase(const std::string& name)
{
    CDbMapEntry* entry = MaintainableEntry(name);
    return entry != nullptr && EngineResult(engine_->Shrink(entry->GetName()));
}

BOOL CDbMap::RestoreDatabase(const std::string& name)
{
    CDbMapEntry* entry = MaintainableEntry(name);
    return entry != nullptr && EngineResult(engine_->RestoreInstalled(entry->GetName()));
}

BOOL CDbMap::SetDefaultDatabase(const std::string& name, int kind)
{
    if (OtherAppsAreRunning())
        return FALSE;
    const std::string key = UpperCaseName(name);
    if (key == userTemplate)
        return FALSE;
    CDbMapEntry* current = nullptr;
    for (auto& [entryName, entry] : entries_)
        if (kind == 1 ? entry->IsData() : entry->IsWorking())
            current = entry.get();
    if (current == nullptr)
        return FALSE;
    CDbMapEntry* chosen = Lookup(key);
    if (chosen == nullptr)
        return FALSE;
    if (chosen == current)
        return TRUE;
    if (!system_.setDefaultDatabase || !system_.setDefaultDatabase(key, kind))
        return FALSE;
    if (kind == 1) {
        current->SetData(FALSE);
        chosen->SetData(TRUE);
    } else {
        current->SetWorking(FALSE);
        chosen->SetWorking(TRUE);
    }
    return TRUE;
}

CDbMap& GetDbMap()
{
    static CDbMap map;
    return map;
}

std::unique_ptr<DatabaseEngine> MakeConfiguredEngine()
{
    return CAccessToSQL::MakeConfiguredEngine(CSystemManager().GetSQLServerName());
}
