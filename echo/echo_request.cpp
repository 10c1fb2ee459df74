#include "echo/echo_request.h"

#include <winsock2.h>
#include <ws2tcpip.h>
#include <windows.h>
#include <iphlpapi.h>
#include <icmpapi.h>

#include <cstring>
#include <vector>

namespace {

constexpr WORD kRequestSize = 32;
constexpr LONGLONG kUsPerSecond = 1000000;
// The reply holds the echoed data and room for an ICMP error message.
constexpr DWORD kReplySize = sizeof(ICMP_ECHO_REPLY) + kRequestSize + 8;

class WinsockUse {
public:
    WinsockUse() { started = WSAStartup(MAKEWORD(2, 2), &data) == 0; }
    ~WinsockUse() {
        if (started) WSACleanup();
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
    if (host.empty()) return target;
    WinsockUse winsock;
    if (!winsock.Started()) return target;
    ADDRINFOW hints{};
    hints.ai_family = AF_INET;
    ADDRINFOW* found = nullptr;
    if (GetAddrInfoW(host.c_str(), nullptr, &hints, &found) != 0 || !found) return target;
    for (const ADDRINFOW* entry = found; entry; entry = entry->ai_next) {
        if (entry->ai_family != AF_INET || entry->ai_addrlen < sizeof(sockaddr_in)) continue;
        target.address = reinterpret_cast<const sockaddr_in*>(entry->ai_addr)->sin_addr.s_addr;
        target.resolved = true;
        break;
    }
    FreeAddrInfoW(found);
    return target;
}

EchoResult SendEcho(const EchoTarget& target, unsigned long timeoutMs) {
    EchoResult result;
    if (!target.resolved) {
        result.outcome = EchoOutcome::Unresolved;
        result.status = ip_status::kBadDestination;
        return result;
    }
    HANDLE icmp = IcmpCreateFile();
    if (icmp == INVALID_HANDLE_VALUE) {
        result.status = GetLastError();
        return result;
    }
    char request[kRequestSize];
    for (WORD i = 0; i < kRequestSize; ++i) request[i] = static_cast<char>('a' + i % 23);
    std::vector<unsigned char> reply(kReplySize);
    LARGE_INTEGER frequency, sent, answered;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&sent);
    const DWORD replies = IcmpSendEcho(icmp, target.address, request, kRequestSize, nullptr, reply.data(),
                                       kReplySize, timeoutMs);
    QueryPerformanceCounter(&answered);
    if (replies == 0) {
        result.status = GetLastError();
    } else {
        ICMP_ECHO_REPLY echo;
        std::memcpy(&echo, reply.data(), sizeof echo);
        result.status = echo.Status;
        result.roundTripMs = echo.RoundTripTime;
        const LONGLONG us = (answered.QuadPart - sent.QuadPart) * kUsPerSecond / frequency.QuadPart;
        result.roundTripUs = static_cast<unsigned long>(us);
    }
    IcmpCloseHandle(icmp);
    result.outcome = ClassifyEchoStatus(result.status);
    return result;
}
