#pragma once
// Replaces the default value of a registry key for the object's life and puts back what was
// there before (or removes the value if there was none), even when a test fails.
#include <windows.h>

#include <optional>
#include <string>

namespace e2e {

class ScopedRegistryValue {
public:
    ScopedRegistryValue(HKEY rootKey, const std::string& keyPath, const std::string& value);
    ScopedRegistryValue(const ScopedRegistryValue&) = delete;
    ScopedRegistryValue& operator=(const ScopedRegistryValue&) = delete;
    ~ScopedRegistryValue();

    bool Applied() const { return applied; }
    const std::optional<std::string>& Previous() const { return previous; }

private:
    HKEY root;
    std::string subKey;
    std::optional<std::string> previous;
    bool applied = false;
};

// The default value of a key as text; nothing if the key or the value is missing.
std::optional<std::string> ReadDefaultValue(HKEY root, const std::string& subKey);

}  // namespace e2e
