#include "framework/system/worker_thread.h"

#include <process.h>

#include "framework/system/pumping_wait.h"

bool WorkerThread::Start(std::function<void()> newWork) {
    if (handle) return false;
    work = std::move(newWork);
    // The C runtime's own start, so the work may use its per-thread state (rand, for one).
    const uintptr_t started = _beginthreadex(nullptr, 0, Run, this, 0, nullptr);
    if (!started) return false;
    handle = reinterpret_cast<HANDLE>(started);
    return true;
}

void WorkerThread::Join() {
    if (!handle || joining) return;
    joining = true;
    WaitWhileTakingCalls(handle);
    CloseHandle(handle);
    handle = nullptr;
    joining = false;
}

unsigned __stdcall WorkerThread::Run(void* self) {
    // Nothing may escape a thread procedure.
    try {
        static_cast<WorkerThread*>(self)->work();
    } catch (...) {
    }
    return 0;
}
