/*
 * Posts a key-down and key-up pair, which passes through the target's message loop as sent
 * messages would not.
 */
#include "tests/e2e/driver/keys.h"

namespace e2e {

bool PressKey(HWND control, WPARAM virtualKey) {
    return PostMessageA(control, WM_KEYDOWN, virtualKey, 1) && PostMessageA(control, WM_KEYUP, virtualKey, 0xC0000001);
}

}  // namespace e2e
