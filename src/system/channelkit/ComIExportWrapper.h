#pragma once
// The entry point through which the parameter tools read and write tab-delimited object files.
// The wrapper owns no engine: the process keeps one engine, which the first wrapper creates and
// the destruction of any wrapper deletes, so at most one wrapper may be alive at a time and a
// caller keeps its wrapper for as long as it imports or exports. Wrappers are used on the
// caller's user-interface thread only.
//
// Errors of the engine (a CResultError pointer, see VazComIExport.h) pass through unchanged; the
// caller catches them and then ends the export or import. Without an engine (another wrapper
// has already deleted it) every operation does nothing and InputText hands out an empty line.
//
// Wide strings of this code base are UTF-8 std::string, the engine's texts too, so they are handed
// on as they are; an empty one is stored as an empty text.
#include <cstdint>
#include <string_view>

// Export and import types of the output framework (see system/toolbelt/output/ExportType.h);
// the parameter tools pass -1, which the engine takes as tab-delimited text.
enum WRAPPER_EEXPORT_TYPE : std::int32_t {};
enum WRAPPER_EIMPORT_TYPE : std::int32_t {};

class VazComIExport;

class ComIExportWrapper {
public:
    // Creates the process's engine with that allow-UI value when there is none.
    explicit ComIExportWrapper(int allowUI);
    ComIExportWrapper(const ComIExportWrapper&) = delete;
    ComIExportWrapper& operator=(const ComIExportWrapper&) = delete;
    // Deletes the process's engine.
    ~ComIExportWrapper();

    void SetDestination(std::string_view fileName);
    void SetExtOptions(std::string_view options);
    void SetAllowUI(int allowUI);

    // The engine's ExportObject; whether a dialog was cancelled is not reported.
    void StartExportObject(WRAPPER_EEXPORT_TYPE type, const char* fileName);
    void EndExportObject();
    void OutputText(const char* line);
    void TabExportHeader(char* name, int format);
    void TabExportTrailer();
    void TabExportNewLine(int count);
    void TabExport(char* label, char* text);
    void TabExport(char* label);
    void TabExport(char* label, short value);
    void TabExport(char* label, int value, bool yesNo = false);
    void TabExport(char* label, long value);
    void TabExport(char* label, float value);
    void TabExport(char* label, double value);
    void TabExport(char* label, bool value);

    // The engine's ImportObject; whether a dialog was cancelled is not reported.
    void StartImportObject(WRAPPER_EIMPORT_TYPE type, const char* fileName);
    void EndImportObject();
    // The next physical line (no skipping, no label check) into the caller's buffer of
    // VazComIExport::ImportBufferSize bytes, cut to fit; an empty line at the end of the file.
    void InputText(char* buffer);
    void TabImportHeader(char* name, int highestFormat);
    void TabImportTrailer();
    void TabImportCompare(char* label, char* expected);
    void TabImportB(char* label, int* value, bool yesNo);
    void TabImport(char* label, char* buffer);
    void TabImport(char* label);
    void TabImport(char* label, short* value);
    void TabImport(char* label, int* value);
    void TabImport(char* label, long* value);
    void TabImport(char* label, float* value);
    void TabImport(char* label, double* value);

    // The process's engine, or null; for the tests and for callers that need the engine's getters.
    static VazComIExport* Engine();
};
