#pragma once
// Where the mouse pointer rests while the bench measures: a pointer left over a themed button keeps
// the program redrawing its hover state, which shows as idle CPU.
#include <windows.h>

namespace bench {

// Moves the pointer to a corner of the screen where no window of the process is, the bare desktop's
// if there is one; false when every corner holds a window of the process.
bool ParkPointer(DWORD processId);

}  // namespace bench
