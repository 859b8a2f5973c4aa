#pragma once
// The 128 status bits the run program polls: bit n is bit n mod 32 of word n / 32.
#include <cstdint>

struct SimStatusBits {
    std::uint32_t words[4] = {0, 0, 0, 0};

    void Set(unsigned bit, bool on)
    {
        if (bit >= 128) {
            return;
        }
        const std::uint32_t mask = 1u << (bit % 32);
        words[bit / 32] = on ? (words[bit / 32] | mask) : (words[bit / 32] & ~mask);
    }
    bool Test(unsigned bit) const { return bit < 128 && ((words[bit / 32] >> (bit % 32)) & 1u) != 0; }
};
