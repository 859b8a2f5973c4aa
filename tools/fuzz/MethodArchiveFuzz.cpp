// Reads arbitrary bytes as a method archive (the content of a ".YXM" file after its type): the
// schema description and row of the header, the method row and the event rows. The archive's own
// refusal (ArchiveException) is the only acceptable failure; nothing is written anywhere, since
// the whole archive is read before a restore touches a database.
#include <cstddef>
#include <cstdint>

#include "FuzzHome.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/method/MethodArchive.h"
#include "system/toolbelt/objects/MemArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    // The table objects need a connection to belong to; reading never uses it.
    static DbConnection offline("DRIVER={No Such Driver}", 1, 0);
    CMemArchive archive(1);
    archive.SetData(data, static_cast<DWORD>(size));
    MethodArchiveContent content;
    try {
        std::int32_t format = 0;
        archive >> format;
        ReadMethodArchive(offline, archive, content);
    } catch (const platform::ArchiveException&) {
        // A short or damaged archive.
    }
    return 0;
}
