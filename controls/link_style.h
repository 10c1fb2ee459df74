#pragma once
// The hyperlink's option bits and colours, and which colour it draws in.
#include <cstdint>

// Colours in the system's 0x00BBGGRR layout.
constexpr uint32_t LinkRgb(uint8_t red, uint8_t green, uint8_t blue) {
    return red | (static_cast<uint32_t>(green) << 8) | (static_cast<uint32_t>(blue) << 16);
}

constexpr uint32_t unvisitedColour = LinkRgb(0, 0, 255);
constexpr uint32_t visitedColour = LinkRgb(128, 0, 128);
constexpr uint32_t hoverColour = LinkRgb(0, 128, 128);
constexpr uint32_t focusColour = LinkRgb(128, 0, 128);

// Option bits; 0x20 has no meaning.
enum LinkOption : uint32_t {
    LinkUnderline = 0x01,
    LinkHoverColour = 0x02,
    LinkAutoSize = 0x04,
    LinkActivateOnPress = 0x08,
    LinkFocusOnClick = 0x10,
    LinkNoFocusColour = 0x40,
};
// Every option but LinkActivateOnPress.
constexpr uint32_t kDefaultLinkStyle = 0x57;

struct LinkState {
    bool hover = false;
    bool focused = false;
    bool visited = false;
};

uint32_t ChooseLinkColour(const LinkState& state, uint32_t style);
