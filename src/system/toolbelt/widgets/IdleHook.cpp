#include "system/toolbelt/widgets/IdleHook.h"

#include <QCoreApplication>
#include <QTimer>

#include <algorithm>
#include <atomic>
#include <chrono>

namespace {

DWORD SystemTickCount()
{
    using namespace std::chrono;
    return static_cast<DWORD>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

std::atomic<IdleTickSource> tickSource{&SystemTickCount};

} // namespace

IdleTickSource SetIdleTickSource(IdleTickSource source)
{
    return tickSource.exchange(source != nullptr ? source : &SystemTickCount);
}

DWORD IdleTickCount()
{
    return tickSource.load()();
}

CIdleHook::CIdleHook()
{
    GetIdleHook().LinkHook(*this);
}

CIdleHook::CIdleHook(const CIdleHook& other)
{
    GetIdleHook().LinkHook(*this);
    *this = other;
}

CIdleHook& CIdleHook::operator=(const CIdleHook& other)
{
    m_pCallbackData = other.m_pCallbackData;
    m_pCallback = other.m_pCallback;
    m_bEnabled = other.m_bEnabled;
    m_dwTickPeriod = other.m_dwTickPeriod;
    m_dwLastTick = other.m_dwLastTick;
    return *this;
}

CIdleHook::~CIdleHook()
{
    GetIdleHook().UnlinkHook(*this);
}

CIdleHook& CIdleHook::Enable(BOOL enable)
{
    m_bEnabled = enable;
    return *this;
}

CIdleHook& CIdleHook::SetTickFrequency(DWORD periodMs)
{
    m_dwTickPeriod = periodMs;
    return *this;
}

CIdleHook& CIdleHook::SetCallback(Callback callback, void* data)
{
    m_pCallback = callback;
    m_pCallbackData = data;
    return *this;
}

BOOL CIdleHook::OnIdleTick()
{
    const DWORD now = IdleTickCount();
    if (now < m_dwLastTick) {
        m_dwLastTick = now; // the counter wrapped
    }
    // Unsigned arithmetic on purpose: right after the counter starts, now - period wraps and the
    // hook is due at once.
    if (now - m_dwTickPeriod <= m_dwLastTick) {
        return FALSE;
    }
    if (m_bEnabled && m_pCallback != nullptr) {
        m_pCallback(m_pCallbackData);
    }
    m_dwLastTick = now;
    return TRUE;
}

CIdleHookRoot::CIdleHookRoot() = default;

CIdleHookRoot::~CIdleHookRoot()
{
    // A timer can only be stopped while its event loop exists; at the very end of the process
    // it is simply left behind.
    if (m_timer && m_timer->isActive() && QCoreApplication::instance() == nullptr) {
        (void)m_timer.release();
    }
}

void CIdleHookRoot::Init()
{
    if (m_bRunning) {
        return;
    }
    if (!m_timer) {
        m_timer = std::make_unique<QTimer>();
        m_timer->setObjectName(QStringLiteral("IdleHookHiddenWindow"));
        QObject::connect(m_timer.get(), &QTimer::timeout, [] { GetIdleHook().OnTimer(TimerId); });
    }
    m_timer->start(TimerPeriodMs);
    m_bRunning = TRUE;
}

void CIdleHookRoot::Exit()
{
    if (!m_bRunning) {
        return;
    }
    m_timer->stop();
    m_bRunning = FALSE;
}

BOOL CIdleHookRoot::FindHook(const CIdleHook* hook, int& index) const
{
    const auto found = std::find(m_hooks.begin(), m_hooks.end(), hook);
    if (found == m_hooks.end()) {
        return FALSE;
    }
    index = static_cast<int>(found - m_hooks.begin());
    return TRUE;
}

void CIdleHookRoot::LinkHook(CIdleHook& hook)
{
    int index = 0;
    if (!FindHook(&hook, index)) {
        m_hooks.push_back(&hook);
    }
}

void CIdleHookRoot::UnlinkHook(CIdleHook& hook)
{
    int index = 0;
    if (FindHook(&hook, index)) {
        m_hooks.erase(m_hooks.begin() + index);
    }
}

void CIdleHookRoot::OnTimer(UINT timerId)
{
    (void)timerId;
    GetIdleHook().OnTick();
}

void CIdleHookRoot::OnTick()
{
    // The size is read again for every step: a callback may link or unlink hooks.
    for (std::size_t index = 0; index < m_hooks.size(); ++index) {
        m_hooks[index]->OnIdleTick();
    }
}

CIdleHookRoot& GetIdleHook()
{
    static CIdleHookRoot root;
    return root;
}
