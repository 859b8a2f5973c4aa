// Restoring a database from a backup file (operator 22), to its installed content (19), and the
// outside genotype program's data (26).
#include <ctime>
#include <system_error>

#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/HandlerSupport.h"
#include "dbase/storeops/OpHelpers.h"
#include "platform/base/Format.h"

namespace {

constexpr const char* backupFilter = "Database Backup Files (*.bak)|*.bak||";

class RestoreHandler final : public SingleOperatorHandler {
public:
    RestoreHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpRestore) {}

    BOOL IsValid(const CDbOpRequest&, std::string&) override { return IsAdminOnLocalServer() ? TRUE : FALSE; }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        CDbNodeID node = request.GetSourceID(0);
        node.SetDepth(CDbNodeID::eDepthDatabase);
        std::string summary;
        std::string name;
        const std::optional<bool> done = RestoreOne(ui, name);
        if (done) {
            result.GetChangeNotice(FALSE)->AddNode(node);
            if (*done) {
                summary += WithName("Database Restored: '%s'\n", name);
                GetDbMap().AddDatabase(name, &ui);
            } else if (name.empty()) {
                summary = "Cancel";
            } else {
                summary += WithName("Can't restore database '%s'", name);
            }
        }
        result.SetStatusText(summary, FALSE);
        return done.value_or(false) ? TRUE : FALSE;
    }

private:
    // Nothing for a failure that told the user itself and changed nothing.
    std::optional<bool> RestoreOne(CDbOpUI& ui, std::string& name)
    {
        CDbMap& map = GetDbMap();
        std::optional<CDbOpUI::RestoreChoice> choice = ui.PickRestoreFile("Restore Database", backupFilter, DatabaseFolder());
        if (!choice)
            return false;
        if (!IsFixedDrivePath(choice->path)) {
            ui.ShowMessage("The SQL Server restore operation does not support network drive.\nPlease try again on a "
                           "local drive.",
                           IDOK, MB_OK);
            return std::nullopt;
        }
        name = choice->databaseName;
        BOOL changed = FALSE;
        MakeValidDatabaseName(name, changed, &ui);
        name = UpperCaseName(name);
        DatabaseEngine* engine = map.Engine();
        if (engine == nullptr || name.empty())
            return false;
        if (engine->Exists(name)) {
            ui.ShowMessage(WithName("The database '%s' already exists.", name), IDOK, MB_OK);
            return false;
        }
        if (!HasDiskSpaceFor(choice->path, engine->DataFolder())) {
            ui.ShowMessage("There is not sufficient disk spaces for restore database.", IDOK, MB_OK);
            return false;
        }
        ui.ProgressOpen("Restoring...", 2, false);
        ui.ProgressStep("Restoring Database... please wait.");
        const bool done = engine->Restore(choice->path, name);
        ui.ProgressClose();
        return done;
    }
};

class RestoreInstalledHandler final : public SingleOperatorHandler {
public:
    RestoreInstalledHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpRestoreInstalled) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        return DatabaseSourcesOnly(request, "restore", reason);
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        std::string summary;
        const BOOL succeeded = ForEachDatabase(request, summary, ui, false, [&](const CDbNodeID& node) {
            const BOOL done = GetDbMap().RestoreDatabase(node.GetDatabase());
            result.GetChangeNotice(FALSE)->AddNode(node);
            summary += WithName(done ? "Database '%s' restored\nto installed settings."
                                     : "Can't restore database '%s'\nIt is being used by other VAZ applications.",
                                node.GetDatabase());
            return done;
        });
        result.SetStatusText(summary, FALSE);
        ui.ShowMessage(summary, IDOK, MB_OK);
        return succeeded;
    }
};

class GenotypeRestoreHandler final : public SingleOperatorHandler {
public:
    GenotypeRestoreHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpRestoreGlimpaData) {}

    BOOL IsValid(const CDbOpRequest&, std::string&) override { return TRUE; }

    BOOL Execute(const CDbOpRequest&, CDbOpResult& result, CDbOpUI& ui) override
    {
        const std::string folder = GenotypeProgramFolder();
        const std::filesystem::path dump = std::filesystem::path(folder) / "datafiles" / "nyqdata.dmp";
        std::error_code error;
        const auto written = std::filesystem::last_write_time(dump, error);
        if (error)
            return FALSE;
        const std::time_t seconds = std::chrono::system_clock::to_time_t(
            std::chrono::time_point_cast<std::chrono::system_clock::duration>(std::chrono::file_clock::to_sys(written)));
        std::tm local{};
        if (localtime_r(&seconds, &local) == nullptr)
            return FALSE;
        const std::string question =
            std::string("This data restore operation will overwrite all your existing Glimpa data.\n") +
            "Restore from " +
            platform::Format("[%s] file, last updated on [%s]\n", dump.string().c_str(),
                             platform::Format("%d/%d/%d %d:%d:%d", local.tm_mon + 1, local.tm_mday,
                                              local.tm_year + 1900, local.tm_hour, local.tm_min, local.tm_sec)
                                 .c_str()) +
            "Do you really want to perform data restore ?";
        if (ui.ShowMessage(question, IDNO, MB_YESNO | MB_ICONQUESTION) != IDYES)
            return FALSE;
        ui.ProgressOpen("Restoring Glimpa Data...", 2, false);
        ui.ProgressStep("Restoring Glimpa Data... please wait.");
        const bool done = RunGenotypeScript("restore.cmd", {"system", dump.string()});
        result.SetStatusText(done ? "Glimpa Data Restored" : "Can't restore glimpa data", FALSE);
        ui.ProgressStep(done ? "Restore process is completed successfully." : "Restore process failed !");
        ui.ProgressClose();
        return done ? TRUE : FALSE;
    }
};

RestoreHandler restoreHandler;
RestoreInstalledHandler restoreInstalledHandler;
GenotypeRestoreHandler genotypeRestoreHandler;

} // namespace
