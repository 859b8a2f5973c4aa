#include "system/toolbelt/tools/TimeStub.h"

#include <algorithm>
#include <chrono>
#include <cstring>
#include <mutex>

namespace {

constexpr std::size_t IndentSize = 64;

std::mutex marksMutex;
int sm_nNestLevel = 0;
DWORD sm_dwLastMark = 0;
DWORD sm_dwLevel0Start = 0;
char sm_indent[IndentSize] = {};

} // namespace

DWORD CTimeStub::TickCount()
{
    const auto elapsed = std::chrono::steady_clock::now().time_since_epoch();
    return static_cast<DWORD>(std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count());
}

void CTimeStub::doIndent(int level)
{
    const auto blanks = std::min<std::size_t>(static_cast<std::size_t>(std::max(level, 0)) * 4, IndentSize - 1);
    std::memset(sm_indent, ' ', blanks);
    sm_indent[blanks] = '\0';
}

void CTimeStub::Enter()
{
    const std::lock_guard lock(marksMutex);
    doIndent(sm_nNestLevel);
    m_startTick = TickCount();
    if (sm_nNestLevel == 0) {
        sm_dwLevel0Start = m_startTick;
    }
    sm_dwLastMark = m_startTick;
    ++sm_nNestLevel;
}

CTimeStub::~CTimeStub()
{
    if (!m_isScope) {
        return;
    }
    const DWORD now = TickCount();
    const std::lock_guard lock(marksMutex);
    sm_nNestLevel = std::max(sm_nNestLevel - 1, 0);
    doIndent(sm_nNestLevel);
    sm_dwLastMark = now;
}

int CTimeStub::GetNestLevel()
{
    const std::lock_guard lock(marksMutex);
    return sm_nNestLevel;
}

DWORD CTimeStub::GetLastMark()
{
    const std::lock_guard lock(marksMutex);
    return sm_dwLastMark;
}

DWORD CTimeStub::GetLevel0Start()
{
    const std::lock_guard lock(marksMutex);
    return sm_dwLevel0Start;
}

std::string CTimeStub::GetIndent()
{
    const std::lock_guard lock(marksMutex);
    return sm_indent;
}
