/*
 * Checks a target by its scheme, then the first host character, then every character of the
 * string.
 */
#include "controls/link_target.h"

namespace {

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i) {
        if (i >= text.size()) return false;
        char c = text[i];
        // Only the text is folded, so the prefix must be given in lower case.
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i]) return false;
    }
    return true;
}

// Unsigned, so bytes from 0x80 up do not count as control characters.
bool SplitsCommandLine(unsigned char c) {
    return c <= ' ' || c == 0x7F || c == '"';
}

}  // namespace

bool IsWebTarget(const std::string& target) {
    size_t hostStart = 0;
    if (StartsWithNoCase(target, "http://"))
        hostStart = 7;
    else if (StartsWithNoCase(target, "https://"))
        hostStart = 8;
    else
        return false;
    if (hostStart >= target.size() || target[hostStart] == '/') return false;
    for (const char c : target)
        if (SplitsCommandLine(static_cast<unsigned char>(c))) return false;
    return true;
}
