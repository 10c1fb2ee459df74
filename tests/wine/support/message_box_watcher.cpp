/*
 * A background thread lists the top-level windows again and again, picks this process's message
 * boxes, records their texts and answers each with OK, so that the thread showing a box can go on.
 * `answered` keeps a box from being handled twice while it closes. `lock` guards the texts against
 * a concurrent Texts call, and the destructor sets `stopping` and joins the thread.
 */
#include "tests/wine/support/message_box_watcher.h"

#include "tests/wine/support/wait.h"

namespace {

constexpr int kMessageTextId = 0xFFFF;

struct Search {
    DWORD process;
    std::vector<HWND> boxes;
};

BOOL CALLBACK CollectBoxes(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<Search*>(context);
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    // Ordinary dialogs have the class #32770 too, so the text control is what tells a message box
    // apart.
    if (process == search->process && lstrcmpA(className, "#32770") == 0 && GetDlgItem(window, kMessageTextId))
        search->boxes.push_back(window);
    return TRUE;
}

}  // namespace

MessageBoxWatcher::MessageBoxWatcher() : watcher([this] { Watch(); }) {}

MessageBoxWatcher::~MessageBoxWatcher() {
    stopping = true;
    watcher.join();
}

std::vector<std::string> MessageBoxWatcher::Texts() const {
    std::lock_guard<std::mutex> guard(lock);
    return texts;
}

void MessageBoxWatcher::Watch() {
    WaitUntil(
        [this] {
            AnswerBoxes();
            return stopping.load();
        },
        INFINITE);
}

void MessageBoxWatcher::AnswerBoxes() {
    Search search{GetCurrentProcessId(), {}};
    EnumWindows(CollectBoxes, reinterpret_cast<LPARAM>(&search));
    for (HWND box : search.boxes) {
        std::lock_guard<std::mutex> guard(lock);
        bool seen = false;
        for (HWND done : answered) seen = seen || done == box;
        if (seen || !IsWindowVisible(box)) continue;
        char text[512] = {};
        GetDlgItemTextA(box, kMessageTextId, text, sizeof text);
        texts.emplace_back(text);
        answered.push_back(box);
        // Posted, so this thread does not wait for the box while it holds the lock.
        PostMessageA(box, WM_COMMAND, IDOK, 0);
    }
}
