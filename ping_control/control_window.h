#pragma once
// The control's in-place window: a child window that shows the control's picture.
#include <windows.h>

namespace ping_control {

class Picture {
public:
    virtual void Draw(HDC dc, const RECT& bounds) = 0;

protected:
    ~Picture() = default;
};

// A visible child of `parent` at `position` that paints `picture` until it is destroyed.
HWND CreateControlWindow(HWND parent, const RECT& position, Picture& picture);
void UnregisterControlWindowClass();

enum class PictureState { Idle, Replied, NoReply };

// A small computer whose screen shows the last request's result, drawn to fit `bounds`.
void DrawPingPicture(HDC dc, const RECT& bounds, PictureState state, COLORREF background);

}  // namespace ping_control
