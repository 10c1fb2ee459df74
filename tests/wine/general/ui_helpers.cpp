/*
 * Reads window texts and lets a test answer a modal dialog that blocks its own thread.
 * ModalWatcher searches the top-level windows again and again from a second thread, passes the
 * first match to the callback and then sets its done flag; its destructor ends the search and
 * joins.
 */
#include "tests/wine/general/ui_helpers.h"

#include <vector>

#include "tests/wine/support/wait.h"

std::string WindowText(HWND window) {
    // One more than the length, for the terminating null.
    std::vector<char> text(static_cast<size_t>(GetWindowTextLengthA(window)) + 1);
    const int copied = GetWindowTextA(window, text.data(), static_cast<int>(text.size()));
    return std::string(text.data(), copied > 0 ? static_cast<size_t>(copied) : 0);
}

std::string ControlText(HWND dialog, int id) {
    return WindowText(GetDlgItem(dialog, id));
}

namespace {

struct Search {
    const char* caption;
    HWND found = nullptr;
};

BOOL CALLBACK FindCaption(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Returning TRUE goes on to the next window; FALSE ends the enumeration at the match.
    if (process != GetCurrentProcessId() || !IsWindowVisible(window)) return TRUE;
    char caption[128] = {};
    GetWindowTextA(window, caption, sizeof caption);
    if (lstrcmpA(caption, search->caption) != 0) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

// The flags are declared before the thread, so they are initialized before it can read them.
ModalWatcher::ModalWatcher(const char* caption, std::function<void(HWND)> inspect)
    : watcher([this, caption, inspect] {
          Search search{caption};
          WaitUntil(
              [&] {
                  EnumWindows(FindCaption, reinterpret_cast<LPARAM>(&search));
                  return stopping || search.found;
              },
              INFINITE);
          if (!search.found) return;
          inspect(search.found);
          done = true;
      }) {}

ModalWatcher::~ModalWatcher() {
    // Must come before the join: the search has no time limit and would otherwise go on forever if
    // no dialog appeared.
    stopping = true;
    watcher.join();
}
