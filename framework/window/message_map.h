#pragma once
// A window's message map: a table of message, command or notification -> typed handler.
#include <windows.h>
#include <commctrl.h>
#include <windowsx.h>

#include <functional>
#include <initializer_list>
#include <vector>

template <class Owner>
class MessageMap {
public:
    // Returns true when it took the message; `result` is then the message's result.
    using Handler = std::function<bool(Owner&, WPARAM, LPARAM, LRESULT& result)>;

    struct Route {
        UINT message;
        Handler handler;
    };

    MessageMap(std::initializer_list<Route> table) : routes(table) {}

    bool Dispatch(Owner& owner, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) const {
        for (const Route& route : routes) {
            if (route.message == message && route.handler(owner, wParam, lParam, result))
                return true;
        }
        return false;
    }

private:
    std::vector<Route> routes;
};

// A WM_COMMAND from a menu item or a button click (code 0), or from an accelerator (code 1). Only an
// accelerator sends 1 without a control: from a control, 1 is a notification such as CBN_SELCHANGE or
// STN_DBLCLK.
inline bool IsCommand(WPARAM wParam, LPARAM lParam) {
    const UINT code = HIWORD(wParam);
    return code == 0 || (code == 1 && lParam == 0);
}

// Typed routes, in the manner of the message crackers.
namespace route {

template <class Owner>
using Route = typename MessageMap<Owner>::Route;

// WM_COMMAND from a button click, a menu item or an accelerator.
template <class Owner>
Route<Owner> Command(UINT id, void (Owner::*handler)()) {
    return {WM_COMMAND, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                if (LOWORD(wParam) != id || !IsCommand(wParam, lParam)) return false;
                (owner.*handler)();
                result = 0;
                return true;
            }};
}

// WM_COMMAND carrying a control's notification code (CBN_SELCHANGE and the like).
template <class Owner>
Route<Owner> ControlEvent(UINT id, UINT code, void (Owner::*handler)()) {
    return {WM_COMMAND, [=](Owner& owner, WPARAM wParam, LPARAM, LRESULT& result) {
                if (LOWORD(wParam) != id || HIWORD(wParam) != code) return false;
                (owner.*handler)();
                result = 0;
                return true;
            }};
}

template <class Owner>
Route<Owner> Notify(UINT id, UINT code, LRESULT (Owner::*handler)(NMHDR*)) {
    return {WM_NOTIFY, [=](Owner& owner, WPARAM, LPARAM lParam, LRESULT& result) {
                auto* header = reinterpret_cast<NMHDR*>(lParam);
                if (header->idFrom != id || header->code != code) return false;
                result = (owner.*handler)(header);
                return true;
            }};
}

template <class Owner>
Route<Owner> Timer(void (Owner::*handler)(UINT_PTR timerId)) {
    return {WM_TIMER, [=](Owner& owner, WPARAM wParam, LPARAM, LRESULT& result) {
                (owner.*handler)(wParam);
                result = 0;
                return true;
            }};
}

// A message that a worker posts to the window (WM_USER and above), with no parameters and result 0.
template <class Owner>
Route<Owner> Posted(UINT message, void (Owner::*handler)()) {
    return {message, [=](Owner& owner, WPARAM, LPARAM, LRESULT& result) {
                (owner.*handler)();
                result = 0;
                return true;
            }};
}

// WM_SYSCOMMAND; the handler returns false to leave the command to the default processing.
template <class Owner>
Route<Owner> SysCommand(bool (Owner::*handler)(UINT command, LPARAM lParam)) {
    return {WM_SYSCOMMAND, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                result = 0;
                return (owner.*handler)(static_cast<UINT>(wParam), lParam);
            }};
}

template <class Owner>
Route<Owner> Paint(void (Owner::*handler)()) {
    return {WM_PAINT, [=](Owner& owner, WPARAM, LPARAM, LRESULT& result) {
                (owner.*handler)();
                result = 0;
                return true;
            }};
}

// WM_SETCURSOR; the handler's answer is the message's result: true when it set the cursor. False
// leaves the cursor as it is, without the default processing.
template <class Owner>
Route<Owner> SetCursor(bool (Owner::*handler)(HWND window, UINT hitTest, UINT mouseMessage)) {
    return {WM_SETCURSOR, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                const bool set = (owner.*handler)(reinterpret_cast<HWND>(wParam), LOWORD(lParam), HIWORD(lParam));
                result = set ? TRUE : FALSE;
                return true;
            }};
}

// A mouse message of the client area (WM_MOUSEMOVE, WM_LBUTTONDOWN, ...): the key flags and the point in
// client coordinates, which may be negative while the window holds the capture.
template <class Owner>
Route<Owner> Mouse(UINT message, void (Owner::*handler)(UINT keys, POINT at)) {
    return {message, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                (owner.*handler)(static_cast<UINT>(wParam), POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
                result = 0;
                return true;
            }};
}

// WM_KEYDOWN; the handler returns false to leave the key to the default processing.
template <class Owner>
Route<Owner> KeyDown(bool (Owner::*handler)(UINT key)) {
    return {WM_KEYDOWN, [=](Owner& owner, WPARAM wParam, LPARAM, LRESULT& result) {
                result = 0;
                return (owner.*handler)(static_cast<UINT>(wParam));
            }};
}

// WM_SETFOCUS or WM_KILLFOCUS, with the window that loses or gets the focus.
template <class Owner>
Route<Owner> Focus(UINT message, void (Owner::*handler)(HWND other)) {
    return {message, [=](Owner& owner, WPARAM wParam, LPARAM, LRESULT& result) {
                (owner.*handler)(reinterpret_cast<HWND>(wParam));
                result = 0;
                return true;
            }};
}

// Any message, registered ones included, with its raw parameters.
template <class Owner>
Route<Owner> Message(UINT message, LRESULT (Owner::*handler)(WPARAM, LPARAM)) {
    return {message, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                result = (owner.*handler)(wParam, lParam);
                return true;
            }};
}

}  // namespace route
