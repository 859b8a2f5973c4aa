#pragma once
// The relationship handler of object type 1002, the stored analysis parameter set: the data
// manager and the other database programs create, load, save, copy and export parameter sets and
// list the sample tables that use one through it. One instance lives for the life of the process
// that loads the library. Printing and the report exports go through the set's printout object.
#include "dbase/storecore/DbObRelHandler.h"

class CAnalParamRelHandler : public CDbObRelHandler {
public:
    CAnalParamRelHandler();

    // For type 7 (dependent): the sample tables whose samples use the set, each once.
    int GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type) override;
    // A new, unsaved set copied from the database's default set "DefaultSequenceAnalysisParameters"
    // and named after `id` (nothing for an empty name); `user` goes into its creation record.
    // Raises the error stream's exception when the default set does not load.
    int CreateNewObject(const CObSeqID& id, const char* user, CComSmartPtr& object, int databaseId) override;
    int LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr& object) override;
    // Records the edit by `user` in the object information, then saves.
    int SaveObject(int databaseId, const CObSeqID& id, const char* user, CComSmartPtr& object) override;
    int ExportToYxFile(CComSmartPtr& object, const char* path) override;
    int ImportFromYxFile(CComSmartPtr& object, const char* path, LONG projectId) override;
    int CanPrint(int databaseId, const CObSeqID& id, std::string& message) override;
    int GenericExport(EEXPORT_TYPE type, CComSmartPtr& object, const char* path, int option) override;
    int ExportReport(CComSmartPtr& object, EEXPORT_TYPE type, const char* path, CBaseReportDef* definition) override;
    // An empty options array gets the entry 1 (printing from the view). The page header names
    // the current project, the system, the operator and the database.
    int PrintObject(int databaseId, CComSmartPtr& object, std::vector<BYTE>& options) override;
    void GetTypeInfo(tTypeInfo& info) override;
    // Copies the set (loaded from the source) into the target database under the target name,
    // with new copies of its two calibrations named "Copy(n) of <name>" where the name is taken.
    // Raises the error stream's exception when a calibration cannot be copied.
    int CopyObject(int targetDb, int sourceDb, const CObSeqID& target, const CObSeqID& source, const char* user,
                   CComSmartPtr& object) override;
    using CDbObRelHandler::CopyObject;
};

// The process's handler of type 1002.
CAnalParamRelHandler& AnalParamRelHandler();
