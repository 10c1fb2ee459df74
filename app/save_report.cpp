#include "app/save_report.h"

#include <commdlg.h>
#include <objbase.h>
#include <shlobj.h>

#include "framework/window/message_box.h"
#include "model/report/collect_report.h"
#include "model/report/report_file.h"
#include "framework/system/system_library.h"
#include "framework/system/system_text.h"
#include "model/report/timestamp.h"
#include "framework/system/text_conversion.h"
#include "resources/resource.h"

namespace {

constexpr DWORD kPathCharacters = 32768;
constexpr wchar_t kFilter[] = L"JSON documents (*.json)\0*.json\0All files (*.*)\0*.*\0";

// The user's Documents folder, where a standard user may write; empty if the system names none.
std::wstring DocumentsFolder() {
    PWSTR folder = nullptr;
    std::wstring documents;
    if (SUCCEEDED(SHGetKnownFolderPath(FOLDERID_Documents, KF_FLAG_DEFAULT, nullptr, &folder))) documents = folder;
    CoTaskMemFree(folder);
    return documents;
}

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
    const std::wstring documents = DocumentsFolder();
    if (!documents.empty()) dialog.lpstrInitialDir = documents.c_str();
    dialog.Flags = OFN_EXPLORER | OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // The dialog's library is loaded when the user first saves a report.
    static const auto showSaveDialog = SystemLibraryFunction<decltype(&GetSaveFileNameW)>("comdlg32.dll", "GetSaveFileNameW");
    if (!showSaveDialog || !showSaveDialog(&dialog)) return {};
    path.resize(wcslen(path.c_str()));
    return path;
}

// The save dialog that ChoosePath shows: a dialog of this thread owned by the window, closed as its
// Cancel button closes it.
BOOL CALLBACK CloseSaveDialog(HWND window, LPARAM owner) {
    char className[16] = {};
    GetClassNameA(window, className, sizeof className);
    if (GetWindow(window, GW_OWNER) == reinterpret_cast<HWND>(owner) && lstrcmpA(className, "#32770") == 0)
        SendMessageA(window, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), 0);
    return TRUE;
}

}  // namespace

void ReportSaver::Start(HWND window) {
    if (choosing || worker.Running()) return;
    owner = window;
    choosing = true;
    closedWhileChoosing = false;
    path = ChoosePath(window);
    choosing = false;
    if (path.empty() || closedWhileChoosing) return;
    collected = false;
    stopped = false;
    failure.clear();
    writeError = ERROR_SUCCESS;
    stop.Reset();
    if (!worker.Start([this] { GatherAndWrite(); })) {
        ShowMessage("The report could not be made: no thread could be started.");
        return;
    }
    ShowAvailable(false);
}

void ReportSaver::GatherAndWrite() {
    // An apartment and instrumentation connections of its own: nothing of the window's thread
    // crosses to this one.
    const HRESULT apartment = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    Report report;
    collected = CollectReport(report, failure, stop.Handle());
    stopped = IsSignalled(stop.Handle());
    if (collected) writeError = WriteReportFile(path, ReportJson(report));
    if (SUCCEEDED(apartment)) CoUninitialize();
    // The window waits for this thread before it goes, so it still exists here.
    PostMessageA(owner, WM_REPORT_SAVED, 0, 0);
}

void ReportSaver::Finish() {
    if (!worker.Running()) return;
    worker.Join();
    ShowAvailable(true);
    if (stopped) return;
    if (!collected)
        ShowMessage(AnsiFromUtf8("The report could not be made: " + failure + ".").c_str());
    else if (writeError != ERROR_SUCCESS)
        ShowMessage(AnsiFromUtf8("The report could not be saved to " + Utf8FromWide(path) + ": " +
                                 SystemErrorText(writeError)).c_str());
}

void ReportSaver::Stop() {
    if (choosing) {
        closedWhileChoosing = true;
        EnumThreadWindows(GetCurrentThreadId(), CloseSaveDialog, reinterpret_cast<LPARAM>(owner));
    }
    if (worker.Running()) stop.Set();
}

void ReportSaver::Abandon() {
    if (!worker.Running()) return;
    stop.Set();
    worker.Join();
    ShowAvailable(true);
}

void ReportSaver::ShowAvailable(bool available) {
    HMENU systemMenu = GetSystemMenu(owner, FALSE);
    if (systemMenu) EnableMenuItem(systemMenu, IDM_SAVE_REPORT, MF_BYCOMMAND | (available ? MF_ENABLED : MF_GRAYED));
}
