#include "run/simulator/SimDataGenerator.h"

#include <cstdlib>
#include <cstring>

#include "inc/InstrumentPacket.h"
#include "run/simulator/FixedPoint.h"
#include "run/simulator/SimScanRecord.h"

namespace {

constexpr std::uint32_t kEndingCountdown = 0x07FFFFFF;
constexpr std::uint32_t kEndingDone = 0x07FFFFFD;
constexpr std::uint32_t kReadyTicks = 5;
constexpr std::uint32_t kReadyAfterKindChange = 3;
constexpr std::uint32_t kOpticalPositions = 300;
constexpr std::uint32_t kOpticalRecords = 75;
constexpr std::uint8_t kOpticalKind = 4;

constexpr std::uint32_t kSignal[100] = {
    4984,  5224,  5036,  5218,  5424,  6438,  7358,  7526,  6578,  6300,  6750,  7506,  8100,  8364,  8902,
    9876,  10856, 11388, 12226, 13588, 16164, 22872, 35920, 53536, 68532, 80514, 101444, 126570, 126570, 126570,
    126570, 112266, 70024, 41106, 27266, 22944, 21938, 20642, 18180, 16014, 14610, 13652, 14354, 15568, 16846,
    17670, 18444, 18998, 19718, 20054, 20398, 19830, 18248, 16222, 14036, 12376, 10906, 9828,  9348,  9262,
    9076,  8756,  8590,  8600,  8016,  8004,  7668,  7420,  7030,  7396,  7400,  7974,  9350,  13608, 25674,
    19522, 12254, 8610,  7572,  6994,  6278,  5936,  5562,  5304,  5000,  4700,  4752,  5022,  4932,  4720,
    4644,  4920,  4808,  4904,  5064,  4824,  4644,  4920,  4808,  4904};

constexpr std::uint16_t kOptical[kOpticalRecords] = {
    2,  2,  2,  2,  2,  5,   10, 5,  5,  5,  17, 103, 12,   27,  15, 10, 5,  5,  5,  10, 12, 17, 22, 76, 208,
    2773, 374, 49, 27, 286, 32, 10, 7, 7, 12, 103, 12, 29, 20, 5, 7, 10, 2, 5, 5, 2, 2, 5, 5, 2, 7, 5, 5, 10, 12,
    12, 29, 56, 149, 3188, 308, 37, 29, 239, 46, 15, 7, 7, 5, 10, 15, 42, 2, 5, 5};

std::vector<std::uint8_t> BytesOf(const std::vector<SimScanRecord>& records)
{
    std::vector<std::uint8_t> bytes(records.size() * sizeof(SimScanRecord));
    std::memcpy(bytes.data(), records.data(), bytes.size());
    return bytes;
}

} // namespace

CSimDataGenerator::CSimDataGenerator(SimStatusBits& status, CSimItemModel& items, SimHighVoltage& voltage,
                                     std::unique_ptr<CSimDataFiles> files, bool multiInstrument)
    : status_(status), items_(items), voltage_(voltage), files_(std::move(files))
{
    if (files_ != nullptr && !files_->Usable()) {
        files_.reset();
    }
    if (files_ != nullptr && multiInstrument) {
        files_->Preload();
    }
}

void CSimDataGenerator::Enter(State state)
{
    switch (state) {
    case kIdle:
        countdown_ = kNever;
        collectionKind_ = 0;
        endless_ = false;
        state_ = kIdle;
        if (deferredStart_) {
            deferredStart_ = false;
            StartCollection(deferredKind_, deferredDelay_);
        } else if (deferredOptical_) {
            deferredOptical_ = false;
            StartOpticalScan(deferredKind_);
        }
        return;
    case kReady:
        if (!kindChangeDelay_ && !kindChangeDelayWhileReady_) {
            status_.Set(9, true);
            countdown_ = kReadyTicks;
        } else {
            kindChangeDelay_ = kindChangeDelayWhileReady_ = false;
            countdown_ = kReadyAfterKindChange;
        }
        break;
    case kEnding:
        status_.Set(9, true);
        countdown_ = kEndingCountdown;
        break;
    case kAnswered:
        break;
    }
    state_ = state;
}

