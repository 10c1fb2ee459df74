#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "simulator/fixture.h"

namespace sim {

// Reads a fixture from its UTF-8 JSON text. On a malformed fixture returns nothing and says why
// in `error` (the caller then behaves as if there were no fixture at all).
std::optional<Fixture> ParseFixture(std::string_view json, std::string* error);

// An HRESULT written in a fixture: "0x8004100E", a decimal string, or a JSON integer.
std::optional<uint32_t> ParseCode(std::string_view text);

}  // namespace sim
