#pragma once
// Paths the build hands over are Unix paths; Wine shows the Unix root as drive Z:.
#include <string>

namespace e2e {

std::string WindowsPath(const std::string& unixPath);

}  // namespace e2e
