/*
 * Turns slashes into backslashes and puts Z: before rooted paths: /tmp/a becomes Z:\tmp\a, while
 * a/b becomes a\b.
 */
#include "tests/e2e/driver/paths.h"

#include <algorithm>

namespace e2e {

std::string WindowsPath(const std::string& unixPath) {
    std::string path = unixPath;
    std::replace(path.begin(), path.end(), '/', '\\');
    return path.empty() || path.front() != '\\' ? path : "Z:" + path;
}

}  // namespace e2e
