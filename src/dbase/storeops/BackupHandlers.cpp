// Backing up a database to a file (operator 21) and the outside genotype program's data (25).
#include <cstdint>
#include <thread>

#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/HandlerSupport.h"
#include "dbase/storeops/OpHelpers.h"
#include "platform/base/Format.h"

namespace {

constexpr const char* backupFilter = "Database Backup Files (*.bak)|*.bak||";
constexpr double bytesPerMB = 1048576.0;

class BackupHandler final : public SingleOperatorHandler {
public:
    BackupHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpBackup) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        return DatabaseSourcesOnly(
            request, "backup", reason,
            "Can't backup an database if login is not administrator or database server is remote server.");
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        std::string log;
        BOOL succeeded = TRUE;
        const CDbNodeIDArray& sources = request.GetSourceIDs();
        for (int index = 0; index < sources.GetSize(); ++index) {
            const CDbNodeID& node = sources.ElementAt(index);
            if (node.GetDepth() != CDbNodeID::eDepthDatabase)
                log += NotADatabaseLine(node);
            else if (succeeded)
                succeeded = BackupOne(node, result, ui, log);
        }
        result.SetStatusText(log, FALSE);
        return succeeded;
    }

private:
    BOOL BackupOne(const CDbNodeID& node, CDbOpResult& result, CDbOpUI& ui, std::string& log)
    {
        CDbMap& map = GetDbMap();
        const std::string& name = node.GetDatabase();
        std::optional<std::string> chosen = ui.PickSaveFile("Backup Database", backupFilter, DatabaseFolder(), name + ".BAK");
        if (!chosen) {
            log = "Cancel";
            return FALSE;
        }
        std::string path = *chosen;
        if (!IsFixedDrivePath(path)) {
            ui.ShowMessage("The SQL Server backup operation does not support network drive.\nPlease try again on a "
                           "local drive.",
                           IDOK, MB_OK);
            return FALSE;
        }
        if (path.find(".BAK") == std::string::npos)
            path += ".BAK";
        DatabaseEngine* engine = map.Engine();
        if (engine == nullptr)
            return FALSE;
        const std::uint64_t bytes = engine->SizeBytes(name).value_or(0);
        const auto sizeMB = static_cast<std::int32_t>(static_cast<double>(bytes) / bytesPerMB);
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        BOOL done = FALSE;
        if (!HasFreeSpaceMB(folder, static_cast<double>(bytes) / bytesPerMB)) {
            ui.ShowMessage(platform::Format("There is not sufficient disk spaces for the backup file.\nThe database "
                                            "size is %ld MB",
                                            sizeMB),
                           IDOK, MB_OK);
        } else {
            ui.ProgressOpen("Backup...", 2, false);
            ui.ProgressStep("Backup '" + name + "'... please wait.");
            done = engine->Backup(name, path) ? TRUE : FALSE;
            ui.ProgressClose();
        }
        result.GetChangeNotice(FALSE)->AddNode(node);
        log += done ? WithName("Backup Complete: '%s' \n", name) : WithName("Backup fail: '%s'", name);
        return done;
    }
};

class GenotypeBackupHandler final : public SingleOperatorHandler {
public:
    GenotypeBackupHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpBackupGlimpaData) {}

    BOOL IsValid(const CDbOpRequest&, std::string&) override { return TRUE; }

    BOOL Execute(const CDbOpRequest&, CDbOpResult& result, CDbOpUI& ui) override
    {
        const std::string folder = GenotypeProgramFolder();
        ui.ProgressOpen("Backup Glimpa Data", 2, false);
        ui.ProgressStep(WithName("Backup Glimpa Data to [%s\\datafiles\\nyqdata.dmp]... Please wait.", folder));
        const bool done = RunGenotypeScript("backup.cmd", {"nyqdata.dmp"});
        result.SetStatusText(done ? "Backup Glimpa data complete" : "Backup Glimpa data fail", FALSE);
        ui.ProgressStep(done ? "Backup process is completed successfully." : "Backup process failed !");
        ui.ProgressClose();
        return done ? TRUE : FALSE;
    }
};

BackupHandler backupHandler;
GenotypeBackupHandler genotypeBackupHandler;

} // namespace
