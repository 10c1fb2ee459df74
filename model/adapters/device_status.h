#pragma once
#include <string>

// Replaces `status` with the sentence for the device problem code that leads `valueText`; codes outside
// 0 to 31 leave it as it was.
void DeviceStatusText(const std::string& valueText, std::string& status);
