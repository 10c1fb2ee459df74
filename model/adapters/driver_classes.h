#pragma once
#include <string>

// Compiles the family's driver class file from the program's folder into the instrumentation
// repository, with auto-recover. Reports nothing; families without a file do nothing.
void RegisterDriverClasses(const std::string& familyCode);
