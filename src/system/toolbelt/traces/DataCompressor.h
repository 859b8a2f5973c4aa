#pragma once
// The common face of the block compressors, so that stores can hold "a compressor" and pick the
// kind by the compression type they recorded next to the bytes.
#include "platform/base/WinTypes.h"

class YxDataCompressor {
public:
    virtual ~YxDataCompressor() = default;

    // Each call hands back a new buffer from malloc; the caller releases it with free. A null
    // buffer or a length of 0 means the operation produced nothing usable.
    virtual int CompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) = 0;
    virtual int DecompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) = 0;
};
