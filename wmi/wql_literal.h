#pragma once
#include <string>

// The text as a WQL string literal: between single quotes, with every backslash and single quote in
// it preceded by a backslash, so a value from outside cannot change the query around it.
std::string WqlStringLiteral(const std::string& text);
