#pragma once
// Has ping.ocx register itself (or unregister itself) through its own entry point. The library is
// loaded by its full path in the program's folder only, never by its bare name, so a ping.ocx planted
// in the current directory is never loaded.
//   A library that cannot be loaded: no message (the NetCheck page tells the user that its control
//   is missing), result 1.
//   Entry point missing: message "Could get entry point.", result 1.
//   Entry point fails: message "Failed to access entry point.", result 1.
//   Success: result 0.
int RegisterPingControlLibrary(bool unregister);
