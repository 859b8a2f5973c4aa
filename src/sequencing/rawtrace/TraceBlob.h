#pragma once
// The trace blob of tblOgramData: a container's used record bytes, either exactly the LZSS
// compressor's output (method "LZSS" in any case, stored as configured), uncompressed with the
// method "DebugFull:<byte count>", or uncompressed with an empty method.
#include <string>
#include <vector>

#include "platform/base/WinTypes.h"

// The method text to store and the blob for the configured method.
void EncodeTraceBlob(const std::string& configuredMethod, const BYTE* records, LONG used, std::string& storedMethod,
                     std::vector<BYTE>& blob);

// The record bytes of a stored blob. False with a message for an unknown method, a "DebugFull"
// count the blob does not hold, or LZSS bytes that cannot be expanded; nothing beyond the blob is
// ever read.
bool DecodeTraceBlob(const std::string& storedMethod, const BYTE* blob, std::size_t size, std::vector<BYTE>& records,
                     std::string& error);
