#pragma once
// AlignmentPath: an alignment of two base sequences held as one step per alignment column. The
// first sequence is the reference template, the second the called sequence: an insertion is a
// called base against a gap, a deletion a template base against a gap. Open and extend codes of
// a kind mean the same to every operation.
//
// A path never grows by itself: Create sizes it, and an append beyond the capacity is refused
// (the step is dropped and the append answers false), so a caller that sized the path too small
// loses steps but never memory.
#include <cstddef>
#include <cstdint>
#include <vector>

enum ET_STEP : int32_t {
    STEP_NONE = 0,
    STEP_MATCH = 1,
    STEP_MISMATCH = 2,
    STEP_INSERTION_OPEN = 3,
    STEP_INSERTION = 4,
    STEP_DELETION_OPEN = 5,
    STEP_DELETION = 6,
};

inline bool IsPairStep(int step) { return step == STEP_MATCH || step == STEP_MISMATCH; }
inline bool IsInsertionStep(int step) { return step == STEP_INSERTION_OPEN || step == STEP_INSERTION; }
inline bool IsDeletionStep(int step) { return step == STEP_DELETION_OPEN || step == STEP_DELETION; }

struct AlignmentPath {
    AlignmentPath() = default;
    explicit AlignmentPath(int capacity);
    AlignmentPath(const AlignmentPath& other);
    AlignmentPath& operator=(const AlignmentPath& other);
    virtual ~AlignmentPath() = default;

    // Room for max(n, 0) steps, none in use; the buffer is reused when large enough.
    void Create(int n);
    void Destroy();

    bool operator==(const AlignmentPath& other) const;
    bool operator!=(const AlignmentPath& other) const { return !(*this == other); }

    // False (and nothing appended) when the path is full.
    bool operator+=(ET_STEP step);
    bool Append(int step) { return *this += static_cast<ET_STEP>(step); }
    // Appends min(other count, capacity - count - 1) steps of the other path.
    AlignmentPath& operator+=(const AlignmentPath& other);
    // Insertions (one open, then extends), then deletions.
    void AddGapsInFront(int deletions, int insertions);
    // Deletions, then insertions.
    void AddGapsAtEnd(int deletions, int insertions);
    // A run of `count` gap steps of one kind: an open code, then extend codes.
    void AddInsertions(int count);
    void AddDeletions(int count);
    void ReversePath(int first, int last);

    // Consumes the step at index (see the positions it moves) and answers the code of the next
    // step, 0 at the end. Index -1 moves to 0 without consuming.
    int TakeStep(int& index, int& pos1, int& pos2) const;
    // Index of the next pair step after start, with the positions of the bases it pairs; -1.
    int FindNextMatch(int start, int& pos1, int& pos2) const;
    // Both paths pair the same bases in the same columns.
    bool IsAlignedWith(const AlignmentPath& other) const;

    int GetCount() const { return nCount; }
    int GetCapacity() const { return nCapacity; }
    bool HasBuffer() const { return bBuffer; }
    int32_t GetStep(int index) const { return steps[static_cast<size_t>(index)]; }
    void SetStep(int index, int32_t step) { steps[static_cast<size_t>(index)] = step; }
    const int32_t* GetSteps() const { return steps.data(); }

protected:
    std::vector<int32_t> steps;
    int32_t nCount = 0;
    int32_t nCapacity = 0;
    bool bBuffer = false;
};
