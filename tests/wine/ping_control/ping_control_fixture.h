#pragma once
// A ping control made through COM by its class id, after this build's library registered itself.
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include "tests/wine/support/ping_library.h"

namespace dispid {
constexpr DISPID kResponseTime = 1;
constexpr DISPID kTimeout = 2;
constexpr DISPID kAttempts = 5;
constexpr DISPID kRemoteHost = 6;
constexpr DISPID kPingOnce = 7;
constexpr DISPID kPingTimedOut = 1;
constexpr DISPID kPingTimeoutNotice = 2;
constexpr DISPID kPingReplied = 3;
}  // namespace dispid

// Resolves nowhere: the reserved top-level domain never exists.
constexpr wchar_t kUnresolvableHost[] = L"no-such-host.nimbel.invalid";

class PingControlTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_TRUE(library.Loaded()) << "ping.ocx at its build path";
        ASSERT_EQ(library.Register(), S_OK);
        ASSERT_EQ(CoCreateInstance(kPingControlClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control)), S_OK);
    }
    void TearDown() override {
        control.Reset();
        CoUninitialize();
    }

    PingLibrary library;
    Microsoft::WRL::ComPtr<IDispatch> control;
};
