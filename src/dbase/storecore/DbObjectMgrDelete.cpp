// Deleting a stored object with everything that belongs to it: its header, its data rows in the
// tables of its type, the objects that exist only through it (the results of sample data, the
// parameters stored under a fragment result's key) and the references other rows hold to it.
// The whole cascade of one deletion is one transaction: when any statement fails, the failure
// is reported and the database stays as it was.
#include "dbase/storecore/DbObjectMgr.h"

#include <vector>

#include "dbase/rowbase/Odbc.h"
#include "dbase/rowbase/SqlExecution.h"
#include "dbase/storecore/DbLock.h"
#include "dbase/storecore/ObjectDataRows.h"
#include "dbase/storecore/ObjectTypeCodes.h"
#include "dbase/tablestore/AlleleList.h"
#include "dbase/tablestore/AlleleListPopulations.h"
#include "dbase/tablestore/DataSetDef.h"
#include "dbase/tablestore/DbAnalysisParameters.h"
#include "dbase/tablestore/DbColorCalib.h"
#include "dbase/tablestore/DbLocusTag.h"
#include "dbase/tablestore/DbMobilityCalib.h"
#include "dbase/tablestore/DbPeakdeskElectropherogram.h"
#include "dbase/tablestore/DyeSpectraCalib.h"
#include "dbase/tablestore/FloatValueList.h"
#include "dbase/tablestore/FragAnalysisMethod.h"
#include "dbase/tablestore/FragAnalysisParam.h"
#include "dbase/tablestore/FragMobilityCalib.h"
#include "dbase/tablestore/FragSizeCalib.h"
#include "dbase/tablestore/FragSizeStandard.h"
#include "dbase/tablestore/FragmentAnalysisResult.h"
#include "dbase/tablestore/FragmentPeak.h"
#include "dbase/tablestore/InitCondEvent.h"
#include "dbase/tablestore/Method.h"
#include "dbase/tablestore/ObHeader.h"
#include "dbase/tablestore/ObRelationship.h"
#include "dbase/tablestore/ObjTable.h"
#include "dbase/tablestore/OgramData.h"
#include "dbase/tablestore/SNPLocusTag.h"
#include "dbase/tablestore/Sample.h"
#include "dbase/tablestore/SampleData.h"
#include "dbase/tablestore/SampleTable.h"
#include "dbase/tablestore/SampleTableMethodSet.h"
#include "dbase/tablestore/SampleTableResults.h"
#include "dbase/tablestore/SequenceResult.h"
#include "dbase/tablestore/Templates.h"
#include "dbase/tablestore/TimePgmEvent.h"
#include "dbase/tablestore/TimePgmEvent1.h"
#include "dbase/tablestore/ValueList.h"
#include "inc/ErrorReport.h"
#include "platform/base/Format.h"
#include "platform/ui/MessageBoxStyle.h"
#include "platform/ui/Prompter.h"

namespace {

using storecore::DeleteRows;
using storecore::ReadColumn;
using storecore::UnlinkRows;

// The workstation's table of loci; it names locus tags and exists only where the workstation
// has set the database up.
constexpr const char* WorkstationLocusTable = "Locus";

// One deletion's cascade on one connection. Every step stops at the first failing statement and
// says so; a row that is not there is no failure. A list key of 0 names no list.
class DeletionCascade {
public:
    explicit DeletionCascade(DbConnection& connection) : db_(connection) {}

