// RegisterPingControl's outcomes, each in a process whose program folder holds one kind of ping.ocx
// (or none) while the current directory holds a planted one that must never be loaded.
#include <windows.h>

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

namespace {

// A probe that hangs, for instance on a message box nobody closes, is ended after a minute instead
// of blocking the test run.
constexpr DWORD kProbeCeilingMs = 60000;

// One run of the probe. The expected text is the probe's whole output file, so a message box too
// many or too few fails the test as well.
struct Outcome {
    const char* name;
    const char* library;  // the build folder of the ping.ocx beside the program, or nullptr for none
    const char* action;
    const char* expected;
};

const Outcome kOutcomes[] = {
    {"Missing", nullptr, "register", "result=1\ncalled=\nplanted=0\n"},
    {"WithoutEntryPoint", "no_entry", "register", "result=1\nbox=Could get entry point.\ncalled=\nplanted=0\n"},
    {"FailingEntryPoint", "failing", "register", "result=1\nbox=Failed to access entry point.\ncalled=\nplanted=0\n"},
    {"Registers", "working", "register", "result=0\ncalled=DllRegisterServer\nplanted=0\n"},
    {"Unregisters", "working", "unregister", "result=0\ncalled=DllUnregisterServer\nplanted=0\n"},
};

// Wine maps drive Z: to the Unix root, so /build/fakes becomes Z:\build\fakes. A path that doesn't
// start with a slash gets no drive.
std::string WindowsPath(std::string path) {
    for (char& c : path)
        if (c == '/') c = '\\';
    return path[0] == '\\' ? "Z:" + path : path;
}

// A file that can't be opened reads as an empty string, which matches none of the expected
// outputs. Text mode turns the probe's line ends back into "\n".
std::string ReadFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// A fresh folder under the temporary folder, removed with everything in it.
class ScratchFolder {
public:
    ScratchFolder() {
        char base[MAX_PATH];
        GetTempPathA(sizeof base, base);
        path = std::string(base) + "nimbel-reg-" + std::to_string(GetCurrentProcessId()) + "-" +
               std::to_string(GetTickCount64());
        CreateDirectoryA(path.c_str(), nullptr);
    }
    ~ScratchFolder() { Remove(path); }
    // Creating a folder that exists fails without effect, so a second Sub("app") gives the same
    // folder with its files still there.
    std::string Sub(const char* name) const {
        const std::string sub = path + "\\" + name;
        CreateDirectoryA(sub.c_str(), nullptr);
        return sub;
    }

private:
    static void Remove(const std::string& folder) {
        WIN32_FIND_DATAA found;
        HANDLE search = FindFirstFileA((folder + "\\*").c_str(), &found);
        if (search != INVALID_HANDLE_VALUE) {
            do {
                const std::string name = found.cFileName;
                // Following these two would recurse into the same folder without end or climb to
                // its parent and delete there.
                if (name == "." || name == "..") continue;
                const std::string full = folder + "\\" + name;
                if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
                    Remove(full);
                else
                    DeleteFileA(full.c_str());
            } while (FindNextFileA(search, &found));
            FindClose(search);
        }
        // RemoveDirectoryA takes empty folders only, so the contents go first and the search
        // handle is closed before this call.
        RemoveDirectoryA(folder.c_str());
    }

    std::string path;
};

std::string RunProbe(const std::string& program, const std::string& directory, const char* action,
                     const std::string& output) {
    // The quotes keep a path with spaces in one piece; the probe gives up unless it gets exactly
    // two arguments.
    std::string command = "\"" + program + "\" " + action + " \"" + output + "\"";
    STARTUPINFOA startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    // The directory passed here becomes the probe's current directory, the place where a library
    // search by bare name could pick up the planted file.
    if (!CreateProcessA(program.c_str(), command.data(), nullptr, nullptr, FALSE, 0, nullptr, directory.c_str(),
                        &startup, &process))
        return "<not started: " + std::to_string(GetLastError()) + ">";
    const DWORD waited = WaitForSingleObject(process.hProcess, kProbeCeilingMs);
    if (waited != WAIT_OBJECT_0) TerminateProcess(process.hProcess, 1);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    // The output is read only after the probe has ended by itself, so a half-written file is never
    // compared.
    return waited == WAIT_OBJECT_0 ? ReadFile(output) : "<no end>";
}

class RegisterPingControlOutcome : public testing::TestWithParam<Outcome> {};

TEST_P(RegisterPingControlOutcome, LoadsOnlyTheLibraryBesideTheProgram) {
    const Outcome& outcome = GetParam();
    const std::string built = WindowsPath(NIMBEL_FAKES_DIR);
    ScratchFolder scratch;
    // The probe is copied because the program folder is that of the running executable; each test
    // thus decides which ping.ocx lies beside it, if any.
    const std::string program = scratch.Sub("app") + "\\registration_probe.exe";
    ASSERT_TRUE(CopyFileA(WindowsPath(NIMBEL_PROBE).c_str(), program.c_str(), FALSE));
    if (outcome.library)
        ASSERT_TRUE(CopyFileA((built + "\\" + outcome.library + "\\ping.ocx").c_str(),
                              (scratch.Sub("app") + "\\ping.ocx").c_str(), FALSE));
    const std::string current = scratch.Sub("current");
    // Present in each case, even when the program has no library of its own: loading it would turn
    // planted=0 into planted=1.
    ASSERT_TRUE(CopyFileA((built + "\\planted\\ping.ocx").c_str(), (current + "\\ping.ocx").c_str(), FALSE));

    EXPECT_EQ(RunProbe(program, current, outcome.action, scratch.Sub("out") + "\\result.txt"), outcome.expected);
}

INSTANTIATE_TEST_SUITE_P(Libraries, RegisterPingControlOutcome, testing::ValuesIn(kOutcomes),
                         [](const testing::TestParamInfo<Outcome>& info) { return std::string(info.param.name); });

}  // namespace
