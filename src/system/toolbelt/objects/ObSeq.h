#pragma once
// The common base of everything kept in the library's object containers (ids, revision records,
// object information, queries): containers delete their elements through this virtual
// destructor, so every element type must derive from it.

class CObSeq {
public:
    CObSeq() = default;
    CObSeq(const CObSeq&) = default;
    CObSeq& operator=(const CObSeq&) = default;
    virtual ~CObSeq() = default;
};
