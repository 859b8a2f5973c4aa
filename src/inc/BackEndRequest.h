#pragma once
// The request record and the eleven operations that every instrument back-end answers (the
// simulator, the GPIB back-end), with the records they exchange. The records that hold only
// data keep their byte layout exactly; the request, command and device event records keep their
// field order and scalar widths, but their address and handle words are real pointers here, so
// they are never copied as bytes.
#include <cstddef>
#include <cstdint>

namespace platform {
class WaitableEvent;
}

// Operation codes of the in-process back-ends.
inline constexpr std::uint32_t kIoGetVersion = 0x8001;
inline constexpr std::uint32_t kIoInitialize = 0x8002;
inline constexpr std::uint32_t kIoUnInitialize = 0x8003;
inline constexpr std::uint32_t kIoConfigure = 0x8004;
inline constexpr std::uint32_t kIoReserved = 0x8005;
inline constexpr std::uint32_t kIoSendCommand = 0x8006;
inline constexpr std::uint32_t kIoGetDevConfig = 0x8007;
inline constexpr std::uint32_t kIoGetDevStatus = 0x8008;
inline constexpr std::uint32_t kIoReadDevList = 0x8009;
inline constexpr std::uint32_t kIoGetResponse = 0x800A;
inline constexpr std::uint32_t kIoSetDeviceEvent = 0x800B;

// The code a kernel driver takes instead: device type 0x22, function 1..11, direct output.
constexpr std::uint32_t KernelIoCode(std::uint32_t code)
{
    constexpr std::uint32_t functions[] = {1, 2, 3, 4, 11, 5, 9, 8, 10, 6, 7};
    return (0x22u << 16) | (functions[code - kIoGetVersion] << 2) | 2u;
}

// GetVersion writes at most this many bytes, terminator included.
inline constexpr std::size_t kVersionBufferSize = 32;
// A command packet is 1 to this many bytes long.
inline constexpr std::size_t kMaxCommandLength = 4096;
// UnInitialize's stop code while the run state is one of Diagnostics to Direct Control.
inline constexpr std::uint16_t kStopCodeAbort = 0xE0;

struct tagIoCtrlStruct {
    std::uint32_t code = 0;
    void* inBuffer = nullptr;
    std::uint32_t inSize = 0;
    void* outBuffer = nullptr;
    std::uint32_t outSize = 0;
    // The result word: bytes produced or 1 on success, 0 on failure.
    std::uint32_t* bytesReturned = nullptr;
};

// The back-end entry's return value from a method's result word: 0 when the method produced a
// non-zero result word, else 1 with the result word cleared.
inline std::uint32_t CompleteIoRequest(const tagIoCtrlStruct& request, std::uint32_t resultWord)
{
    if (resultWord == 0) {
        if (request.bytesReturned != nullptr) {
            *request.bytesReturned = 0;
        }
        return 1;
    }
    if (request.bytesReturned != nullptr) {
        *request.bytesReturned = resultWord;
    }
    return 0;
}

#pragma pack(push, 1)
struct tagGPIBInitParam {
    std::uint16_t port;
    std::uint8_t interruptLine;
    std::uint8_t dmaChannel;
    std::uint16_t pollPeriodMs;
};
static_assert(sizeof(tagGPIBInitParam) == 6);
static_assert(offsetof(tagGPIBInitParam, interruptLine) == 2);
static_assert(offsetof(tagGPIBInitParam, dmaChannel) == 3);
static_assert(offsetof(tagGPIBInitParam, pollPeriodMs) == 4);

struct tagDeviceStatus {
    std::uint16_t device;
    std::uint32_t statusWords[4];
    std::uint32_t errorCode;
};
static_assert(sizeof(tagDeviceStatus) == 22);
static_assert(offsetof(tagDeviceStatus, statusWords) == 2);
static_assert(offsetof(tagDeviceStatus, errorCode) == 18);

struct tagDeviceConfig {
    std::uint16_t address;
    std::uint32_t serviceFlag;
    std::uint16_t type;
    char name[16];
};
static_assert(sizeof(tagDeviceConfig) == 24);
static_assert(offsetof(tagDeviceConfig, serviceFlag) == 2);
static_assert(offsetof(tagDeviceConfig, type) == 6);
static_assert(offsetof(tagDeviceConfig, name) == 8);

struct tagDeviceList {
    std::uint16_t count;
    std::uint16_t addresses[4];
};
static_assert(sizeof(tagDeviceList) == 10);
static_assert(offsetof(tagDeviceList, addresses) == 2);

// The answer to a status poll: 128 status bits, bit n in word n / 32 at position n mod 32.
struct DeviceStatusBlock {
    std::uint32_t words[4];
};
static_assert(sizeof(DeviceStatusBlock) == 16);

// The instrument's answer to 'X'.
struct InstrumentIdentity {
    std::uint8_t modelFlag;
    std::uint8_t reserved;
    char text[12];
    std::uint8_t typeCode;
    std::uint8_t reserved2;
};
static_assert(sizeof(InstrumentIdentity) == 16);
static_assert(offsetof(InstrumentIdentity, text) == 2);
static_assert(offsetof(InstrumentIdentity, typeCode) == 14);
#pragma pack(pop)

struct tagDeviceCommand {
    std::uint16_t device = 0;
    std::uint8_t* command = nullptr;
    std::uint16_t commandLength = 0;
    std::uint8_t* response = nullptr;
    std::uint16_t responseSize = 0;
    std::uint16_t responseLength = 0;
    std::uint16_t timeoutMs = 0;
    // 0 good, else a command status value (InstrumentPacket.h).
    std::uint32_t status = 0;
};

// Null stands for the zero handle.
struct tagDeviceEvent {
    std::uint16_t device = 0;
    platform::WaitableEvent* statusChange = nullptr;
    platform::WaitableEvent* deviceLost = nullptr;
    platform::WaitableEvent* responseReady = nullptr;
};

inline bool StatusBit(const std::uint32_t (&words)[4], unsigned bit)
{
    return bit < 128 && ((words[bit / 32] >> (bit % 32)) & 1u) != 0;
}
