/*
 * Builds the fallback's command line by replacing everything from the placeholder on with the
 * target.
 */
#include "controls/link_command.h"

std::string CutAtPlaceholder(const std::string& registeredCommand) {
    size_t cut = registeredCommand.find("\"%1\"");
    if (cut == std::string::npos) cut = registeredCommand.find("%1");
    return cut == std::string::npos ? registeredCommand : registeredCommand.substr(0, cut);
}

std::optional<std::string> FallbackCommandLine(const std::string& registeredCommand, const std::string& target) {
    std::string line = CutAtPlaceholder(registeredCommand) + " " + target;
    // The 1 counts the terminating NUL: 519 characters fit, 520 are refused.
    if (line.size() + 1 > kLinkCommandBytes) return std::nullopt;
    return line;
}
