// Runs the General page's RegisterPingControl once in a process of its own and writes what happened
// to the file named by its second argument: "result=N", one "box=TEXT" per message box, the entry
// point that a library ran and whether the planted library was loaded.
// Usage: registration_probe register|unregister OUTPUT
#include <windows.h>

#include <cstring>
#include <fstream>

#include "pages/general/general_page.h"
#include "tests/wine/support/message_box_watcher.h"

namespace {

std::string Variable(const char* name) {
    char value[256] = {};
    return GetEnvironmentVariableA(name, value, sizeof value) ? value : "";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) return 2;
    const bool unregister = std::strcmp(argv[1], "unregister") == 0;
    int result = -1;
    std::vector<std::string> boxes;
    {
        MessageBoxWatcher watcher;
        CGeneralPage page;
        result = page.RegisterPingControl(unregister);
        boxes = watcher.Texts();
    }
    std::ofstream out(argv[2]);
    out << "result=" << result << "\n";
    for (const std::string& box : boxes) out << "box=" << box << "\n";
    out << "called=" << Variable("NIMBEL_ENTRY_CALLED") << "\n";
    out << "planted=" << (Variable("NIMBEL_PLANTED_LOADED").empty() ? 0 : 1) << "\n";
    return 0;
}
