// Work handed to the thread that made the OwnerThreadCall: at once on that thread, on that thread
// from another one while it runs its messages, and never waited for once the owner's window has
// gone with its thread or while the owner is inside a blocking call.
#include "framework/system/owner_thread_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/wait.h"

namespace {

TEST(OwnerThreadCallTest, OnItsOwnThreadTheWorkRunsAtOnce) {
    OwnerThreadCall call;
    DWORD ranOn = 0;
    EXPECT_TRUE(call.Run([&] { ranOn = GetCurrentThreadId(); }));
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

TEST(OwnerThreadCallTest, NothingThrownLeavesRun) {
    OwnerThreadCall call;
    EXPECT_FALSE(call.Run([] { throw std::runtime_error("work"); }));
    std::atomic<int> result{-1};
    std::thread caller([&] { result = call.Run([] { throw std::runtime_error("work"); }) ? 1 : 0; });
    EXPECT_TRUE(PumpUntil([&] { return result >= 0; }));
    caller.join();
    EXPECT_EQ(result, 0);
}

// The service may deliver after the page's thread has gone: the call must neither run the work on
// a dead thread's state nor wait for it.
TEST(OwnerThreadCallTest, WhenTheOwnersWindowHasGoneTheCallDoesNothingAndReturns) {
    std::unique_ptr<OwnerThreadCall> call;
    std::thread owner([&] { call = std::make_unique<OwnerThreadCall>(); });
    owner.join();  // its window goes with the thread

    std::atomic<bool> ranHere{false};
    EXPECT_FALSE(call->Run([&] { ranHere = true; }));
    EXPECT_FALSE(ranHere);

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

// The owner inside a blocking call does not take its messages; the caller must not wait for it.
TEST(OwnerThreadCallTest, WithdrawsTheWorkWhileTheOwnerIsInABlockingCall) {
    OwnerThreadCall call;
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    {
        OwnerThreadCall::BlockingCall blocking;
        std::thread caller([&] { result = call.Run([&] { ran = true; }) ? 1 : 0; });
        caller.join();  // returns although this thread pumps nothing meanwhile
    }
    EXPECT_EQ(result, 0);
    PumpQueued();  // the posted request finds the work withdrawn
    EXPECT_FALSE(ran);
}

}  // namespace
