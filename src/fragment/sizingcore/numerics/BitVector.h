#pragma once
// A bit vector of the vector and matrix kit: one flag per element of a vector, as the selections
// and verdicts of the numerics use them. Every access is bounds-checked.
#include <cstddef>
#include <initializer_list>
#include <vector>

#include "fragment/sizingcore/numerics/NumericError.h"

class BitVector {
public:
    BitVector() = default;
    explicit BitVector(std::size_t length, bool value = false) : bits_(length, value) {}
    BitVector(std::initializer_list<int> bits)
    {
        bits_.reserve(bits.size());
        for (int bit : bits)
            bits_.push_back(bit != 0);
    }

    std::size_t size() const { return bits_.size(); }
    bool Test(std::size_t i) const { return bits_.at(Checked(i)); }
    void Set(std::size_t i, bool value = true) { bits_[Checked(i)] = value; }
    void Clear(std::size_t i) { Set(i, false); }
    std::size_t CountSet() const
    {
        std::size_t count = 0;
        for (bool bit : bits_)
            count += bit ? 1 : 0;
        return count;
    }
    bool operator==(const BitVector&) const = default;

private:
    std::size_t Checked(std::size_t i) const
    {
        if (i >= bits_.size())
            throw NumericError("Bit index out of range");
        return i;
    }

    std::vector<bool> bits_;
};
