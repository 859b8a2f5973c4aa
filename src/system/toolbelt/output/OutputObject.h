#pragma once
// The base of every object of the suite that prints itself, exports itself to a file or imports
// itself from one. The object hands out its content as a numbered sequence of text strings
// (GetTextOutput); printing lays them out on pages (CPrintObject), an export writes them as lines
// through the object's export handler. Objects that write their own file formats or import
// override the export or import steps.
//
// EEXPORT_TYPE, EIMPORT_TYPE and FileType are in ExportType.h.
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/ExportType.h"
#include "system/toolbelt/output/PrintObject.h"

class CExportHandler;
class CObjectOutputDef;
class COutputInfo;

class COutputObject : public CPrintObject {
public:
    // Creates the export handler.
    COutputObject();
    // A copy gets its own export handler; the transfer name and import type are copied, the
    // output run is not.
    COutputObject(const COutputObject& other);
    COutputObject& operator=(const COutputObject&) = delete;
    ~COutputObject() override;

    // The transfer-file dialog over the given entries (GetTransferFileInfoImp).
    virtual BOOL GetTransferFileInfo(std::string& path, int& type, FileType* types, int count, BOOL import,
                                     const char* defaultName);
    // Export without a caller-supplied definition; the base exports nothing (FALSE).
    virtual BOOL GenericExport(EEXPORT_TYPE type, const char* file, BOOL option);
    // Start, the export loop when started, then always the end; FALSE when the end fails.
    virtual BOOL ExportObject(EEXPORT_TYPE type, const char* file, const CObjectOutputDef& definition);
    // The same inside a run that another object started.
    virtual BOOL ExportEmbeddedObject(const CObjectOutputDef& definition, COutputInfo* info);
    virtual void AbortExport();
    // Appends the output type's extension (with dot) unless the transfer name already ends with it.
    virtual void StickOnAppropriateExtension();
    virtual BOOL ImportObject(EIMPORT_TYPE type, const char* file);
    virtual void AbortImport();

    // The stop flag of the current run, when there is one.
    void SignalStopOutput() override;

    // Layout calls reach the print object only while printing; during an export they do nothing.
    void SetIndent(int logicalUnits) override;
    void SetIndent(double inches) override;
    void SetIndent(const char* text) override;
    void SetLeftMargin(int logicalUnits) override;
    void SetLeftMargin(double inches) override;
    void SetRightMargin(int logicalUnits) override;
    void SetRightMargin(double inches) override;
    void SetDefaultTab(double inches) override;
    void SetTabStops(double* inches, int count) override;
    // While exporting the export handler's run (null without one), else the print object's.
    COutputInfo* GetOutputInfoPtr() override;

    // Export file naming and extensions.
    static void NameClashResolve(std::string& name, EEXPORT_TYPE type);
    static void NameClashResolve(std::string& name, const char* extension);
    static void NameClashResolveCRV(std::string& name, const char* extension);
    // TRUE when files of the CRV export exist and the user declined to overwrite them.
    static BOOL CheckExistFileNameCRV(std::string& name, const char* extension);
    static void UnIllegalifyTheFilename(std::string& name);
    static std::string GetExportExtension(EEXPORT_TYPE type, BOOL withDot);
    static std::string GetUserSuppliedExportExtension(const char* key, const char* defaultExtension);
    static BOOL GetTransferFileInfoImp(std::string& path, int& type, FileType* types, int count, BOOL import,
                                       const char* defaultName);

    EIMPORT_TYPE GetImportType() const { return m_nImportType; }
    const std::string& GetTransferFile() const { return m_strTransferFile; }
    CExportHandler* GetExportHandler() const { return m_pExportHandler; }

protected:
    virtual BOOL StartExportObject(EEXPORT_TYPE type, const char* file, const CObjectOutputDef& definition);
    virtual BOOL StartExportEmbeddedObject(const CObjectOutputDef& definition, COutputInfo* info);
    virtual BOOL DoObjectExport();
    virtual BOOL EndExportEmbeddedObject();
    virtual BOOL EndExportObject();
    // While exporting the line goes to the export handler; while printing to PrintTextBlock.
    virtual BOOL OutputTextString(std::string& text);
    virtual BOOL StartImportObject(EIMPORT_TYPE type, const char* file);
    virtual BOOL DoObjectImport();
    virtual BOOL EndImportObject();

    EIMPORT_TYPE m_nImportType{};
    std::string m_strTransferFile;
    CExportHandler* m_pExportHandler = nullptr; // owned
};
