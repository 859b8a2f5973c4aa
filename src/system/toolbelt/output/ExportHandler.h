#pragma once
// Writes the text exports of an output object: each text string as it is, followed by CR LF, into
// the file of an export run it owns (StartExportDocument) or into a run lent by an enclosing
// export (StartExportOutput). Types whose files the exporting object writes itself open no file.
//
// A document is written into a temporary file beside the target, which replaces the target only
// when the run ends without error; a failed or abandoned export leaves the old file as it was and
// no partial file behind.
#include <memory>
#include <mutex>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/output/ExportType.h"

class COutputInfo;

class CExportHandler {
public:
    CExportHandler();
    CExportHandler(const CExportHandler&) = delete;
    CExportHandler& operator=(const CExportHandler&) = delete;
    ~CExportHandler();

    // The run's own defaults (when there is a run) and no last error.
    void SetDefaultValues();

    // Starts an owned run that writes to path. FALSE for a type of 0 or less or no path, and
    // when the file cannot be made (the failure's text is then in GetLastErrorText).
    BOOL StartExportDocument(EEXPORT_TYPE type, const char* path);
    // Writes into a run that belongs to someone else from now on.
    void StartExportOutput(COutputInfo* info);
    // Clears the lent run's stop flag; FALSE without a run. The run stays current.
    BOOL EndExportOutput();
    // Closes (or, after an error, abandons) the document and ends the owned run. The argument is
    // not used.
    BOOL EndExportDocument(BOOL unused);
    // Writes the text and CR LF and empties text. FALSE, recording nothing, without a run or
    // archive; FALSE after recording the failure in the run when the write fails (text is kept).
    BOOL OutputTextString(std::string& text);
    // The label, a tab (tab-delimited text) or ": " (any other type), and the value, as one line.
    // FALSE without a run. The level is not used.
    BOOL OutputHeading(UINT level, const char* label, const char* value);

    COutputInfo* GetOutputInfo() const { return m_pOutputInfo; }
    int GetLastError() const { return m_nLastError; }
    const std::string& GetLastErrorText() const { return m_strLastError; }

protected:
    // Ends the hold on the current run: an owned run is deleted (its error kept here), a lent one
    // forgotten.
    void DeleteOutputInfo();

private:
    // Makes the document's temporary file and opens the run's file on it.
    BOOL OpenDocumentFile(const char* path);
    // Replaces the target by the finished temporary file, or removes the temporary file. FALSE
    // when the replacement was asked for and failed (the failure is then the last error).
    bool FinishDocumentFile(bool keep);
    // DeleteOutputInfo, with the result of finishing an owned document.
    bool ReleaseOutputInfo();
    void RecordFailure(const std::exception& failure);

    COutputInfo* m_pOutputInfo = nullptr;
    int m_nLastError = 0;
    std::string m_strLastError;
    BOOL m_bOwnsOutputInfo = FALSE;
    std::unique_ptr<std::recursive_mutex> m_pLock;
    // The document's target and the temporary file written in its place.
    std::string m_targetPath;
    std::string m_tempPath;
};
