#pragma once
// What the ping worker needs of the hosted ping control. The worker calls it from its own thread;
// the control's events reach the page on the page's thread.
#include <string>

class PingControl {
public:
    virtual ~PingControl() = default;

    virtual bool SetRemoteHost(const std::string& host) = 0;
    // Properties 2 and 5 of the control's dispatch interface, and any other long property.
    virtual bool SetLongProperty(long dispatchId, long value) = 0;
    // Sends one request; returns once it has been answered or has timed out.
    virtual bool PingOnce() = 0;
    // The last request's response time in milliseconds.
    virtual long ResponseTime() = 0;
};
