#pragma once
// Base of the thin, non-owning control wrappers.
#include <windows.h>

class Control {
public:
    virtual ~Control() = default;

    virtual void Attach(HWND window) { handle = window; }
    HWND Handle() const { return handle; }
    bool IsValid() const { return handle && IsWindow(handle); }

protected:
    HWND handle = nullptr;
};
