#pragma once
// nimbelctl's command line: which command, its options, or what is wrong with it.
#include <string>
#include <vector>

constexpr int kExitSuccess = 0;
constexpr int kExitMeasureFailed = 1;
constexpr int kExitBadUsage = 2;

enum class Command { None, List, Show, Stats, Ping, Throughput, Report, Metrics };
enum class OutputFormat { Text, Json, Csv };

struct CommandOptions {
    OutputFormat format = OutputFormat::Text;
    int adapter = 0;
    bool adapterGiven = false;
    int intervalSeconds = 1;
    int sampleCount = 1;
    std::string host;
    int pingCount = 4;
    int timeoutMs = 1000;
    bool continuous = false;
    std::string target;
    int sizeMb = 3;
    int passes = 4;
    std::string outputFile;
    std::string throughputTarget;
    // metrics: the host of --ping and the folder of --textfile.
    std::string pingHost;
    std::string textfileDirectory;
};

struct ParsedCommandLine {
    enum class Outcome { Run, Help, Version, BadUsage };
    Outcome outcome = Outcome::BadUsage;
    // The command named; None for the program's own help or a missing or unknown command.
    Command command = Command::None;
    CommandOptions options;
    // What is wrong, for BadUsage.
    std::string error;
};

// `arguments` without the program's name.
ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The usage text of one command, or of the program for None; ends with a line feed.
std::string UsageText(Command command);
// "nimbelctl VERSION" and a line feed, the version the build gives.
std::string VersionText();

// The command's name as the command line gives it; "nimbelctl" for None.
const char* CommandName(Command command);
// Every option the command takes, as the command line spells it.
std::vector<std::string> OptionNames(Command command);
