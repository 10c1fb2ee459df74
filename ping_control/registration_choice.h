#pragma once
// Where the control registers its class: for all users when the machine's classes key can be
// written, else for the current user (a standard user on Windows; Wine reads per-machine ones only).

namespace ping_control {

enum class ClassesRoot { Machine, User, None };

// `machineError` is the system error of creating the class key under the machine's classes.
ClassesRoot ChooseClassesRoot(long machineError);

}  // namespace ping_control
