#pragma once
// The visual style's help for dialogs, from the theme library loaded when first needed. Where the
// system has no such library each call does nothing and answers false, and the classic look stays.
#include <windows.h>

// A dialog shown inside a tab control draws the tab's body behind itself and its controls, as a
// property sheet's pages do.
bool UseTabPageBackground(HWND dialog);

// Draws into `dc` what `child`'s parent shows behind `area` of the child (its client coordinates),
// for a control that paints its own face over the parent's background.
bool DrawParentBackground(HWND child, HDC dc, const RECT& area);
