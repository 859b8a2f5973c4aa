// How a size calibration is stored: its row of tblFragSizeCalib under (header key, database
// order) with its arrays in value lists, the linear form of those rows with its size standard
// embedded, and the archive form of its in-memory state.
#include <algorithm>
#include <optional>

#include "dbase/tablestore/FragSizeCalib.h"
#include "fragment/sizingmodel/SingleRowForm.h"
#include "fragment/sizingmodel/SizeCalibration.h"
#include "fragment/sizingmodel/SizeStandard.h"
#include "fragment/sizingmodel/ValueLists.h"
#include "inc/CutText.h"
#include "platform/base/Utf.h"

namespace {

// The coefficient list is shorter than the model needs.
constexpr LONG CoefficientsShort = -30920;
constexpr std::int32_t LinearVersion = 3;
constexpr std::size_t TextColumnWidth = 100;
// No selection can exceed the largest standard; local Southern keeps 3 values per record.
constexpr std::size_t MaxSelected = SizeStandard::MaxFragments;
constexpr std::size_t MaxCoefficients = 3 * MaxSelected;

using ListKeyGetter = std::int32_t (FragSizeCalib::*)() const;
using ListKeySetter = void (FragSizeCalib::*)(std::int32_t);
constexpr ListKeyGetter DyeListGetters[4] = {&FragSizeCalib::GetnVKeyDye0, &FragSizeCalib::GetnVKeyDye1,
                                             &FragSizeCalib::GetnVKeyDye2, &FragSizeCalib::GetnVKeyDye3};
constexpr ListKeySetter DyeListSetters[4] = {&FragSizeCalib::SetnVKeyDye0, &FragSizeCalib::SetnVKeyDye1,
                                             &FragSizeCalib::SetnVKeyDye2, &FragSizeCalib::SetnVKeyDye3};

std::string Column(std::string text)
{
    CutText(text, TextColumnWidth);
    return text;
}

// A string of the archive form: a 32-bit count of UTF-16 units, then the units.
void WriteWideString(CMemArchive& archive, std::string_view text)
{
    const std::u16string units = platform::Utf8ToUtf16(text);
    archive << static_cast<std::int32_t>(units.size());
    for (char16_t unit : units)
        archive << static_cast<WORD>(unit);
}

std::optional<std::string> ReadWideString(CMemArchive& archive)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<DWORD>(count) > archive.GetSizeOfDataRemaining() / 2)
        return std::nullopt;
    std::u16string units(static_cast<std::size_t>(count), u'\0');
    for (char16_t& unit : units) {
        WORD read = 0;
        archive >> read;
        unit = static_cast<char16_t>(read);
    }
    return platform::Utf16ToUtf8(units);
}

// Bytes carried as such a string: (n + 1) / 2 units, an odd count padded with one byte.
void WriteBytesAsWideString(CMemArchive& archive, const std::string& bytes)
{
    std::string padded = bytes;
    if (padded.size() % 2 != 0)
        padded.push_back('\0');
    archive << static_cast<std::int32_t>(padded.size() / 2);
    archive.Write(padded.data(), padded.size());
}

std::optional<std::string> ReadBytesOfWideString(CMemArchive& archive)
{
    std::int32_t count = 0;
    archive >> count;
    if (count < 0 || static_cast<DWORD>(count) > archive.GetSizeOfDataRemaining() / 2)
        return std::nullopt;
    std::string bytes(static_cast<std::size_t>(count) * 2, '\0');
    if (!bytes.empty())
        archive.Read(bytes.data(), bytes.size());
    return bytes;
}

bool AnyValue(std::int32_t) { return true; }

// Local Southern records from their values, x0, a and b of each in turn; values a cut list does
// not hold are 0.
std::vector<LocalSouthernParam> RecordsOf(const std::vector<float>& values, std::size_t count)
{
    std::vector<LocalSouthernParam> records(count, LocalSouthernParam{0.0f, 0.0f, 0.0f});
    for (std::size_t index = 0; index < values.size() && index / 3 < count; ++index) {
        LocalSouthernParam& record = records[index / 3];
        (index % 3 == 0 ? record.x0 : index % 3 == 1 ? record.a : record.b) = values[index];
    }
    return records;
}

} // namespace

