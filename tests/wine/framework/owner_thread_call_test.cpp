// Work handed to the thread that made the OwnerThreadCall: at once on that thread, on that thread
// from another one while it runs its messages, and not at all, without waiting, once the owner's
// window has gone with its thread.
#include "framework/system/owner_thread_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/wait.h"

namespace {

TEST(OwnerThreadCallTest, OnItsOwnThreadTheWorkRunsAtOnce) {
    OwnerThreadCall call;
    DWORD ranOn = 0;
    call.Run([&] { ranOn = GetCurrentThreadId(); });
    EXPECT_EQ(ranOn, GetCurrentThreadId());
}

TEST(OwnerThreadCallTest, FromAnotherThreadTheWorkRunsOnTheOwnersThread) {
    OwnerThreadCall call;
    std::atomic<DWORD> ranOn{0};
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        call.Run([&] { ranOn = GetCurrentThreadId(); });
        returned = true;
    });
    EXPECT_TRUE(PumpUntil([&] { return ranOn != 0 && returned; })) << "the handed-over work did not run";
    caller.join();
    EXPECT_EQ(ranOn, GetCurrentThreadId());
}

// The service may deliver after the page's thread has gone: the call must neither run the work on
// a dead thread's state nor wait for it.
TEST(OwnerThreadCallTest, WhenTheOwnersWindowHasGoneTheCallDoesNothingAndReturns) {
    std::unique_ptr<OwnerThreadCall> call;
    std::thread owner([&] { call = std::make_unique<OwnerThreadCall>(); });
    owner.join();  // its window goes with the thread

    auto ran = std::make_shared<std::atomic<bool>>(false);
    auto returned = std::make_shared<std::atomic<bool>>(false);
    std::thread caller([call = call.get(), ran, returned] {
        call->Run([ran] { *ran = true; });
        *returned = true;
    });
    const bool came = WaitUntil([&] { return returned->load(); }, kPumpCeilingMs);
    EXPECT_TRUE(came) << "the call waits for a thread that is gone";
    EXPECT_FALSE(*ran);
    if (came) {
        caller.join();
    } else {
        caller.detach();
        call.release();  // the hung caller still uses it
    }
}

}  // namespace
