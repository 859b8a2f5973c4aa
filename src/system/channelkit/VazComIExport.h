#pragma once
// Writes and reads the suite's tab-delimited object files: one object per file, one "label TAB
// value" line per field. The engine knows nothing of the objects; the caller writes the labels in
// a fixed order and reads them back in the same order, one call per line, and the engine holds
// the reader to that order strictly (no search, no skipping of unknown labels, no defaults).
//
// Reading skips empty lines and lines starting with ";" or "[" (comments and section titles).
// Labels are compared in small letters, trimmed, with runs of spaces reduced to one.
//
// Every reading or writing failure is thrown as a pointer to one of the engine's two CResultError
// objects (export or import); the catcher must not delete it. The failing call hands out nothing,
// and the caller still ends the export or import after catching.
//
// Export goes through the output framework's export channel (each line gets CR LF there and the
// target file is replaced only when the export ends without error); import reads the file itself.
#include <memory>
#include <string>

#include "platform/base/File.h"
#include "platform/base/TextFile.h"
#include "platform/base/WinTypes.h"
#include "system/channelkit/ResultError.h"
#include "system/channelkit/VazComBaseTools.h"
#include "system/toolbelt/output/OutputObject.h"

// The suite settings come first so that they are there before the output object and outlive it.
class VazComIExport : public VazComBaseTools, public COutputObject {
public:
    // The import type whose files the engine reads: tab-delimited text.
    static constexpr LONG TextImportType = 2;
    // The character-buffer forms of TabImport assume the callers' buffers of this many bytes.
    static constexpr std::size_t ImportBufferSize = 256;

    explicit VazComIExport(int allowUI);
    VazComIExport(const VazComIExport&) = delete;
    VazComIExport& operator=(const VazComIExport&) = delete;
    ~VazComIExport() override;

    void SetFileName(const char* name) { m_strFileName = name == nullptr ? "" : name; }
    void SetAllowUI(int allowUI) { m_bAllowUI = allowUI; }
    void SetExtOptions(const char* options) { m_strExtOptions = options == nullptr ? "" : options; }
    void SetExportFormat(long format) { m_nExportFormat = static_cast<LONG>(format); }
    std::string GetObjectName() const { return m_strObjectName; }
    const std::string& GetFileName() const { return m_strFileName; }
    int GetLineCounter() const { return m_nLineCounter; }
    // The next read hands out the last content line again (a push-back of one line).
    void ReuseLastString() { m_bReuse = 1; }

    // The errors the engine throws, for callers that want to look at them outside a catch.
    const CResultError& GetExportError() const { return *m_pExportError; }
    const CResultError& GetImportError() const { return *m_pImportError; }

    // --- Export ---
    // A negative type means tab-delimited text. An empty name with dialogs allowed asks for the
    // file; a cancel gives 0. Otherwise the framework's start result.
    int ExportObject(long type, const char* fileName);
    BOOL EndExportObject() override;

    void TabExportHeader(const char* name, int format);
    void TabExportTrailer();
    void TabExportNewLine(int count);

    void TabExport(const std::string& label);
    void TabExport(const std::string& label, bool value);
    void TabExport(const std::string& label, short value);
    void TabExport(const std::string& label, int value, bool yesNo = false);
    void TabExport(const std::string& label, long value);
    void TabExport(const std::string& label, float value);
    void TabExport(const std::string& label, double value);
    void TabExport(const std::string& label, const std::string& value);
    void TabExport(const std::string& label, const char* value);
    void TabExport(const char* label);
    void TabExport(const char* label, bool value);
    void TabExport(const char* label, short value);
    void TabExport(const char* label, int value, bool yesNo = false);
    void TabExport(const char* label, long value);
    void TabExport(const char* label, float value);
    void TabExport(const char* label, double value);
    void TabExport(const char* label, const std::string& value);
    void TabExport(const char* label, const char* value);

    // Writes one line through the framework; throws the export error when it fails.
    void OutputText(const std::string& line);

    // --- Import ---
    // A negative type means tab-delimited text; the name as for ExportObject, with an open dialog.
    int ImportObject(long type, const char* fileName);
    BOOL StartImportObject(EIMPORT_TYPE type, const char* fileName) override;
    BOOL EndImportObject() override;

    // The next physical line, counted; FALSE at the end of the file or when not importing text.
    BOOL InputTextString(std::string& line);
    // The next content line (skipping empty, ";" and "[" lines).
    void InputTabString(std::string& line);
    // The next content line, which must carry label; value gets the rest after the tab.
    void TabParse(const std::string& label, std::string& value);

    void TabImport(const std::string& label);
    void TabImport(const std::string& label, std::string& value);
    void TabImport(const std::string& label, char* buffer);
    void TabImport(const std::string& label, short* value);
    void TabImport(const std::string& label, int* value, bool yesNo = false);
    void TabImport(const std::string& label, long* value);
    void TabImport(const std::string& label, float* value);
    void TabImport(const std::string& label, double* value);
    void TabImport(const char* label);
    void TabImport(const char* label, std::string& value);
    void TabImport(const char* label, char* buffer);
    void TabImport(const char* label, short* value);
    void TabImport(const char* label, int* value);
    void TabImport(const char* label, long* value);
    void TabImport(const char* label, float* value);
    void TabImport(const char* label, double* value);
    void TabImportB(const char* label, int* value, bool yesNo);
    void TabImportCompare(const std::string& label, const std::string& expected);
    void TabImportCompare(const char* label, const char* expected);
    // Checks the header line of name: its value holds "=" and a format from 0 to highestFormat.
    void TabImportHeader(const char* name, int highestFormat);
    void TabImportTrailer();

protected:
    // The engine's lines come from its caller, not from the framework's text loop.
    BOOL GetTextOutput(COutputInfo* info, std::string& text) override;

private:
    [[noreturn]] void ThrowExport(const std::string& text);
    [[noreturn]] void ThrowImport(const std::string& text);
    // The file name for a start: the given one, or the dialog's choice; false on cancel.
    bool TakeFileName(const char* fileName, bool save);

    std::unique_ptr<CResultError> m_pExportError;
    std::unique_ptr<CResultError> m_pImportError;
    int m_nLineCounter = 0;
    platform::File m_plainFile; // never opened here; closed for imports of other types
    platform::TextFile m_textFile;
    std::string m_strObjectName;
    BYTE m_bReuse = 0;
    std::string m_strLastLine;
    std::string m_strFileName;
    std::string m_strExtOptions;
    LONG m_nExportFormat = 0;
    int m_bAllowUI = 0;
};
