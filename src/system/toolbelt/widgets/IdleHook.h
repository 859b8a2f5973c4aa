#pragma once
// Periodic "idle" callbacks: one timer of the process root ticks every 100 ms once the program
// has started it (Init), and each linked hook fires at the first tick after more than its own
// period has passed. Hooks link themselves into the root while they live; the root does not own
// them. Everything here belongs to the thread that started the root.
#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"

class QTimer;

// The millisecond counter the hooks compare their periods with (the system tick count, which
// wraps after 49.7 days). Tests install their own counter; null puts the system's back. Returns
// the counter it replaces.
using IdleTickSource = DWORD (*)();
IdleTickSource SetIdleTickSource(IdleTickSource source);
DWORD IdleTickCount();

class CIdleHook {
public:
    using Callback = void (*)(void* data);

    // Period 1000 ms, never fired, disabled, no callback; linked into the root.
    CIdleHook();
    // Linked into the root, then every setting copied.
    CIdleHook(const CIdleHook& other);
    // Copies the settings and the last firing time; the link stays as it is.
    CIdleHook& operator=(const CIdleHook& other);
    virtual ~CIdleHook();

    CIdleHook& Enable(BOOL enable);
    CIdleHook& SetTickFrequency(DWORD periodMs);
    CIdleHook& SetCallback(Callback callback, void* data);

    BOOL IsEnabled() const { return m_bEnabled; }
    DWORD GetTickFrequency() const { return m_dwTickPeriod; }
    DWORD GetLastTick() const { return m_dwLastTick; }

    // Called by the root on each timer tick. TRUE when more than the period has passed since
    // the hook last fired; then the callback runs (when enabled) and the period starts again.
    // Derived hooks call this to learn whether they are due.
    virtual BOOL OnIdleTick();

private:
    DWORD m_dwTickPeriod = 1000;
    DWORD m_dwLastTick = 0;
    BOOL m_bEnabled = FALSE;
    Callback m_pCallback = nullptr;
    void* m_pCallbackData = nullptr;
};

class CIdleHookRoot {
public:
    static constexpr UINT TimerId = 1927;
    static constexpr int TimerPeriodMs = 100;

    CIdleHookRoot();
    ~CIdleHookRoot();
    CIdleHookRoot(const CIdleHookRoot&) = delete;
    CIdleHookRoot& operator=(const CIdleHookRoot&) = delete;

    // Starts the 100 ms timer unless running. The application calls it once at start.
    void Init();
    // Stops the timer when running. The application calls it at its end.
    void Exit();
    bool IsRunning() const { return m_bRunning; }

    // The index of the hook's first entry: TRUE, or FALSE when it is not linked.
    BOOL FindHook(const CIdleHook* hook, int& index) const;
    // Appends the hook unless it is linked already.
    void LinkHook(CIdleHook& hook);
    void UnlinkHook(CIdleHook& hook);
    int GetHookCount() const { return static_cast<int>(m_hooks.size()); }

    // A timer tick (whatever the timer id): every linked hook gets OnIdleTick, in link order.
    void OnTimer(UINT timerId);

private:
    void OnTick();

    std::vector<CIdleHook*> m_hooks;
    BOOL m_bRunning = FALSE;
    std::unique_ptr<QTimer> m_timer;
};

// The process's one root, made on first use.
CIdleHookRoot& GetIdleHook();
