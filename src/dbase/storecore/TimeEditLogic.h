#pragma once
// What the date edit field of the database programs does, without the window: it holds the
// field's text and caret, reads the text as a month/day/year date ("7/4/2003"; "-" also
// separates), steps the part of the date under the caret (the arrow keys: Down adds, Up takes
// away) and says which typed characters the field takes. The date edit control wraps one and
// copies its text and caret in and out around each key.
//
// Dates are local midnight in the process time zone. Reading accepts years from 1972 on;
// stepping keeps the year within 1972..2036. February has 29 days in every year divisible by 4.
#include <array>
#include <functional>
#include <string>

#include "platform/base/Time32.h"
#include "platform/base/WinTypes.h"

struct tagTIMESTAMP_STRUCT;

// The parts of the date.
enum EDITDATE : int {
    EDITDATE_MONTH = 0,
    EDITDATE_DAY = 1,
    EDITDATE_YEAR = 2,
};

namespace storecore {

class TimeEditLogic {
public:
    static constexpr int FirstYear = 1972;
    static constexpr int LastSteppedYear = 2036;
    // The keys that step the date, and backspace, which the field takes like a digit.
    static constexpr UINT KeyUp = 0x26;
    static constexpr UINT KeyDown = 0x28;
    static constexpr UINT Backspace = 0x08;

    // Where "today" comes from (the field is filled with it when stepping an invalid text).
    using Clock = std::function<platform::Time32()>;

    explicit TimeEditLogic(Clock clock = &platform::Time32::GetCurrentTime);

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    // The caret: the start of the selection, as a character index of the text.
    int GetCaret() const { return m_caret; }
    void SetCaret(int caret) { m_caret = caret; }

    // 1 and the date at local midnight when the text is a valid date; 0 (time unchanged) when not.
    int GetEditTime(platform::Time32& time) const;
    // The same as an ODBC timestamp (hour, minute and second of that local time, fraction 0).
    int GetEditTime(tagTIMESTAMP_STRUCT& timestamp) const;

    // Steps the part under the caret by delta and rewrites the text; the caret goes to the start
    // of the stepped part. An invalid text becomes today's date, stepped in the day.
    void AdjustEditTime(LONG delta);
    // `time`'s date moved by delta units of `part`, at local midnight, with the year kept within
    // 1972..2036 (months carry into years, days into months; a day the new month lacks runs into
    // the next month). Another part value only keeps the year within the limits. A time that
    // cannot be broken into local date parts comes back unchanged.
    static platform::Time32 CalcNewDeltaTime(platform::Time32 time, EDITDATE part, LONG delta);

    // Today's date in the field's form ("%d/%d/%d": month, day, year).
    std::string GetCurrentDate() const;
    void SetCurrentDate();

    // Reads the text: fills positions[0..2] with where each part begins (month at 0, day and
    // year after their separators; -1 for a part the text does not reach) and, when the date is
    // valid, the time; 1 when valid, else 0 (time unchanged).
    int DatePositions(int* positions, platform::Time32& time) const;

    // Whether the field takes a typed character: digits, "/", "-" and backspace. The field
    // drops any other with a warning beep.
    static bool AcceptsChar(UINT character);
    // Down steps by +1, Up by -1; TRUE when the key was one of them (else the field handles it).
    BOOL OnKeyDown(UINT key);

    // The field's form of a date.
    static std::string FormatDate(int month, int day, int year);

private:
    Clock m_clock;
    std::string m_text;
    int m_caret = 0;
};

} // namespace storecore
