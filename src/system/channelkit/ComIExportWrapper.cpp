#include "system/channelkit/ComIExportWrapper.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "system/channelkit/VazComIExport.h"

namespace {

VazComIExport* g_engine = nullptr;

} // namespace

ComIExportWrapper::ComIExportWrapper(int allowUI)
{
    if (g_engine == nullptr)
        g_engine = new VazComIExport(allowUI);
}

ComIExportWrapper::~ComIExportWrapper()
{
    delete g_engine;
    g_engine = nullptr;
}

VazComIExport* ComIExportWrapper::Engine()
{
    return g_engine;
}

void ComIExportWrapper::SetDestination(std::string_view fileName)
{
    if (g_engine != nullptr)
        g_engine->SetFileName(std::string(fileName).c_str());
}

void ComIExportWrapper::SetExtOptions(std::string_view options)
{
    if (g_engine != nullptr)
        g_engine->SetExtOptions(std::string(options).c_str());
}

void ComIExportWrapper::SetAllowUI(int allowUI)
{
    if (g_engine != nullptr)
        g_engine->SetAllowUI(allowUI);
}

void ComIExportWrapper::StartExportObject(WRAPPER_EEXPORT_TYPE type, const char* fileName)
{
    if (g_engine != nullptr)
        g_engine->ExportObject(static_cast<long>(type), fileName);
}

void ComIExportWrapper::EndExportObject()
{
    if (g_engine != nullptr)
        g_engine->EndExportObject();
}

void ComIExportWrapper::OutputText(const char* line)
{
    if (g_engine != nullptr)
        g_engine->OutputText(line == nullptr ? std::string() : std::string(line));
}

void ComIExportWrapper::TabExportHeader(char* name, int format)
{
    if (g_engine != nullptr)
        g_engine->TabExportHeader(name, format);
}

void ComIExportWrapper::TabExportTrailer()
{
    if (g_engine != nullptr)
        g_engine->TabExportTrailer();
}

void ComIExportWrapper::TabExportNewLine(int count)
{
    if (g_engine != nullptr)
        g_engine->TabExportNewLine(count);
}

void ComIExportWrapper::TabExport(char* label, char* text)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), static_cast<const char*>(text));
}

void ComIExportWrapper::TabExport(char* label)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label));
}

void ComIExportWrapper::TabExport(char* label, short value)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabExport(char* label, int value, bool yesNo)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value, yesNo);
}

void ComIExportWrapper::TabExport(char* label, long value)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabExport(char* label, float value)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabExport(char* label, double value)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabExport(char* label, bool value)
{
    if (g_engine != nullptr)
        g_engine->TabExport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::StartImportObject(WRAPPER_EIMPORT_TYPE type, const char* fileName)
{
    if (g_engine != nullptr)
        g_engine->ImportObject(static_cast<long>(type), fileName);
}

void ComIExportWrapper::EndImportObject()
{
    if (g_engine != nullptr)
        g_engine->EndImportObject();
}

void ComIExportWrapper::InputText(char* buffer)
{
    if (buffer == nullptr)
        return;
    std::string line;
    if (g_engine == nullptr || !g_engine->InputTextString(line))
        line.clear();
    const std::size_t length = std::min(line.size(), VazComIExport::ImportBufferSize - 1);
    std::memcpy(buffer, line.data(), length);
    buffer[length] = '\0';
}

void ComIExportWrapper::TabImportHeader(char* name, int highestFormat)
{
    if (g_engine != nullptr)
        g_engine->TabImportHeader(name, highestFormat);
}

void ComIExportWrapper::TabImportTrailer()
{
    if (g_engine != nullptr)
        g_engine->TabImportTrailer();
}

void ComIExportWrapper::TabImportCompare(char* label, char* expected)
{
    if (g_engine != nullptr)
        g_engine->TabImportCompare(static_cast<const char*>(label), static_cast<const char*>(expected));
}

void ComIExportWrapper::TabImportB(char* label, int* value, bool yesNo)
{
    if (g_engine != nullptr)
        g_engine->TabImportB(label, value, yesNo);
}

void ComIExportWrapper::TabImport(char* label, char* buffer)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), buffer);
}

void ComIExportWrapper::TabImport(char* label)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label));
}

void ComIExportWrapper::TabImport(char* label, short* value)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabImport(char* label, int* value)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabImport(char* label, long* value)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabImport(char* label, float* value)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), value);
}

void ComIExportWrapper::TabImport(char* label, double* value)
{
    if (g_engine != nullptr)
        g_engine->TabImport(static_cast<const char*>(label), value);
}
