/*
 * Creates a message-only window and tallies the messages posted to it by message number. The
 * constructor hands the object to the window as its creation parameter, and WindowProc keeps it in
 * the window's user data to find it again for later messages. Counts grow only as the creating
 * thread dispatches messages, which WaitFor does while it waits.
 */
#include "tests/wine/netcheck/posted_messages.h"

#include "tests/wine/support/message_pump.h"

namespace {
constexpr char kClassName[] = "NimbelTestPostedMessages";
}

PostedMessages::PostedMessages(std::function<void(UINT)> onMessage) : onMessage(std::move(onMessage)) {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = WindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);  // fails harmlessly when it exists already
    window = CreateWindowExA(0, kClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, windowClass.hInstance, this);
}

PostedMessages::~PostedMessages() {
    DestroyWindow(window);
}

int PostedMessages::Count(UINT message) const {
    const auto found = counts.find(message);
    return found == counts.end() ? 0 : found->second;
}

bool PostedMessages::WaitFor(UINT message, int count, DWORD timeoutMs) {
    return PumpUntil([&] { return Count(message) >= count; }, timeoutMs);
}

LRESULT CALLBACK PostedMessages::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_NCCREATE) {
        auto* self = static_cast<PostedMessages*>(reinterpret_cast<CREATESTRUCTA*>(lParam)->lpCreateParams);
        SetWindowLongPtrA(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(self));
    }
    // Still null for any message that comes before WM_NCCREATE; those take the default path.
    auto* self = reinterpret_cast<PostedMessages*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    if (self && message >= WM_USER) {
        // Counted before the callback runs, so a Count made inside it includes this message.
        ++self->counts[message];
        if (self->onMessage) self->onMessage(message);
        return 0;
    }
    return DefWindowProcA(window, message, wParam, lParam);
}
