/*
 * Maps slash-rooted paths to drive Z: by text alone, without looking at the disk.
 */
#include "simulator/drive_path.h"

#include <algorithm>

namespace sim {

std::string DrivePath(const std::string& path) {
    if (path.empty() || path[0] != '/') return path;
    std::string drive = "Z:" + path;
    std::replace(drive.begin(), drive.end(), '/', '\\');
    return drive;
}

}  // namespace sim
