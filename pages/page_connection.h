#pragma once
// How a page connects to its namespace as the first step of its set-up.
#include <string>

#include "framework/window/dialog.h"
#include "wmi/instrumentation.h"

// The page's controls are read back first, as every page's connection step does (they match its
// fields, the namespace among them); a failure is shown to the user.
void ConnectPageNamespace(Dialog& page, const std::string& namespaceText, Services& services);
