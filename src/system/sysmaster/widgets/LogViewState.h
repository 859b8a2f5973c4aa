#pragma once
// What the log view (CLogView) shows of a log: the messages of one view level, one line each, the
// selected line, and a freeze that keeps the line counts where they were. Plain logic over the
// log (CLogFile); the view window draws and scrolls.
#include <array>
#include <optional>
#include <string>

#include "platform/base/WinTypes.h"
#include "system/sysmaster/LogFile.h"

class LogViewState {
public:
    // A log line in the view's two columns: the time stamp and the message.
    struct Columns {
        std::string dateTime;
        std::string message;
    };

    // Where the view stands after the shown level changed.
    struct LevelChange {
        LONG selection = 0;
        LONG topLine = 0;
    };

    enum class HintAction { Clear, Follow, None };

    void SetLogFile(CLogFile* log) { log_ = log; }
    const CLogFile* GetLogFile() const { return log_; }
    CLogFile* Log() const { return log_; }

    LOGLEVEL GetLogLevel() const { return shownLevel_; }
    BOOL GetViewFreeze() const { return freeze_; }
    LONG GetSelectedLine() const { return selected_; }
    void SetSelectedLine(LONG line) { selected_ = line; }

    // The initial update: level 4, not frozen, no frozen counts, line 0 selected.
    void Reset();
    // All frozen counts 0 (the view's clearing).
    void ClearFrozenCounts() { frozenCounts_.fill(0); }

    // 0 without a log or outside levels 0-5; while frozen the count taken then; else the log's.
    LONG GetLineCount() const;
    // Whether a new message of `level` moves a view showing `shownLevel` to the newest line.
    static BOOL CheckLogMsgLevel(LOGLEVEL shownLevel, LOGLEVEL level);
    BOOL CheckLogMsgLevel(LOGLEVEL level) const { return CheckLogMsgLevel(shownLevel_, level); }
    // Shows another level, staying on the message shown (or the nearest earlier one the new level
    // has); the log's current view level follows. Nothing without a log or for the same level.
    std::optional<LevelChange> SetLogLevel(LOGLEVEL level, LONG topLine);
    // Freezing takes the line counts of levels 0 to 5 from the log.
    void SetViewFreeze(BOOL freeze);
    // What a document's update with this hint number and level asks of the view.
    HintAction OnHint(LONG hintNumber, LOGLEVEL level) const;
    // The clamp of a line to the view's lines.
    LONG ClampLine(LONG line) const;

    // The line's text at the shown level; nothing when the log has none.
    std::optional<std::string> LineText(LONG line) const;
    // The bracket part is cut off; the time stamp is before the first tab and the message after
    // the last.
    static Columns SplitLine(std::string text);

private:
    CLogFile* log_ = nullptr;
    LOGLEVEL shownLevel_ = LOGLEVEL_DETAIL;
    BOOL freeze_ = FALSE;
    std::array<LONG, 16> frozenCounts_{};
    LONG selected_ = 0;
};
