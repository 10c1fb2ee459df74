/*
 * Picks a family's class file name and joins it to the program's folder, as string work that never
 * looks at the disk.
 */
#include "model/adapters/driver_class_file.h"

namespace {
constexpr std::size_t kPathCharacters = 260;
}

const char* DriverClassFileName(const std::string& familyCode) {
    if (familyCode == "QN74_77") return "QNNIC.MOF";
    if (familyCode == "QN7250") return "QN7250.MOF";
    return nullptr;
}

std::optional<std::string> DriverClassFilePath(const std::string& programPath, const char* fileName) {
    const std::size_t separator = programPath.find_last_of('\\');
    if (separator == std::string::npos) return std::nullopt;
    // The backslash is kept: "C:\App\tool.exe" with "QNNIC.MOF" gives "C:\App\QNNIC.MOF".
    std::string path = programPath.substr(0, separator + 1) + fileName;
    if (path.size() >= kPathCharacters) return std::nullopt;
    return path;
}