    bool Delete(std::int32_t key, LONG type, bool relationships, bool full)
    {
        if (full && !(DeleteRows(db_, &ObHeader::SetnIdObHeader, key) && DeleteRows(db_, &ObjTable::SetnIdfObHeader, key)))
            return false;
        switch (type) {
        case OBTYPE_ANALYSIS_PARAMETERS:
            return (!full || UnlinkRows(db_, &Sample::SetnIdfAnalysisParameters, key)) &&
                   DeleteRows(db_, &DbAnalysisParameters::SetnIdfObHeader, key);
        case OBTYPE_TEMPLATE:
            return DeleteRows(db_, &Templates::SetnIdfObHeader, key);
        case OBTYPE_SIZE_STANDARD:
            return DeleteSizeStandard(key, full);
        case OBTYPE_STR_LOCUS_TAGS:
            return DeleteLocusTag(key, full);
        case OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS:
            return DeleteFragmentParameters(key);
        case OBTYPE_SNP_LOCUS_TAGS:
            return DeleteRows(db_, &SNPLocusTag::SetnIdfObHeader, key);
        case OBTYPE_METHOD:
            return (!full || (UnlinkRows(db_, &SampleTableMethodSet::SetnIdfMethod, key) &&
                              UnlinkRows(db_, &InitCondEvent::SetnIdfMethod, key) &&
                              UnlinkRows(db_, &SampleTable::SetnIdfShutdownMethod, key) &&
                              UnlinkRows(db_, &SampleTable::SetnIdfStartupMethod, key))) &&
                   DeleteRows(db_, &Method::SetnIdfObHeader, key) && DeleteRows(db_, &TimePgmEvent::SetnIdfMethod, key);
        case OBTYPE_SAMPLE_DATA:
            return DeleteSampleData(key);
        case OBTYPE_SEQUENCE_RESULT:
            return DeleteTraceRows(key) && DeleteRows(db_, &SequenceResult::SetnIdfObHeader, key) &&
                   (relationships || DeleteRows(db_, &ObRelationship::SetnIdfObSource, key));
        case OBTYPE_GALVO_SCAN_DATA:
            return DeleteTraceRows(key);
        case OBTYPE_FRAGMENT_RESULT:
            return DeleteFragmentResult(key);
        case OBTYPE_COLOR_CALIBRATION:
            return (!full || (UnlinkRows(db_, &Sample::SetnIdfColorCalib, key) &&
                              UnlinkRows(db_, &DbAnalysisParameters::SetnIdfColorCalib, key))) &&
                   DeleteRows(db_, &DbColorCalib::SetnIdfObHeader, key);
        case OBTYPE_MOBILITY_CALIBRATION:
            return (!full || (UnlinkRows(db_, &Sample::SetnIdfMobilityCalib, key) &&
                              UnlinkRows(db_, &DbAnalysisParameters::SetnIdfMobilityCalib, key))) &&
                   DeleteRows(db_, &DbMobilityCalib::SetnIdfObHeader, key);
        case OBTYPE_FRAGMENT_MOBILITY_CALIBRATION:
            return (!full || UnlinkRows(db_, &FragAnalysisParam::SetnIdfMobilityCalib, key)) &&
                   DeleteRows(db_, &FragMobilityCalib::SetnIdfObHeader, key);
        case OBTYPE_DYE_SPECTRA:
            return (!full || UnlinkRows(db_, &FragAnalysisParam::SetnIdfDyeSpectra, key)) &&
                   DeleteRows(db_, &DyeSpectraCalib::SetnIdfObHeader, key);
        case OBTYPE_EXTERNAL_SIZE_CALIBRATION:
            return (!full || UnlinkRows(db_, &FragAnalysisMethod::SetnIdfExtSizeCalib, key)) &&
                   DeleteSizeCalibrations(key);
        case OBTYPE_STANDARD_MOBILITY_REFERENCE:
            return (!full || UnlinkRows(db_, &FragAnalysisParam::SetnIdfStdMobilityRef, key)) &&
                   DeleteSizeCalibrations(key);
        case OBTYPE_INTERNAL_SIZE_CALIBRATION:
            return (!full || UnlinkRows(db_, &FragAnalysisMethod::SetnIdfIntSizeCalib, key)) &&
                   DeleteSizeCalibrations(key);
        case OBTYPE_SAMPLE_TABLE:
            return (!full || UnlinkRows(db_, &SampleTableMethodSet::SetnIdfObHeader, key)) &&
                   DeleteRows(db_, &SampleTable::SetnIdfObHeader, key);
        case OBTYPE_SAMPLE_TABLE_RESULT:
            return DeleteRows(db_, &SampleTableResults::SetnIdfObHeader, key);
        default:
            return true;
        }
    }

private:
    // The raw traces and data-set definitions every kind of collected data keeps.
    bool DeleteTraceRows(std::int32_t key)
    {
        return DeleteRows(db_, &OgramData::SetnIdfObHeader, key) && DeleteRows(db_, &DataSetDef::SetnIdfObHeader, key);
    }

