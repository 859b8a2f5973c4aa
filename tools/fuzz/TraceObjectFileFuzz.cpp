// Reads arbitrary bytes as the archive of a ".YXS" (sample data) or ".YXG" (optical scan) object
// file after its type, chosen by the first byte. The archive's own refusal (ArchiveException) or a
// refused version are the only acceptable failures; nothing is written anywhere, since the whole
// archive is read before a restore touches a database.
#include <cstddef>
#include <cstdint>

#include "FuzzHome.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/rawtrace/SampleArchive.h"
#include "sequencing/rawtrace/TraceObjectStorage.h"
#include "system/toolbelt/objects/MemArchive.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1)
        return 0;
    FuzzHome();
    // The table objects need a connection to belong to; reading never uses it.
    static DbConnection offline("DRIVER={No Such Driver}", 1, 0);
    CMemArchive archive(1);
    archive.SetData(data + 1, static_cast<DWORD>(size - 1));
    try {
        if (data[0] % 2 == 0) {
            ReadSampleArchive(offline, archive);
        } else {
            ObHeader header(offline);
            OgramData trace(offline);
            tracearchive::DataSetRows sets;
            ReadGalvoScanArchive(offline, archive, header, trace, sets);
        }
    } catch (const platform::ArchiveException&) {
        // A short or damaged archive.
    }
    return 0;
}
