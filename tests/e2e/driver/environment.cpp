/*
 * Turns this process's environment into a map that can be edited by name, and such a map back into
 * a block for a child process.
 */
#include "tests/e2e/driver/environment.h"

#include <windows.h>

#include <cstring>

namespace e2e {

bool NameLess::operator()(const std::string& a, const std::string& b) const {
    return lstrcmpiA(a.c_str(), b.c_str()) < 0;
}

Environment CurrentEnvironment() {
    Environment variables;
    char* block = GetEnvironmentStringsA();
    if (!block) return variables;
    // The block ends with an empty string, which stops the walk.
    for (const char* entry = block; *entry; entry += std::strlen(entry) + 1) {
        // Entries such as "=C:=C:\\dir" carry the drive's current directory; their name starts with '='.
        const char* equals = std::strchr(entry + 1, '=');
        // Searching from the second character gives "=C:=C:\dir" the name "=C:" and the value
        // "C:\dir".
        if (equals) variables[std::string(entry, equals)] = equals + 1;
    }
    FreeEnvironmentStringsA(block);
    return variables;
}

std::string EnvironmentBlock(const Environment& variables) {
    std::string block;
    for (const auto& [name, value] : variables) {
        block += name + '=' + value;
        block += '\0';
    }
    block += '\0';
    return block;
}

}  // namespace e2e
