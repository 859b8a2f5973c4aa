#include "system/toolbelt/traces/LzssCompressor.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <limits>

namespace {

constexpr DWORD kMinimumOutput = 256;
constexpr DWORD kMaxOutput = std::numeric_limits<DWORD>::max();

}  // namespace

CLZSS_Compressor::CLZSS_Compressor()
    : ring_(N + F - 1, 0), left_(N + 1, 0), right_(N + 257, 0), parent_(N + 1, 0) {}

CLZSS_Compressor::~CLZSS_Compressor() {
    // Only set while an operation runs; after one the buffer belongs to the caller.
    std::free(outputBuffer_);
}

int CLZSS_Compressor::CompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) {
    if (!reset(input, inputLength, TRUE))
        return finish(output, outputLength);
    Encode();
    return finish(output, outputLength);
}

int CLZSS_Compressor::DecompressBlock(BYTE*& output, DWORD& outputLength, const BYTE* input, DWORD inputLength) {
    if (!reset(input, inputLength, FALSE))
        return finish(output, outputLength);
    Decode();
    return finish(output, outputLength);
}

int CLZSS_Compressor::finish(BYTE*& output, DWORD& outputLength) {
    if (outputFailed_) {
        std::free(outputBuffer_);
        outputBuffer_ = nullptr;
        output = nullptr;
        outputLength = 0;
        return FALSE;
    }
    output = outputBuffer_;
    outputLength = outputUsed_;
    outputBuffer_ = nullptr;
    outputUsed_ = 0;
    outputCapacity_ = 0;
    return TRUE;
}

bool CLZSS_Compressor::reset(const BYTE* input, DWORD inputLength, int compress) {
    std::fill(ring_.begin(), ring_.end(), BYTE{0});
    std::fill(left_.begin(), left_.end(), 0);
    std::fill(right_.begin(), right_.end(), 0);
    std::fill(parent_.begin(), parent_.end(), 0);
    matchPosition_ = 0;
    matchLength_ = 0;
    outputFailed_ = false;
    outputUsed_ = 0;

    if (input == nullptr && inputLength != 0) {
        outputFailed_ = true;
        return false;
    }
    inputStart_ = input;
    inputCursor_ = input;
    inputLength_ = inputLength;
    inputExhausted_ = inputLength == 0;

    // First guess: 45 % of the input when compressing, 250 % when expanding.
    const std::uint64_t guess = compress ? std::uint64_t{inputLength} * 45 / 100 : std::uint64_t{inputLength} * 5 / 2;
    const DWORD wanted = static_cast<DWORD>(std::clamp<std::uint64_t>(guess, kMinimumOutput, kMaxOutput));
    if (outputBuffer_ == nullptr || outputCapacity_ < wanted) {
        BYTE* grown = static_cast<BYTE*>(std::realloc(outputBuffer_, wanted));
        if (grown == nullptr) {
            outputFailed_ = true;
            return false;
        }
        outputBuffer_ = grown;
        outputCapacity_ = wanted;
    }
    return true;
}

int CLZSS_Compressor::getByte() {
    if (inputExhausted_)
        return -1;
    const int value = *inputCursor_++;
    if (static_cast<DWORD>(inputCursor_ - inputStart_) >= inputLength_)
        inputExhausted_ = true;
    return value;
}

void CLZSS_Compressor::putByte(int value) {
    if (outputFailed_)
        return;
    if (getOutbuffSpace() == 0 && !expandOutbuff()) {
        outputFailed_ = true;
        return;
    }
    outputBuffer_[outputUsed_++] = static_cast<BYTE>(value);
}

unsigned long CLZSS_Compressor::getOutbuffSpace() const {
    return outputCapacity_ - outputUsed_;
}

bool CLZSS_Compressor::expandOutbuff() {
    if (outputCapacity_ == kMaxOutput)
        return false;
    const DWORD quarter = outputCapacity_ / 4;
    const DWORD step = quarter > 256 ? quarter : 256;
    const DWORD capacity = outputCapacity_ > kMaxOutput - step ? kMaxOutput : outputCapacity_ + step;
    BYTE* grown = static_cast<BYTE*>(std::realloc(outputBuffer_, capacity));
    if (grown == nullptr)
        return false;
    outputBuffer_ = grown;
    outputCapacity_ = capacity;
    return true;
}

void CLZSS_Compressor::InitTree() {
    for (int i = N + 1; i <= N + 256; ++i)
        right_[i] = NIL;
    for (int i = 0; i < N; ++i)
        parent_[i] = NIL;
}

