#pragma once
#include <string>

// A string of the program's string table; empty when it has none of that number.
std::string LoadResourceString(unsigned id);
