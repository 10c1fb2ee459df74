#pragma once
// The simulator's call log as tests read it: one entry per call, in call order, each
// "NAME ARGUMENTS -> 0xCODE".
#include <string>
#include <vector>

// The entries of the log file; none while the file is missing.
std::vector<std::string> ReadCallLog(const std::string& path);

// The entries of one call ("CancelAsyncCall", "ExecQueryAsync", ...), in order.
std::vector<std::string> CallsOf(const std::vector<std::string>& log, const std::string& call);

// The entries without their " -> 0xCODE" result.
std::vector<std::string> WithoutResults(const std::vector<std::string>& entries);
