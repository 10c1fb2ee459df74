// Link targets: only an http or https address with a host, and nothing in it that could end a
// command line's argument, goes to the shell.
#include <cctype>
#include <cstdint>
#include <string>

#include "controls/link_target.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string target(reinterpret_cast<const char*>(data), size);
    if (!IsWebTarget(target)) return 0;
    std::string scheme;
    for (char c : target.substr(0, 8)) scheme.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
    const std::size_t host = scheme.rfind("https://", 0) == 0 ? 8 : 7;
    FUZZ_CHECK(scheme.rfind("http://", 0) == 0 || host == 8);
    FUZZ_CHECK(target.size() > host && target[host] != '/');
    for (unsigned char c : target) FUZZ_CHECK(c > ' ' && c != 0x7F && c != '"');
    return 0;
}
