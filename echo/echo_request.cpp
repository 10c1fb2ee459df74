/*
 * Resolves a host to an IPv4 address and sends it a single ICMP echo, timing the call. Callers run
 * ResolveEchoTarget first and pass its result to SendEcho, which also accepts an unresolved target
 * and answers with Unresolved. Both reach the system through the function pointers in Calls(), so
 * each checks that its group was found before using it. Failures come back as a status in the
 * result.
 */
#include "echo/echo_request.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstring>
#include <vector>

#include "framework/system/system_library.h"

namespace {

constexpr WORD kRequestSize = 32;
constexpr LONGLONG kUsPerSecond = 1000000;
// The reply holds the echoed data and room for an ICMP error message.
constexpr DWORD kReplySize = sizeof(ICMP_ECHO_REPLY) + kRequestSize + 8;

// The network libraries, loaded at the first request: a program that never pings never loads them.
struct EchoCalls {
    // Each pointer stays null when its library or function is not found.
    decltype(&WSAStartup) startup = nullptr;
    decltype(&WSACleanup) cleanup = nullptr;
    decltype(&GetAddrInfoW) getAddrInfo = nullptr;
    decltype(&FreeAddrInfoW) freeAddrInfo = nullptr;
    decltype(&IcmpCreateFile) createFile = nullptr;
    decltype(&IcmpSendEcho) sendEcho = nullptr;
    decltype(&IcmpCloseHandle) closeHandle = nullptr;

    // Each group is usable only as a whole: a lookup without freeAddrInfo, for instance, could not
    // release its result.
    bool CanResolve() const { return startup && cleanup && getAddrInfo && freeAddrInfo; }
    bool CanEcho() const { return createFile && sendEcho && closeHandle; }
};

const EchoCalls& Calls() {
    // Initialised once, even when several threads make the first call. The outcome is kept for the
    // life of the process, so a function not found then is not looked for again.
    static const EchoCalls calls = [] {
        EchoCalls found;
        if (HMODULE sockets = SystemLibrary("ws2_32.dll")) {
            found.startup = LibraryFunction<decltype(&WSAStartup)>(sockets, "WSAStartup");
            found.cleanup = LibraryFunction<decltype(&WSACleanup)>(sockets, "WSACleanup");
            found.getAddrInfo = LibraryFunction<decltype(&GetAddrInfoW)>(sockets, "GetAddrInfoW");
            found.freeAddrInfo = LibraryFunction<decltype(&FreeAddrInfoW)>(sockets, "FreeAddrInfoW");
        }
        if (HMODULE helper = SystemLibrary("iphlpapi.dll")) {
            found.createFile = LibraryFunction<decltype(&IcmpCreateFile)>(helper, "IcmpCreateFile");
            found.sendEcho = LibraryFunction<decltype(&IcmpSendEcho)>(helper, "IcmpSendEcho");
            found.closeHandle = LibraryFunction<decltype(&IcmpCloseHandle)>(helper, "IcmpCloseHandle");
        }
        return found;
    }();
    return calls;
}

class WinsockUse {
public:
    // Calls the pointer unchecked, so CanResolve() must have been true before an object is made.
    // Asks for Winsock 2.2.
    WinsockUse() { started = Calls().startup(MAKEWORD(2, 2), &data) == 0; }
    ~WinsockUse() {
        // Each successful WSAStartup needs exactly one WSACleanup, and a failed one needs none.
        if (started) Calls().cleanup();
    }
    WinsockUse(const WinsockUse&) = delete;
    WinsockUse& operator=(const WinsockUse&) = delete;
    bool Started() const { return started; }

private:
    WSADATA data{};
    bool started = false;
};

}  // namespace

EchoTarget ResolveEchoTarget(const std::wstring& host) {
    EchoTarget target;
    if (host.empty() || !Calls().CanResolve()) return target;
    // Lives until the function returns, so Winsock is still started when the address list is
    // freed.
    WinsockUse winsock;
    if (!winsock.Started()) return target;
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    ADDRINFOW* found = nullptr;
    if (Calls().getAddrInfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return target;
    for (const ADDRINFOW* entry = found; entry; entry = entry->ai_next) {
        // The first entry that really is IPv4 wins; the length check comes before the cast that
        // reads it as a sockaddr_in.
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
        target.address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        target.resolved = true;
        break;
    }
    // Reached with or without a usable entry, so the list is released either way.
    Calls().freeAddrInfo(found);
    return target;
}

EchoResult SendEcho(const EchoTarget& target, unsigned long timeoutMs) {
    EchoResult result;
    if (!target.resolved) {
        result.outcome = EchoOutcome::Unresolved;
        result.status = ip_status::kBadDestination;
        return result;
    }
    if (!Calls().CanEcho()) {
        // The outcome keeps its initial value, Failed; only the status says why.
        result.status = ERROR_PROC_NOT_FOUND;
        return result;
    }
    HANDLE icmp = Calls().createFile();
    if (icmp == INVALID_HANDLE_VALUE) {
        result.status = GetLastError();
        return result;
    }
    char request[kRequestSize];
    // Fills the data with the letters a to w, over and over: byte 22 is 'w', byte 23 is 'a' again
    // and the last, byte 31, is 'i'.
    for (WORD i = 0; i < kRequestSize; ++i) request[i] = static_cast<char>('a' + i % 23);
    std::vector<unsigned char> reply(kReplySize);
    LARGE_INTEGER frequency, sent, answered;
    QueryPerformanceFrequency(&frequency);
    // The counter is read right before and right after the call, so that the buffer setup and the
    // parsing of the reply stay out of the measured time.
    QueryPerformanceCounter(&sent);
    const DWORD replies = Calls().sendEcho(icmp, target.address, request, kRequestSize, nullptr, reply.data(),
                                       kReplySize, timeoutMs);
    QueryPerformanceCounter(&answered);
    if (replies == 0) {
        // Read before closeHandle, which could replace the error code. A timeout arrives this way
        // too, as kRequestTimedOut, and both times stay 0.
        result.status = GetLastError();
    } else {
        ICMP_ECHO_REPLY echo;
        // Copied into a real structure, because the buffer is only an array of bytes.
        std::memcpy(&echo, reply.data(), sizeof echo);
        result.status = echo.Status;
        result.roundTripMs = echo.RoundTripTime;
        // Multiplied before dividing to keep the fraction of a millisecond: 12345 ticks at 10 MHz
        // give 1234 us.
        const LONGLONG us = (answered.QuadPart - sent.QuadPart) * kUsPerSecond / frequency.QuadPart;
        result.roundTripUs = static_cast<unsigned long>(us);
    }
    Calls().closeHandle(icmp);
    // A reply is not yet a success: a router's "TTL expired" also comes as a reply, and its status
    // makes the outcome Unreachable.
    result.outcome = ClassifyEchoStatus(result.status);
    return result;
}
