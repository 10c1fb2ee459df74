/*
 * Registers the message once and keeps its number for later callers.
 */
#include "app/taskbar_message.h"

namespace {
const UINT taskbarMessage = RegisterWindowMessageA("TaskbarMessage");
}

UINT TaskbarMessage() {
    return taskbarMessage;
}
