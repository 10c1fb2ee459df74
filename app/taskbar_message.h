#pragma once
#include <windows.h>

// The tray icon's callback message, registered as "TaskbarMessage" during static initialisation.
UINT TaskbarMessage();
