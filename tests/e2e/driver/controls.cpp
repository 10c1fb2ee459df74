/*
 * Reads and changes controls of another process through window messages. Everything that needs an
 * answer goes through Send, while button clicks are posted. Texts travel as UTF-16 and are
 * converted to or from the ANSI code page here. A missing control or an unanswered message shows
 * up as an empty text or list, CB_ERR or false.
 */
#include "tests/e2e/driver/controls.h"

namespace e2e {
namespace {

// Wide messages throughout: Wine hands CB_GETLBTEXT across processes as UTF-16 even to the A form.
bool Send(HWND window, UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) {
    // The result is written only on success, so a caller's initial value survives a timeout.
    DWORD_PTR reply = 0;
    if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, kReplyTimeoutMs, &reply))
        return false;
    *result = static_cast<LRESULT>(reply);
    return true;
}

// The program's texts are narrow, in the ANSI code page.
std::string Narrow(const std::wstring& text) {
    if (text.empty()) return {};
    // The first call only measures. The length is passed explicitly, so no terminator is counted
    // or written.
    int size = WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                   nullptr);
    std::string narrow(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_ACP, 0, text.data(), static_cast<int>(text.size()), narrow.data(), size, nullptr,
                        nullptr);
    return narrow;
}

// Asks for a length, then for that many characters; nothing when either answer fails. WM_GETTEXT
// takes the buffer's size, CB_GETLBTEXT the item's index.
std::string FetchText(HWND window, UINT lengthMessage, UINT textMessage, WPARAM index) {
    LRESULT length = 0;
    if (!Send(window, lengthMessage, index, 0, &length) || length <= 0) return {};
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    // For a window text of 5 characters the buffer holds 6, WM_GETTEXT is given 6 and answers 5,
    // and the resize drops the terminator.
    const WPARAM textParam = textMessage == WM_GETTEXT ? text.size() : index;
    LRESULT copied = 0;
    if (!Send(window, textMessage, textParam, reinterpret_cast<LPARAM>(text.data()), &copied) || copied < 0)
        return {};
    text.resize(static_cast<size_t>(copied));
    return Narrow(text);
}

}  // namespace

std::string WindowText(HWND window) {
    return window ? FetchText(window, WM_GETTEXTLENGTH, WM_GETTEXT, 0) : std::string();
}

std::string ControlText(HWND dialog, int id) { return WindowText(GetDlgItem(dialog, id)); }

bool SetControlText(HWND dialog, int id, const std::string& text) {
    HWND control = GetDlgItem(dialog, id);
    if (!control) return false;
    // A length of -1 includes the terminator in the count, so an empty text still gives a buffer
    // of one character and clears the control.
    std::wstring wide(static_cast<size_t>(MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, nullptr, 0)), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.c_str(), -1, wide.data(), static_cast<int>(wide.size()));
    LRESULT done = FALSE;
    // Both are needed: the message was answered, and the control accepted the text.
    return Send(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(wide.c_str()), &done) && done;
}

std::vector<std::string> ComboItems(HWND dialog, int id) {
    std::vector<std::string> items;
    HWND combo = GetDlgItem(dialog, id);
    LRESULT count = 0;
    if (!combo || !Send(combo, CB_GETCOUNT, 0, 0, &count)) return items;
    // A count of CB_ERR (-1) skips the loop. An item whose text cannot be fetched stays in the
    // list as an empty string, so positions keep matching the index from ComboSelection.
    for (LRESULT i = 0; i < count; ++i) items.push_back(FetchText(combo, CB_GETLBTEXTLEN, CB_GETLBTEXT, i));
    return items;
}

int ComboSelection(HWND dialog, int id) {
    HWND combo = GetDlgItem(dialog, id);
    LRESULT selection = CB_ERR;
    if (!combo || !Send(combo, CB_GETCURSEL, 0, 0, &selection)) return CB_ERR;
    return static_cast<int>(selection);
}

bool ClickButton(HWND dialog, int id) {
    HWND button = GetDlgItem(dialog, id);
    // True means only that the click was queued; the caller has to wait for its effect.
    return button && PostMessageW(button, BM_CLICK, 0, 0);
}

std::string MessageBoxText(HWND box) { return ControlText(box, kMessageBoxTextId); }

bool AnswerMessageBox(HWND box, int buttonId) { return ClickButton(box, buttonId); }

}  // namespace e2e
