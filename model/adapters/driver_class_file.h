#pragma once
#include <optional>
#include <string>

// The driver's class file of the family ("QNNIC.MOF" for "QN74_77", "QN7250.MOF" for "QN7250"), or
// null for a family that has none. Families are compared exactly.
const char* DriverClassFileName(const std::string& familyCode);

// The class file in the program's own folder, given the program's full path; nothing when the path
// has no folder or the result does not fit a path of 260 characters with its NUL.
std::optional<std::string> DriverClassFilePath(const std::string& programPath, const char* fileName);
