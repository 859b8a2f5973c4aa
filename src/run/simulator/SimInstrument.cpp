#include "run/simulator/SimInstrument.h"

#include <cstring>
#include <string>

#include "inc/InstrumentPacket.h"
#include "run/simulator/FixedPoint.h"

namespace {

constexpr std::uint32_t kDoorOpenTicks = 30;
constexpr std::uint32_t kOfflineExtraTicks = 5;
constexpr std::uint32_t kLongOffline = 300;
constexpr std::uint32_t kLongOfflinePowerReset = 40;
constexpr std::uint32_t kFirstNonFatalError = 18;
constexpr std::uint32_t kHighestReportedError = 57;
constexpr std::uint32_t kOpticalError = 30;

std::uint32_t CountdownOf(const CSimDebugSettings& debug, int item)
{
    const long value = debug.Value(item);
    return value <= 0 ? CSimInstrument::kNever : static_cast<std::uint32_t>(value);
}

int FourDigits(std::span<const std::uint8_t> bytes)
{
    int number = 0;
    for (std::size_t i = 0; i < 4 && i < bytes.size() && bytes[i] >= '0' && bytes[i] <= '9'; ++i) {
        number = number * 10 + (bytes[i] - '0');
    }
    return number;
}

} // namespace

CSimInstrument::CSimInstrument(bool largeModel, bool multiInstrument, CSimStoredItems* stored,
                               CSimDebugSettings& debug, const std::filesystem::path& folder)
{
    identity_.modelFlag = largeModel ? 1 : 0;
    std::memcpy(identity_.text, "Simulator-3", 12);
    identity_.typeCode = 2;
    items_ = std::make_unique<CSimItemModel>(status_, stored, debug, multiInstrument);
    data_ = std::make_unique<CSimDataGenerator>(status_, *items_, voltage_, std::make_unique<CSimDataFiles>(folder),
                                                multiInstrument);
    activities_ = std::make_unique<CSimActivities>(status_, *items_, *data_, debug, largeModel);
    timeProgram_ = std::make_unique<CSimTimeProgram>(status_, *items_, *activities_, *data_);
    activities_->SetTimeProgram(timeProgram_.get());
    activities_->SetErrorRaiser([this](std::uint32_t code, std::uint32_t ticks) {
        errorCode_ = code;
        errorCountdown_ = ticks;
    });
    for (unsigned bit : {0u, 1u, 11u, 12u, 13u, 14u, 16u, 20u, 27u, 29u, 30u, 31u, 33u}) {
        status_.Set(bit, true);
    }
    if (items_->IntegerOfSetting(80) == 0) {
        for (unsigned bit : {24u, 34u, 36u}) {
            status_.Set(bit, true);
        }
    }
    errorCode_ = static_cast<std::uint32_t>(debug.Value(1002));
    errorCountdown_ = CountdownOf(debug, 1003);
    overflowCountdown_ = CountdownOf(debug, 1008);
    offlineCountdown_ = CountdownOf(debug, 1000);
    sampleDoorCountdown_ = CountdownOf(debug, 1006);
    capillaryDoorCountdown_ = CountdownOf(debug, 1007);
    powerResetTicks_ = static_cast<std::uint32_t>(std::max(0L, debug.Value(1004)));
    offlineDuration_ = CountdownOf(debug, 1001);
    if (offlineDuration_ != kNever) {
        if (offlineDuration_ > kLongOffline) {
            powerResetTicks_ = kLongOfflinePowerReset;
        }
        offlineDuration_ += kOfflineExtraTicks;
    }
}

bool CSimInstrument::Expired(std::uint32_t& countdown)
{
    if (countdown == 0 || countdown == kNever) {
        return false;
    }
    return --countdown == 0;
}

std::vector<std::uint8_t> CSimInstrument::Process(std::span<const std::uint8_t> command)
{
    std::vector<std::uint8_t> response{kAcknowledge};
    if (command.empty()) {
        return response;
    }
    const std::span<const std::uint8_t> arguments = command.subspan(1);
    switch (command[0]) {
    case opcode::kSetItem:
        items_->Set(arguments);
        break;
    case opcode::kExecute:
        DeviceCommand(FourDigits(arguments));
        break;
    case opcode::kConfigQuery:
        response = {static_cast<std::uint8_t>(configurationLost_ ? 1 : 0)};
        break;
    case opcode::kStatusPoll:
        response = StatusPoll();
        break;
    case opcode::kData:
        response = data_->AnswerDataRequest();
        break;
    case opcode::kIdentity: {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(&identity_);
        response.assign(bytes, bytes + sizeof identity_);
        break;
    }
    case opcode::kServiceMessages:
        response = ErrorReport();
        break;
    case opcode::kChangedItems: {
        const std::string report = items_->Report();
        if (report.size() + 1 >= 5) {
            response.assign(report.begin(), report.end());
            response.push_back(0);
        }
        break;
    }
    case opcode::kReadItem:
        response = ItemPacket(arguments);
        break;
    case opcode::kTimeProgramStart:
        timeProgram_->Reset();
        break;
    case opcode::kTimeProgramRecords:
        timeProgram_->Records(arguments);
        response = {kAcknowledgeData};
        break;
    case opcode::kTimeProgramEnd:
        timeProgram_->EndOfDownload();
        break;
    case opcode::kPanicStop:
        AbortAll();
        break;
    default:
        break;
    }
    return response;
}

