#pragma once
// A message-only window that counts what workers post to it, for tests that stand in for a page.
#include <windows.h>

#include <functional>
#include <map>

class PostedMessages {
public:
    // `onMessage`, if given, runs for every message as it arrives.
    explicit PostedMessages(std::function<void(UINT)> onMessage = {});
    ~PostedMessages();
    PostedMessages(const PostedMessages&) = delete;
    PostedMessages& operator=(const PostedMessages&) = delete;

    HWND Window() const { return window; }
    int Count(UINT message) const;
    // Pumps this thread's messages until `message` has come `count` times; false after `timeoutMs`.
    bool WaitFor(UINT message, int count, DWORD timeoutMs);

private:
    static LRESULT CALLBACK WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    HWND window = nullptr;
    std::map<UINT, int> counts;
    std::function<void(UINT)> onMessage;
};
