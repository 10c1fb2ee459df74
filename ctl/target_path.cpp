/*
 * Builds a numbered test file's path: "D:\data" and 3 give "D:\data\Tst3.tmp", "D:\" gives
 * "D:\Tst3.tmp".
 */
#include "ctl/target_path.h"

std::string TestFilePath(const std::string& target, unsigned number) {
    const bool endsWithSeparator = !target.empty() && (target.back() == '\\' || target.back() == '/');
    return target + (endsWithSeparator ? "" : "\\") + "Tst" + std::to_string(number) + ".tmp";
}
