// Making a database the working database (operator 11) or the data database (12).
#include "dbase/storeops/DatabaseNames.h"
#include "dbase/storeops/DbMap.h"
#include "dbase/storeops/HandlerSupport.h"
#include "system/sysmaster/SystemManager.h"

namespace {

class DefaultDatabaseHandler final : public CDbOpHandler {
public:
    DefaultDatabaseHandler(CDbOpRequest::EDB_OPERATOR op, int kind)
        : CDbOpHandler(&CDbOpServer::sm_pHandlerChain), op_(op), kind_(kind)
    {
    }

    // Claimed exactly when valid.
    CDbOpHandler* FindHandler(const CDbOpRequest& request) override
    {
        std::string unused;
        return IsValid(request, unused) ? this : CDbOpHandler::FindHandler(request);
    }

    BOOL IsValid(const CDbOpRequest& request, std::string&) override
    {
        if (request.GetSourceIDs().GetSize() != 1 || request.GetOperator() != op_)
            return FALSE;
        if (CSystemManager().IsInstrumentRunning(1) || GetDbMap().OtherAppsAreRunning())
            return FALSE;
        const CDbNodeID& node = request.GetSourceIDs().ElementAt(0);
        if (node.GetDepth() != CDbNodeID::eDepthDatabase)
            return FALSE;
        return kind_ == 1 || node.GetDatabase() != "USERTEMPLATE";
    }

    BOOL Execute(const CDbOpRequest& request, CDbOpResult& result, CDbOpUI& ui) override
    {
        const CDbNodeID& node = request.GetSourceIDs().ElementAt(0);
        if (GetDbMap().SetDefaultDatabase(node.GetDatabase(), kind_)) {
            result.SetStatusText(WithName(kind_ == 1 ? "Default data database changed to '%s'"
                                                     : "Default database changed to '%s'",
                                          node.GetDatabase()),
                                 FALSE);
            result.GetChangeNotice(FALSE)->AddNode(node);
            return TRUE;
        }
        ui.ShowMessage(UpperCaseName(node.GetDatabase()) == "USERTEMPLATE"
                           ? "Not allow to set 'USERTEMPLATE' to working database."
                           : "Set Default Database Failed:\nINI file is locked.",
                       IDOK, MB_OK | MB_ICONWARNING);
        return FALSE;
    }

private:
    CDbOpRequest::EDB_OPERATOR op_;
    int kind_;
};

DefaultDatabaseHandler workingDatabaseHandler(CDbOpRequest::eDbOpSetWorkingDatabase, 0);
DefaultDatabaseHandler dataDatabaseHandler(CDbOpRequest::eDbOpSetDataDatabase, 1);

} // namespace
