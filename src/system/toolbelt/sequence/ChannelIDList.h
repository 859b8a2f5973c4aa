#pragma once
// An ordered list of data channels (channel selections of the trace views, the sample-data store
// and the run program). AddChannel keeps the elements in ascending order of source and then
// channel type, without duplicates, so the elements of one source stand together; the
// source-wise operations rely on that.
//
// The archive form is the element count (2 bytes, or 0xFFFF and 4 bytes), then source and
// channel type (4 + 4 bytes) of each element; loading appends the elements in stored order.
#include "platform/base/ClassRegistry.h"
#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/PointerList.h"
#include "system/toolbelt/sequence/DataChannelID.h"
#include "system/toolbelt/tools/BitVector.h"
#include "system/toolbelt/tools/Position.h"

class CChannelIDList : public platform::Object {
public:
    // The most channel types AddSource and RemoveSource take from a source's list.
    static constexpr int MaxTypesPerSource = 64;

    CChannelIDList() = default;
    CChannelIDList(const CChannelIDList& other);
    // Empties this list, then appends every element of the source in its order.
    CChannelIDList& operator=(const CChannelIDList& other);
    // Empties this list, then appends the channel of every member, in ascending order.
    CChannelIDList& operator=(const CBitVector& channels);
    ~CChannelIDList() override;

    // Same number of elements, and every element of the other list is in this one.
    bool operator==(const CChannelIDList& other) const;
    bool operator!=(const CChannelIDList& other) const { return !(*this == other); }
    // As many members as elements, and every member (a sequential index) is a channel here.
    bool operator==(const CBitVector& channels) const;
    bool operator!=(const CBitVector& channels) const { return !(*this == channels); }

    // Both forms add to (or remove from) this list and return it.
    CChannelIDList& operator+(const CChannelIDList& other) { return *this += other; }
    CChannelIDList& operator+=(const CChannelIDList& other);
    CChannelIDList& operator-(const CChannelIDList& other) { return *this -= other; }
    CChannelIDList& operator-=(const CChannelIDList& other);

    // The list's own walk over its elements.
    int GetCount() const { return m_list.GetCount(); }
    bool IsEmpty() const { return m_list.IsEmpty(); }
    POSITION GetHeadPosition() const { return m_list.GetHeadPosition(); }
    POSITION GetTailPosition() const { return m_list.GetTailPosition(); }
    const YX_DATACHANNEL_ID& GetNext(POSITION& position) const { return *m_list.GetNext(position); }
    const YX_DATACHANNEL_ID& GetPrev(POSITION& position) const { return *m_list.GetPrev(position); }
    const YX_DATACHANNEL_ID& GetAt(POSITION position) const { return *m_list.GetAt(position); }

    // Ordered insertion; nothing when an equal element is present.
    void AddChannel(const YX_DATACHANNEL_ID& id);
    void AddChannel(LONG source, LONG channelType) { AddChannel(YX_DATACHANNEL_ID{source, channelType}); }
    void RemoveChannel(const YX_DATACHANNEL_ID& id);
    void RemoveChannel(LONG source, LONG channelType) { RemoveChannel(YX_DATACHANNEL_ID{source, channelType}); }
    BOOL IsChannelPresent(const YX_DATACHANNEL_ID& id) const;
    BOOL IsChannelPresent(LONG source, LONG channelType) const
    {
        return IsChannelPresent(YX_DATACHANNEL_ID{source, channelType});
    }
    // Whether a sequential index is among the elements' indexes.
    BOOL IsChannelPresent(int sequentialIndex) const;

    // Every channel type of the source's type list; nothing for a source not in the table.
    void AddSource(LONG source);
    void RemoveSource(LONG source);
    // The source's type list (ending with -1), or null.
    static const LONG* GetTypeList(LONG source);

    // The source of the element at the position, moving the position past the following elements
    // of that source; -1 for a null position.
    LONG GetNextDataSource(POSITION& position) const;
    int GetNumberOfSources() const;
    BOOL IsSourcePresent(LONG source) const;
    // Replaces the set's members by the sources present.
    void GetSourceVector(CBitVector& sources) const;
    // The next element of the source from the position on; the position is left at the next
    // element of that source, or null. Source -1 and type -1 (position null) when none remains.
    YX_DATACHANNEL_ID GetNextChannelForSource(POSITION& position, LONG source) const;
    // Replaces the set's members by the channel types of every element (source -1: all sources).
    void GetTypeVector(CBitVector& types) const { GetTypeVector(-1, types); }
    void GetTypeVector(LONG source, CBitVector& types) const;
    int GetNumberOfTypes(LONG source) const;
    // Replaces the set's members by the sequential indexes of the elements.
    void GetBitVector(CBitVector& channels) const;
    // The sequential index of the element at the position, moving on; -1 for a null position.
    int GetNextSeqChannel(POSITION& position) const;

    virtual YX_DATACHANNEL_ID ConvertToYXChannel(int sequentialIndex) const { return SeqToYXChannel(sequentialIndex); }
    virtual int ConvertToSeq(const YX_DATACHANNEL_ID& id) const { return YXToSeq(id); }
    // Removes every element.
    virtual void Destroy();

    // A record cut short raises ArchiveException(endOfFile) and appends nothing.
    void Serialize(platform::Archive& archive) override;

private:
    POSITION Find(const YX_DATACHANNEL_ID& id) const;
    void Append(const YX_DATACHANNEL_ID& id);

    // The elements, each owned by the list.
    TPointerList<YX_DATACHANNEL_ID> m_list;
};
