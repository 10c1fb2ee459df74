#pragma once
// The command line of the fallback that opens a link with the program registered for ".htm" files.
#include <optional>
#include <string>

// The size of the buffer the command line is built in, its terminating NUL included.
constexpr size_t kLinkCommandBytes = 520;

// The registered command up to its first "%1" in double quotes (cut at the opening quote), else up to
// its first bare %1; a command without the placeholder stays whole.
std::string CutAtPlaceholder(const std::string& registeredCommand);

// The cut command, a blank and the target; nothing when that does not fit kLinkCommandBytes.
std::optional<std::string> FallbackCommandLine(const std::string& registeredCommand, const std::string& target);
