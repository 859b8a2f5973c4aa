#pragma once
// A thread's message hook: while it lives, the object is shown every event that its thread
// delivers to the thread's objects, before they see it, and may swallow it. The hooks of a thread
// are asked in construction order; the first that swallows an event ends the asking.
//
// The first hook of a thread installs the thread's one filter and the last one removes it. Events
// are filtered where the application delivers them for the thread, which Qt offers for the
// thread that runs the application object: hooks on other threads are kept but see nothing.
// Objects must be destroyed on the thread that made them.
#include "platform/base/WinTypes.h"

class QEvent;
class QObject;

class GetMsgHook {
public:
    GetMsgHook();
    virtual ~GetMsgHook();
    GetMsgHook(const GetMsgHook&) = delete;
    GetMsgHook& operator=(const GetMsgHook&) = delete;

    // Called for every event of the thread; TRUE swallows it. The base swallows nothing.
    virtual BOOL OnMessage(QObject* receiver, QEvent* event);

    // Whether the calling thread has its filter (from its first hook to its last).
    static bool IsThreadHookInstalled();
};
