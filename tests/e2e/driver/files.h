#pragma once
// Reading what a program under test wrote.
#include <string>

namespace e2e {

// The file's bytes as they stand; empty when it cannot be read.
std::string FileText(const std::string& path);

}  // namespace e2e
