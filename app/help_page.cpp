#include "app/help_page.h"

#include <shellapi.h>

#include <string>

#include "framework/system/program_file.h"
#include "framework/system/text_conversion.h"
#include "framework/window/message_box.h"

namespace {

constexpr wchar_t kHelpPageName[] = L"nimbel.htm";
// ShellExecute reports success by a value above 32.
constexpr INT_PTR kShellExecuteFailureLimit = 32;

}  // namespace

void OpenHelpPage(HWND owner) {
    const std::wstring path = FileBesideThisProgram(kHelpPageName);
    const auto opened = path.empty() ? 0 : reinterpret_cast<INT_PTR>(
        ShellExecuteW(owner, L"open", path.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    if (opened <= kShellExecuteFailureLimit) {
        const std::wstring shown = path.empty() ? std::wstring(kHelpPageName) : path;
        ShowMessage(("Can't open the help page " + NarrowText(shown.c_str())).c_str());
    }
}
