#pragma once
// Where a link's control goes when it is fitted to its text.
#include <cstdint>

struct LinkRect {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct LinkPlacement {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const LinkPlacement& other) const {
        return x == other.x && y == other.y && width == other.width && height == other.height;
    }
};

// `window`: the control's window rectangle in its parent's client coordinates; `clientWidth` and
// `clientHeight`: its client area; `textWidth` and `textHeight`: its text measured in the link font;
// `controlStyle`: the static control's window style, whose alignment and centre-image bits count.
LinkPlacement FitLinkToText(const LinkRect& window, int clientWidth, int clientHeight, int textWidth,
                            int textHeight, uint32_t controlStyle);
