// Reads arbitrary bytes as the content of a ".YXA" object file after its type (the archive of a
// parameter set with its two calibrations), and as each stored record of the parameters: the
// parameter set, the colour and mobility calibrations and the engine test parameters. The
// archive's own refusal (ArchiveException) is the only acceptable failure; nothing is written
// anywhere, since the whole archive is read before a restore touches a database.
#include <cstddef>
#include <cstdint>

#include "FuzzHome.h"
#include "dbase/rowbase/DbConnection.h"
#include "platform/base/ArchiveException.h"
#include "sequencing/vozivivo/AnalysisParameters.h"
#include "sequencing/vozivivo/ColorCalib.h"
#include "sequencing/vozivivo/MobilityCalib.h"
#include "sequencing/vozivivo/ParameterArchive.h"
#include "system/toolbelt/objects/MemArchive.h"

namespace {

template <typename Read>
void Try(const std::uint8_t* data, std::size_t size, Read read)
{
    CMemArchive archive(1);
    archive.SetData(data, static_cast<DWORD>(size));
    try {
        read(archive);
    } catch (const platform::ArchiveException&) {
        // A short or damaged record.
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    if (size == 0)
        return 0;
    // The table objects need a connection to belong to; reading never uses it.
    static DbConnection offline("DRIVER={No Such Driver}", 1, 0);
    Try(data, size, [](CMemArchive& archive) {
        AnalysisParameterArchiveContent content;
        ReadAnalysisParameterArchive(offline, archive, content);
    });
    Try(data, size, [](CMemArchive& archive) {
        CAnalysisParameters parameters;
        ReadAnalysisParameters(archive, parameters);
    });
    Try(data, size, [](CMemArchive& archive) {
        CColorCalib calib;
        ReadColorCalib(archive, calib);
    });
    Try(data, size, [](CMemArchive& archive) {
        CMobilityCalib calib;
        ReadMobilityCalib(archive, calib);
    });
    Try(data, size, [](CMemArchive& archive) {
        CTestParameters test;
        test.Serialize(archive);
    });
    return 0;
}