void CSimDataGenerator::Tick()
{
    if (paused_) {
        status_.Set(9, false);
        return;
    }
    if (countdown_ == 0 && state_ != kEnding) {
        Enter(kReady);
    }
    if (countdown_ == kEndingDone && state_ == kEnding) {
        if (collectionKind_ != 0) {
            status_.Set(8, false);
        }
        status_.Set(7, false);
        active_ = false;
        recordSequence_ = 0;
        Enter(kIdle);
    }
    if (countdown_ > 0 && countdown_ != kNever) {
        --countdown_;
    }
}

void CSimDataGenerator::StartCollection(std::uint32_t kind, std::uint32_t extraDelay)
{
    if (state_ == kEnding) {
        deferredStart_ = true;
        deferredKind_ = kind;
        deferredDelay_ = extraDelay;
        return;
    }
    collectionKind_ = kind;
    scanCount_ = opticalPosition_ = signalIndex_ = 0;
    active_ = true;
    dataKind_ = rememberedDataKind_ = 0;
    if (state_ == kIdle) {
        countdown_ = extraDelay + kReadyTicks;
    } else if (state_ == kReady) {
        Enter(kEnding);
    } else if (endless_) {
        countdown_ = extraDelay + kReadyTicks;
    } else {
        Enter(kEnding);
    }
    if (kind != 0) {
        status_.Set(8, true);
    }
    status_.Set(7, true);
}

void CSimDataGenerator::StopCollection()
{
    if (state_ != kEnding && active_) {
        Enter(kEnding);
    }
}

void CSimDataGenerator::StartOpticalScan(std::uint32_t kind)
{
    if (state_ == kEnding) {
        deferredOptical_ = true;
        deferredKind_ = kind;
        return;
    }
    if (!active_) {
        StartCollection(kind, 0);
        if (kind != 0) {
            countdown_ = countdown_ >= 3 ? countdown_ - 3 : 0;
            endless_ = true;
        }
    } else {
        returnToData_ = true;
    }
    opticalMode_ = true;
    rememberedDataKind_ = dataKind_;
}

void CSimDataGenerator::SetDataKind(std::uint8_t kind)
{
    if ((state_ == kReady || state_ == kEnding) && kind != dataKind_) {
        status_.Set(9, false);
        kindChangeDelayWhileReady_ = true;
    }
    dataKind_ = kind;
    if (kind == 1) {
        kindChangeDelay_ = true;
    }
}

void CSimDataGenerator::Pause()
{
    if (collectionKind_ != 0) {
        paused_ = true;
    }
}

void CSimDataGenerator::Resume()
{
    if (collectionKind_ != 0) {
        paused_ = false;
    }
}

std::vector<std::uint8_t> CSimDataGenerator::AnswerDataRequest()
{
    switch (state_) {
    case kAnswered:
        status_.Set(9, false);
        return {kNak4NoData};
    case kIdle:
    case kEnding:
        status_.Set(9, false);
        if (files_ != nullptr) {
            files_->Rewind();
            voltage_.playbackActive = false;
        }
        return {kNak5EndOfData};
    case kReady:
        break;
    }
    status_.Set(9, false);
    return opticalMode_ ? OpticalPacket() : DataPacket();
}

