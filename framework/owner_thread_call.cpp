#include "framework/owner_thread_call.h"

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr char kWindowClass[] = "NimbelOwnerThreadCall";

LRESULT CALLBACK CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == kRunWork) {
        try {
            (*reinterpret_cast<const std::function<void()>*>(lParam))();
        } catch (...) {
        }
        return 1;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

// One message-only window per thread, living as long as the thread.
HWND ThreadCallWindow() {
    static thread_local HWND window = nullptr;
    if (window && IsWindow(window)) return window;
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CallWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly when another thread registered it first
    window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                             windowClass.hInstance, nullptr);
    return window;
}

}  // namespace

OwnerThreadCall::OwnerThreadCall() : ownerThread(GetCurrentThreadId()), window(ThreadCallWindow()) {}

bool OwnerThreadCall::Run(const std::function<void()>& work) const {
    if (GetCurrentThreadId() == ownerThread) {
        work();
        return true;
    }
    // A sent message to a window that is gone returns 0 at once, so this never waits for a dead thread.
    return window && SendMessageA(window, kRunWork, 0, reinterpret_cast<LPARAM>(&work)) == 1;
}
