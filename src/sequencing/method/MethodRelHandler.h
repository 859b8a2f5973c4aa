#pragma once
// The relationship handler of object type 3001: the data manager and the database operations
// create, load, save, print and export run methods, and list the sample tables that use one,
// through it. One instance lives for the life of the process that loads the library.
#include "dbase/storecore/DbObRelHandler.h"

class CMethodRelHandler : public CDbObRelHandler {
public:
    CMethodRelHandler();

    // For type 7 (dependent): the sample tables with a method set of the method, each once.
    int GetRelatedObjects(int databaseId, CDbObRelationshipList& list, const CObSeqID& id, EREL_TYPE type) override;
    // A new, unsaved method copied from the database's default method and named after `id`;
    // `user` goes into its creation record. FALSE when the default method does not load.
    int CreateNewObject(const CObSeqID& id, const char* user, CComSmartPtr& object, int databaseId) override;
    int LoadObject(int databaseId, const CObSeqID& id, CComSmartPtr& object) override;
    // Records the edit by `user` in the header, then saves.
    int SaveObject(int databaseId, const CObSeqID& id, const char* user, CComSmartPtr& object) override;
    void DisplayProperties(CComSmartPtr& object) override;
    int ExportToYxFile(CComSmartPtr& object, const char* path) override;
    int ImportFromYxFile(CComSmartPtr& object, const char* path, LONG projectId) override;
    int CanExport(int databaseId, const CObSeqID& id, std::string& message) override;
    int CanPrint(int databaseId, const CObSeqID& id, std::string& message) override;
    int GenericExport(EEXPORT_TYPE type, CComSmartPtr& object, const char* path, int option) override;
    int ExportReport(CComSmartPtr& object, EEXPORT_TYPE type, const char* path, CBaseReportDef* definition) override;
    // Prints the method; an empty run array marks the first object of a print run.
    int PrintObject(int databaseId, CComSmartPtr& object, std::vector<BYTE>& run) override;
    void GetTypeInfo(tTypeInfo& info) override;
};

// The process's handler of type 3001.
CMethodRelHandler& MethodRelHandler();
