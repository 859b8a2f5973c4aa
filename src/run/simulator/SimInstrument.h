#pragma once
// The instrument at bus address 1: interprets each command packet, keeps the 128 status bits,
// and plays the faults the fault-injection settings schedule (errors, doors, an off-line period
// with power reset, a data overflow). Time moves only with status polls: each 'R' is one tick.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "inc/BackEndRequest.h"
#include "run/simulator/SimActivities.h"
#include "run/simulator/SimDataGenerator.h"
#include "run/simulator/SimDebugSettings.h"
#include "run/simulator/SimItemModel.h"
#include "run/simulator/SimStatusBits.h"
#include "run/simulator/SimStoredItems.h"
#include "run/simulator/SimTimeProgram.h"

class CSimInstrument {
public:
    static constexpr std::uint32_t kNever = 0x0FFFFFFF;

    // Recorded data for playback is looked for in `folder`.
    CSimInstrument(bool largeModel, bool multiInstrument, CSimStoredItems* stored, CSimDebugSettings& debug,
                   const std::filesystem::path& folder);

    // The response to one command packet.
    std::vector<std::uint8_t> Process(std::span<const std::uint8_t> command);

    void AbortAll();
    const SimStatusBits& Status() const { return status_; }
    SimStatusBits& Status() { return status_; }
    CSimItemModel& Items() { return *items_; }
    CSimDataGenerator& Data() { return *data_; }
    CSimActivities& Activities() { return *activities_; }
    CSimTimeProgram& TimeProgram() { return *timeProgram_; }
    const SimHighVoltage& Voltage() const { return voltage_; }
    const InstrumentIdentity& Identity() const { return identity_; }

private:
    std::vector<std::uint8_t> StatusPoll();
    std::vector<std::uint8_t> ErrorReport();
    std::vector<std::uint8_t> ItemPacket(std::span<const std::uint8_t> arguments);
    void DeviceCommand(int command);
    void DoorTick(std::uint32_t& countdown, unsigned bit, std::uint32_t errorOutsideLoad);
    static bool Expired(std::uint32_t& countdown);

    SimStatusBits status_;
    std::unique_ptr<CSimItemModel> items_;
    SimHighVoltage voltage_;
    std::unique_ptr<CSimDataGenerator> data_;
    std::unique_ptr<CSimActivities> activities_;
    std::unique_ptr<CSimTimeProgram> timeProgram_;
    InstrumentIdentity identity_{};
    bool methodRunning_ = false;
    std::uint8_t processorIndex_ = 0;
    std::uint8_t senderTaskIndex_ = 0;
    std::uint32_t errorCode_ = 0;
    std::uint32_t errorCountdown_ = kNever;
    std::uint32_t overflowCountdown_ = kNever;
    std::uint32_t offlineDuration_ = kNever;
    std::uint32_t offlineCountdown_ = kNever;
    std::uint32_t powerResetTicks_ = 0;
    bool configurationLost_ = false;
    std::uint32_t sampleDoorCountdown_ = kNever;
    std::uint32_t capillaryDoorCountdown_ = kNever;
};
