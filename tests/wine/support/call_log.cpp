/*
 * Reads the simulator's log into lines and filters them, each function returning a new list in the
 * order of its input.
 */
#include "tests/wine/support/call_log.h"

#include <fstream>

std::vector<std::string> ReadCallLog(const std::string& path) {
    std::vector<std::string> entries;
    std::ifstream log(path, std::ios::binary);
    for (std::string line; std::getline(log, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        entries.push_back(line);
    }
    return entries;
}

std::vector<std::string> CallsOf(const std::vector<std::string>& log, const std::string& call) {
    std::vector<std::string> calls;
    // The space keeps a name from matching longer ones that begin with it.
    const std::string prefix = call + ' ';
    for (const std::string& entry : log)
        if (entry.compare(0, prefix.size(), prefix) == 0) calls.push_back(entry);
    return calls;
}

std::vector<std::string> WithoutResults(const std::vector<std::string>& entries) {
    std::vector<std::string> calls;
    // An entry without an arrow stays whole, since substr takes npos as its length.
    for (const std::string& entry : entries) calls.push_back(entry.substr(0, entry.rfind(" -> ")));
    return calls;
}
