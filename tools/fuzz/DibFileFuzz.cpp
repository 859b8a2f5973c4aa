// Reads arbitrary bytes as a bitmap: the first byte picks a .bmp file image or a packed DIB as a
// bitmap resource holds it, the rest is the input. Either must be refused or give a packed DIB
// whose header, colour table and every pixel row lie inside it, at 8 or 24 bits per pixel.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <vector>

#include "system/toolbelt/images/DibFormat.h"

namespace {

void CheckAdopted(const std::vector<BYTE>& block)
{
    const std::optional<dib_format::PackedDibLayout> layout = dib_format::LocatePackedDib(block);
    if (!layout) {
        std::abort();
    }
    const BITMAPINFOHEADER header = dib_format::ReadInfoHeader(block.data());
    if (header.biBitCount != 8 && header.biBitCount != 24) {
        std::abort();
    }
    const std::int64_t rows = header.biHeight < 0 ? -std::int64_t{header.biHeight} : header.biHeight;
    const std::int64_t rowBytes = dib_format::RowBytes(header.biWidth, header.biBitCount);
    if (layout->tableOffset != header.biSize || layout->bitsOffset != header.biSize + 4 * std::size_t{header.biClrUsed} ||
        static_cast<std::int64_t>(layout->bitsOffset) + rowBytes * rows > static_cast<std::int64_t>(block.size())) {
        std::abort();
    }
    // Every colour entry and pixel byte is read where the drawing code reads them.
    unsigned sum = 0;
    for (std::size_t at = layout->tableOffset; at < layout->bitsOffset; ++at) {
        sum += block[at];
    }
    for (std::int64_t row = 0; row < rows; ++row) {
        const BYTE* pixels = block.data() + layout->bitsOffset + row * rowBytes;
        for (std::int64_t x = 0; x < rowBytes; ++x) {
            sum += pixels[x];
        }
    }
    if (sum == 0xFFFFFFFF) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size < 1) {
        return 0;
    }
    // Copies of exactly the input's size, so that a read past it is a heap overflow.
    std::vector<BYTE> bytes(data + 1, data + size);
    if (data[0] % 2 == 0) {
        if (const std::optional<std::vector<BYTE>> block = dib_format::PackedDibOfFileImage(bytes.data(), bytes.size())) {
            CheckAdopted(*block);
        }
    } else if (dib_format::AdoptPackedDib(bytes)) {
        CheckAdopted(bytes);
    }
    return 0;
}
