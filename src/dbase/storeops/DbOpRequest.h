#pragma once
// The operation protocol: a request names an operator, source nodes and a destination; a result
// carries the status, its text, a log, returned nodes and the change notice that collects the
// nodes an operation changed.
#include <string>
#include <vector>

#include "dbase/storeops/DbNodeID.h"

class CDbOpRequest {
public:
    enum EDB_OPERATOR {
        eDbOpNone = 0,
        eDbOpNew = 1,
        eDbOpDelete = 2,
        eDbOpRename = 3,
        eDbOpExport = 4,
        eDbOpImport = 5,
        eDbOpCopy = 6,
        eDbOpMove = 7,
        eDbOpGetSubnodes = 8,
        eDbOpGetObjects = 9,
        eDbOpOpen = 10,
        eDbOpSetWorkingDatabase = 11,
        eDbOpSetDataDatabase = 12,
        eDbOpUnlink = 13,
        eDbOpDetailProperties = 14,
        eDbOpPrint = 15,
        eDbOpResolveReferences = 16,
        eDbOpRepair = 17,
        eDbOpCompact = 18,
        eDbOpRestoreInstalled = 19,
        eDbOpProperties = 20,
        eDbOpBackup = 21,
        eDbOpRestore = 22,
        eDbOpShrink = 23,
        eDbOpConvertIIDtoSID = 24,
        eDbOpBackupGlimpaData = 25,
        eDbOpRestoreGlimpaData = 26,
    };

    CDbOpRequest() = default;
    // Copies operator, destination and sources; the continue flag is not copied.
    CDbOpRequest(const CDbOpRequest& other);
    CDbOpRequest& operator=(const CDbOpRequest& other);

    EDB_OPERATOR GetOperator() const { return operator_; }
    CDbOpRequest& SetOperator(EDB_OPERATOR op);
    const CDbNodeIDArray& GetSourceIDs() const { return sources_; }
    CDbOpRequest& SetSourceIDs(const CDbNodeIDArray& sources);
    CDbOpRequest& AddSourceID(const CDbNodeID& node);
    CDbNodeID GetSourceID(int index) const { return sources_.GetAt(index); }
    // Assigns into an existing element; an index beyond the count does nothing.
    CDbOpRequest& SetSourceID(int index, const CDbNodeID& node);
    const CDbNodeID& GetDestination() const { return destination_; }
    CDbOpRequest& SetDestination(const CDbNodeID& node);
    BOOL GetContinueOnSubopFail() const { return continueOnFail_; }
    CDbOpRequest& SetContinueOnSubopFail(BOOL on);
    // The same operator and destination with source `index` alone; continue flag 0.
    CDbOpRequest GetSubRequest(int index) const;
    // The id the database map holds for source 0's database; 0 when none.
    int GetSourceDatabaseID() const;

    bool operator==(const CDbOpRequest& other) const;
    bool operator!=(const CDbOpRequest& other) const { return !(*this == other); }

private:
    EDB_OPERATOR operator_ = eDbOpNone;
    CDbNodeIDArray sources_;
    CDbNodeID destination_;
    BOOL continueOnFail_ = FALSE;
};

class CDbChangeNotice {
public:
    CDbChangeNotice() = default;
    CDbChangeNotice(const CDbChangeNotice& other) = default;

    // Appends a copy and marks the tree changed.
    void AddNode(const CDbNodeID& node);
    const CDbNodeID& GetChangedNode() const { return changed_; }
    BOOL IsTreeChanged() const { return treeChanged_; }
    const CDbNodeIDArray& GetNodes() const { return nodes_; }
    // When the tree changed: the changed node becomes the common ancestor of the list, which is
    // emptied.
    void Reduce();
    void RemoveAll() { nodes_.RemoveAll(); }

private:
    CDbNodeID changed_;
    BOOL treeChanged_ = FALSE;
    CDbNodeIDArray nodes_;
};

class CDbOpResult {
public:
    enum ESTATUS { eStatusNone = 0, eStatusSucceeded = 2, eStatusFailed = -1 };

    CDbOpResult() = default;
    // Copies status, text, nodes and the notice pointer, not the log.
    CDbOpResult(const CDbOpResult& other);
    CDbOpResult& operator=(const CDbOpResult& other);
    CDbOpResult* Clone() const { return new CDbOpResult(*this); }

    ESTATUS GetStatus() const { return status_; }
    CDbOpResult& SetStatus(ESTATUS status);
    const std::string& GetStatusText() const { return statusText_; }
    CDbOpResult& SetStatusText(const std::string& text, BOOL addToLog);
    const std::vector<std::string>& GetLog() const { return log_; }
    const CDbNodeIDArray& GetNodeArray() const { return nodes_; }
    CDbOpResult& SetNodeArray(const CDbNodeIDArray& nodes);
    CDbOpResult& AddNode(const CDbNodeID& node);
    // Not owned.
    CDbOpResult& SetChangeNotice(CDbChangeNotice* notice);
    // The attached notice; without one, null when noScratch is set, else a process-wide scratch
    // notice emptied on each such call, so handlers never meet a null notice.
    CDbChangeNotice* GetChangeNotice(BOOL noScratch) const;

private:
    ESTATUS status_ = eStatusNone;
    std::string statusText_;
    CDbNodeIDArray nodes_;
    std::vector<std::string> log_;
    CDbChangeNotice* notice_ = nullptr;
};
