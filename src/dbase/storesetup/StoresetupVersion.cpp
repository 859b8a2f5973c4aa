// The version record of the storesetup program: the suite's release, which the program's version
// reads (and the application base of the suite's programs reads from its own file).
#include "system/toolbelt/objects/VersionRecord.h"

VAZ_EMBED_SUITE_VERSION_RECORD();
