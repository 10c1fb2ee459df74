// Holds Wine's desktop for a whole test run. The desktop process starts with the standard error of
// the program that first needs it and lives as long as any program uses the desktop: started by a
// test, it would keep that test's output pipe open, and the test running, until the run goes idle.
// Started first, with its output in a file, this program makes the desktop start with that file and
// stay until the wineserver ends.
#include <windows.h>

#include <cstdio>

int main() {
    if (!GetDesktopWindow()) {
        std::puts("no desktop window");
        return 1;
    }
    std::puts("desktop ready");
    std::fflush(stdout);
    Sleep(INFINITE);
    return 0;
}
