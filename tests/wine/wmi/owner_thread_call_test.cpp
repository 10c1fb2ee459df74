// Handing work to its owner thread: it runs there, and a caller never waits for an owner that is
// gone or inside a blocking call.
#include "framework/system/owner_thread_call.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <stdexcept>
#include <thread>

#include "tests/wine/support/message_pump.h"

namespace {

constexpr DWORD kWaitMs = 10000;

TEST(OwnerThreadCall, RunsAtOnceOnTheOwnerThread) {
    OwnerThreadCall owner;
    DWORD ranOn = 0;
    EXPECT_TRUE(owner.Run([&] { ranOn = GetCurrentThreadId(); }));
    EXPECT_EQ(ranOn, GetCurrentThreadId());
}

TEST(OwnerThreadCall, NothingThrownLeavesRun) {
    OwnerThreadCall owner;
    EXPECT_FALSE(owner.Run([] { throw std::runtime_error("work"); }));
    std::atomic<int> result{-1};
    std::thread caller([&] { result = owner.Run([] { throw std::runtime_error("work"); }) ? 1 : 0; });
    EXPECT_TRUE(PumpUntil([&] { return result >= 0; }, kWaitMs));
    caller.join();
    EXPECT_EQ(result, 0);
}

// The owner thread ended, and its window with it.
TEST(OwnerThreadCall, GivesUpWhenTheOwnersWindowHasGone) {
    std::unique_ptr<OwnerThreadCall> owner;
    std::thread([&] { owner = std::make_unique<OwnerThreadCall>(); }).join();
    std::atomic<bool> ran{false};
    EXPECT_FALSE(owner->Run([&] { ran = true; }));
    EXPECT_FALSE(ran);
}

// The owner inside a blocking call does not take its messages; the caller must not wait for it.
TEST(OwnerThreadCall, WithdrawsTheWorkWhileTheOwnerIsInABlockingCall) {
    OwnerThreadCall owner;
    std::atomic<bool> ran{false};
    std::atomic<int> result{-1};
    {
        OwnerThreadCall::BlockingCall blocking;
        std::thread caller([&] { result = owner.Run([&] { ran = true; }) ? 1 : 0; });
        caller.join();  // returns although this thread pumps nothing meanwhile
    }
    EXPECT_EQ(result, 0);
    PumpQueued();  // the posted request finds the work withdrawn
    EXPECT_FALSE(ran);
}

}  // namespace
