/*
 * Copies the whole file through a string stream, in binary mode so line endings stay unchanged.
 */
#include "tests/e2e/driver/files.h"

#include <fstream>
#include <sstream>

namespace e2e {

std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace e2e
