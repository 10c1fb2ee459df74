#include "app/help_page.h"

#include <shellapi.h>

#include <string>

#include "framework/window/message_box.h"

namespace {

constexpr char kHelpPageName[] = "nimbel.htm";
// ShellExecute reports success by a value above 32.
constexpr INT_PTR kShellExecuteFailureLimit = 32;

std::string HelpPagePath() {
    char program[MAX_PATH] = {};
    const DWORD length = GetModuleFileNameA(nullptr, program, MAX_PATH);
    std::string path(program, length < MAX_PATH ? length : 0);
    path.erase(path.find_last_of("\\/") + 1);
    return path + kHelpPageName;
}

}  // namespace

void OpenHelpPage(HWND owner) {
    const std::string path = HelpPagePath();
    const auto opened = reinterpret_cast<INT_PTR>(
        ShellExecuteA(owner, "open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= kShellExecuteFailureLimit) ShowMessage(("Can't open the help page " + path).c_str());
}
