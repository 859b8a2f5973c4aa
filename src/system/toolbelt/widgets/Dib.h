#pragma once
// CDib: one image in the device-independent bitmap format, held as a packed DIB (info header,
// colour table, pixel rows) in one block of memory. It is how the library loads bitmaps from its
// resources and from .bmp files, merges their colours into the shared palette and hands them to
// the drawing code (DibImage.h turns one into a QImage).
//
// The suite's bitmaps are 8-bit palette images: images of 1, 2 or 4 bits per pixel are widened to
// 8 bits when loaded, and every pixel operation works on one byte per pixel. Images without a
// colour table (24 bits) load as they are; only whole-image operations make sense for them.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/display/ColorInfo.h"
#include "system/toolbelt/images/DibFormat.h"

class CPalette;
class CDibPal;
struct PalMergeResult;

// Colour-table usage: RGB quads, or 16-bit indices into the realized logical palette.
inline constexpr UINT DIB_RGB_COLORS = 0;
inline constexpr UINT DIB_PAL_COLORS = 1;

// A rectangle as the Windows graphics calls take it: right and bottom lie one past the area,
// except where an operation says otherwise.
struct DibRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    friend bool operator==(const DibRect&, const DibRect&) = default;
};

// The part of the stored image that a draw call copies: x and y count in stored rows (y from the
// first row in memory for a bottom-up image); a negative width or height mirrors the copy.
struct DibSourceArea {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    friend bool operator==(const DibSourceArea&, const DibSourceArea&) = default;
};

class CDib {
public:
    CDib() = default;
    // A copy holds its own block.
    CDib(const CDib& other);
    CDib& operator=(const CDib& other);
    virtual ~CDib() = default;

    // Frees the image; the object becomes empty.
    void Destroy();
    bool IsEmpty() const { return m_block.empty(); }

    // A new 8-bit image: 256 black colour entries and zeroed pixels. FALSE for a negative size
    // or one that memory cannot hold.
    BOOL Create(int width, int height);

    // Loads a bitmap resource (a packed DIB) by number from `module`, or along the resource chain
    // when no module is given (BitmapResources.h).
    BOOL Load(UINT resourceId, const char* module = nullptr);
    // Loads a .bmp file. Paths from data may use either separator.
    BOOL Load(const std::string& path);
    // Loads the bytes of a .bmp file held in memory, as Load(path) reads a file.
    BOOL LoadFileImage(const BYTE* bytes, std::size_t size);
    BOOL LoadAndMerge(UINT resourceId, UINT usage, PalMergeResult* result, CDibPal* palette,
                      const char* module = nullptr);
    BOOL LoadAndMerge(const std::string& path, UINT usage, PalMergeResult* result, CDibPal* palette);

    // Writes the image as a .bmp file (the 14-byte file header, then the block), replacing the
    // file atomically. FALSE for an empty image, for palette-index usage (a file holds colours)
    // and when the file cannot be written.
    BOOL Save(const std::string& path) const;
    // The bytes Save writes; empty when Save would refuse.
    std::vector<BYTE> FileImage() const;

    // --- Accessors ---
    UINT GetDibUsage() const { return m_nUsage; }
    UINT GetResourceID() const { return m_nResID; }
    // The block: header, colour table, bits. Null when empty.
    const BYTE* GetPackedDIBAddress() const { return IsEmpty() ? nullptr : m_block.data(); }
    std::size_t GetPackedDIBSize() const { return m_block.size(); }
    const BYTE* GetBitmapInfoAddress() const { return GetPackedDIBAddress(); }
    // A copy of the header (all zero when empty).
    BITMAPINFOHEADER GetInfoHeader() const;
    BYTE* GetColorTableAddress() { return IsEmpty() ? nullptr : m_block.data() + m_tableOffset; }
    const BYTE* GetColorTableAddress() const { return IsEmpty() ? nullptr : m_block.data() + m_tableOffset; }
    // Entry `index` of the table read as a quad; black for an index without an entry.
    RGBQUAD GetColorTableEntry(int index) const;
    void SetColorTableEntry(int index, const RGBQUAD& quad);
    BYTE* GetBitsAddress() { return IsEmpty() ? nullptr : m_block.data() + m_bitsOffset; }
    const BYTE* GetBitsAddress() const { return IsEmpty() ? nullptr : m_block.data() + m_bitsOffset; }

