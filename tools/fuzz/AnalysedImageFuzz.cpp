// Reads arbitrary bytes as a stored analysed-data image (packed or plain), from a buffer of
// exactly its size: any input must append without reading beyond it, a refused image appends
// nothing, and what was appended packs and unpacks to the same number of points.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "sequencing/rawtrace/AnalysedDataContainer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::vector<BYTE> image(data, data + size);
    CAnalysedDataContainer container;
    container.Allocate(100);
    container.Reset();
    const bool readable = container.IsStoredImageReadable(image.data(), image.size());
    if (container.AppendStoredImage(image.data(), image.size()) != readable)
        std::abort();
    if (!readable) {
        if (container.GetNumberOfRecords() != 0)
            std::abort();
        return 0;
    }
    std::vector<BYTE> packed;
    container.GetStoredImage(packed);
    CAnalysedDataContainer again;
    again.Allocate(100);
    again.Reset();
    if (!again.AppendStoredImage(packed.data(), packed.size()) ||
        again.GetNumberOfRecords() != container.GetNumberOfRecords())
        std::abort();
    return 0;
}
