#pragma once
// nimbelctl run from outside, as a user or a script runs it, against a fixture of the simulator.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "tests/e2e/driver/console_process.h"

// `fixture` relative to the source tree; empty leaves the simulator without one.
e2e::ConsoleRun RunNimbelctl(const std::vector<std::string>& arguments, const std::string& fixture = "",
                             const e2e::ConsoleOutput& output = {});

// The run's standard output as JSON; null (and a test failure) when it does not parse.
nlohmann::json OutputJson(const e2e::ConsoleRun& run);

// What a failure message shows of a run.
std::string Describe(const e2e::ConsoleRun& run);
