/*
 * Captures parts of the screen, either into a BMP file of one window or as a list of colours.
 * ReadScreen does the capture for both. SaveWindowPicture first raises and redraws the window,
 * then repeats the capture until it stops changing, while ScreenColours captures once. The pixels
 * come from the screen and not from the window, so anything lying over the place is captured too.
 */
#include "tests/e2e/driver/screenshot.h"

#include <cstring>
#include <fstream>

#include "tests/e2e/driver/wait.h"

namespace e2e {
namespace {

constexpr WORD kBitsPerPixel = 24;
// Bounds the wait for a window that keeps changing; a redraw ends long before it.
constexpr DWORD kSettleCeilingMs = 10000;

// The screen's pixels in `place`, described by `header`.
bool ReadScreen(const RECT& place, WORD bitsPerPixel, bool topDown, BITMAPINFOHEADER& header,
                std::vector<char>& pixels) {
    const int width = place.right - place.left;
    const int height = place.bottom - place.top;
    if (width <= 0 || height <= 0) return false;
    header = BITMAPINFOHEADER{};
    header.biSize = sizeof header;
    header.biWidth = width;
    // A negative height asks for rows from the top down.
    header.biHeight = topDown ? -height : height;
    header.biPlanes = 1;
    header.biBitCount = bitsPerPixel;
    header.biCompression = BI_RGB;
    // Rows are padded to a multiple of 4 bytes: at 24 bits a width of 5 needs 15 bytes and takes
    // 16. At 32 bits there is no padding, which ScreenColours relies on.
    const DWORD rowBytes = ((width * header.biBitCount / 8 + 3) / 4) * 4;
    pixels.assign(static_cast<size_t>(rowBytes) * height, 0);

    HDC screen = GetDC(nullptr);
    HDC memory = CreateCompatibleDC(screen);
    // Made from the screen's context because a new memory context holds a monochrome bitmap, and
    // one compatible with that would lose the colours.
    HBITMAP picture = CreateCompatibleBitmap(screen, width, height);
    HGDIOBJ previous = SelectObject(memory, picture);
    const bool copied = BitBlt(memory, 0, 0, width, height, screen, place.left, place.top, SRCCOPY) != FALSE;
    // GetDIBits requires that the bitmap is not selected into a device context.
    SelectObject(memory, previous);
    const bool read = copied && GetDIBits(memory, picture, 0, height, pixels.data(),
                                          reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS) == height;
    DeleteObject(picture);
    DeleteDC(memory);
    ReleaseDC(nullptr, screen);
    return read;
}

// Reads `place` until two reads in a row agree: the window's thread and the X server have then
// drawn everything the redraw asked for.
bool ReadSettledScreen(const RECT& place, BITMAPINFOHEADER& header, std::vector<char>& pixels) {
    std::vector<char> previous;
    return WaitUntil(
        [&] {
            // The last capture becomes the one to compare with. On the first pass that is the
            // caller's empty vector, so at least two captures are made.
            previous.swap(pixels);
            return ReadScreen(place, kBitsPerPixel, false, header, pixels) && pixels == previous;
        },
        kSettleCeilingMs);
}

}  // namespace

bool SaveWindowPicture(HWND window, const std::string& path) {
    // Raised so that other windows do not cover it in the capture, but not activated, so the focus
    // stays where it is.
    SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
    RECT place;
    if (!GetWindowRect(window, &place)) return false;
    BITMAPINFOHEADER header;
    std::vector<char> pixels;
    // Bottom-up rows, as BMP files keep them.
    if (!ReadSettledScreen(place, header, pixels)) return false;

    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    // At 24 bits there is no colour table, so the pixels follow the two headers directly, at 14 +
    // 40 = 54 bytes.
    file.bfOffBits = sizeof file + sizeof header;
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    header.biSizeImage = static_cast<DWORD>(pixels.size());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(&file), sizeof file);
    out.write(reinterpret_cast<const char*>(&header), sizeof header);
    out.write(pixels.data(), static_cast<std::streamsize>(pixels.size()));
    // A failed open leaves the stream in a failed state and the writes do nothing, so this one
    // test covers it.
    return static_cast<bool>(out);
}

std::vector<DWORD> ScreenColours(const RECT& place) {
    BITMAPINFOHEADER header;
    std::vector<char> pixels;
    if (!ReadScreen(place, 32, true, header, pixels)) return {};
    // One entry per pixel, row by row from the top, so the pixel at x, y has the index y * width +
    // x.
    std::vector<DWORD> colours(pixels.size() / sizeof(DWORD));
    memcpy(colours.data(), pixels.data(), pixels.size());
    // Clears the unused top byte so colours compare equal. Red is the high byte of what remains,
    // unlike in a COLORREF: pure red is 0xFF0000.
    for (DWORD& colour : colours) colour &= 0xFFFFFF;
    return colours;
}

}  // namespace e2e