std::vector<std::uint8_t> CSimDataGenerator::DataPacket()
{
    Enter(kAnswered);
    if (dataKind_ == 1 && files_ != nullptr) {
        CSimDataFiles::Packet packet = files_->ReadScans();
        voltage_.playbackActive = true;
        scanCount_ += CSimDataFiles::kScansPerPacket;
        if (files_->Preloaded()) {
            return BytesOf(packet.records);
        }
        items_.SetValueAndMark(55, FormatFixedPoint(packet.averageVoltage * 100, 1000));
        items_.SetValueAndMark(57, std::to_string(packet.averageTotalCurrent));
        return BytesOf(packet.records);
    }
    std::vector<SimScanRecord> records;
    const long current = voltage_.current;
    const auto temperature = static_cast<std::uint8_t>(items_.IntegerOf(103));
    for (std::size_t scan = 0; scan < CSimDataFiles::kScansPerPacket; ++scan) {
        for (std::size_t k = 0; k < kSimCapillaries; ++k) {
            SimScanRecord record{};
            record.sequence = recordSequence_++;
            record.capillary = static_cast<std::uint8_t>(k);
            for (std::size_t j = 0; j < 4; ++j) {
                record.dye[j] = static_cast<std::uint16_t>(kSignal[(signalIndex_ + 6 * j) % 100] * 5 / 100);
            }
            const long perCapillary = 8 * (current / 8) + (static_cast<long>(k) < current % 8 ? 8 : 0);
            record.capillaryCurrent = static_cast<std::uint8_t>(perCapillary);
            record.temperature = temperature;
            record.voltage = static_cast<std::uint8_t>(voltage_.level / 100);
            record.totalCurrent = static_cast<std::uint8_t>(current);
            record.dataKind = dataKind_;
            records.push_back(record);
        }
        ++signalIndex_;
        ++scanCount_;
    }
    return BytesOf(records);
}

std::vector<std::uint8_t> CSimDataGenerator::OpticalPacket()
{
    std::vector<SimScanRecord> records(kOpticalRecords, SimScanRecord{});
    for (std::uint32_t i = 0; i < kOpticalRecords; ++i) {
        SimScanRecord& record = records[i];
        const std::uint32_t position = opticalPosition_ + i;
        record.sequence = position;
        record.dataKind = kOpticalKind;
        record.dye[2] = kOptical[position % kOpticalRecords];
        record.dye[3] = static_cast<std::uint16_t>(record.dye[2] + 4);
    }
    opticalPosition_ += kOpticalRecords;
    if (opticalPosition_ < kOpticalPositions) {
        state_ = kAnswered;
        countdown_ = 3;
    } else {
        opticalPosition_ = 0;
        opticalMode_ = false;
        if (returnToData_ || collectionKind_ != 0) {
            returnToData_ = false;
            state_ = kAnswered;
            countdown_ = endless_ ? kNever : 3;
        } else {
            Enter(kEnding);
        }
        dataKind_ = rememberedDataKind_;
    }
    return BytesOf(records);
}

void CSimDataGenerator::SetVoltageTarget(long volts, long steps)
{
    voltage_.target = volts;
    voltage_.step = std::labs(voltage_.target - voltage_.level) / (steps < 1 ? 1 : steps);
}

void CSimDataGenerator::RampTick()
{
    if (voltage_.target == 0 || voltage_.level == voltage_.target) {
        return;
    }
    if (voltage_.level < voltage_.target) {
        voltage_.level = std::min(voltage_.target, voltage_.level + voltage_.step);
    } else {
        voltage_.level = std::max(voltage_.target, voltage_.level - voltage_.step);
    }
    const bool refresh = voltage_.rampParity % 2 == 0;
    ++voltage_.rampParity;
    if (refresh) {
        items_.SetValueAndMark(55, FormatFixedPoint(voltage_.level, 1000));
        items_.SetValueAndMark(57, FormatFixedPoint(voltage_.level * 10, 1000));
        voltage_.current = voltage_.level * 10 / 1000;
    }
}

void CSimDataGenerator::ResetVoltage()
{
    voltage_.level = voltage_.target = voltage_.step = voltage_.current = 0;
    voltage_.rampParity = 0;
    items_.SetValueAndMark(55, "0");
    items_.SetValueAndMark(57, "0");
}
