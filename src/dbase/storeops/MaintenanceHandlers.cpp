// Compacting (operator 18), repairing (17) and shrinking (23) databases, and turning individual
// IDs into subject IDs (24).
#include "dbase/storecore/DbBaseObjectMgr.h"
#include "dbase/storecore/DbObjectMgr.h"
#include "dbase/storecore/ObSeqDbID.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/HandlerSupport.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

class CompactHandler final : public SingleOperatorHandler {
public:
    CompactHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpCompact) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        return DatabaseSourcesOnly(request, "compact", reason);
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        std::string log;
        ui.ProgressOpen("Compacting...", request.GetSourceIDs().GetSize(), true);
        const BOOL outcome = ForEachDatabase(request, log, ui, true, [&](const CDbNodeID& node) {
            ui.ProgressStep("Compacting '" + node.GetDatabase() + "'...");
            const BOOL done = GetDbMap().CompactDatabase(node.GetDatabase());
            result.GetChangeNotice(FALSE)->AddNode(node);
            log += WithName(done ? "Database '%s' compacted\n"
                                 : "Can't compact database '%s'\nIt is being used by other VAZ applications.",
                            node.GetDatabase());
            return done;
        });
        ui.ProgressClose();
        if (outcome == -1)
            return TRUE;
        result.SetStatusText(log, FALSE);
        ui.ShowMessage(log, IDOK, MB_OK);
        return outcome;
    }
};

class RepairHandler final : public SingleOperatorHandler {
public:
    RepairHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpRepair) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        return DatabaseSourcesOnly(request, "repair", reason);
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        std::string summary;
        ui.ProgressOpen("Repairing...", request.GetSourceIDs().GetSize(), false);
        const BOOL outcome = ForEachDatabase(request, summary, ui, true, [&](const CDbNodeID& node) {
            ui.ProgressStep("Repairing '" + node.GetDatabase() + "'...");
            return RepairOne(node, result, ui, summary);
        });
        ui.ProgressClose();
        if (outcome == -1)
            return TRUE;
        result.SetStatusText(summary, FALSE);
        if (!summary.empty())
            ui.ShowMessage(summary, IDOK, MB_OK);
        return outcome;
    }

private:
    BOOL RepairOne(const CDbNodeID& node, CDbOpResult& result, CDbOpUI& ui, std::string& summary)
    {
        const std::optional<int> choice = ui.AskRepairChoice();
        if (!choice)
            return FALSE;
        CObSeqIDList damaged;
        const BOOL done = GetDbMap().RepairDatabase(node.GetDatabase(), *choice == 1 ? &damaged : nullptr);
        if (done && damaged.GetCount() > 0) {
            std::vector<const CObSeqID*> listed;
            for (POSITION position = damaged.GetHeadPosition(); position != nullptr;)
                listed.push_back(damaged.GetNext(position));
            if (std::optional<std::vector<const CObSeqID*>> picked = ui.PickCorruptObjects(listed))
                DeleteObjects(node, *picked);
        }
        result.GetChangeNotice(FALSE)->AddNode(node);
        summary += WithName(done ? "Database '%s' repaired\n"
                                 : "Can't repair database '%s'\nIt is being used by other VAZ applications.",
                            node.GetDatabase());
        return done;
    }

    void DeleteObjects(const CDbNodeID& node, const std::vector<const CObSeqID*>& objects)
    {
        DbConnection* connection = GetDbMap().Open(node.GetDatabase());
        if (connection == nullptr)
            return;
        CDbBaseObjectMgr manager(GetDbMap().GetDatabaseID(node.GetDatabase()), connection);
        for (const CObSeqID* id : objects)
            manager.DeleteObject(CObSeqDbID(*id));
    }
};

class ShrinkHandler final : public SingleOperatorHandler {
public:
    ShrinkHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpShrink) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        return DatabaseSourcesOnly(
            request, "shrink", reason,
            "Can't shrink an database if login is not administrator or database server is remote server.");
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        std::string summary;
        const BOOL outcome = ForEachDatabase(request, summary, ui, false, [&](const CDbNodeID& node) {
            ui.ProgressOpen("Shrinking...", 2, false);
            ui.ProgressStep("Shrink '" + node.GetDatabase() + "'... please wait.");
            const BOOL done = GetDbMap().ShrinkDatabase(node.GetDatabase());
            ui.ProgressClose();
            if (!done) {
                ui.ShowMessage("Error shrink database.", IDOK, MB_OK | MB_ICONERROR);
                return FALSE;
            }
            result.GetChangeNotice(FALSE)->AddNode(node);
            summary += WithName("Shrink database Complete: '%s' \n", node.GetDatabase());
            return TRUE;
        });
        result.SetStatusText(summary, FALSE);
        return outcome;
    }
};

class ConvertHandler final : public SingleOperatorHandler {
public:
    ConvertHandler() : SingleOperatorHandler(CDbOpRequest::eDbOpConvertIIDtoSID) {}

    BOOL IsValid(const CDbOpRequest& request, std::string& reason) override
    {
        if (GetDbMap().OtherAppsAreRunning())
            return FALSE;
        const CDbNodeIDArray& sources = request.GetSourceIDs();
        for (int index = 0; index < sources.GetSize(); ++index) {
            if (sources.ElementAt(index).GetDepth() != CDbNodeID::eDepthDatabase) {
                reason = "Cannot perform conversion if the database node is not selected";
                return FALSE;
            }
            if (!IsAdminOnLocalServer()) {
                reason = "Cannot perform conversion on an database if login is not administrator or database server "
                         "is remote server.";
                return FALSE;
            }
        }
        return TRUE;
    }

    // Converts every selected database; the first that fails makes the outcome a failure.
    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI&) override
    {
        bool succeeded = true;
        const CDbNodeIDArray& sources = request.GetSourceIDs();
        for (int index = 0; index < sources.GetSize() && succeeded; ++index) {
            DbConnection* connection = GetDbMap().Open(sources.ElementAt(index).GetDatabase());
            succeeded = connection != nullptr && CDbObjectMgr(connection).ConvertIIDtoSID();
        }
        result.SetStatusText(succeeded ? "Conversion Completed Successfully" : "Conversion Failed", FALSE);
        return succeeded ? TRUE : FALSE;
    }
};

CompactHandler compactHandler;
RepairHandler repairHandler;
ShrinkHandler shrinkHandler;
ConvertHandler convertHandler;

} // namespace
