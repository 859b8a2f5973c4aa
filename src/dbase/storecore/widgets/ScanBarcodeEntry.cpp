#include "dbase/storecore/widgets/ScanBarcodeEntry.h"

namespace scanbarcode {

const char* Caption(BOOL search, BOOL findBarcode)
{
    if (findBarcode == 1)
        return "Find Barcode";
    if (search)
        return "Search";
    return "Scan Barcode";
}

int FirstRefusedCharacter(const std::string& text, BOOL findBarcode)
{
    if (!findBarcode)
        return -1;
    const std::size_t at = text.find_first_of(RefusedCharacters);
    return at == std::string::npos ? -1 : static_cast<int>(at);
}

std::string RefusalMessage()
{
    return std::string("Invalide bar code entry. Barcode does not allow ") + RefusedCharacters;
}

} // namespace scanbarcode
