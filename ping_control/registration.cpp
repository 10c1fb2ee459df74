/*
 * Writes and removes the registry key through which COM finds this library. RegisterServer writes
 * nothing when the machine's key already serves this file; otherwise it creates the class key in
 * the root that ChooseClassesRoot picks and fills it through WriteClassKey. UnregisterServer
 * deletes the key from both roots. The helpers report failure as a registry error, an empty text
 * or false, and the two public functions turn that into an HRESULT.
 */
#include "ping_control/registration.h"

#include <olectl.h>

#include <string>

#include "ping_control/module.h"
#include "ping_control/ping_interface.h"
#include "ping_control/registration_choice.h"

namespace ping_control {
namespace {

constexpr wchar_t kClassName[] = L"Nimbel Ping Control";

// The path is relative, so the same text serves under the machine's root and the user's. The class
// id is plain ASCII, which lets each character widen by a cast.
std::wstring ClassKeyPath() {
    std::wstring path = L"Software\\Classes\\CLSID\\";
    for (const char* c = kClassIdText; *c; ++c) path += static_cast<wchar_t>(*c);
    return path;
}

std::wstring ModulePath() {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(ModuleInstance(), path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) return {};
        // A truncated path returns the full buffer size, so only a smaller length proves the path
        // complete. Otherwise the buffer doubles, from 260 to 520 characters and on.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

LONG SetText(HKEY key, const wchar_t* name, const std::wstring& value) {
    // The registry wants the size in bytes with the terminator: "Both" is 5 wide characters, 10
    // bytes.
    return RegSetValueExW(key, name, 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
                          static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// On success the caller owns `key` and must close it.
LONG CreateKey(HKEY parent, const wchar_t* path, HKEY& key) {
    return RegCreateKeyExW(parent, path, 0, nullptr, REG_OPTION_NON_VOLATILE, KEY_WRITE, nullptr, &key, nullptr);
}

LONG WriteSubkey(HKEY classKey, const wchar_t* name, const std::wstring& value, const wchar_t* model) {
    HKEY key = nullptr;
    LONG error = CreateKey(classKey, name, key);
    if (error != ERROR_SUCCESS) return error;
    // An empty value leaves the subkey's default value unwritten, as for Control, where the key's
    // presence is what counts.
    if (!value.empty()) error = SetText(key, nullptr, value);
    if (error == ERROR_SUCCESS && model) error = SetText(key, L"ThreadingModel", model);
    RegCloseKey(key);
    return error;
}

// The same file whatever the spelling (case, short names, another route to the folder).
bool SameFile(const std::wstring& first, const std::wstring& second) {
    BY_HANDLE_FILE_INFORMATION info[2] = {};
    const std::wstring* paths[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        // Access 0 asks for the file's metadata only, and with all sharing allowed a library that
        // is currently loaded can still be opened.
        HANDLE file = CreateFileW(paths[i]->c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                                  nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
        if (file == INVALID_HANDLE_VALUE) return false;
        const BOOL known = GetFileInformationByHandle(file, &info[i]);
        CloseHandle(file);
        if (!known) return false;
    }
    // A file index is unique only within its volume, so the serial number has to match as well.
    return info[0].dwVolumeSerialNumber == info[1].dwVolumeSerialNumber &&
           info[0].nFileIndexHigh == info[1].nFileIndexHigh && info[0].nFileIndexLow == info[1].nFileIndexLow;
}

std::wstring MachineText(const std::wstring& keyPath, const wchar_t* name) {
    // Holds 520 characters with the terminator; a longer text fails the read and comes back empty,
    // just like a missing value.
    wchar_t value[MAX_PATH * 2] = {};
    DWORD size = sizeof value;
    // An expandable text comes expanded, as a plain one.
    if (RegGetValueW(HKEY_LOCAL_MACHINE, keyPath.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
        return {};
    return value;
}

// The machine's class key already serves this very library, as the package's installation writes it.
bool MachineRegistrationInPlace(const std::wstring& keyPath, const std::wstring& modulePath) {
    const std::wstring serverPath = keyPath + L"\\InprocServer32";
    // The comparison is exact, so another spelling such as "both" counts as not in place and leads
    // to a fresh registration.
    if (MachineText(serverPath, L"ThreadingModel") != L"Both") return false;
    HKEY control = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, (keyPath + L"\\Control").c_str(), 0, KEY_READ, &control) != ERROR_SUCCESS)
        return false;
    RegCloseKey(control);
    const std::wstring server = MachineText(serverPath, nullptr);
    return !server.empty() && SameFile(server, modulePath);
}

LONG WriteClassKey(HKEY classKey, const std::wstring& modulePath) {
    // Each step runs only while the previous ones succeeded, so the first error is the one
    // returned.
    LONG error = SetText(classKey, nullptr, kClassName);
    if (error == ERROR_SUCCESS) error = WriteSubkey(classKey, L"InprocServer32", modulePath, L"Both");
    // Marks the class as an ActiveX control for the system's insert-control lists.
    if (error == ERROR_SUCCESS) error = WriteSubkey(classKey, L"Control", L"", nullptr);
    return error;
}

}  // namespace

HRESULT RegisterServer() {
    const std::wstring modulePath = ModulePath();
    if (modulePath.empty()) return SELFREG_E_CLASS;
    const std::wstring keyPath = ClassKeyPath();
    // An installed package registered the control for every user and removes that on uninstall; a
    // copy of ours, per user for a standard user, would outlive the uninstall.
    if (MachineRegistrationInPlace(keyPath, modulePath)) {
        (void)RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
        return S_OK;
    }
    HKEY classKey = nullptr;
    const LONG machineError = CreateKey(HKEY_LOCAL_MACHINE, keyPath.c_str(), classKey);
    // Success (0) leaves `classKey` open under the machine's root, access denied (5) moves on to
    // the user's root, and any other error ends the registration.
    switch (ChooseClassesRoot(machineError)) {
    case ClassesRoot::Machine:
        // An earlier per-user registration would shadow this one for its user; none is the usual case.
        (void)RegDeleteTreeW(HKEY_CURRENT_USER, keyPath.c_str());
        break;
    case ClassesRoot::User:
        if (CreateKey(HKEY_CURRENT_USER, keyPath.c_str(), classKey) != ERROR_SUCCESS) return SELFREG_E_CLASS;
        break;
    case ClassesRoot::None:
        return SELFREG_E_CLASS;
    }
    // Both cases that get here have opened `classKey`, and it is closed whether or not the writing
    // succeeds.
    const LONG error = WriteClassKey(classKey, modulePath);
    RegCloseKey(classKey);
    return error == ERROR_SUCCESS ? S_OK : SELFREG_E_CLASS;
}

HRESULT UnregisterServer() {
    const std::wstring keyPath = ClassKeyPath();
    HRESULT result = S_OK;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER}) {
        const LONG error = RegDeleteTreeW(root, keyPath.c_str());
        // A missing key counts as removed. A refusal at the machine's root is remembered as the
        // result, but the loop still goes on to the user's key.
        if (error != ERROR_SUCCESS && error != ERROR_FILE_NOT_FOUND) result = SELFREG_E_CLASS;
    }
    return result;
}

}  // namespace ping_control