    // The results analysed from sample data point at it through relationships; whatever their
    // real type, each is deleted both as a sequence result and as a fragment result.
    bool DeleteSampleData(std::int32_t key)
    {
        if (!(DeleteTraceRows(key) && DeleteRows(db_, &SampleData::SetnIdfObHeader, key) &&
              DeleteRows(db_, &TimePgmEvent1::SetnIdfSampleData, key)))
            return false;
        std::vector<std::int32_t> results;
        if (!ReadColumn(db_, &ObRelationship::SetnIdfObTarget, key, &ObRelationship::GetnIdfObSource, results))
            return false;
        for (std::int32_t result : results)
            if (!Delete(result, OBTYPE_SEQUENCE_RESULT, true, true) || !Delete(result, OBTYPE_FRAGMENT_RESULT, true, true))
                return false;
        return DeleteRows(db_, &ObRelationship::SetnIdfObTarget, key);
    }

    // A fragment result keeps its analysis parameters, methods, locus lists and internal size
    // calibration under its own key.
    bool DeleteFragmentResult(std::int32_t key)
    {
        return DeleteRows(db_, &FragmentAnalysisResult::SetnIdfObHeader, key) &&
               DeleteRows(db_, &OgramData::SetnIdfObHeader, key) &&
               DeleteRows(db_, &FragmentPeak::SetnIdfFragmentResult, key) &&
               DeleteRows(db_, &ObRelationship::SetnIdfObSource, key) &&
               DeleteRows(db_, &DataSetDef::SetnIdfObHeader, key) &&
               DeleteRows(db_, &DbPeakdeskElectropherogram::SetnIdfObHeader, key) &&
               Delete(key, OBTYPE_FRAGMENT_ANALYSIS_PARAMETERS, false, true);
    }

    bool DeleteFragmentParameters(std::int32_t key)
    {
        std::vector<std::int32_t> locusLists;
        if (!ReadColumn(db_, &FragAnalysisMethod::SetnIdfPeakdeskParam, key, &FragAnalysisMethod::GetnIdfLocusTags,
                        locusLists))
            return false;
        for (std::int32_t list : locusLists)
            if (list != 0 && !DeleteRows(db_, &ObjTable::SetnIdObjTable, list))
                return false;
        return DeleteRows(db_, &FragAnalysisMethod::SetnIdfPeakdeskParam, key) &&
               DeleteRows(db_, &FragAnalysisParam::SetnIdfObHeader, key) &&
               Delete(key, OBTYPE_INTERNAL_SIZE_CALIBRATION, false, true);
    }

    bool DeleteSizeStandard(std::int32_t key, bool full)
    {
        // Fragment analysis parameters never keep a deleted standard, even when its header stays.
        if ((full && !UnlinkRows(db_, &FragSizeCalib::SetnIdfSizeStandard, key)) ||
            !UnlinkRows(db_, &FragAnalysisParam::SetnIdfSizeStd, key))
            return false;
        FragSizeStandard standard(db_);
        const DBERR read = standard.GetRow(key);
        if (read == DBERR_NO_MORE_ROWS)
            return true;
        if (read != DBERR_SUCCESS)
            return false;
        const std::int32_t values = standard.GetnIdfValueList();
        return (values == 0 || DeleteRows(db_, &ValueList::SetnIdValueList, values)) && standard.DeleteRow() == DBERR_SUCCESS;
    }

    bool DeleteLocusTag(std::int32_t key, bool full)
    {
        if ((full && !UnlinkRows(db_, &FragmentPeak::SetnIdfLocusTag, key)) ||
            !DeleteRows(db_, &AlleleList::SetnIdfObHeader, key) ||
            !DeleteRows(db_, &AlleleListPopulations::SetnIdfObHeader, key))
            return false;
        DbLocusTag tag(db_);
        const DBERR read = tag.GetRow(key);
        if (read == DBERR_NO_MORE_ROWS)
            return true;
        if (read != DBERR_SUCCESS)
            return false;
        // The workstation's loci let go of the tag; a database the workstation never set up has
        // no loci to tell.
        DbLocusTag loci(db_);
        loci.SetTableName(WorkstationLocusTable);
        if (loci.Exists() && tag.CustomDeleteRow(key) != DBERR_SUCCESS)
            return false;
        return tag.DeleteRow() == DBERR_SUCCESS;
    }

