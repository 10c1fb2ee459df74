#pragma once
// The file server lab (tests/lab/lab.sh) as with_lab.sh hands it to a test program: the shares, the
// shaped links' settings and dd's rates, from the environment.
#include <string>
#include <vector>

struct Lab {
    std::string shareDrive;   // "S:", unshaped
    std::string shareUnc;     // "\\nimlab\lab", the same share
    std::string shapedDrive;  // "R:", behind the link limited to NIMBEL_LAB_RATE_MBPS
    std::string shapedUnc;
    std::string delayHost;    // echo requests take delayMs each way
    double delayMs = 0;
    // dd with direct I/O on the case's share, just before a rate case; 0 otherwise.
    double ddWriteMbps = 0;
    double ddReadMbps = 0;
};

// Why the lab is not there, or empty when it is.
std::string LabUnavailable();
const Lab& TheLab();

// Folders of one test case: a temporary folder of its own (TMP and TEMP point there while the object
// lives, so a program started meanwhile inherits it) and a folder on one of the lab's shares.
class LabFolders {
public:
    explicit LabFolders(const std::string& shareRoot);
    ~LabFolders();
    LabFolders(const LabFolders&) = delete;
    LabFolders& operator=(const LabFolders&) = delete;

    const std::string& Temp() const { return temp; }
    const std::string& Target() const { return target; }
    bool Made() const { return made; }

    // Everything a folder holds, files and folders, by name.
    static std::vector<std::string> Entries(const std::string& folder);

private:
    std::string temp;
    std::string target;
    std::string oldTmp;
    std::string oldTemp;
    bool made = false;
};

// The number a text begins with ("94.7 Mbps" gives 94.7); -1 when it begins with none.
double LeadingNumber(const std::string& text);
