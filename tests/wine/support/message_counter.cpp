/*
 * Subclasses a window to count one message as it passes through, for as long as the counter lives.
 */
#include "tests/wine/support/message_counter.h"

#include <commctrl.h>

MessageCounter::MessageCounter(HWND watchedWindow, UINT countedMessage)
    : window(watchedWindow), message(countedMessage) {
    // Each counter its own subclass, so two may watch one window.
    SetWindowSubclass(window, &MessageCounter::Proc, reinterpret_cast<UINT_PTR>(this),
                      reinterpret_cast<DWORD_PTR>(this));
}

MessageCounter::~MessageCounter() {
    // The window may be destroyed before the counter; then there is no subclass left to remove.
    if (IsWindow(window)) RemoveWindowSubclass(window, &MessageCounter::Proc, reinterpret_cast<UINT_PTR>(this));
}

LRESULT CALLBACK MessageCounter::Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                      DWORD_PTR self) {
    auto* counter = reinterpret_cast<MessageCounter*>(self);
    if (message == counter->message) ++counter->count;
    // Counted or not, the message goes on to the next subclass or the window's own procedure.
    return DefSubclassProc(window, message, wParam, lParam);
}
