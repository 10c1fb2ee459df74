#pragma once
// A folder of this test's own on the mapped drive K:, removed with what is left in it.
#include <string>
#include <vector>

class ShareFolder {
public:
    explicit ShareFolder(const std::string& name);
    ~ShareFolder();
    ShareFolder(const ShareFolder&) = delete;
    ShareFolder& operator=(const ShareFolder&) = delete;

    // The folder as K:\NAME.
    const std::string& Path() const { return path; }
    bool Exists() const;
    // The names of what the folder holds now.
    std::vector<std::string> Entries() const;

private:
    std::string path;
};
