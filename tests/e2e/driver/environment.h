#pragma once
// Environment blocks for child processes.
#include <map>
#include <string>

namespace e2e {

// Windows keeps variable names case-insensitive; so does this map.
struct NameLess {
    bool operator()(const std::string& a, const std::string& b) const;
};
using Environment = std::map<std::string, std::string, NameLess>;

Environment CurrentEnvironment();
// NAME=VALUE strings, each NUL-terminated, sorted, ending with an empty string, as CreateProcessA takes them.
std::string EnvironmentBlock(const Environment& variables);

}  // namespace e2e
