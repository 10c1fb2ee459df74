#pragma once
// A worker thread that the object owns: started at most once at a time, and always joined before
// the object goes, so whatever the work uses must simply outlive the object.
#include <windows.h>

#include <functional>

class WorkerThread {
public:
    WorkerThread() = default;
    ~WorkerThread() { Join(); }
    WorkerThread(const WorkerThread&) = delete;
    WorkerThread& operator=(const WorkerThread&) = delete;

    // Runs `work` at once on a new thread (normal priority, default stack). False while an earlier
    // thread has not been joined, or when the system cannot start one.
    bool Start(std::function<void()> work);
    // Set from a successful Start until Join.
    bool Running() const { return handle != nullptr; }
    // Waits for the thread to end, taking calls and sent messages meanwhile (see pumping_wait.h).
    // A Join made while another Join of the same thread waits returns at once.
    void Join();

private:
    static unsigned __stdcall Run(void* self);

    HANDLE handle = nullptr;
    bool joining = false;
    std::function<void()> work;
};
