#pragma once
// What the database-level handlers share: claiming one operator, the refusal of nodes that are
// not databases, the administrator rule, and the outside genotype program.
#include <optional>
#include <string>
#include <vector>

#include "dbase/storeops/DbOpServer.h"

// A handler that claims one operator.
class SingleOperatorHandler : public CDbOpHandler {
public:
    explicit SingleOperatorHandler(CDbOpRequest::EDB_OPERATOR op) : CDbOpHandler(&CDbOpServer::sm_pHandlerChain), op_(op)
    {
    }
    CDbOpHandler* FindHandler(const CDbOpRequest& request) override { return ClaimOperator(request, op_); }

private:
    CDbOpRequest::EDB_OPERATOR op_;
};

// "Can't <verb> an object type category" and its kin for a node that is not a database, an empty
// text for a null node, nothing for a database node.
std::optional<std::string> NonDatabaseRefusal(const CDbNodeID& node, const std::string& verb);
// Refuses at the first source that is not a database; with adminText, also every database node
// while the login is no administrator login on a local server.
BOOL DatabaseSourcesOnly(const CDbOpRequest& request, const std::string& verb, std::string& reason,
                         const char* adminText = nullptr);
bool IsAdminOnLocalServer();
// "<object name> is not a database.\n"
std::string NotADatabaseLine(const CDbNodeID& node);
// Fills the one %s of a text.
std::string WithName(const char* text, const std::string& name);

// The loop of the database-level handlers: `one` runs on the database nodes in order while all
// earlier ones succeeded; every other node adds its line to the summary. -1 when the progress
// display reports a cancel before a database (only when cancellable).
template <typename One>
BOOL ForEachDatabase(const CDbOpRequest& request, std::string& summary, CDbOpUI& ui, bool cancellable, One one)
{
    BOOL succeeded = TRUE;
    const CDbNodeIDArray& sources = request.GetSourceIDs();
    for (int index = 0; index < sources.GetSize(); ++index) {
        const CDbNodeID& node = sources.ElementAt(index);
        if (node.GetDepth() != CDbNodeID::eDepthDatabase) {
            summary += NotADatabaseLine(node);
            continue;
        }
        if (cancellable && ui.ProgressCancelled())
            return -1;
        if (succeeded)
            succeeded = one(node);
    }
    return succeeded;
}

// The suite's database folder, where the backup and restore dialogs open.
std::string DatabaseFolder();

// The outside genotype program's folder: the install folder's "glimsys".
std::string GenotypeProgramFolder();
// Runs `script` of that folder with the arguments, in that folder, and waits; true for exit
// status 0. The process's own current folder never changes.
bool RunGenotypeScript(const std::string& script, const std::vector<std::string>& arguments);
