#include "system/sysmaster/widgets/LogViewState.h"

#include <algorithm>

namespace {

bool IsViewLevel(LOGLEVEL level)
{
    return level >= LOGLEVEL_ERROR && level <= LOGLEVEL_SERVICE;
}

} // namespace

void LogViewState::Reset()
{
    shownLevel_ = LOGLEVEL_DETAIL;
    freeze_ = FALSE;
    frozenCounts_.fill(0);
    selected_ = 0;
}

LONG LogViewState::GetLineCount() const
{
    if (log_ == nullptr || !IsViewLevel(shownLevel_)) {
        return 0;
    }
    if (freeze_) {
        return frozenCounts_[static_cast<std::size_t>(shownLevel_)];
    }
    return log_->GetLogMsgCount(shownLevel_);
}

BOOL LogViewState::CheckLogMsgLevel(LOGLEVEL shownLevel, LOGLEVEL level)
{
    switch (shownLevel) {
    case LOGLEVEL_ERROR: return level == LOGLEVEL_ERROR ? TRUE : FALSE;
    case LOGLEVEL_PLATE: return level != LOGLEVEL_DETAIL ? TRUE : FALSE;
    case LOGLEVEL_DETAIL: return level != LOGLEVEL_SERVICE ? TRUE : FALSE;
    case LOGLEVEL_SERVICE: return TRUE;
    default: return FALSE;
    }
}

std::optional<LogViewState::LevelChange> LogViewState::SetLogLevel(LOGLEVEL level, LONG topLine)
{
    if (level == shownLevel_ || log_ == nullptr) {
        return std::nullopt;
    }
    LevelChange change;
    change.selection = log_->GetLeveledLine(level, log_->GetAbsoluteLine(shownLevel_, selected_));
    change.topLine = log_->GetLeveledLine(level, log_->GetAbsoluteLine(shownLevel_, topLine));
    shownLevel_ = level;
    log_->SetCurrentViewLevel(level);
    return change;
}

void LogViewState::SetViewFreeze(BOOL freeze)
{
    freeze_ = freeze;
    if (freeze && log_ != nullptr) {
        for (int level = LOGLEVEL_ERROR; level <= LOGLEVEL_SERVICE; ++level) {
            frozenCounts_[static_cast<std::size_t>(level)] = log_->GetLogMsgCount(static_cast<LOGLEVEL>(level));
        }
    }
}

LogViewState::HintAction LogViewState::OnHint(LONG hintNumber, LOGLEVEL level) const
{
    if (hintNumber < 1) {
        return HintAction::Clear;
    }
    if (!freeze_ && CheckLogMsgLevel(level)) {
        return HintAction::Follow;
    }
    return HintAction::None;
}

LONG LogViewState::ClampLine(LONG line) const
{
    return std::clamp<LONG>(line, 0, std::max<LONG>(GetLineCount() - 1, 0));
}

std::optional<std::string> LogViewState::LineText(LONG line) const
{
    if (log_ == nullptr) {
        return std::nullopt;
    }
    std::string text;
    if (!log_->GetLogMsg(shownLevel_, line, text, TRUE)) {
        return std::nullopt;
    }
    return text;
}

LogViewState::Columns LogViewState::SplitLine(std::string text)
{
    const std::size_t bracket = text.rfind('[');
    if (bracket != std::string::npos) {
        text.erase(bracket);
    }
    Columns columns;
    const std::size_t firstTab = text.find('\t');
    columns.dateTime = firstTab == std::string::npos ? std::string() : text.substr(0, firstTab);
    const std::size_t lastTab = text.rfind('\t');
    columns.message = lastTab == std::string::npos ? text : text.substr(lastTab + 1);
    return columns;
}
