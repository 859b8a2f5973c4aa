#include "run/simulator/SimBusLink.h"

#include "inc/InstrumentPacket.h"
#include "run/simulator/SimDeviceManager.h"

namespace {
constexpr std::uint8_t kPresentStatusByte = 4;
constexpr std::uint8_t kAbsentStatusByte = 0xFF;
} // namespace

CSimBusLink::CSimBusLink(SimContext& context, CSimStoredItems* stored)
    : context_(context), stored_(stored), debug_(context.folder)
{
}

void CSimBusLink::CreateInstrument()
{
    instrument_ = std::make_unique<CSimInstrument>(context_.largeModel, context_.multiInstrument, stored_, debug_,
                                                   context_.folder);
}

void CSimBusLink::Reset()
{
    instrument_.reset();
    pending_ = Pending::None;
    request_ = nullptr;
}

void CSimBusLink::Schedule(Pending what)
{
    pending_ = what;
    SimContext* context = &context_;
    context_.timers->StartOneShot(kSimTransferDelay, [context] {
        std::lock_guard guard(context->mutex);
        if (context->running && context->link != nullptr && context->manager != nullptr) {
            context->link->OnTimer();
        }
    });
}

void CSimBusLink::AskPresence(std::uint16_t address)
{
    presenceAddress_ = address;
    Schedule(Pending::Presence);
}

void CSimBusLink::EndScan()
{
    Schedule(Pending::EndOfScan);
}

void CSimBusLink::Send(tagDeviceCommand* request)
{
    request_ = request;
    Schedule(Pending::Delivery);
}

void CSimBusLink::OnTimer()
{
    CSimDeviceManager& manager = *context_.manager;
    const Pending what = std::exchange(pending_, Pending::None);
    switch (what) {
    case Pending::Presence: {
        const bool present = presenceAddress_ == 1;
        manager.PresenceAnswer(present ? kPresentStatusByte : kAbsentStatusByte, present);
        break;
    }
    case Pending::EndOfScan:
        manager.NextPresenceCheck();
        break;
    case Pending::Delivery:
        if (request_ != nullptr && instrument_ != nullptr) {
            response_ = instrument_->Process({request_->command, request_->commandLength});
            Schedule(Pending::Response);
        }
        break;
    case Pending::Response:
        manager.TransferComplete(response_, response_.empty() ? kCommandEmptyAnswer : 0);
        break;
    case Pending::None:
        break;
    }
}
