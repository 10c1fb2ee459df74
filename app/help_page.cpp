#include "app/help_page.h"

#include <shellapi.h>

#include <string>

#include "framework/system/program_file.h"
#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"
#include "framework/window/message_box.h"

namespace {

constexpr wchar_t kHelpPageName[] = L"nimbel.htm";

// Why ShellExecuteEx failed: the cause its result code names, as a system error, and otherwise the
// thread's last error. (Wine leaves the last error of its attempt to run the file itself, "Bad EXE
// format", where the result code says no program is associated with it.)
DWORD ShellExecuteError(const SHELLEXECUTEINFOW& execute, DWORD lastError) {
    switch (reinterpret_cast<INT_PTR>(execute.hInstApp)) {
    case SE_ERR_FNF: return ERROR_FILE_NOT_FOUND;
    case SE_ERR_PNF: return ERROR_PATH_NOT_FOUND;
    case SE_ERR_ACCESSDENIED: return ERROR_ACCESS_DENIED;
    case SE_ERR_OOM: return ERROR_NOT_ENOUGH_MEMORY;
    case SE_ERR_SHARE: return ERROR_SHARING_VIOLATION;
    case SE_ERR_DLLNOTFOUND: return ERROR_DLL_NOT_FOUND;
    case SE_ERR_DDETIMEOUT: case SE_ERR_DDEFAIL: case SE_ERR_DDEBUSY: return ERROR_DDE_FAIL;
    case SE_ERR_NOASSOC: case SE_ERR_ASSOCINCOMPLETE: return ERROR_NO_ASSOCIATION;
    default: return lastError != ERROR_SUCCESS ? lastError : ERROR_NO_ASSOCIATION;
    }
}

// The error of opening the page: none once the shell has it.
DWORD OpenPage(HWND owner, const std::wstring& path) {
    if (path.empty()) {
        const DWORD lastError = GetLastError();  // the program's own path could not be read
        return lastError != ERROR_SUCCESS ? lastError : ERROR_PATH_NOT_FOUND;
    }
    SHELLEXECUTEINFOW execute{};
    execute.cbSize = sizeof execute;
    // The shell shows nothing of its own when it cannot: the program's message says why.
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.hwnd = owner;
    execute.lpVerb = L"open";
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExW(&execute)) return ERROR_SUCCESS;
    return ShellExecuteError(execute, GetLastError());
}

}  // namespace

void OpenHelpPage(HWND owner) {
    const std::wstring path = FileBesideThisProgram(kHelpPageName);
    const DWORD error = OpenPage(owner, path);
    if (error == ERROR_SUCCESS) return;
    const std::wstring shown = path.empty() ? std::wstring(kHelpPageName) : path;
    ShowMessage(("Can't open the help page " + NarrowText(shown.c_str()) + ": " + AnsiFromUtf8(SystemErrorText(error)))
                    .c_str());
}
