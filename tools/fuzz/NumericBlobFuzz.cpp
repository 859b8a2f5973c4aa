// Reads arbitrary bytes as the numerical library's stored blobs (a matrix, a sampled vector, a
// plain vector of doubles), chosen by the first byte: any input must restore without reading out
// of bounds, and what was restored must survive a write/read round trip unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "sequencing/seqnumerics/Matrix.h"
#include "sequencing/seqnumerics/SampledVector.h"

namespace {

bool SameBits(const double* a, const double* b, int n) { return n <= 0 || std::memcmp(a, b, sizeof(double) * n) == 0; }

void CheckMatrix(const std::uint8_t* data, unsigned size) {
    Matrix m;
    m.ReadBlob(data, size);
    int written = 0;
    std::vector<unsigned char> blob(static_cast<std::size_t>(m.GetBlobSize()));
    m.WriteBlob(blob.data(), written);
    Matrix again;
    again.ReadBlob(blob.data(), static_cast<unsigned>(written));
    if (m.GetSize() > 0 && (again.GetRowCount() != m.GetRowCount() || again.GetColumnCount() != m.GetColumnCount() ||
                            !SameBits(again.GetData(), m.GetData(), m.GetSize())))
        std::abort();
}

void CheckSampled(const std::uint8_t* data, unsigned size) {
    SampledVector v;
    v.Unpack(data, size);
    int written = 0;
    void* block = v.PackNew(written);
    if (!block) std::abort();
    SampledVector again;
    again.Unpack(block, static_cast<unsigned>(written));
    if (v.GetCount() > 0 && (again.GetCount() != v.GetCount() || !SameBits(again.GetData(), v.GetData(), v.GetCount()) ||
                             again.IsUniform() != v.IsUniform()))
        std::abort();
    delete[] static_cast<unsigned char*>(block);
}

void CheckVector(const std::uint8_t* data, unsigned size) {
    DoubleVector v;
    v.ReadData(data, size);
    if (v.GetCount() != static_cast<int>(size / 8)) std::abort();
    int written = 0;
    std::vector<unsigned char> bytes(static_cast<std::size_t>(v.GetCount()) * 8 + 1);
    v.WriteData(bytes.data(), written);
    if (written != v.GetCount() * 8 || std::memcmp(bytes.data(), data, static_cast<std::size_t>(written)) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size < 1) return 0;
    const std::uint8_t* body = data + 1;
    const unsigned length = static_cast<unsigned>(size - 1);
    switch (data[0] % 3) {
        case 0: CheckMatrix(body, length); break;
        case 1: CheckSampled(body, length); break;
        default: CheckVector(body, length); break;
    }
    return 0;
}
