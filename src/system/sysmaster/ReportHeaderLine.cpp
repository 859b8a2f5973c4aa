#include "system/sysmaster/ReportHeaderLine.h"

#include "platform/base/Format.h"
#include "system/sysmaster/SystemManager.h"
#include "system/toolbelt/objects/TypedIDs.h"

std::string ProjectSystemOperatorLine()
{
    CSystemManager system;
    CProjectID project;
    std::string systemText;
    std::string operatorName;
    system.GetCurrentProjectID(project);
    system.GetSystemIDString(systemText);
    system.GetOperatorName(operatorName);
    return platform::Format("Project : %s\tSystem : %s\tOperator : %s", project.GetObName(), systemText, operatorName);
}
