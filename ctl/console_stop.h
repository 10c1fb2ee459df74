#pragma once
// Ctrl+C, Ctrl+Break and the closing of the console, turned into a request to stop that the
// running command sees between its steps (and during an echo request), so it can clean up before the
// process ends. Output that can no longer be written asks for the same stop.
#include <windows.h>

#include "framework/system/event.h"

class ConsoleStop {
public:
    // The one instance; its handler is installed on first use and stays for the process's life, so
    // the system's handler thread never meets a destroyed object.
    static ConsoleStop& Watch();

    // Signalled once a stop is asked for; stays signalled. Waits may include it.
    HANDLE Event() const { return stopEvent; }
    bool Requested() const { return IsSignalled(stopEvent); }
    void Raise() const { SetEvent(stopEvent); }
    // The command has cleaned up: a console that is closing may end the process now.
    void Finished() const { SetEvent(finishedEvent); }

private:
    ConsoleStop();
    static BOOL WINAPI Handle(DWORD event);

    HANDLE stopEvent;
    HANDLE finishedEvent;
};
