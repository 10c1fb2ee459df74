#pragma once
// Folders of one test case for the throughput test: a temporary folder of its own (TMP and TEMP
// point there while the object lives) and a target folder on the mapped network drive N:, with a
// name short enough for the page's host edit and apart from those of cases that run at the same time.
#include <string>
#include <vector>

class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    const std::string& Temp() const { return temp; }
    // N:\nc<process>-<number>: where the remote test files go.
    const std::string& Target() const { return target; }
    bool DriveMapped() const { return mapped; }

    // The test files ("Tst*.tmp") in a folder.
    static std::vector<std::string> TestFiles(const std::string& folder);

private:
    std::string temp;
    std::string target;
    std::string oldTmp;
    std::string oldTemp;
    bool mapped = false;
};
