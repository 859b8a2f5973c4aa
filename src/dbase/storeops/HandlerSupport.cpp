#include "dbase/storeops/HandlerSupport.h"

#include "dbase/storeops/DbMap.h"
#include "platform/base/Format.h"
#include "platform/base/Roots.h"
#include "platform/base/WindowsPath.h"
#include "platform/ipc/ChildProcess.h"
#include "system/sysmaster/SystemManager.h"

std::optional<std::string> NonDatabaseRefusal(const CDbNodeID& node, const std::string& verb)
{
    switch (node.GetDepth()) {
    case CDbNodeID::eDepthObjType:
        return "Can't " + verb + " an object type category";
    case CDbNodeID::eDepthRoot:
        return "Can't " + verb + " the root";
    case CDbNodeID::eDepthProject:
        return "Can't " + verb + " a project";
    case CDbNodeID::eDepthObject:
        return "Can't " + verb + " an object";
    case CDbNodeID::eDepthNull:
        return std::string();
    default:
        return std::nullopt;
    }
}

BOOL DatabaseSourcesOnly(const CDbOpRequest& request, const std::string& verb, std::string& reason,
                         const char* adminText)
{
    const bool admin = adminText == nullptr || IsAdminOnLocalServer();
    const CDbNodeIDArray& sources = request.GetSourceIDs();
    for (int index = 0; index < sources.GetSize(); ++index) {
        if (std::optional<std::string> refusal = NonDatabaseRefusal(sources.ElementAt(index), verb)) {
            if (!refusal->empty())
                reason = *refusal;
            return FALSE;
        }
        if (!admin) {
            reason = adminText;
            return FALSE;
        }
    }
    return TRUE;
}

bool IsAdminOnLocalServer()
{
    return GetDbMap().IsAdminLogin() && GetDbMap().IsLocalServer();
}

std::string NotADatabaseLine(const CDbNodeID& node)
{
    return node.GetObjName() + " is not a database.\n";
}

std::string WithName(const char* text, const std::string& name)
{
    return platform::Format(text, name.c_str());
}

std::string DatabaseFolder()
{
    std::string folder;
    CSystemManager().GetDbaseDirectory(folder, 0);
    return platform::LocalPath(folder).string();
}

std::string GenotypeProgramFolder()
{
    // The install folder the system manager reports is this root.
    return (platform::InstallRoot() / "glimsys").string();
}

bool RunGenotypeScript(const std::string& script, const std::vector<std::string>& arguments)
{
    platform::SpawnOptions options;
    options.workingDirectory = GenotypeProgramFolder();
    std::optional<platform::ChildProcess> child =
        platform::Spawn(options.workingDirectory / script, arguments, options);
    if (!child)
        return false;
    DWORD exitCode = 1;
    return child->WaitForExit() == WAIT_OBJECT_0 && child->GetExitCode(exitCode) && exitCode == 0;
}
