// The damage scan: objects whose header is stored but whose data rows, or some of them, are
// missing. The repair of a database reports them.
#include "dbase/storecore/DbObjectMgr.h"

#include <memory>
#include <vector>

#include "dbase/storecore/ObjectDataRows.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableResults.h"
#include "dbase/tablestore/SequenceResult.h"
#include "dbase/tablestore/Templates.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "dbase/tablestore/TimePgmEvent1.h"
#include "system/toolbelt/objects/ObSeqIDList.h"

namespace {

using storecore::FindRow;

// How the check of an object's rows came out.
enum class Check { Present, Missing, Unknown };

// One row an object needs: whether a row of Table has the object's key in the filtered column.
using RowCheck = DBERR (*)(DbConnection&, std::int32_t);

template <class Table, auto Filter, auto Column>
DBERR NeedsRow(DbConnection& db, std::int32_t key)
{
    return FindRow<Table>(db, Filter, Column, key);
}

constexpr RowCheck TraceRows = NeedsRow<OgramData, &OgramData::SetnIdfObHeader, OGRAMDATA_nIdfObHeader>;
constexpr RowCheck DataSets = NeedsRow<DataSetDef, &DataSetDef::SetnIdfObHeader, DATASETDEF_nIdfObHeader>;

// The rows an object of the type needs, in the order they are checked. Types without data rows
// of their own need none and are never damaged.
std::vector<RowCheck> NeededRows(LONG type)
{
    switch (type) {
    case OBTYPE_ANALYSIS_PARAMETERS:
        return {NeedsRow<DbAnalysisParameters, &DbAnalysisParameters::SetnIdfObHeader, DBANALYSISPARAMETERS_nIdfObHeader>};
    case OBTYPE_TEMPLATE:
        return {NeedsRow<Templates, &Templates::SetnIdfObHeader, TEMPLATES_nIdfObHeader>};
    case OBTYPE_METHOD:
        return {NeedsRow<Method, &Method::SetnIdfObHeader, METHOD_nIdfObHeader>,
                NeedsRow<TimePgmEvent, &TimePgmEvent::SetnIdfMethod, TIMEPGMEVENT_nIdfMethod>};
    case OBTYPE_SAMPLE_DATA:
        return {TraceRows, DataSets, NeedsRow<SampleData, &SampleData::SetnIdfObHeader, SAMPLEDATA_nIdfObHeader>,
                NeedsRow<TimePgmEvent1, &TimePgmEvent1::SetnIdfSampleData, TIMEPGMEVENT1_nIdfSampleData>};
    case OBTYPE_SEQUENCE_RESULT:
        return {TraceRows, NeedsRow<SequenceResult, &SequenceResult::SetnIdfObHeader, SEQUENCERESULT_nIdfObHeader>};
    case OBTYPE_GALVO_SCAN_DATA:
        return {TraceRows, DataSets};
    case OBTYPE_COLOR_CALIBRATION:
        return {NeedsRow<DbColorCalib, &DbColorCalib::SetnIdfObHeader, DBCOLORCALIB_nIdfObHeader>};
    case OBTYPE_MOBILITY_CALIBRATION:
        return {NeedsRow<DbMobilityCalib, &DbMobilityCalib::SetnIdfObHeader, DBMOBILITYCALIB_nIdfObHeader>};
    case OBTYPE_SAMPLE_TABLE:
        return {NeedsRow<SampleTable, &SampleTable::SetnIdfObHeader, SAMPLETABLE_nIdfObHeader>};
    case OBTYPE_SAMPLE_TABLE_RESULT:
        return {NeedsRow<SampleTableResults, &SampleTableResults::SetnIdfObHeader, SAMPLETABLERESULTS_nIdfObHeader>};
    default:
        return {};
    }
}

Check CheckDataRows(DbConnection& db, LONG type, std::int32_t key)
{
    for (RowCheck check : NeededRows(type)) {
        const DBERR read = check(db, key);
        if (read == DBERR_NO_MORE_ROWS)
            return Check::Missing;
        if (read != DBERR_SUCCESS)
            return Check::Unknown;
    }
    return Check::Present;
}

} // namespace

void CDbObjectMgr::GetBadObjectList(CObSeqIDList& list)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return;
    // The headers are read first: the checks run their own statements on the connection.
    struct Examined {
        std::int32_t key;
        std::unique_ptr<CObSeqID> id;
    };
    std::vector<Examined> headers;
    ObHeader header(*connection);
    header.ClearFilter();
    header.ExcludeAll();
    for (OBHEADERCOLUMN column : {OBHEADER_nIdObHeader, OBHEADER_strObName, OBHEADER_nIdfCOM_Type, OBHEADER_ObAttrFlags,
                                  OBHEADER_strSubclassData, OBHEADER_dateLastEdit})
        header.Include(column);
    for (DBERR read = header.GetSubsetRows(); read == DBERR_SUCCESS; read = header.GetNextRow()) {
        auto id = std::make_unique<CObSeqID>();
        FillInObSeqID(*id, header);
        // Barcode and subject id were not read.
        id->SetObBarCode("");
        id->SetObSubjectID("");
        headers.push_back({header.GetnIdObHeader(), std::move(id)});
    }
    // An object whose rows could not be checked is not called damaged: the failed query has
    // been reported through the connection, and a repair must not act on a guess.
    for (Examined& examined : headers)
        if (CheckDataRows(*connection, examined.id->GetObType(), examined.key) == Check::Missing)
            list.AddTail(examined.id.release());
}
