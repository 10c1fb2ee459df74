#include "model/throughput/target_path.h"

#include "model/throughput/throughput_rules.h"

std::string TestFilePath(const std::string& target, unsigned number) {
    // The dialog's name part begins with the separator; a target that ends with one keeps just one.
    const bool endsWithSeparator = !target.empty() && (target.back() == '\\' || target.back() == '/');
    const std::string folder = endsWithSeparator ? target.substr(0, target.size() - 1) : target;
    return folder + TestFileNamePart(static_cast<int>(number));
}
