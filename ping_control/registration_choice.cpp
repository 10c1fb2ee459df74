#include "ping_control/registration_choice.h"

namespace ping_control {
namespace {
constexpr long kErrorSuccess = 0;
constexpr long kErrorAccessDenied = 5;
}  // namespace

ClassesRoot ChooseClassesRoot(long machineError) {
    if (machineError == kErrorSuccess) return ClassesRoot::Machine;
    // Only a refusal means "not allowed"; any other failure is reported, not hidden by a per-user key.
    if (machineError == kErrorAccessDenied) return ClassesRoot::User;
    return ClassesRoot::None;
}

}  // namespace ping_control
