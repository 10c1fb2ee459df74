#pragma once
// Lines of the call log: "NAME ARGUMENTS -> 0x%08X".
#include <cstdint>
#include <string>
#include <string_view>

namespace sim {

std::string FlagsText(uint32_t flags);  // lower-case hexadecimal, no leading zeros: 0x20
std::string CodeText(uint32_t code);    // eight upper-case digits: 0x8004100E

std::string QueryLine(std::string_view call, std::string_view ns, uint32_t flags,
                      std::string_view query, uint32_t hr);
// ConnectServer, CancelAsyncCall and the unsupported IWbemServices methods.
std::string NamespaceCallLine(std::string_view call, std::string_view ns, uint32_t hr);
std::string CompileLine(std::string_view path, uint32_t options, uint32_t classFlags,
                        uint32_t instanceFlags, uint32_t hr);
std::string PlainCallLine(std::string_view call, uint32_t hr);

}  // namespace sim
