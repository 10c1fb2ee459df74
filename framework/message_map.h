#pragma once
// A window's message map: a table of message, command or notification -> typed handler.
#include <windows.h>
#include <commctrl.h>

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

    MessageMap(std::initializer_list<Route> routes) : routes(routes) {}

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

// Typed routes, in the manner of the message crackers.
namespace route {

template <class Owner>
using Route = typename MessageMap<Owner>::Route;

// WM_COMMAND from a button click, a menu item or an accelerator.
template <class Owner>
Route<Owner> Command(UINT id, void (Owner::*handler)()) {
    return {WM_COMMAND, [=](Owner& owner, WPARAM wParam, LPARAM, LRESULT& result) {
                const UINT code = HIWORD(wParam);
                if (LOWORD(wParam) != id || code > 1) return false;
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

// Any message, registered ones included, with its raw parameters.
template <class Owner>
Route<Owner> Message(UINT message, LRESULT (Owner::*handler)(WPARAM, LPARAM)) {
    return {message, [=](Owner& owner, WPARAM wParam, LPARAM lParam, LRESULT& result) {
                result = (owner.*handler)(wParam, lParam);
                return true;
            }};
}

}  // namespace route
