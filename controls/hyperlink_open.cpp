// How a link opens its target: the shell first, then the program registered for ".htm" files.
#include "controls/hyperlink.h"

#include <shellapi.h>

#include <optional>

#include "controls/link_command.h"
#include "controls/link_target.h"

namespace {

constexpr LONG kRegistryValueBytes = 260;
constexpr UINT_PTR kShellFailureLimit = 32;

// The default value of a key under HKEY_CLASSES_ROOT; nothing when the key cannot be opened, the
// value cannot be read or does not fit, or it is empty.
std::optional<std::string> ClassesRootDefault(const std::string& subKey) {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CLASSES_ROOT, subKey.c_str(), 0, KEY_QUERY_VALUE, &key) != ERROR_SUCCESS)
        return std::nullopt;
    char value[kRegistryValueBytes] = {};
    LONG size = kRegistryValueBytes;
    const LONG status = RegQueryValueA(key, nullptr, value, &size);
    RegCloseKey(key);
    if (status != ERROR_SUCCESS) return std::nullopt;
    value[kRegistryValueBytes - 1] = '\0';
    if (!value[0]) return std::nullopt;
    return std::string(value);
}

}  // namespace

// A target that is no web address never reaches the shell: a file or program path, or a command,
// would run instead of a page opening.
INT_PTR CHyperLink::OpenUrl(const std::string& target, int show) {
    if (!IsWebTarget(target)) return kRefusedTargetCode;
    const auto shell = reinterpret_cast<INT_PTR>(
        ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, show));
    if (static_cast<UINT_PTR>(shell) > kShellFailureLimit) return shell;

    const std::optional<std::string> association = ClassesRootDefault(".htm");
    if (!association) return shell;
    const std::optional<std::string> command = ClassesRootDefault(*association + "\\shell\\open\\command");
    if (!command) return shell;
    // Refused rather than cut short: a shortened target would open another page.
    const std::optional<std::string> line = FallbackCommandLine(*command, target);
    if (!line) return shell;
    return static_cast<INT_PTR>(WinExec(line->c_str(), static_cast<UINT>(show)));
}
