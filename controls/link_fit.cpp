#include "controls/link_fit.h"

namespace {

// The static control's style bits that place its text.
constexpr uint32_t kTypeMask = 0x1F;
constexpr uint32_t kCentred = 0x1;
constexpr uint32_t kRightAligned = 0x2;
constexpr uint32_t kCentreImage = 0x200;

}  // namespace

// Halvings truncate toward zero, as C++ division does, also when the text is larger than the control.
LinkPlacement FitLinkToText(const LinkRect& window, int clientWidth, int clientHeight, int textWidth,
                            int textHeight, uint32_t controlStyle) {
    LinkRect fitted = window;
    const int width = window.right - window.left;
    const int height = window.bottom - window.top;
    const int borderWidth = width - clientWidth;
    const int borderHeight = height - clientHeight;

    if (controlStyle & kCentreImage) {
        const int shrink = (height - textHeight) / 2;
        fitted.top += shrink;
        fitted.bottom -= shrink;
    } else {
        fitted.bottom = fitted.top + textHeight;
    }

    // The alignment is the style's type field: SS_CENTER and SS_RIGHT are values of it, not flags.
    switch (controlStyle & kTypeMask) {
    case kCentred: {
        const int shrink = (width - textWidth) / 2;
        fitted.left += shrink;
        fitted.right -= shrink;
        break;
    }
    case kRightAligned:
        fitted.left = fitted.right - textWidth;
        break;
    default:
        fitted.right = fitted.left + textWidth;
        break;
    }
    return {fitted.left, fitted.top, fitted.right - fitted.left + borderWidth,
            fitted.bottom - fitted.top + borderHeight};
}
