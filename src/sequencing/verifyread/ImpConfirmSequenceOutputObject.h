#pragma once
// The report role of a confirmation result (type 100): prints the result as up to five elements,
// Header, Statistics, Alignment, Mutations and History Log, each an embedded printout of its own
// (ConfirmSeqElementOutputs.h). The report object chooses the elements from the output
// definition (ConfirmSeqReportDef.h), sets their order and page breaks, and expands four macros
// in the page format's header and footer texts. It is never kept by its result: every request
// gives a new one, held by the caller.
#include <memory>
#include <string>

#include "platform/base/HResult.h"
#include "platform/base/WinTypes.h"
#include "sequencing/verifyread/ConfirmSeqReportDef.h"
#include "sequencing/verifyread/ImpConfirmSeqResult.h"
#include "system/toolbelt/objects/ComSmartPtr.h"
#include "system/toolbelt/output/BaseImpOutputObject.h"
#include "system/toolbelt/output/PageFormatDef.h"

class CComConfirmSeqResult;
class COutputInfo;

class CImpConfirmSequenceOutputObject : public CBaseImpOutputObject {
public:
    static constexpr const char* ReferenceMacro = "%Reference%";
    static constexpr const char* SystemMacro = "%System%";
    static constexpr const char* ResultMacro = "%Result%";
    static constexpr const char* OperatorMacro = "%Operator%";
    static constexpr const char* DefaultHeaderLine1 = "Reference : %Reference%\t\t";
    static constexpr const char* DefaultHeaderLine2 = "Result : %Result%\t\t";

    CImpConfirmSequenceOutputObject();
    ~CImpConfirmSequenceOutputObject() override;

    // A new result of its own (header, blocks and storage object; the data object is made when
    // first asked for), bound to this report.
    void Init();
    void Init(CComConfirmSeqResult* result);
    LONG GetImpType() const { return 100; }
    CComConfirmSeqResult* GetResult() const { return m_result; }

    void SetConfirmDocName(const std::string& name) { m_docName = name; }
    void SetReferenceName(const std::string& name) { m_referenceName = name; }
    void SetSequenceCount(int count) { m_sequenceCount = count; }
    void SetSequenceNames(const std::string& name1, const std::string& name2);
    void SetResultProjects(const std::string& project1, const std::string& project2);
    void SetResultDbases(const std::string& database1, const std::string& database2);

    // The result's data object, made on first use; an empty pointer without result.
    TComSmartPtr<CImpConfirmSeqResult>& GetConfirmSequenceOutputData();

    // Prints the result as a document with the elements the settings choose; FALSE when the
    // output definition cannot be made or printing fails.
    virtual BOOL PrintReport(CPageFormatDef& format, const CConfirmSeqResultReportDef& settings);
    // The same inside another object's running output.
    virtual BOOL PrintEmbeddedReport(CPageFormatDef& format, const CConfirmSeqResultReportDef& settings,
                                     COutputInfo* info);
    // Header flag from the settings' header, data flag when any data element is chosen, and the
    // four element flags; TRUE.
    virtual BOOL GenerateOutputDef(const CConfirmSeqResultReportDef& settings, CConfirmSeqResultOutputDef& definition);
    // Prints only when the own page format and the print gate are both set; nothing in this
    // library sets the gate, so programs print with a page format and settings instead.
    BOOL PrintReport() override;

    // The framework's defaults with "Reference : %Reference%\t\t" and "Result : %Result%\t\t" as
    // the first two header texts and an empty third.
    void GetDefaultPageFormat(CPageFormatDef& format) override;
    // The macros expanded in the three header texts, then the three footer texts.
    void InitialProcessPageFormat(CPageFormatDef& format) override;
    // Replaces the first occurrence of each macro, in the order reference, system, result,
    // operator; further occurrences stay. Empty values print as 7, 0, 1 and 8 blanks.
    void ExpandMacrosAndFormat(std::string& text);

    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;
    BOOL IsTextOutputRequired(COutputInfo*) override { return TRUE; }
    void PrintSolidLineForChild() {}

    HRESULT _InternalQueryInterface(const platform::Guid& iid, void** out);

protected:
    BOOL DoObjectPrintout() override;
    BOOL DoStatPrintout(BOOL& newPage);
    BOOL DoAlignmentSequencesPrintout(BOOL& newPage);
    BOOL DoMutationPrintout(BOOL& newPage);
    BOOL DoHistoryLogPrintout(BOOL& newPage);

private:
    // The common frame of the data elements: the new page when asked, the monospaced body font
    // around the element's embedded printout. FALSE without data object.
    template <class MakePrinter>
    BOOL PrintDataElement(BOOL newPage, MakePrinter makePrinter);
    BOOL PrintHeaderElement();

    CComConfirmSeqResult* m_result = nullptr; // the owner, not owned
    CConfirmSeqResultReportDef m_reportSettings;
    std::unique_ptr<CPageFormatDef> m_ownPageFormat;
    const void* m_printGate = nullptr;
    int m_sequenceCount = 0;
    std::string m_docName;
    std::string m_referenceName;
    std::string m_resultNames[2];
    std::string m_projects[2];
    std::string m_databases[2];
    TComSmartPtr<CImpConfirmSeqResult> m_noData;
};
