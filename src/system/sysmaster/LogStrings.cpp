// The message templates of the system manager's own logs. Programs add theirs above 20013; a
// program's table is searched before this one.
#include "platform/base/StringTable.h"

namespace {

const platform::StringTableRegistration logTemplates("Sysmaster.Log", {
    {20000, "-------Normal Log String Block-------------"},
    {20001, "%s"},
    {20002, "Error: Generic"},
    {20003, "Error: %s"},
    {20004, "Error: %s %s"},
    {20005, "Error: %s %s %s"},
    {20006, "Warning: generic."},
    {20007, "Warning: %s"},
    {20008, "Warning: %s %s"},
    {20009, "Warning: %s %s %s"},
    {20010, "Information: Generic."},
    {20011, "Information: %s"},
    {20012, "Information: %s %s"},
    {20013, "Information: %s %s %s"},
});

} // namespace
