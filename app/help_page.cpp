#include "app/help_page.h"

#include <shellapi.h>

#include <string>

#include "framework/system/system_text.h"
#include "framework/system/text_conversion.h"
#include "framework/window/message_box.h"

namespace {

constexpr char kHelpPageName[] = "nimbel.htm";

std::string HelpPagePath() {
    char program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string path(program, length < MAX_PATH ? length : 0);
    path.erase(path.find_last_of("\\/") + 1);
    return path + kHelpPageName;
}

// Why ShellExecuteEx failed: the cause its result code names, as a system error, and otherwise the
// thread's last error. (Wine leaves the last error of its attempt to run the file itself, "Bad EXE
// format", where the result code says no program is associated with it.)
DWORD ShellExecuteError(const SHELLEXECUTEINFOA& execute, DWORD lastError) {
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

}  // namespace

void OpenHelpPage(HWND owner) {
    const std::string path = HelpPagePath();
    SHELLEXECUTEINFOA execute{};
    execute.cbSize = sizeof execute;
    // The shell shows nothing of its own when it cannot: the message below says why.
    execute.fMask = SEE_MASK_FLAG_NO_UI;
    execute.hwnd = owner;
    execute.lpVerb = "open";
    execute.lpFile = path.c_str();
    execute.nShow = SW_SHOWNORMAL;
    if (ShellExecuteExA(&execute)) return;
    const DWORD error = ShellExecuteError(execute, GetLastError());
    ShowMessage(("Can't open the help page " + path + ": " + AnsiFromUtf8(SystemErrorText(error))).c_str());
}
