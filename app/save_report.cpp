#include "app/save_report.h"

#include <commdlg.h>

#include <string>

#include "framework/message_box.h"
#include "report/collect_report.h"
#include "report/report_file.h"
#include "report/system_text.h"
#include "report/timestamp.h"
#include "report/utf8_text.h"

namespace {

constexpr DWORD kPathCharacters = 32768;
constexpr wchar_t kFilter[] = L"JSON documents (*.json)\0*.json\0All files (*.*)\0*.*\0";

// The path chosen, empty when the user cancelled.
std::wstring ChoosePath(HWND owner) {
    SYSTEMTIME today;
    GetLocalTime(&today);
    std::wstring path(kPathCharacters, L'\0');
    const std::wstring name = WideFromUtf8(ReportFileName(today.wYear, today.wMonth, today.wDay));
    path.replace(0, name.size(), name);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof dialog;
    dialog.hwndOwner = owner;
    dialog.lpstrFilter = kFilter;
    dialog.lpstrFile = path.data();
    dialog.nMaxFile = kPathCharacters;
    dialog.lpstrDefExt = L"json";
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (!GetSaveFileNameW(&dialog)) return {};
    path.resize(wcslen(path.c_str()));
    return path;
}

}  // namespace

void SaveReport(HWND owner) {
    const std::wstring path = ChoosePath(owner);
    if (path.empty()) return;
    HCURSOR previous = SetCursor(LoadCursor(nullptr, IDC_WAIT));
    Report report;
    std::string failure;
    const bool collected = CollectReport(report, failure);
    const DWORD error = collected ? WriteReportFile(path, ReportJson(report)) : ERROR_SUCCESS;
    SetCursor(previous);
    if (!collected)
        ShowMessage(AnsiFromUtf8("The report could not be made: " + failure + ".").c_str());
    else if (error != ERROR_SUCCESS)
        ShowMessage(AnsiFromUtf8("The report could not be saved to " + Utf8FromWide(path) + ": " + SystemErrorText(error)).c_str());
}
