#pragma once
// A text that a worker thread replaces while the page's thread reads it: every read and every
// write takes the whole text under the lock, so a reader never sees half of one.
#include <mutex>
#include <string>

class SharedText {
public:
    std::string Get() const {
        std::lock_guard<std::mutex> guard(lock);
        return text;
    }
    void Set(std::string value) {
        std::lock_guard<std::mutex> guard(lock);
        text = std::move(value);
    }

private:
    mutable std::mutex lock;
    std::string text;
};
