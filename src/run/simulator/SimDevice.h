#pragma once
// One bus address's slot: the queued command (pointing at the slot's own buffers), the last
// status block and the three events the run program waits on.
#include <cstdint>

#include "inc/BackEndRequest.h"
#include "platform/ipc/WaitableEvent.h"

struct CSimDevice {
    platform::WaitableEvent* statusChange = nullptr;
    platform::WaitableEvent* deviceLost = nullptr;
    platform::WaitableEvent* responseReady = nullptr;
    std::uint16_t address = 0;
    std::uint32_t statusWords[4] = {0, 0, 0, 0};
    std::uint32_t serviceFlag = 0;
    std::uint16_t type = 0;
    char name[16] = {};
    tagDeviceCommand queued;
    std::uint8_t pollStatusByte = 0xFF;
    bool present = false;
    std::uint32_t errorCode = 0;
    bool busy = false;
    // The manager's shared buffers; null when the slot has none.
    std::uint8_t* commandBuffer = nullptr;
    std::uint8_t* responseBuffer = nullptr;

    static void Signal(platform::WaitableEvent* event)
    {
        if (event != nullptr) {
            event->Set();
        }
    }

    void ClearQueued() { queued = tagDeviceCommand{}; }

    void Reset()
    {
        ClearQueued();
        for (auto& word : statusWords) {
            word = 0;
        }
        errorCode = 0;
        busy = false;
        statusChange = deviceLost = responseReady = nullptr;
    }
};
