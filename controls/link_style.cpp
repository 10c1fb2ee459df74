#include "controls/link_style.h"

// First match wins: hover, then focus, then whether the link was opened.
uint32_t ChooseLinkColour(const LinkState& state, uint32_t style) {
    if (state.hover && (style & LinkHoverColour)) return hoverColour;
    if (!(style & LinkNoFocusColour) && state.focused) return focusColour;
    return state.visited ? visitedColour : unvisitedColour;
}
