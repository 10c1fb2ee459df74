/*
 * Copies one string-table entry of the resource module into a std::string, cut to 511 bytes.
 */
#include "framework/window/resource_string.h"

#include <windows.h>

#include "framework/window/application.h"

std::string LoadResourceString(unsigned id) {
    char text[512];
    const int length = LoadStringA(Application::ResourceInstance(), id, text, sizeof text);
    return std::string(text, length > 0 ? static_cast<size_t>(length) : 0);
}
