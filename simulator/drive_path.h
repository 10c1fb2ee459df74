#pragma once
#include <string>

namespace sim {

// A Unix absolute path (/tmp/x.json) becomes its Wine drive Z: form (Z:\tmp\x.json); any other
// path stays as it is.
std::string DrivePath(const std::string& path);

}  // namespace sim
