#pragma once
// The output part of a run method (part key 100, made anew on every request): its summary and
// method-file texts (MethodText.h) for the output framework, its printout, its exports (the
// tab-delimited method file, the ".YXM" object file, the printout) and the import of a method
// file. It keeps a copy of the method's time program, refreshed before each operation.
#include <string>

#include "platform/base/WinTypes.h"
#include "sequencing/method/TimePgmEventList.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/output/BaseImpOutputObject.h"

class CComMethod;
class CImpPermStgMethod;
class CObjectOutputDef;
class CPageFormatDef;

class CImpOutputMethod : public CBaseImpOutputObject {
public:
    static constexpr int ImportTabDelimited = 2;

    CImpOutputMethod() = default;

    // A method of its own, made for this part.
    void Init();
    // Attaches to the method.
    void Init(CComMethod* method);
    CComMethod* GetMethod() const { return m_pMethod; }
    TComSmartPtr<CComMethod>& GetMethodPtr();
    CImpPermStgMethod* GetPermStgPtr();
    LONG GetImpKey() const { return 100; }

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    std::string GetDefaultTitle(BOOL& insert) override;
    LONG GetNumberOfTextStrings() override;

    // The header lines of a method printout; the output definition stays.
    void DoPrintSetup(CPageFormatDef& format, CObjectOutputDef& definition);

    // The user's Export command: the export dialog (ObjectDialogs.h), then the file. A cancel is
    // no failure (TRUE).
    BOOL Export();
    BOOL ExportMethods(EEXPORT_TYPE type, const char* path);
    // The user's Import command: the file dialog, then the file.
    BOOL Import();
    // The method file into the opened export.
    BOOL DoTabbedExport(const char* unused);
    // Reads the method file at the path into the method's time program; the method changes only
    // when the whole file was read.
    BOOL DoTabbedImport(const char* path);
    // The lines of the file after its first; 0 when it cannot be read.
    static ULONG GetNumberOfLines(const char* path);

    const CVazTimePgmEventList& GetTimePgmCopy() const { return m_timePgm; }

protected:
    BOOL DoObjectPrintout() override;
    BOOL DoObjectExport() override;
    BOOL DoObjectImport() override;

private:
    BOOL RefreshTimePgm();

    CComMethod* m_pMethod = nullptr; // the owner, not owned
    CVazTimePgmEventList m_timePgm;
};
