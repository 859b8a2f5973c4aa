#include "system/toolbelt/widgets/WinHookFunnel.h"

#include <QCoreApplication>
#include <QKeyEvent>

#include "system/toolbelt/widgets/ControlNotify.h"
#include "system/toolbelt/widgets/DialogCommandEvent.h"
#include "system/toolbelt/widgets/DlgItem.h"

namespace {

CWinHookFunnel::MSG Describe(QWidget* window, QEvent* event)
{
    CWinHookFunnel::MSG seen;
    seen.hwnd = window;
    seen.message = static_cast<UINT>(event->type());
    if (event->type() == ControlNotifyEvent::Type()) {
        const auto* notify = static_cast<const ControlNotifyEvent*>(event);
        seen.notifyMessage = notify->Message();
        seen.wParam = notify->WParam();
        seen.control = notify->Control();
    } else if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
        seen.wParam = static_cast<DWORD>(static_cast<const QKeyEvent*>(event)->key());
    }
    return seen;
}

} // namespace

CWinHookFunnel::CWinHookFunnel(const CWinHookFunnel& other) : CWindowArray(other), CWinHookBase()
{
    CopyFiltersFrom(other);
}

CWinHookFunnel& CWinHookFunnel::operator=(const CWinHookFunnel& other)
{
    if (this != &other) {
        CWindowArray::operator=(other);
        CopyFiltersFrom(other);
    }
    return *this;
}

CWinHookFunnel::~CWinHookFunnel()
{
    RemoveHooks();
}

void CWinHookFunnel::CopyFiltersFrom(const CWinHookFunnel& other)
{
    m_filters.clear();
    for (const auto& [window, list] : other.m_filters) {
        FilterList& copy = m_filters[window];
        for (const auto& filter : list) {
            copy.push_back(std::make_unique<tFilter>(*filter));
        }
    }
}

CWinHookFunnel& CWinHookFunnel::SetParent(QWidget* parent)
{
    if (parent != nullptr) {
        m_parent = parent;
    }
    return *this;
}

CWinHookFunnel& CWinHookFunnel::SetNotifyCommand(UINT command)
{
    m_notifyCommand = command;
    return *this;
}

CWinHookFunnel& CWinHookFunnel::AddHook(QWidget* window, UINT message, BOOL checkParam, UINT param)
{
    if (window == nullptr) {
        return *this;
    }
    auto found = m_filters.find(window);
    if (found == m_filters.end()) {
        found = m_filters.emplace(window, FilterList()).first;
        AddHwndHook(window);
    }
    found->second.push_back(std::make_unique<tFilter>(tFilter{window, message, 0, checkParam, param}));
    return *this;
}

CWinHookFunnel& CWinHookFunnel::AddHook(UINT controlId, UINT message, BOOL checkParam, UINT param)
{
    if (m_parent) {
        AddHook(GetDlgItem(m_parent, controlId), message, checkParam, param);
    }
    return *this;
}

CWinHookFunnel& CWinHookFunnel::AddNotifyHook(UINT controlId, UINT code, UINT message)
{
    if (!m_parent) {
        return *this;
    }
    if (message != WM_COMMAND && message != WM_NOTIFY) {
        return AddHook(m_parent.data(), message, TRUE, 0);
    }
    // The control reports to the parent, where the funnel listens.
    MarkNotifyWindow(m_parent);
    EnableControlNotify(GetDlgItem(m_parent, controlId));
    AddHook(m_parent.data(), static_cast<UINT>(ControlNotifyEvent::Type()), TRUE, (code << 16) | (controlId & 0xFFFFu));
    m_filters[m_parent.data()].back()->notifyMessage = message;
    return *this;
}

CWinHookFunnel& CWinHookFunnel::AddHookAll(UINT message, BOOL checkParam, UINT param)
{
    for (UINT i = 0; i < GetCount(); ++i) {
        AddHook(GetAt(i)->data(), message, checkParam, param);
    }
    return *this;
}

const CWinHookFunnel::FilterList* CWinHookFunnel::getFilterArray(QWidget* window) const
{
    const auto found = m_filters.find(window);
    return found == m_filters.end() ? nullptr : &found->second;
}

bool CWinHookFunnel::Matches(const tFilter& filter, QEvent* event, const MSG& seen)
{
    if (filter.message != static_cast<UINT>(event->type())) {
        return false;
    }
    if (filter.notifyMessage != 0 && filter.notifyMessage != seen.notifyMessage) {
        return false;
    }
    if (!filter.checkParam) {
        return true;
    }
    if (seen.notifyMessage == WM_NOTIFY) {
        const auto* notify = static_cast<const ControlNotifyEvent*>(event);
        return seen.wParam == LOWORD(filter.param) && static_cast<WORD>(notify->Code()) == HIWORD(filter.param);
    }
    return seen.wParam == filter.param;
}

BOOL CWinHookFunnel::defWndProcHook(QWidget* window, QEvent* event)
{
    const FilterList* filters = getFilterArray(window);
    if (filters == nullptr) {
        return FALSE;
    }
    const MSG seen = Describe(window, event);
    for (const auto& filter : *filters) {
        if (Matches(*filter, event, seen)) {
            m_bBusy = TRUE;
            m_current = seen;
            if (m_parent) {
                DialogCommandEvent command(WM_COMMAND, m_notifyCommand, 0);
                QCoreApplication::sendEvent(m_parent, &command);
            }
            m_bBusy = FALSE;
            break;
        }
    }
    return FALSE;
}