    // The colours-used field of a 40-byte header when it is not 0, else 2, 16 or 256 for 1, 4
    // and 8 bits per pixel, else 0.
    int GetNumColorEntries() const;
    LONG GetWidth() const;
    LONG GetHeight() const;
    // The width rounded up to a multiple of 4 (one byte per pixel).
    int GetStorageWidth() const;
    // Storage width times the number of rows.
    DWORD GetImageSize() const;
    DibRect GetRect() const { return DibRect{0, 0, GetWidth(), GetHeight()}; }

    // --- Pixels and colours (x from the left, y from the top) ---
    // Null outside the image.
    BYTE* GetPixelAddress(int x, int y);
    const BYTE* GetPixelAddress(int x, int y) const;
    // 0 outside the image.
    BYTE GetPixelValue(int x, int y) const;
    // The colour of the pixel's table entry; outside the image that of entry 0.
    COLORREF GetPixelColor(int x, int y) const;
    // The first entry of exactly that colour; -1 when none or when the image is empty.
    int GetColorIndex(COLORREF color) const;
    // The nearest entry (sum of squared differences; the first on ties); 0 for an image without
    // colour entries, -1 when the image is empty.
    int GetNearestColorIndex(COLORREF color) const;
    // Flags the byte values that occur in the bits (padding included) into used[0 .. n-1] and
    // returns how many of the 256 occur. firstFree: the lowest value below n that does not occur
    // (n when all do); reservedUsed: values below 10 or above 245 that occur. 0 for an empty
    // image or a null table.
    int GetColorsUsed(int* used, int& firstFree, int& reservedUsed, int n) const;
    int GetNumUniqueColors(int& reservedUsed) const;

    // --- Drawing ---
    // The stored area that a draw of `source` (in image coordinates, y from the top) copies, with
    // the mirroring of a source given right-to-left or bottom-to-top; nullopt when the source
    // lies outside the image.
    std::optional<DibSourceArea> SourceArea(const DibRect& source) const;

    // --- Palette work ---
    // Merges the image's colours into `palette` (the application palette when null) and adapts
    // the image to it; FALSE when the palette is missing or colours found no room.
    BOOL Merge(UINT usage, PalMergeResult* result, CDibPal* palette);
    // Rewrites pixels and colour table to the palette's nearest colours.
    BOOL MapColorsToPalette(const CPalette* palette);
    // Switches the table between RGB quads (read from the palette) and palette indices.
    BOOL SetColorTableUsage(UINT usage, const CPalette* palette);
    // Widens an image of 1, 2 or 4 bits per pixel to one byte per pixel.
    BOOL ConvertToEightBits();
    // Gives the table room for 256 entries (new entries black).
    BOOL ConvertToMaxColorEntries();
    // Replaces every pixel of one colour by another; count and rect tell how many changed and
    // where (rect holds the last covered column and row, rows from the top).
    BOOL ReplaceColor(COLORREF oldColor, COLORREF newColor, DWORD& count, DibRect& rect, BOOL exactOld,
                      BOOL addNew);

private:
    // Takes a packed DIB (from a resource or a file), makes the load adjustments and widens it.
    BOOL AdoptPackedDib(std::vector<BYTE> block, UINT resourceId);
    // Sets the table and bits offsets from the header; false when the block cannot hold them.
    bool Locate();
    std::int64_t RowCount() const;
    WORD BitCount() const;
    DWORD HeaderSize() const;
    void SetHeaderDword(std::size_t offset, DWORD value);
    DWORD HeaderDword(std::size_t offset) const;

    UINT m_nResID = 0;
    UINT m_nUsage = DIB_RGB_COLORS;
    std::vector<BYTE> m_block;
    std::size_t m_tableOffset = 0;
    std::size_t m_bitsOffset = 0;
};
