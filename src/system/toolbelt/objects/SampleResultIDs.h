#pragma once
// The ids of a sample's data and results, which carry the sample number and repeat number of the
// sample's run, and the sample id that stands for one of them in sample lists.
//
// Archive form: that of CObSeqID followed by the sample number and the repeat number (32 bits
// each). A sample id archives exactly that form; its result type and sample-data id are not
// stored.
#include <memory>

#include "system/toolbelt/objects/TypedIDs.h"

// Base of every id of a sample's data or results. Two such ids of the same type and identity
// order by sample number, then repeat number.
class CSampleResultID : public CObSeqID {
public:
    explicit CSampleResultID(LONG objectType);
    CSampleResultID(LONG objectType, const char* name);
    CSampleResultID(LONG objectType, const char* name, LONG databaseId);
    CSampleResultID(LONG objectType, const char* barcode, const char* subjectId);
    CSampleResultID(LONG objectType, const char* name, const char* barcode, const char* subjectId);
    CSampleResultID(LONG objectType, const char* name, LONG databaseId, const char* barcode, const char* subjectId);
    CSampleResultID(const CSampleResultID&) = default;
    // Copies the object type too.
    CSampleResultID& operator=(const CSampleResultID&) = default;

    LONG GetSampleNumber() const { return m_sampleNumber; }
    LONG GetRepeatNumber() const { return m_repeatNumber; }
    void SetSampleNumber(LONG number) { m_sampleNumber = number; }
    void SetRepeatNumber(LONG number) { m_repeatNumber = number; }

    bool operator>=(const CObSeqID& other) const override;
    bool operator>(const CObSeqID& other) const override;
    bool operator<=(const CObSeqID& other) const override;
    bool operator<(const CObSeqID& other) const override;

    std::unique_ptr<CObSeqID> CloneID() const override = 0;
    void CopyID(CObSeqID& target) const override = 0;
    // The CObSeqID reset, sample and repeat number 0.
    void SetDefaultValues() override;
    CObSeqID& Serialize(platform::Archive& archive) override;

protected:
    CSampleResultID() = default;

    // Which of the four comparisons: the typed ordering answers it for any of them.
    enum class Comparison { GreaterOrEqual = 0, Greater = 1, LessOrEqual = 2, Less = 3 };
    bool Compare(Comparison comparison, const CObSeqID& other) const;
    bool CompareBase(Comparison comparison, const CObSeqID& other) const;
    // CopyID for the subclasses: a full copy when the target is of class T with the same type.
    template <class T>
    void CopyAs(const T& self, CObSeqID& target) const
    {
        auto* typed = dynamic_cast<T*>(&target);
        if (typed != nullptr && target.GetObType() == GetObType()) {
            *typed = self;
        } else {
            CopyBaseFields(target, self);
        }
    }
    // The CObSeqID fields only, whatever the target's class.
    static void CopyBaseFields(CObSeqID& target, const CObSeqID& source) { target.CObSeqID::operator=(source); }

private:
    LONG m_sampleNumber = 0;
    LONG m_repeatNumber = 0;
};

// The raw data of a sample (type 10001).
class CSampleDataID : public CSampleResultID {
public:
    CSampleDataID();
    explicit CSampleDataID(const char* name);
    CSampleDataID(const char* name, LONG databaseId);
    CSampleDataID(const char* barcode, const char* subjectId);
    CSampleDataID(const char* name, const char* barcode, const char* subjectId);
    CSampleDataID(const char* name, LONG databaseId, const char* barcode, const char* subjectId);

    std::unique_ptr<CObSeqID> CloneID() const override;
    void CopyID(CObSeqID& target) const override;
};

// A sequence result (type 10002 by default). Made from another sample result id it keeps that
// id's type (a fragment analysis result is one of type 10008), and so do its clones and copies.
class CSequenceResultID : public CSampleResultID {
public:
    CSequenceResultID();
    explicit CSequenceResultID(const char* name);
    CSequenceResultID(const char* name, const char* barcode, const char* subjectId);
    explicit CSequenceResultID(const CSampleResultID& other);
    CSequenceResultID(const CSequenceResultID&) = default;
    CSequenceResultID& operator=(const CSequenceResultID&) = default;
    CSequenceResultID& operator=(const CSampleResultID& other);

    std::unique_ptr<CObSeqID> CloneID() const override;
    void CopyID(CObSeqID& target) const override;
};

// Optical scan data of a sample (type 10006).
class CGalvoScanDataID : public CSampleResultID {
public:
    CGalvoScanDataID();
    explicit CGalvoScanDataID(const char* name);

    std::unique_ptr<CObSeqID> CloneID() const override;
    void CopyID(CObSeqID& target) const override;
};

// A sample as a sample list shows it (type 10000): the identity of one of its results, the type
// of that result (its result type; 10001 when it stands for its data) and the sample's data id.
class CSampleID : public CSampleResultID {
public:
    CSampleID();
    explicit CSampleID(const char* name);
    // The database ID goes to the sample-data id too.
    CSampleID(const char* name, LONG databaseId);
    CSampleID(const char* barcode, const char* subjectId);
    CSampleID(const char* name, const char* barcode, const char* subjectId);
    CSampleID(const char* name, LONG databaseId, const char* barcode, const char* subjectId);
    explicit CSampleID(const CSampleDataID& data);
    explicit CSampleID(const CSequenceResultID& result);
    CSampleID(const CSampleID&) = default;
    CSampleID& operator=(const CSampleID&) = default;
    // Stands for the data: its fields, type 10000, result type 10001, the data as data id.
    CSampleID& operator=(const CSampleDataID& data);
    // Stands for the result: its fields, type 10000, result type the result's type; the data id
    // is the result's identity with type 10001.
    CSampleID& operator=(const CSequenceResultID& result);

    LONG GetResultType() const { return m_resultType; }
    void SetResultType(LONG type) { m_resultType = type; }
    const CSampleDataID& GetSampleDataID() const { return m_sampleDataId; }
    CSampleDataID& GetSampleDataID() { return m_sampleDataId; }

    // Own fields from the result, the data id from `data`.
    void SetResultIDs(const CSequenceResultID& result, const CSampleDataID& data);
    // Copies of the sample-data id, and of the sample's own fields as a sequence result id
    // (whose type stays the sample's 10000).
    std::unique_ptr<CSampleDataID> CreateSampleDataID() const;
    std::unique_ptr<CSequenceResultID> CreateSequenceResultID() const;
    explicit operator CSampleDataID() const { return m_sampleDataId; }
    explicit operator CSequenceResultID() const;

    // Display order of sample lists (see the .cpp).
    bool operator>=(const CObSeqID& other) const override;
    bool operator>(const CObSeqID& other) const override;
    bool operator<=(const CObSeqID& other) const override;
    bool operator<(const CObSeqID& other) const override;

    std::unique_ptr<CObSeqID> CloneID() const override;
    // Result type and data id are copied only into another sample id.
    void CopyID(CObSeqID& target) const override;
    // The sample result reset, type 10000, result type 0, data id reset.
    void SetDefaultValues() override;

private:
    bool CompareSample(Comparison comparison, const CObSeqID& other) const;

    LONG m_resultType = 0;
    CSampleDataID m_sampleDataId;
};
