#pragma once

// Sets the process-wide COM security when the system's COM library offers it. False only when that
// call fails or a buffer cannot be had.
bool InitializeSecurity();
