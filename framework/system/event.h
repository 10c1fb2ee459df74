#pragma once
// An unnamed event, auto-reset unless asked otherwise, owned for the object's life.
#include <windows.h>

enum class EventReset { Automatic, Manual };

class Event {
public:
    // A manual-reset event stays raised for every waiter and every poll until Reset.
    explicit Event(EventReset reset = EventReset::Automatic)
        : handle(CreateEventA(nullptr, reset == EventReset::Manual, FALSE, nullptr)) {}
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

// A poll that never waits; a raised auto-reset event is consumed by it. No event is never raised.
inline bool IsSignalled(HANDLE event) {
    return event && WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}