    // The size calibrations stored under the key, with the value lists they own.
    bool DeleteSizeCalibrations(std::int32_t key)
    {
        struct Lists {
            std::int32_t coefficients, standardPeaks, standardPeakTimes;
        };
        std::vector<Lists> owned;
        FragSizeCalib calibrations(db_);
        calibrations.ClearFilter();
        calibrations.SetnIdfObHeader(key);
        DBERR read = calibrations.GetSubsetRows();
        for (; read == DBERR_SUCCESS; read = calibrations.GetNextRow())
            owned.push_back({calibrations.GetnVKeyCoeffs(), calibrations.GetnVKeyStdPeaks(),
                             calibrations.GetnVKeyStdPeakTimes()});
        if (read != DBERR_NO_MORE_ROWS)
            return false;
        for (const Lists& lists : owned) {
            if ((lists.coefficients != 0 && !DeleteRows(db_, &FloatValueList::SetnIdValueList, lists.coefficients)) ||
                (lists.standardPeaks != 0 && !DeleteRows(db_, &ValueList::SetnIdValueList, lists.standardPeaks)) ||
                (lists.standardPeakTimes != 0 &&
                 !DeleteRows(db_, &FloatValueList::SetnIdValueList, lists.standardPeakTimes)))
                return false;
        }
        return DeleteRows(db_, &FragSizeCalib::SetnIdfObHeader, key);
    }

    DbConnection& db_;
};

bool IsInStudy(DbConnection& connection, LONG key)
{
    FragmentAnalysisResult results(connection);
    const DBERR studies = results.GetStudyNames(key);
    results.EndFetch();
    return studies == DBERR_SUCCESS;
}

} // namespace

int CDbObjectMgr::DeleteObject(LONG key, LONG objType, bool relationships, bool full)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr) {
        YxErr << YxePrintf("CDbObjectMgr::DeleteObject(%ld) -- no database to delete from.\n", key) << YxeReport;
        return 0;
    }
    // The lock keeps other threads and programs off the connection for the whole transaction.
    CDbLock lock(connection);
    SaveTransaction transaction(static_cast<SQLHDBC>(connection->ConnectionHandle()));
    if (DeletionCascade(*connection).Delete(key, objType, relationships, full) && transaction.Commit())
        return 1;
    YxErr << YxePrintf("CDbObjectMgr::DeleteObject(%ld) -- the object of type %ld could not be deleted; "
                       "nothing of it was deleted.\n",
                       key, objType)
          << YxeReport;
    return 0;
}

int CDbObjectMgr::DeleteObject(const char* name, LONG objType, const char* subclassText)
{
    DbConnection* connection = OpenConnection();
    if (connection == nullptr)
        return 0;
    // Held while the user is asked, so that the object asked about is the one deleted.
    CDbLock lock(connection);
    // Grid filter sets have no header (FindObject answers with their own ids): nothing to find.
    const LONG key = objType == OBTYPE_GRID_FILTER_SET ? 0 : FindObject(name, objType, subclassText);
    if (key == 0)
        return 0;
    if (objType == OBTYPE_FRAGMENT_RESULT && IsInStudy(*connection, key)) {
        const std::string question =
            platform::Format("'%s' is in one or more studies.\n Do you want to delete?", name != nullptr ? name : "");
        if (platform::CurrentPrompter().MessageBox(question, "", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return 1;
    }
    const int deleted = DeleteObject(key, objType, false, true);
    // Presence and listing of templates look at their files: a deleted one loses its file too.
    if (deleted != 0 && objType == OBTYPE_TEMPLATE && name != nullptr)
        RemoveSeqTemplateFile(name);
    return deleted;
}

int CDbObjectMgr::DeleteObject(const CObSeqDbID& id)
{
    return DeleteObject(id.GetObName().c_str(), id.GetObType(), id.m_strSubclassData.c_str());
}
