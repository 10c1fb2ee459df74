#pragma once
// Where the throughput test puts its file on the target.
#include <string>

// "Tst<number>.tmp" in the folder `target` names (a drive such as N: or N:\, or a UNC path), with
// exactly one separator between them.
std::string TestFilePath(const std::string& target, unsigned number);
