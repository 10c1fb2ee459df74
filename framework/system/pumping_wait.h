#pragma once
#include <windows.h>

// Waits for `handle` while this thread goes on taking the calls that other threads make into its
// apartment and the messages they send to its windows: a thread that owns windows or a
// single-threaded apartment must never block in a plain wait on a thread that may call it.
// False when the wait failed.
bool WaitWhileTakingCalls(HANDLE handle);
