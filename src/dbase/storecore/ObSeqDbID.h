#pragma once
// The identifier the object catalogues of the main database hand out and take: a CObSeqID plus
// the object's subclass text (the strSubclassData column of its header) and its header key
// (nIdObHeader).
//
// Sample data (type 10001) is told apart by its subclass text: whenever this class builds a
// sample-data identifier it carries SampleDataSubclassText, the field text of a sample-data
// record with injection number and vial number 0. Every other type carries "0".
#include <memory>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/toolbelt/objects/ObSeqID.h"
#include "system/toolbelt/objects/SampleResultIDs.h"

class CObSeqDbID : public CObSeqID {
public:
    // The subclass text of an object that has none, and that of sample data.
    static constexpr const char* NoSubclassText = "0";
    static constexpr const char* SampleDataSubclassText = "2 m_nInjectionNumb=0 m_nVialNumb=0";

    // Empty identifier (the CObSeqID defaults), subclass text "0", header key 0.
    CObSeqDbID();
    // Copies the whole identifier; a sample-data identifier gets the sample-data subclass text,
    // any other "0"; header key 0.
    CObSeqDbID(const CObSeqID& id);
    CObSeqDbID(const CSampleDataID& id);
    // An identifier of `name` and `objectType`. The subclass text follows the type, as for every
    // identifier this class builds: type 10001 gives the sample-data identifier of the name with
    // the sample-data text, any other type "0"; `subclassText` does not survive.
    CObSeqDbID(const char* name, LONG objectType, const char* subclassText);
    CObSeqDbID(const CObSeqDbID&) = default;
    CObSeqDbID& operator=(const CObSeqDbID&) = default;
    ~CObSeqDbID() override = default;

    // Type 10001: a new CSampleDataID made from the name alone is assigned (every other field
    // takes that identifier's defaults) with the sample-data text. Any other type: the identifier
    // is copied and the text is "0". The header key becomes 0 in both cases.
    CObSeqDbID& operator=(const CObSeqID& id);
    CObSeqDbID& operator=(const CSampleDataID& id);

    // The sample-data identifier of this object: name, date and barcode of this identifier,
    // injection (sample) and vial (repeat) numbers 0.
    operator CSampleDataID() const;

    // A new identifier, owned by the caller, of the class that CObSeqID::CreateNewID makes for
    // this object type: for sample data assigned from the CSampleDataID conversion, for any
    // other type a CopyID of the base identifier. The subclass text and header key stay behind.
    std::unique_ptr<CObSeqID> CreateNewID() const;
    using CObSeqID::CreateNewID;

    // OBSEQTYPE_DBID: the catalogue fills the subclass text only into identifiers of this kind.
    OBSEQTYPE ObSeqType() const override;
    // A copy of the same class, subclass text and header key included.
    std::unique_ptr<CObSeqID> CloneID() const override;
    // Into another CObSeqDbID all three parts; into any other identifier the CObSeqID fields.
    void CopyID(CObSeqID& target) const override;

    std::string m_strSubclassData = NoSubclassText;
    LONG m_nIdObHeader = 0;
};
