// Reads arbitrary bytes as the object archive or the linear form of each stored fragment object
// class (dye spectra, mobility calibration, size standard, size calibration). The first byte
// picks the class and the form; the rest is the form. A linear form is stored, as SaveLinear
// does, into a throw-away SQLite main database made once under the fuzz home. A refusal
// (a non-zero nResult) is the only acceptable failure.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "FuzzHome.h"
#include "dbase/rowbase/ConnectString.h"
#include "dbase/storecore/Storekeeper.h"
#include "dbase/storekeeper/DatabaseList.h"
#include "fragment/sizingmodel/DyeSpectrumSet.h"
#include "fragment/sizingmodel/MobilityCalibration.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"

namespace {

// The throw-away database, registered and made the process default once.
void OpenScratchDatabase()
{
    static const bool opened = [] {
        const std::string path = (FuzzHome() / "objects.db").string();
        auto text = ConnectString::ForSqlite(path);
        DATABASELIST list;
        DATABASELIST* entry = text ? list.Add("fuzz", text->Text().c_str(), true) : nullptr;
        if (entry == nullptr || !entry->pConnection || !entry->CreateSchema(false))
            std::abort();
        CStorekeeper keeper;
        int id = 0;
        if (keeper.OpenDatabase(2, path.c_str(), id, 0) == nullptr)
            std::abort();
        keeper.SetDefaultDatabaseID(id, 0);
        keeper.SetDefaultDatabaseID(id, 1);
        return true;
    }();
    (void)opened;
}

platform::ComPtr<IPersistence> NewObject(int kind)
{
    switch (kind) {
    case 0:
        return platform::ComPtr<IPersistence>(platform::MakeComObject<DyeSpectra>());
    case 1:
        return platform::ComPtr<IPersistence>(platform::MakeComObject<MobilityCalibration>());
    case 2:
        return platform::ComPtr<IPersistence>(platform::MakeComObject<SizeStandard>());
    default:
        return platform::ComPtr<IPersistence>(platform::MakeComObject<SizeCalibration>());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    FuzzHome();
    if (size == 0)
        return 0;
    OpenScratchDatabase();
    const std::string_view form(reinterpret_cast<const char*>(data + 1), size - 1);
    platform::ComPtr<IPersistence> object = NewObject(data[0] & 3);
    LONG result = 0;
    if ((data[0] & 4) != 0)
        object->SaveLinear(form, 1, &result);
    else
        object->LoadArchivetoCOM(form, &result);
    return 0;
}
