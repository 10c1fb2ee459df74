/*
 * Builds the one Session of the process: environment variables name the log and the fixture, and
 * the fixture is read whole and parsed. A missing setting leaves the fixture empty without a
 * message, while an unreadable or malformed file is also reported through Diagnose. Either way
 * construction completes, so users of the Session must expect a null fixture().
 */
#include "simulator/session.h"

#include "simulator/diagnostic.h"
#include "simulator/drive_path.h"
#include "simulator/fixture_parser.h"
#include "simulator/text_convert.h"

namespace sim {
namespace {

// The first call counts the terminator, the second does not: for a value of 4 characters they
// return 5 and 4. A value that grew in between gives a length of at least `size` and reads as
// unset.
std::wstring Setting(const wchar_t* name) {
    const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
    if (size == 0) return std::wstring();
    std::wstring value(size, L'\0');
    const DWORD length = GetEnvironmentVariableW(name, &value[0], size);
    value.resize(length < size ? length : 0);
    return Wide(DrivePath(Utf8(value.c_str())));
}

std::optional<std::string> ReadWholeFile(const std::wstring& path) {
    HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                              nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) return std::nullopt;
    std::optional<std::string> content;
    LARGE_INTEGER size{};
    // The limit of 1 GiB also keeps the size within the DWORD that ReadFile takes.
    if (GetFileSizeEx(file, &size) && size.QuadPart < 0x40000000) {
        std::string bytes(static_cast<size_t>(size.QuadPart), '\0');
        DWORD read = 0;
        // An empty file yields an empty string, not nullopt; a short read counts as failure.
        if (bytes.empty() ||
            (ReadFile(file, &bytes[0], static_cast<DWORD>(bytes.size()), &read, nullptr) &&
             read == bytes.size()))
            content = std::move(bytes);
    }
    CloseHandle(file);
    return content;
}

std::string ComputerName() {
    wchar_t name[MAX_COMPUTERNAME_LENGTH + 1] = {};
    DWORD size = MAX_COMPUTERNAME_LENGTH + 1;
    return GetComputerNameW(name, &size) ? Utf8(name) : std::string(".");
}

}  // namespace

Session::Session() : logPath_(Setting(L"NIMBEL_SIM_LOG")), host_(ComputerName()) {
    const std::wstring fixturePath = Setting(L"NIMBEL_SIM_FIXTURE");
    if (!fixturePath.empty()) {
        if (auto json = ReadWholeFile(fixturePath)) {
            std::string error;
            fixture_ = ParseFixture(*json, &error);
            if (!fixture_) Diagnose("fixture " + Utf8(fixturePath.c_str()) + ": " + error);
        } else {
            Diagnose("cannot read fixture " + Utf8(fixturePath.c_str()));
        }
    }
    QueryPerformanceFrequency(&frequency_);
    QueryPerformanceCounter(&loadedAt_);
}

double Session::SecondsSinceLoad() const {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return static_cast<double>(now.QuadPart - loadedAt_.QuadPart) /
           static_cast<double>(frequency_.QuadPart);
}

// The static is built on the first call, and C++ makes other threads wait until that is done.
const Session& CurrentSession() {
    static const Session session;
    return session;
}

}  // namespace sim
