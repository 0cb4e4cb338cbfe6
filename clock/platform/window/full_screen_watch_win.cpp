// The foreground window, followed through WinEvent hooks on the GUI thread
// (WINEVENT_OUTOFCONTEXT: the system posts the events to this thread's queue,
// which Qt's event loop empties): EVENT_SYSTEM_FOREGROUND when another window
// comes to the front, and EVENT_OBJECT_LOCATIONCHANGE from that window's own
// thread when it moves or changes size, as a window going full screen does.
// Windows has no word for full screen: a window in front that is not
// maximised counts by its rectangle, and while the shell says a full-screen
// program or a presentation runs (SHQueryUserNotificationState), the front
// window's whole monitor counts as covered. The desktop's own windows, which
// cover the monitor too, never count.

#include "clock/platform/window/full_screen_watch.h"

#include <windows.h>

#include <shellapi.h>

namespace tikloom {

namespace {

const wchar_t* const kDesktopClasses[] = {L"Progman", L"WorkerW"};
constexpr int kClassNameLength = 32;

QRect ToRect(const RECT& rect) {
    return QRect(QPoint(rect.left, rect.top), QPoint(rect.right - 1, rect.bottom - 1));
}

bool IsDesktop(HWND window) {
    if (window == GetShellWindow() || window == GetDesktopWindow())
        return true;
    wchar_t name[kClassNameLength] = {};
    if (GetClassNameW(window, name, kClassNameLength) == 0)
        return false;
    for (const wchar_t* desktop : kDesktopClasses) {
        if (lstrcmpiW(name, desktop) == 0)
            return true;
    }
    return false;
}

bool ShellSaysFullScreen() {
    QUERY_USER_NOTIFICATION_STATE state{};
    if (FAILED(SHQueryUserNotificationState(&state)))
        return false;
    return state == QUNS_BUSY || state == QUNS_RUNNING_D3D_FULL_SCREEN ||
           state == QUNS_PRESENTATION_MODE;
}

FrontWindow Read(HWND window) {
    FrontWindow front;
    if (window == nullptr || IsDesktop(window))
        return front;
    front.Minimized = IsIconic(window) != FALSE;
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (ShellSaysFullScreen() &&
        GetMonitorInfoW(MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST), &monitor)) {
        front.FullScreen = true;
        front.Rect = ToRect(monitor.rcMonitor);
        return front;
    }
    RECT rect{};
    if (IsZoomed(window) == FALSE && GetWindowRect(window, &rect)) {
        front.FullScreen = true;
        front.Rect = ToRect(rect);
    }
    return front;
}

} // namespace

struct FullScreenWatch::Native {
    // The hooks' callback gets no context of its own: one watch per process.
    static Native* watch;
    FullScreenWatch* owner = nullptr;
    HWINEVENTHOOK foregroundHook = nullptr;
    HWINEVENTHOOK locationHook = nullptr;
    HWND front = nullptr;

    static void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child,
                                 DWORD, DWORD) {
        if (watch == nullptr)
            return;
        if (event == EVENT_SYSTEM_FOREGROUND)
            watch->Follow(window);
        else if (window == watch->front && object == OBJID_WINDOW && child == CHILDID_SELF)
            watch->owner->Update(Read(window));
    }

    void Follow(HWND window) {
        if (locationHook != nullptr)
            UnhookWinEvent(locationHook);
        locationHook = nullptr;
        front = window;
        DWORD process = 0;
        const DWORD thread = window != nullptr ? GetWindowThreadProcessId(window, &process) : 0;
        if (thread != 0)
            locationHook =
                SetWinEventHook(EVENT_OBJECT_LOCATIONCHANGE, EVENT_OBJECT_LOCATIONCHANGE, nullptr,
                                OnEvent, process, thread, WINEVENT_OUTOFCONTEXT);
        owner->Update(Read(window));
    }
};

FullScreenWatch::Native* FullScreenWatch::Native::watch = nullptr;

FullScreenWatch::FullScreenWatch() : native_(std::make_unique<Native>()) {
    native_->owner = this;
    Native::watch = native_.get();
    native_->foregroundHook =
        SetWinEventHook(EVENT_SYSTEM_FOREGROUND, EVENT_SYSTEM_FOREGROUND, nullptr, Native::OnEvent,
                        0, 0, WINEVENT_OUTOFCONTEXT);
    native_->Follow(GetForegroundWindow());
}

FullScreenWatch::~FullScreenWatch() {
    Native::watch = nullptr;
    if (native_->locationHook != nullptr)
        UnhookWinEvent(native_->locationHook);
    if (native_->foregroundHook != nullptr)
        UnhookWinEvent(native_->foregroundHook);
}

} // namespace tikloom
