/*
 * Reads and writes the default value of a registry key, and ties a temporary change of it to an
 * object's life. The destructor acts only if the constructor's write succeeded.
 */
#include "tests/e2e/driver/scoped_registry_value.h"

namespace e2e {
namespace {

bool WriteDefaultValue(HKEY root, const std::string& subKey, const std::string& value) {
    HKEY key = nullptr;
    if (RegCreateKeyExA(root, subKey.c_str(), 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key, nullptr) !=
        ERROR_SUCCESS)
        return false;
    // The size of a REG_SZ value includes its terminator.
    LSTATUS status = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                                    static_cast<DWORD>(value.size() + 1));
    RegCloseKey(key);
    return status == ERROR_SUCCESS;
}

}  // namespace

std::optional<std::string> ReadDefaultValue(HKEY root, const std::string& subKey) {
    DWORD type = 0;
    DWORD size = 0;
    // The first call only asks for the size. The type filter makes a value of another type count
    // as missing.
    if (RegGetValueA(root, subKey.c_str(), nullptr, RRF_RT_REG_SZ, &type, nullptr, &size) != ERROR_SUCCESS)
        return std::nullopt;
    std::string value(size, '\0');
    if (RegGetValueA(root, subKey.c_str(), nullptr, RRF_RT_REG_SZ, &type, value.data(), &size) !=
        ERROR_SUCCESS)
        return std::nullopt;
    // The size counts the terminator: "abc" reports 4 and is cut to 3.
    value.resize(size > 0 ? size - 1 : 0);
    return value;
}

// The old value is read in the initializer list, before the body overwrites it.
ScopedRegistryValue::ScopedRegistryValue(HKEY rootKey, const std::string& keyPath, const std::string& value)
    : root(rootKey), subKey(keyPath), previous(ReadDefaultValue(rootKey, keyPath)) {
    applied = WriteDefaultValue(rootKey, keyPath, value);
}

ScopedRegistryValue::~ScopedRegistryValue() {
    if (!applied) return;
    // A value that was present but empty is written back as empty; only a missing one leads to
    // deletion.
    if (previous)
        WriteDefaultValue(root, subKey, *previous);
    else
        RegDeleteKeyValueA(root, subKey.c_str(), nullptr);
}

}  // namespace e2e
