#pragma once
// Runs work on the thread that created this object. Callbacks that some services make on their own
// threads thus reach single-threaded state on the thread that owns it. Only receivers of such
// callbacks use this class; the program's workers never do: they report by posted messages.
//
// A foreign thread's work is posted to the owner thread's message-only window and the caller
// waits for it, never in a way that can deadlock:
// - it waits on an event, looking every few milliseconds whether to give up;
// - it gives up when the owner thread has ended or its window is gone, or while the owner is in a
//   call that may itself wait for the service's threads (a `BlockingCall` scope: CancelAsyncCall,
//   the release of a services handle): the work is then withdrawn before it starts, never to run;
// - once the owner thread has started the work, the caller waits for its end (the owner thread
//   is running it, so it ends).
#include <windows.h>

#include <functional>
#include <memory>

class OwnerThreadCall {
public:
    // What a thread offers to those that hand work over to it (the implementation's own).
    struct Target;

    OwnerThreadCall();

    // Runs `work` at once on the owner thread, or hands it over and waits. False when it did not
    // run (the caller gave up, as above) or when it threw: nothing thrown leaves Run.
    bool Run(const std::function<void()>& work) const noexcept;

    // While one lives on a thread, work handed over to that thread from others is withdrawn
    // instead of waited for. Make one around every call that may wait for another thread which
    // could be handing work over.
    class BlockingCall {
    public:
        BlockingCall();
        ~BlockingCall();
        BlockingCall(const BlockingCall&) = delete;
        BlockingCall& operator=(const BlockingCall&) = delete;

    private:
        std::shared_ptr<Target> target;
    };

private:
    DWORD ownerThread;
    std::shared_ptr<Target> target;
};
