/*
 * Calls two theme functions through pointers looked up at run time; a pointer left null makes its
 * wrapper answer false instead of calling.
 */
#include "framework/window/visual_style.h"

#include <uxtheme.h>

#include "framework/system/system_library.h"

namespace {

struct ThemeLibrary {
    using EnableDialogTexture = HRESULT(WINAPI*)(HWND, DWORD);
    using DrawParentBackground = HRESULT(WINAPI*)(HWND, HDC, const RECT*);
    EnableDialogTexture enableDialogTexture = nullptr;
    DrawParentBackground drawParentBackground = nullptr;
};

// Loaded once.
const ThemeLibrary& Theme() {
    // The first call runs the lambda, and the language makes other threads wait until it is done.
    // A failed lookup is kept as well: later calls see the same null pointers and do not try
    // again.
    static const ThemeLibrary library = [] {
        ThemeLibrary found;
        if (HMODULE module = SystemLibrary("uxtheme.dll")) {
            found.enableDialogTexture =
                LibraryFunction<ThemeLibrary::EnableDialogTexture>(module, "EnableThemeDialogTexture");
            found.drawParentBackground =
                LibraryFunction<ThemeLibrary::DrawParentBackground>(module, "DrawThemeParentBackground");
        }
        return found;
    }();
    return library;
}

}  // namespace

bool UseTabPageBackground(HWND dialog) {
    const auto enable = Theme().enableDialogTexture;
    // The null test has to come first; a failure code from the call also becomes false.
    return enable && SUCCEEDED(enable(dialog, ETDT_ENABLETAB));
}

bool DrawParentBackground(HWND child, HDC dc, const RECT& area) {
    const auto draw = Theme().drawParentBackground;
    return draw && SUCCEEDED(draw(child, dc, &area));
}
