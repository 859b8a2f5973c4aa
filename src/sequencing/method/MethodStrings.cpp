#include "sequencing/method/MethodStrings.h"

#include "platform/base/StringTable.h"

namespace methodstrings {

UINT ErrorStringOf(LONG code)
{
    static constexpr UINT strings[30] = {0,    3600, 3601, 3602, 3603, 3604, 3639, 3627, 3605, 3606,
                                         3607, 3608, 3609, 3610, 3611, 3612, 3613, 3614, 3615, 3616,
                                         3617, 3618, 3619, 3620, 3621, 3622, 3623, 3624, 3625, 3626};
    return code >= 1 && code <= 29 ? strings[code] : 0;
}

namespace {

const platform::StringTableRegistration registration(
    "protocolbook",
    {
        {EndEventName, "Method End"},
        {ErrorClosing, " Please correct the time program."},
        {3600, "Event %2 %1 starts before the event before it has finished."},
        {3601, "Event %2 %1 overlaps event %3."},
        {3602, "Event %2 %1 has no duration."},
        {3603, "Event %2 %1 has a negative start time of %5 seconds."},
        {3604, "Event %2 %1 has a negative duration of %5 seconds."},
        {3605, "The time program has no Inject event."},
        {3606, "The time program has no Separate event."},
        {3607, "The time program holds %4 Inject events; only one is allowed."},
        {3608, "The time program holds %4 Separate events; only one is allowed."},
        {3609, "Event %2 %1 must come before event %3."},
        {3610, "Event %2 %1 must come after event %3."},
        {3611, "The voltage of event %2 is %5 kV; the limit is %6 kV."},
        {3612, "The temperature of event %2 is %5 degrees; the range ends at %6 degrees."},
        {3613, "The volume of event %2 is %5 ul; the limit is %6 ul."},
        {3614, "The pressure of event %2 is %5 PSI; the limit is %6 PSI."},
        {3615, "The ramp time of event %2 is %5 seconds; the limit is %6 seconds."},
        {3616, "Event %2 %1 repeats %4 times; the limit is lower."},
        {3617, "The separation lasts %5 seconds; the limit is %6 seconds."},
        {3618, "Data collection is never switched on."},
        {3619, "Data collection is switched off at event %2 before it was switched on."},
        {3620, "The time program does not end with %1."},
        {3621, "Event %2 %1 lies after the end of the time program."},
        {3622, "The time program holds %4 End events; only one is allowed."},
        {3623, "Event %2 %1 is not valid for this detector."},
        {3624, "Event %2 starts at %5 seconds, after the stop at %6 seconds."},
        {3625, "Events %2 and %3 start at the same time."},
        {3626, "The time program holds more than %4 events."},
        {3627, "Event %2 %1 waits for a temperature that is never set."},
        {3639, "The pause after event %2 lasts %5 seconds; the limit is %6 seconds."},
    });

} // namespace

} // namespace methodstrings
