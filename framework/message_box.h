#pragma once

// A modal message box with an OK button only, owned by the main window when there is one.
void ShowMessage(const char* text);
