#pragma once
// The control's in-place window: a child window that shows the control's picture.
#include <windows.h>

namespace ping_control {

class Picture {
public:
    // `fillBackground` false: what lies behind the control has been drawn already.
    virtual void Draw(HDC dc, const RECT& bounds, bool fillBackground) = 0;

protected:
    ~Picture() = default;
};

// A visible child of `parent` at `position` that paints `picture` until it is destroyed, over its
// container's own background (the tab's body on a themed page) where the visual style can draw it.
HWND CreateControlWindow(HWND parent, const RECT& position, Picture& picture);
void UnregisterControlWindowClass();

enum class PictureState { Idle, Replied, NoReply };

// A small computer whose screen shows the last request's result, drawn to fit `bounds`; the rest of
// `bounds` in `background`, or left as it is for a null one.
void DrawPingPicture(HDC dc, const RECT& bounds, PictureState state, const COLORREF* background);

}  // namespace ping_control