// Inserts the F-byte string at r into the tree of its first byte and leaves the longest match
// among the strings already there in matchPosition_/matchLength_. On a full-length match the
// older node gives its place to r, because it leaves the window sooner.
void CLZSS_Compressor::InsertNode(int r) {
    int cmp = 1;
    const BYTE* key = &ring_[r];
    int p = N + 1 + key[0];
    right_[r] = left_[r] = NIL;
    matchLength_ = 0;
    for (;;) {
        if (cmp >= 0) {
            if (right_[p] != NIL) {
                p = right_[p];
            } else {
                right_[p] = r;
                parent_[r] = p;
                return;
            }
        } else {
            if (left_[p] != NIL) {
                p = left_[p];
            } else {
                left_[p] = r;
                parent_[r] = p;
                return;
            }
        }
        int i = 1;
        for (; i < F; ++i) {
            cmp = static_cast<int>(key[i]) - static_cast<int>(ring_[p + i]);
            if (cmp != 0)
                break;
        }
        if (i > matchLength_) {
            matchPosition_ = p;
            matchLength_ = i;
            if (matchLength_ >= F)
                break;
        }
    }
    parent_[r] = parent_[p];
    left_[r] = left_[p];
    right_[r] = right_[p];
    parent_[left_[p]] = r;
    parent_[right_[p]] = r;
    if (right_[parent_[p]] == p)
        right_[parent_[p]] = r;
    else
        left_[parent_[p]] = r;
    parent_[p] = NIL;
}

void CLZSS_Compressor::DeleteNode(int p) {
    if (parent_[p] == NIL)
        return;
    int q;
    if (right_[p] == NIL) {
        q = left_[p];
    } else if (left_[p] == NIL) {
        q = right_[p];
    } else {
        q = left_[p];
        if (right_[q] != NIL) {
            do {
                q = right_[q];
            } while (right_[q] != NIL);
            right_[parent_[q]] = left_[q];
            parent_[left_[q]] = parent_[q];
            left_[q] = left_[p];
            parent_[left_[p]] = q;
        }
        right_[q] = right_[p];
        parent_[right_[p]] = q;
    }
    parent_[q] = parent_[p];
    if (right_[parent_[p]] == p)
        right_[parent_[p]] = q;
    else
        left_[parent_[p]] = q;
    parent_[p] = NIL;
}

void CLZSS_Compressor::Encode() {
    InitTree();
    // group[0] holds the flags, group[1..16] up to eight items of one or two bytes.
    BYTE group[17];
    group[0] = 0;
    int groupUsed = 1;
    BYTE mask = 1;
    int s = 0;
    int r = N - F;
    std::memset(ring_.data(), ' ', static_cast<size_t>(r));

    int length = 0;
    for (int c; length < F && (c = getByte()) != -1; ++length)
        ring_[r + length] = static_cast<BYTE>(c);
    if (length == 0)
        return;
    // Inserting the blank-led strings first, nearest last, keeps the trees from degenerating.
    for (int i = 1; i <= F; ++i)
        InsertNode(r - i);
    InsertNode(r);
    do {
        if (matchLength_ > length)
            matchLength_ = length;
        if (matchLength_ <= THRESHOLD) {
            matchLength_ = 1;
            group[0] |= mask;
            group[groupUsed++] = ring_[r];
        } else {
            group[groupUsed++] = static_cast<BYTE>(matchPosition_);
            group[groupUsed++] = static_cast<BYTE>(((matchPosition_ >> 4) & 0xF0) | (matchLength_ - (THRESHOLD + 1)));
        }
        mask = static_cast<BYTE>(mask << 1);
        if (mask == 0) {
            for (int i = 0; i < groupUsed; ++i)
                putByte(group[i]);
            group[0] = 0;
            groupUsed = 1;
            mask = 1;
        }
        const int lastMatchLength = matchLength_;
        int i = 0;
        for (int c; i < lastMatchLength && (c = getByte()) != -1; ++i) {
            DeleteNode(s);
            ring_[s] = static_cast<BYTE>(c);
            if (s < F - 1)
                ring_[s + N] = static_cast<BYTE>(c);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            InsertNode(r);
        }
        while (i++ < lastMatchLength) {
            DeleteNode(s);
            s = (s + 1) & (N - 1);
            r = (r + 1) & (N - 1);
            if (--length)
                InsertNode(r);
        }
    } while (length > 0 && !outputFailed_);
    if (groupUsed > 1) {
        for (int i = 0; i < groupUsed; ++i)
            putByte(group[i]);
    }
}

void CLZSS_Compressor::Decode() {
    std::memset(ring_.data(), ' ', N - F);
    int r = N - F;
    // The high byte counts the flag bits left: a new flag byte is read when it runs out.
    unsigned int flags = 0;
    while (!outputFailed_) {
        flags >>= 1;
        if ((flags & 256) == 0) {
            const int c = getByte();
            if (c == -1)
                break;
            flags = static_cast<unsigned int>(c) | 0xFF00;
        }
        if (flags & 1) {
            const int c = getByte();
            if (c == -1)
                break;
            putByte(c);
            ring_[r++] = static_cast<BYTE>(c);
            r &= N - 1;
        } else {
            const int low = getByte();
            if (low == -1)
                break;
            const int high = getByte();
            if (high == -1)
                break;
            const int position = low | ((high & 0xF0) << 4);
            const int count = (high & 0x0F) + THRESHOLD + 1;
            for (int k = 0; k < count; ++k) {
                const BYTE c = ring_[(position + k) & (N - 1)];
                putByte(c);
                ring_[r++] = c;
                r &= N - 1;
            }
        }
    }
}
