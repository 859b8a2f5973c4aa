#include "system/channelkit/ComOutputWrapper.h"

#include <string>

#include "system/channelkit/VazComOutput.h"

namespace {

VazComOutput* g_output = nullptr;

std::string Text(const char* text)
{
    return text == nullptr ? std::string() : std::string(text);
}

} // namespace

ComOutputWrapper::ComOutputWrapper()
{
    if (g_output == nullptr)
        g_output = new VazComOutput(0);
}

ComOutputWrapper::~ComOutputWrapper()
{
    delete g_output;
    g_output = nullptr;
}

VazComOutput* ComOutputWrapper::Output()
{
    return g_output;
}

void ComOutputWrapper::SetTitle(const char* title, const char* subtitle)
{
    if (g_output != nullptr)
        g_output->SetTitle(title, subtitle);
}

int ComOutputWrapper::SetSubTitle(const char* left, const char* right)
{
    return g_output != nullptr ? g_output->SetSubTitle(left, right) : 0;
}

void ComOutputWrapper::SetTabSize(double size)
{
    if (g_output != nullptr)
        g_output->SetTabSize(size);
}

int ComOutputWrapper::SetNewPage()
{
    return g_output != nullptr ? g_output->SetNewPage() : 0;
}

void ComOutputWrapper::SetSystemInfo(char* list)
{
    if (g_output != nullptr)
        g_output->SetSystemInfo(list);
}

void ComOutputWrapper::SetLandscape(int landscape)
{
    if (g_output != nullptr)
        g_output->SetLandscape(landscape);
}

void ComOutputWrapper::SetAllowUI(int allowUI)
{
    if (g_output != nullptr)
        g_output->SetAllowUI(allowUI);
}

int ComOutputWrapper::DoPrinting()
{
    return g_output != nullptr ? g_output->DoPrinting() : 0;
}

void ComOutputWrapper::SetObjectTime(LONG created, LONG modified)
{
    if (g_output != nullptr)
        g_output->SetObjectTime(created, modified);
}

int ComOutputWrapper::AppendPrintMsg(const char* line)
{
    return g_output != nullptr ? g_output->AppendOutputMsg(Text(line)) : 0;
}

void ComOutputWrapper::SetProjectName(const char* name)
{
    if (g_output != nullptr)
        g_output->SetProjectName(Text(name));
}

void ComOutputWrapper::SetSystemName(const char* name)
{
    if (g_output != nullptr)
        g_output->SetSystemName(Text(name));
}

void ComOutputWrapper::SetOperatorName(const char* name)
{
    if (g_output != nullptr)
        g_output->SetOperatorName(Text(name));
}

void ComOutputWrapper::SetDBaseName(const char* name)
{
    if (g_output != nullptr)
        g_output->SetDBaseName(Text(name));
}

void ComOutputWrapper::SetDestination(std::string_view printerName)
{
    if (g_output != nullptr)
        g_output->SetDestination(std::string(printerName).c_str());
}

void ComOutputWrapper::SetExtOptions(std::string_view options)
{
    if (g_output != nullptr)
        g_output->SetExtOptions(std::string(options).c_str());
}

const char* ComOutputWrapper::GetDyeName(short index)
{
    return g_output != nullptr ? g_output->GetDyeName(index) : nullptr;
}
