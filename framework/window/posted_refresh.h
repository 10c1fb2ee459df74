#pragma once
// One refresh of a window once the messages already queued for it have run, however often it is
// asked for meanwhile: results that complete close together cost a single refresh.
#include <windows.h>

class PostedRefresh {
public:
    // The private message that carries the request; the window routes it to Take().
    static constexpr UINT kMessage = WM_APP + 16;

    // On the window's own thread; nothing once the window is gone.
    void Request(HWND window) {
        if (!pending && window) pending = PostMessageA(window, kMessage, 0, 0) != FALSE;
    }
    // The window's handler of kMessage: true when the refresh is due now.
    bool Take() {
        const bool due = pending;
        pending = false;
        return due;
    }

private:
    bool pending = false;
};
