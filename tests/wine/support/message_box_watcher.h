#pragma once
// Answers the message boxes this process shows while the watcher lives, and remembers their texts.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class MessageBoxWatcher {
public:
    MessageBoxWatcher();
    ~MessageBoxWatcher();

    std::vector<std::string> Texts() const;

private:
    void Watch();
    void AnswerBoxes();

    std::atomic<bool> stopping{false};
    mutable std::mutex lock;
    std::vector<std::string> texts;
    std::vector<HWND> answered;
    std::thread watcher;
};
