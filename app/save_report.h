#pragma once
#include <windows.h>

// "Save Report...": the standard save dialog, with a name that carries today's date, then the report
// of every adapter written there, as nimbelctl report writes it. A failure says so and changes no file.
void SaveReport(HWND owner);
