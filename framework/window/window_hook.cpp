#include "framework/window/window_hook.h"

#include <unordered_map>

namespace {

struct Hook {
    WNDPROC own = nullptr;
    bool unicode = false;  // the window's character set, which the hook keeps
    WindowHookProcedure procedure = nullptr;  // null once unhooked while another hook stood in front
    void* data = nullptr;
};

// Only the thread that owns a window dispatches its messages, so each thread keeps its own table.
std::unordered_map<HWND, Hook>& Hooks() {
    thread_local std::unordered_map<HWND, Hook> hooks;
    return hooks;
}

LRESULT CALLBACK HookedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

WNDPROC CurrentProcedure(HWND window, bool unicode) {
    return reinterpret_cast<WNDPROC>(unicode ? GetWindowLongPtrW(window, GWLP_WNDPROC)
                                             : GetWindowLongPtrA(window, GWLP_WNDPROC));
}

WNDPROC ReplaceProcedure(HWND window, bool unicode, WNDPROC procedure) {
    const auto value = reinterpret_cast<LONG_PTR>(procedure);
    return reinterpret_cast<WNDPROC>(unicode ? SetWindowLongPtrW(window, GWLP_WNDPROC, value)
                                             : SetWindowLongPtrA(window, GWLP_WNDPROC, value));
}

LRESULT CallOwn(const Hook& hook, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return hook.unicode ? CallWindowProcW(hook.own, window, message, wParam, lParam)
                        : CallWindowProcA(hook.own, window, message, wParam, lParam);
}

// Puts the window's own procedure back, if nothing was put in front of ours since.
void Restore(HWND window, const Hook& hook) {
    if (CurrentProcedure(window, hook.unicode) == HookedProcedure) ReplaceProcedure(window, hook.unicode, hook.own);
}

LRESULT CALLBACK HookedProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    // Only a window in the table has this procedure; the table loses it only with the procedure.
    auto found = Hooks().find(window);
    if (found == Hooks().end()) return DefWindowProcW(window, message, wParam, lParam);
    // A copy: the procedure may unhook the window.
    const Hook hook = found->second;
    LRESULT result = 0;
    bool handled = false;
    try {
        handled = hook.procedure && hook.procedure(hook.data, window, message, wParam, lParam, result);
    } catch (...) {
    }
    if (!handled) result = CallOwn(hook, window, message, wParam, lParam);
    if (message == WM_NCDESTROY) {
        Restore(window, hook);
        Hooks().erase(window);
    }
    return result;
}

}  // namespace

bool HookWindow(HWND window, WindowHookProcedure procedure, void* data) {
    if (!window || !procedure || GetWindowThreadProcessId(window, nullptr) != GetCurrentThreadId()) return false;
    if (Hooks().count(window)) return false;
    const bool unicode = IsWindowUnicode(window) != FALSE;
    const WNDPROC own = ReplaceProcedure(window, unicode, HookedProcedure);
    if (!own) return false;
    Hooks()[window] = Hook{own, unicode, procedure, data};
    return true;
}

// A procedure put in front of ours since still calls ours, which then only passes messages on.
void UnhookWindow(HWND window) {
    auto found = Hooks().find(window);
    if (found == Hooks().end()) return;
    if (CurrentProcedure(window, found->second.unicode) == HookedProcedure) {
        Restore(window, found->second);
        Hooks().erase(found);
        return;
    }
    found->second.procedure = nullptr;
    found->second.data = nullptr;
}

void* WindowHookData(HWND window, WindowHookProcedure procedure) {
    auto found = Hooks().find(window);
    return found != Hooks().end() && found->second.procedure == procedure ? found->second.data : nullptr;
}

LRESULT CallWindowOwnProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    auto found = Hooks().find(window);
    if (found == Hooks().end()) return DefWindowProcW(window, message, wParam, lParam);
    return CallOwn(found->second, window, message, wParam, lParam);
}