std::vector<std::uint8_t> CSimInstrument::ItemPacket(std::span<const std::uint8_t> arguments)
{
    if (arguments.size() > 4) {
        items_->Mark(arguments);
        return {kAcknowledge};
    }
    std::string answer;
    if (!items_->Query(FourDigits(arguments), answer)) {
        return {kAcknowledge};
    }
    return {answer.begin(), answer.end()};
}

void CSimInstrument::DeviceCommand(int command)
{
    switch (command) {
    case 43:
        data_->StartOpticalScan(0);
        break;
    case 61:
    case 69:
        timeProgram_->Stop(command == 69);
        methodRunning_ = false;
        data_->ResetVoltage();
        break;
    case 68:
        methodRunning_ = true;
        timeProgram_->Start();
        break;
    case 70:
        timeProgram_->Pause();
        break;
    case 71:
        timeProgram_->Resume();
        break;
    case 72:
        data_->StartCollection(0, 0);
        break;
    case 73:
    case 74:
        AbortAll();
        data_->ResetVoltage();
        break;
    case 75:
        data_->StartCollection(1, 0);
        break;
    case 141:
        data_->ResetVoltage();
        break;
    case 144:
        data_->SetVoltageTarget(ParseFixedPoint(items_->Text(21), 1000), items_->IntegerOfSetting(24));
        break;
    case 150:
        status_.Set(10, false);
        break;
    default:
        activities_->Command(command);
        break;
    }
}

void CSimInstrument::AbortAll()
{
    data_->ResetVoltage();
    activities_->Abort();
    data_->StopCollection();
    timeProgram_->Stop(false);
    methodRunning_ = false;
}

void CSimInstrument::DoorTick(std::uint32_t& countdown, unsigned bit, std::uint32_t errorOutsideLoad)
{
    if (!Expired(countdown)) {
        return;
    }
    if (status_.Test(bit)) {
        status_.Set(bit, false);
        const bool loading = status_.Test(24) || status_.Test(25) || status_.Test(26);
        if (!loading) {
            status_.Set(5, true);
            errorCode_ = errorOutsideLoad;
        }
        countdown = kDoorOpenTicks;
    } else {
        status_.Set(bit, true);
        countdown = kNever;
    }
}

std::vector<std::uint8_t> CSimInstrument::StatusPoll()
{
    if (!voltage_.playbackActive) {
        data_->RampTick();
    }
    timeProgram_->Tick();
    data_->Tick();
    activities_->Tick();

    if (offlineCountdown_ != kNever) {
        if (offlineCountdown_ > 0) {
            --offlineCountdown_;
        }
        if (offlineCountdown_ == 0) {
            offlineCountdown_ = 1;
            if (--offlineDuration_ != 0) {
                return {kNak0};
            }
            offlineCountdown_ = kNever;
            offlineDuration_ = kNever;
            configurationLost_ = true;
            if (powerResetTicks_ >= 1) {
                status_.Set(0, false);
                AbortAll();
            }
        }
    }
    if (configurationLost_ && powerResetTicks_ > 0 && --powerResetTicks_ == 0) {
        status_.Set(0, true);
        configurationLost_ = false;
    }
    DoorTick(sampleDoorCountdown_, 13, status_.Test(15) ? 31 : 40);
    DoorTick(capillaryDoorCountdown_, 14, 19);

    const auto* bytes = reinterpret_cast<const std::uint8_t*>(status_.words);
    std::vector<std::uint8_t> response(bytes, bytes + sizeof status_.words);

    if (Expired(errorCountdown_)) {
        status_.Set(5, true);
        errorCountdown_ = kNever;
        if (errorCode_ < kFirstNonFatalError) {
            AbortAll();
        }
    }
    if (Expired(overflowCountdown_)) {
        status_.Set(10, true);
        overflowCountdown_ = kNever;
    }
    return response;
}

std::vector<std::uint8_t> CSimInstrument::ErrorReport()
{
    status_.Set(5, false);
    const std::uint32_t code = errorCode_ > kHighestReportedError ? 0 : errorCode_;
    const std::uint8_t processor = processorIndex_ > 1 ? 0 : processorIndex_;
    const std::uint8_t task = senderTaskIndex_ > 12 ? 0 : senderTaskIndex_;
    errorCountdown_ = kNever;
    if (errorCode_ == kOpticalError) {
        status_.Set(31, false);
    }
    return {processor, task, static_cast<std::uint8_t>(code & 0xFF), static_cast<std::uint8_t>(code >> 8)};
}
