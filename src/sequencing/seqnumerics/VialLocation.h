#pragma once
// The plate location of a vial: 12 bytes, three int32 in this order: the number index (0-11,
// shown as the number index + 1), the letter index (0-7, shown as 'A' + letter index) and the
// plate format. Sample data, results, the sample table and the run program all carry it, so it
// lives at the bottom of the analysis layers.
#include <cstddef>
#include <cstdint>

struct WYNVIALLOCATION {
    std::int32_t nRow = 0;
    std::int32_t nCol = 0;
    std::int32_t nFormat = 2;

    constexpr WYNVIALLOCATION() = default;
    constexpr WYNVIALLOCATION(std::int32_t numberIndex, std::int32_t letterIndex, std::int32_t format)
        : nRow(numberIndex), nCol(letterIndex), nFormat(format) {}

    constexpr std::int32_t NumberIndex() const { return nRow; }
    constexpr std::int32_t LetterIndex() const { return nCol; }
    constexpr std::int32_t Format() const { return nFormat; }
    constexpr void SetNumberIndex(std::int32_t value) { nRow = value; }
    constexpr void SetLetterIndex(std::int32_t value) { nCol = value; }
    constexpr void SetFormat(std::int32_t value) { nFormat = value; }

    friend constexpr bool operator==(const WYNVIALLOCATION&, const WYNVIALLOCATION&) = default;
};

static_assert(sizeof(WYNVIALLOCATION) == 12);
static_assert(offsetof(WYNVIALLOCATION, nRow) == 0);
static_assert(offsetof(WYNVIALLOCATION, nCol) == 4);
static_assert(offsetof(WYNVIALLOCATION, nFormat) == 8);
