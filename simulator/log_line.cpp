/*
 * Builds the text of call log lines. The line builders lay out their own arguments and then pass
 * through Join, which appends the result code, so the ending has the same form in each line.
 */
#include "simulator/log_line.h"

#include <cstdio>

namespace sim {
namespace {

// Empty arguments add no second space: "CompileBuffer" with 0x80041024 gives "CompileBuffer ->
// 0x80041024".
std::string Join(std::string_view head, std::string_view arguments, uint32_t hr) {
    std::string line(head);
    if (!arguments.empty()) {
        line += ' ';
        line += arguments;
    }
    return line + " -> " + CodeText(hr);
}

}  // namespace

std::string FlagsText(uint32_t flags) {
    // The longest result is "0x", eight digits and the terminator, 11 bytes in all, so 16 is
    // enough. Zero prints as 0x0.
    char text[16];
    std::snprintf(text, sizeof text, "0x%x", static_cast<unsigned>(flags));
    return text;
}

std::string CodeText(uint32_t code) {
    char text[16];
    std::snprintf(text, sizeof text, "0x%08X", static_cast<unsigned>(code));
    return text;
}

std::string QueryLine(std::string_view call, std::string_view ns, uint32_t flags,
                      std::string_view query, uint32_t hr) {
    return Join(call, std::string(ns) + " flags=" + FlagsText(flags) + " " + std::string(query),
                hr);
}

std::string NamespaceCallLine(std::string_view call, std::string_view ns, uint32_t hr) {
    return Join(call, ns, hr);
}

std::string CompileLine(std::string_view path, uint32_t options, uint32_t classFlags,
                        uint32_t instanceFlags, uint32_t hr) {
    return Join("CompileFile",
                std::string(path) + " options=" + FlagsText(options) +
                    " class=" + FlagsText(classFlags) + " instance=" + FlagsText(instanceFlags),
                hr);
}

std::string PlainCallLine(std::string_view call, uint32_t hr) {
    return Join(call, "", hr);
}

}  // namespace sim
