#pragma once
// LZSS block compressor (4096-byte ring, matches of 3 to 18 bytes, binary-tree match search).
// The compressed bytes are kept in stored sample data, so the byte format and the encoder's
// choices are fixed: identical input always gives identical output.
//
// Format: groups of one flag byte and up to eight items, flag bits used from bit 0 upward;
// bit 1 = one literal byte, bit 0 = two bytes b0 b1 copying (b1 & 0x0F) + 3 bytes from the
// absolute ring position b0 | (b1 & 0xF0) << 4. No header, no end mark: the stream ends where
// the block ends. The ring starts as 4078 blanks, the write position at 4078.
#include <cstdint>
#include <vector>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/traces/DataCompressor.h"

class CLZSS_Compressor : public YxDataCompressor {
public:
    CLZSS_Compressor();
    ~CLZSS_Compressor() override;

    // Both return TRUE with a malloc'ed buffer (released by the caller with free), or FALSE with
    // a null buffer and length 0 when the buffer cannot be allocated, the input pointer is null
    // with a non-zero length, or the result would not fit a 32-bit length.
    int CompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) override;
    int DecompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) override;

private:
    static constexpr int N = 4096;         // ring size
    static constexpr int F = 18;           // longest match
    static constexpr int THRESHOLD = 2;    // matches this long or shorter go out as literals
    static constexpr int NIL = N;          // no node in the trees

    bool reset(const BYTE* input, DWORD inputLength, int compress);
    void Encode();
    void Decode();
    int getByte();
    void putByte(int value);
    unsigned long getOutbuffSpace() const;
    bool expandOutbuff();
    void InitTree();
    void InsertNode(int r);
    void DeleteNode(int p);
    int finish(BYTE*& output, DWORD& outputLength);

    const BYTE* inputStart_ = nullptr;
    const BYTE* inputCursor_ = nullptr;
    DWORD inputLength_ = 0;
    BYTE* outputBuffer_ = nullptr;
    DWORD outputUsed_ = 0;
    DWORD outputCapacity_ = 0;
    bool outputFailed_ = false;

    // The ring keeps a mirror of its first F - 1 bytes after its end so that F-byte comparisons
    // never wrap.
    std::vector<BYTE> ring_;
    int matchPosition_ = 0;
    int matchLength_ = 0;
    std::vector<std::int32_t> left_;    // N + 1
    std::vector<std::int32_t> right_;   // N + 257: entries N + 1 + b are the roots, one per first byte b
    std::vector<std::int32_t> parent_;  // N + 1
    bool inputExhausted_ = false;
};