std::vector<float> SizeCalibration::CoefficientValues() const
{
    if (IsPolynomialModel())
        return std::vector<float>(coefficients_.begin(),
                                  coefficients_.begin() + std::min<std::ptrdiff_t>(ModelCoefficientCount(model_),
                                                                                   coefficients_.size()));
    std::vector<float> values;
    if (model_ == SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
        for (const LocalSouthernParam& record : localSouthern_)
            values.insert(values.end(), {record.x0, record.a, record.b});
    return values;
}

void SizeCalibration::ToRow(FragSizeCalib& row) const
{
    row.SetfCapillaryEffectiveLength(effectiveLength_);
    row.SetfCapillaryIntDiam(internalDiameter_);
    row.SetfCapillaryTotalLength(totalLength_);
    row.SetfDataRate(dataRate_);
    row.SetfSepVoltage(separationVoltage_);
    row.SetfTemperature(temperature_);
    row.SetfCalibrationRangeMax(rangeMax_);
    row.SetfCalibrationRangeMin(rangeMin_);
    row.SetfCurveStdDeviation(curveDeviation_);
    row.SetfCorrelationCoefficient(correlation_);
    row.SetfConfidenceLimit(confidence_);
    row.SetnModelType(model_);
    row.SetnXVariableType(sizeSpace_);
    row.SetnYVariableType(timeSpace_);
    row.SetszBufferLotNumber(Column(texts_[BufferLot]).c_str());
    row.SetszBufferPartNumber(Column(texts_[BufferPart]).c_str());
    row.SetszCapArrayPartNumber(Column(texts_[ArrayPart]).c_str());
    row.SetszCapArraySerialNumber(Column(texts_[ArraySerial]).c_str());
    row.SetszGelLotNumber(Column(texts_[GelLot]).c_str());
    row.SetszGelPartNumber(Column(texts_[GelPart]).c_str());
}

void SizeCalibration::FromRow(FragSizeCalib& row)
{
    effectiveLength_ = row.GetfCapillaryEffectiveLength();
    internalDiameter_ = row.GetfCapillaryIntDiam();
    totalLength_ = row.GetfCapillaryTotalLength();
    dataRate_ = row.GetfDataRate();
    separationVoltage_ = row.GetfSepVoltage();
    temperature_ = row.GetfTemperature();
    rangeMax_ = row.GetfCalibrationRangeMax();
    rangeMin_ = row.GetfCalibrationRangeMin();
    curveDeviation_ = row.GetfCurveStdDeviation();
    correlation_ = row.GetfCorrelationCoefficient();
    confidence_ = row.GetfConfidenceLimit();
    sizeSpace_ = row.GetnXVariableType();
    timeSpace_ = row.GetnYVariableType();
    texts_[BufferLot] = row.GetszBufferLotNumber();
    texts_[BufferPart] = row.GetszBufferPartNumber();
    texts_[ArrayPart] = row.GetszCapArrayPartNumber();
    texts_[ArraySerial] = row.GetszCapArraySerialNumber();
    texts_[GelLot] = row.GetszGelLotNumber();
    texts_[GelPart] = row.GetszGelPartNumber();
}

void SizeCalibration::LoadStandard(std::int32_t key)
{
    auto standard = platform::MakeComObject<SizeStandard>();
    standard->CloneDatabaseSettings(this);
    LONG result = 0;
    standard->SetObjectIDFromDatabaseKey(key, &result);
    if (result == 0)
        standard->Load(&result);
    if (result != 0 || key == 0) {
        DropStandard();
        return;
    }
    standard_ = standard;
    standard_->get_NumFragments(&standardFragments_);
}

bool SizeCalibration::CalibrationRowExists()
{
    DbConnection* connection = OpenObjectDatabase();
    return connection != nullptr && FragSizeCalib(*connection).GetRow(ObjectKey(), databaseOrder_) == DBERR_SUCCESS;
}

HRESULT SizeCalibration::Load(LONG* result)
{
    return LoadWithRows(result, [this](DbConnection& connection, LONG key) -> LONG {
        FragSizeCalib row(connection);
        if (row.GetRow(key, databaseOrder_) != DBERR_SUCCESS)
            return PERSIST_NOT_FOUND;
        const std::int32_t model = row.GetnModelType();
        if (model < SIZE_CALIB_MODEL_LEAST_SQUARES_1 || model > SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
            return PERSIST_NOT_FOUND;
        FromRow(row);
        LoadStandard(row.GetnIdfSizeStandard());
        put_CalibrationModel(static_cast<SIZE_CALIB_MODEL_TYPE>(model));

        selected_.clear();
        if (row.GetnVKeyStdPeaks() != 0)
            selected_ = ReadValueList<ShortValues>(connection, row.GetnVKeyStdPeaks(), MaxSelected);

        LONG outcome = 0;
        coefficients_.clear();
        localSouthern_.clear();
        if (row.GetnVKeyCoeffs() != 0) {
            const bool southern = model_ == SIZE_CALIB_MODEL_LOCAL_SOUTHERN;
            const std::size_t records = southern && selected_.size() > 2 ? selected_.size() - 2 : 0;
            const std::size_t expected = southern ? 3 * records : static_cast<std::size_t>(ModelCoefficientCount(model_));
            const std::vector<float> values = ReadValueList<FloatValues>(connection, row.GetnVKeyCoeffs(), expected);
            const std::size_t shortfall = expected - values.size();
            if (southern) {
                // A last record that the list cuts keeps the values it has; the rest are 0.
                localSouthern_ = RecordsOf(values, records - shortfall / 3);
                if (shortfall % 3 != 0)
                    outcome = CoefficientsShort;
            } else {
                coefficients_ = values;
                if (shortfall != 0)
                    outcome = CoefficientsShort;
            }
        }

        times_.assign(selected_.size(), 0.0f);
        if (row.GetnVKeyStdPeakTimes() != 0 && !selected_.empty()) {
            const std::vector<float> times =
                ReadValueList<FloatValues>(connection, row.GetnVKeyStdPeakTimes(), selected_.size());
            std::copy(times.begin(), times.end(), times_.begin());
        }

        if (timeToSizeCount_ != 0) {
            bool anyDye = false;
            for (int dye = 0; dye < 4; ++dye) {
                const std::int32_t listKey = (row.*DyeListGetters[dye])();
                if (listKey == 0)
                    continue;
                anyDye = true;
                const std::vector<float> values =
                    ReadValueList<FloatValues>(connection, listKey, static_cast<std::size_t>(timeToSizeCount_));
                std::fill(std::begin(timeToSize_[dye]), std::end(timeToSize_[dye]), 0.0f);
                std::copy(values.begin(), values.end(), timeToSize_[dye]);
            }
            if (!anyDye)
                timeToSizeCount_ = 0;
        }
        return outcome;
    });
}

HRESULT SizeCalibration::Save(LONG* result)
{
    return SaveWithRows(result, [this](DbConnection& connection, LONG key) {
        FragSizeCalib row(connection);
        const bool exists = row.GetRow(key, databaseOrder_) == DBERR_SUCCESS;
        auto oldList = [&](ListKeyGetter getter) { return exists ? (row.*getter)() : 0; };

        std::int32_t standardKey = 0;
        if (standard_) {
            platform::ComPtr<IPersistence> persistence;
            if (SUCCEEDED(standard_->QueryInterface(IPersistence::Iid(),
                                                    reinterpret_cast<void**>(persistence.ReleaseAndGetAddressOf())))) {
                persistence->CloneDatabaseSettings(this);
                LONG standardHeader = 0;
                persistence->GetDatabaseKey(DatabasesSwitched() ? 1 : 0, &standardHeader);
                standardKey = standardHeader;
            }
        }
        std::int32_t keys[7] = {};
        keys[0] = RewriteValueList<FloatValues>(connection, oldList(&FragSizeCalib::GetnVKeyCoeffs), CoefficientValues());
        keys[1] = RewriteValueList<ShortValues>(connection, oldList(&FragSizeCalib::GetnVKeyStdPeaks), selected_);
        keys[2] = RewriteValueList<FloatValues>(connection, oldList(&FragSizeCalib::GetnVKeyStdPeakTimes), times_);
        for (int dye = 0; dye < 4; ++dye) {
            const std::vector<float> values(timeToSize_[dye], timeToSize_[dye] + timeToSizeCount_);
            keys[3 + dye] = RewriteValueList<FloatValues>(connection, oldList(DyeListGetters[dye]), values);
        }
        if (std::any_of(std::begin(keys), std::end(keys), [](std::int32_t listKey) { return listKey < 0; }))
            return false;
        Step("lists");

        row.ClearRow();
        row.SetPrimaryKey(key, databaseOrder_);
        ToRow(row);
        row.SetnIdfSizeStandard(standardKey);
        row.SetnVKeyCoeffs(keys[0]);
        row.SetnVKeyStdPeaks(keys[1]);
        row.SetnVKeyStdPeakTimes(keys[2]);
        for (int dye = 0; dye < 4; ++dye)
            (row.*DyeListSetters[dye])(keys[3 + dye]);
        const bool saved = InsertOrUpdate(row, exists);
        Step("size calibration");
        return saved;
    });
}

LONG SizeCalibration::WriteClassRows(DbConnection& connection, CMemArchive& archive, LONG key)
{
    FragSizeCalib row(connection);
    if (const LONG written = WriteVersionAndRow(archive, LinearVersion, row, key, databaseOrder_); written != 0)
        return written;
    WriteValueListForm<FloatValues>(connection, archive, row.GetnVKeyCoeffs());
    WriteValueListForm<ShortValues>(connection, archive, row.GetnVKeyStdPeaks());
    WriteValueListForm<FloatValues>(connection, archive, row.GetnVKeyStdPeakTimes());
    for (ListKeyGetter getter : DyeListGetters)
        WriteValueListForm<FloatValues>(connection, archive, (row.*getter)());
    auto standard = platform::MakeComObject<SizeStandard>();
    LONG result = 0;
    WriteEmbeddedObject(*standard, archive, row.GetnIdfSizeStandard(), &result);
    return result;
}

LONG SizeCalibration::ReadClassRows(DbConnection& connection, CMemArchive& archive, LONG key)
{
    FragSizeCalib row(connection);
    const std::int32_t version = ReadVersionAndRow(archive, row);
    if (version < 0)
        return PERSIST_NOT_FOUND;
    LONG outcome = 0;
    auto readList = [&](auto values, std::size_t limit) {
        using Values = decltype(values);
        return ReadValueListForm<Values>(connection, archive, limit, AnyValue, outcome);
    };
    row.SetnVKeyCoeffs(readList(FloatValues{}, MaxCoefficients));
    row.SetnVKeyStdPeaks(readList(ShortValues{}, MaxSelected));
    row.SetnVKeyStdPeakTimes(readList(FloatValues{}, MaxSelected));
    if (version > 1)
        for (ListKeySetter setter : DyeListSetters)
            (row.*setter)(readList(FloatValues{}, static_cast<std::size_t>(TimeToSizeSlots)));
    if (outcome != 0)
        return outcome;
    auto standard = platform::MakeComObject<SizeStandard>();
    ReadEmbeddedObject(*standard, archive, 0, &outcome);
    if (outcome != 0)
        return outcome;
    row.SetnIdfSizeStandard(standard->ObjectKey());
    return ReplaceRow(connection, row, key, databaseOrder_);
}

void SizeCalibration::WriteClassData(CMemArchive& archive)
{
    archive << effectiveLength_ << internalDiameter_ << totalLength_ << dataRate_ << separationVoltage_ << temperature_;
    archive << model_ << sizeSpace_ << timeSpace_;
    for (TextField field : {BufferLot, BufferPart, ArrayPart, ArraySerial, GelLot, GelPart})
        WriteWideString(archive, texts_[field]);
    platform::ComPtr<IPersistence> standard;
    std::string standardBytes;
    LONG result = 1;
    if (standard_ &&
        SUCCEEDED(standard_->QueryInterface(IPersistence::Iid(), reinterpret_cast<void**>(standard.ReleaseAndGetAddressOf()))))
        standard->StoreCOMtoArchive(&standardBytes, &result);
    archive << static_cast<std::int32_t>(result == 0 ? 1 : 0);
    if (result == 0)
        WriteBytesAsWideString(archive, standardBytes);
    archive << static_cast<std::int16_t>(selected_.size());
    for (std::size_t index = 0; index < selected_.size(); ++index)
        archive << selected_[index] << times_[index];
    archive << static_cast<std::int16_t>(localSouthern_.size());
    const std::vector<float> values = CoefficientValues();
    archive << static_cast<std::int32_t>(values.size());
    archive << static_cast<std::int32_t>(values.empty() ? 0 : 1);
    for (float value : values)
        archive << value;
    archive << rangeMax_ << rangeMin_ << curveDeviation_ << correlation_;
    archive << timeToSizeCount_;
    for (const auto& dye : timeToSize_)
        for (int slot = 0; slot < timeToSizeCount_; ++slot)
            archive << dye[slot];
    archive << confidence_;
}

LONG SizeCalibration::ReadClassData(CMemArchive& archive)
{
    // Read whole into a copy first: a refused or cut archive changes nothing.
    SizeCalibration read;
    float* floats[] = {&read.effectiveLength_, &read.internalDiameter_, &read.totalLength_,
                       &read.dataRate_,        &read.separationVoltage_, &read.temperature_};
    for (float* field : floats)
        archive >> *field;
    archive >> read.model_ >> read.sizeSpace_ >> read.timeSpace_;
    if (read.model_ < SIZE_CALIB_MODEL_LEAST_SQUARES_1 || read.model_ > SIZE_CALIB_MODEL_LOCAL_SOUTHERN)
        return PERSIST_NOT_FOUND;
    for (TextField field : {BufferLot, BufferPart, ArrayPart, ArraySerial, GelLot, GelPart}) {
        std::optional<std::string> text = ReadWideString(archive);
        if (!text)
            return PERSIST_NOT_FOUND;
        read.texts_[field] = std::move(*text);
    }
    std::int32_t hasStandard = 0;
    archive >> hasStandard;
    std::optional<std::string> standardBytes;
    if (hasStandard != 0 && !(standardBytes = ReadBytesOfWideString(archive)))
        return PERSIST_NOT_FOUND;

    std::int16_t selected = 0;
    archive >> selected;
    if (selected < 0 || static_cast<std::size_t>(selected) > MaxSelected ||
        static_cast<DWORD>(selected) * 6 > archive.GetSizeOfDataRemaining())
        return PERSIST_NOT_FOUND;
    read.selected_.resize(static_cast<std::size_t>(selected));
    read.times_.resize(static_cast<std::size_t>(selected));
    for (std::size_t index = 0; index < read.selected_.size(); ++index)
        archive >> read.selected_[index] >> read.times_[index];

    std::int16_t records = 0;
    std::int32_t valueCount = 0;
    std::int32_t present = 0;
    archive >> records >> valueCount >> present;
    const bool southern = read.model_ == SIZE_CALIB_MODEL_LOCAL_SOUTHERN;
    const std::int32_t allowed = southern ? 3 * std::max<std::int32_t>(records, 0) : ModelCoefficientCount(read.model_);
    if (records < 0 || static_cast<std::size_t>(records) > MaxSelected || valueCount < 0 ||
        (present != 0 && valueCount != 0 && valueCount != allowed) ||
        static_cast<DWORD>(valueCount) * 4 > archive.GetSizeOfDataRemaining())
        return PERSIST_NOT_FOUND;
    if (present != 0 && valueCount != 0) {
        std::vector<float> values(static_cast<std::size_t>(valueCount));
        for (float& value : values)
            archive >> value;
        if (southern) {
            read.localSouthern_ = RecordsOf(values, static_cast<std::size_t>(records));
        } else {
            read.coefficients_ = values;
        }
    }

    read.timeToSizeCount_ = 0;
    if (ArchiveVersionRead() >= 2) {
        archive >> read.rangeMax_ >> read.rangeMin_ >> read.curveDeviation_ >> read.correlation_;
        archive >> read.timeToSizeCount_;
        if (read.timeToSizeCount_ < 0 || read.timeToSizeCount_ > TimeToSizeSlots)
            return PERSIST_NOT_FOUND;
        bool anyValue = false;
        for (auto& dye : read.timeToSize_)
            for (int slot = 0; slot < read.timeToSizeCount_; ++slot) {
                archive >> dye[slot];
                anyValue = anyValue || dye[slot] != 0.0f;
            }
        if (!anyValue)
            read.timeToSizeCount_ = 0;
    } else {
        read.rangeMax_ = rangeMax_;
        read.rangeMin_ = rangeMin_;
        read.curveDeviation_ = curveDeviation_;
        read.correlation_ = correlation_;
    }
    read.confidence_ = confidence_;
    if (ArchiveVersionRead() > 2)
        archive >> read.confidence_;

    // The standard last: its archive is read only once the calibration's own part was whole.
    platform::ComPtr<SizeStandard> standard;
    if (standardBytes) {
        standard = platform::MakeComObject<SizeStandard>();
        LONG result = 0;
        standard->LoadArchivetoCOM(*standardBytes, &result);
        if (result != 0)
            standard = nullptr;
    }

    effectiveLength_ = read.effectiveLength_;
    internalDiameter_ = read.internalDiameter_;
    totalLength_ = read.totalLength_;
    dataRate_ = read.dataRate_;
    separationVoltage_ = read.separationVoltage_;
    temperature_ = read.temperature_;
    model_ = read.model_;
    sizeSpace_ = read.sizeSpace_;
    timeSpace_ = read.timeSpace_;
    texts_ = read.texts_;
    standard_ = standard;
    standardFragments_ = 0;
    if (standard_)
        standard_->get_NumFragments(&standardFragments_);
    selected_ = read.selected_;
    times_ = read.times_;
    coefficients_ = read.coefficients_;
    localSouthern_ = read.localSouthern_;
    rangeMax_ = read.rangeMax_;
    rangeMin_ = read.rangeMin_;
    curveDeviation_ = read.curveDeviation_;
    correlation_ = read.correlation_;
    timeToSizeCount_ = read.timeToSizeCount_;
    std::copy(&read.timeToSize_[0][0], &read.timeToSize_[0][0] + 4 * TimeToSizeSlots, &timeToSize_[0][0]);
    confidence_ = read.confidence_;
    return 0;
}
