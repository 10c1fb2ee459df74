#pragma once

// A modal message box with an OK button only, captioned with the application's title and owned by
// the main window when there is one.
void ShowMessage(const char* text);
