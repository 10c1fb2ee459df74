#pragma once
// An unnamed auto-reset event, owned for the object's life.
#include <windows.h>

class Event {
public:
    Event() : handle(CreateEventA(nullptr, FALSE, FALSE, nullptr)) {}
    ~Event() {
        if (handle) CloseHandle(handle);
    }
    Event(const Event&) = delete;
    Event& operator=(const Event&) = delete;

    // Null when the system could not create it.
    HANDLE Handle() const { return handle; }
    bool Set() { return handle && SetEvent(handle); }
    bool Reset() { return handle && ResetEvent(handle); }

private:
    HANDLE handle;
};

// A poll that never waits; a raised auto-reset event is consumed by it.
inline bool IsSignalled(HANDLE event) {
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}
