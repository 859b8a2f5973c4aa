#pragma once
// The collections of the fragment object server. Positions count from 0; Item hands out the item
// queried for the collection's item interface.
#include "platform/base/WinTypes.h"
#include "platform/com/Variant.h"
#include "inc/IFragmentAnalysisResults.h"
#include "inc/ILocusTag.h"
#include "inc/IPeak.h"
#include "inc/ISNPLocusTag.h"
#include "inc/IStdCollection.h"

// Dual: a result's peaks.
class IPeakList : public IStdCollection {
public:
    VAZ_INTERFACE(IPeakList, IStdCollection, "{46B7B6DB-D815-11D2-877F-00A0C9B6CD6C}")

    virtual HRESULT get_Item(const platform::Variant& index, IPeak** item) = 0;
    // An omitted index is platform::Variant::Missing().
    virtual HRESULT Add(IPeak* item, const platform::Variant& index) = 0;
    virtual HRESULT Remove(const platform::Variant& index) = 0;
    virtual HRESULT RemoveAll() = 0;

protected:
    ~IPeakList() = default;
};

// Dual: the locus tags of an analysis method.
class ILocusTagList : public IStdCollection {
public:
    VAZ_INTERFACE(ILocusTagList, IStdCollection, "{19BFDC61-1D7B-11D3-945D-00A0C9975D2C}")

    virtual HRESULT get_Item(const platform::Variant& index, ILocusTag** item) = 0;
    // An omitted index is platform::Variant::Missing().
    virtual HRESULT Add(ILocusTag* item, const platform::Variant& index) = 0;
    virtual HRESULT Remove(const platform::Variant& index) = 0;
    virtual HRESULT RemoveAll() = 0;

protected:
    ~ILocusTagList() = default;
};

// Dual: the SNP locus tags of an analysis method.
class ISNPLocusTagList : public IStdCollection {
public:
    VAZ_INTERFACE(ISNPLocusTagList, IStdCollection, "{2B8A317D-E859-4343-9861-59DEF492C3E2}")

    virtual HRESULT get_Item(const platform::Variant& index, ISNPLocusTag** item) = 0;
    // An omitted index is platform::Variant::Missing().
    virtual HRESULT Add(ISNPLocusTag* item, const platform::Variant& index) = 0;
    virtual HRESULT Remove(const platform::Variant& index) = 0;
    virtual HRESULT RemoveAll() = 0;

protected:
    ~ISNPLocusTagList() = default;
};

// Dual: results of a batch.
class IFragmentAnalysisResultsCollection : public IStdCollection {
public:
    VAZ_INTERFACE(IFragmentAnalysisResultsCollection, IStdCollection, "{E2458323-F269-11D4-92D3-0010B5524994}")

    virtual HRESULT get_Item(const platform::Variant& index, IFragmentAnalysisResults2** item) = 0;
    // An omitted index is platform::Variant::Missing().
    virtual HRESULT Add(IFragmentAnalysisResults2* item, const platform::Variant& index) = 0;
    virtual HRESULT Remove(const platform::Variant& index) = 0;
    virtual HRESULT RemoveAll() = 0;

protected:
    ~IFragmentAnalysisResultsCollection() = default;
};
