#include "system/sysmaster/ProgramTable.h"

#include "platform/base/FixedText.h"
#include "platform/base/Roots.h"

namespace {

constexpr ProgramRow Programs[APP_ID_COUNT] = {
    {"Launchpad.exe", "Launchpad"},
    {"Runpilot.exe", "Runpilot"},
    {"Runpilot2.exe", "Runpilot2"},
    {"Runpilot3.exe", "Runpilot3"},
    {"Runpilot4.exe", "Runpilot4"},
    {"Vevuved.exe", "Vevuved"},
    {"Callstation.exe", "Callstation"},
    {"Archivist.exe", "VazDataManager"},
    {"VazFragment.exe", "VazFragment"},
    {"Readcompare.exe", "Readcompare"},
    {"Lookout.exe", "Lookout"},
    {"", ""},
    {"PeakdeskCtrl.exe", "PeakdeskCtrl"},
    {"NyqCtrl.exe", "NyqCtrl"},
    {"", ""},
    {"", ""},
};

// The process-name patterns: the base name followed by "????", read up to the end row (id 16).
struct NamePattern {
    int appId;
    const char* pattern;
};

constexpr int PatternEndId = 16;
constexpr NamePattern Patterns[] = {
    {0, "Launchpad????"},    {1, "Runpilot????"},     {2, "Runpilot2????"}, {3, "Runpilot3????"},
    {4, "Runpilot4????"},    {5, "Vevuved????"},      {6, "Callstation????"}, {7, "Archivist????"},
    {8, "VazFragment????"},  {9, "Readcompare????"},  {10, "Lookout????"},  {11, ""},
    {12, "PeakdeskCtrl????"}, {13, "NyqCtrl????"},    {PatternEndId, "N/A"},
};

} // namespace

const ProgramRow* FindProgramRow(int appId)
{
    return appId >= 0 && appId < APP_ID_COUNT ? &Programs[appId] : nullptr;
}

std::string ProgramBaseName(int appId)
{
    for (const NamePattern& row : Patterns) {
        if (row.appId == PatternEndId) {
            break;
        }
        if (row.appId == appId) {
            const std::string_view pattern = row.pattern;
            return std::string(pattern.substr(0, pattern.find('?')));
        }
    }
    return {};
}

std::filesystem::path InstalledProgramPath(std::string_view exeName)
{
    if (exeName.empty()) {
        return {};
    }
    std::string base(exeName.substr(0, exeName.find_last_of('.')));
    platform::MakeLower(base);
    return platform::InstallRoot() / "bin" / base;
}
