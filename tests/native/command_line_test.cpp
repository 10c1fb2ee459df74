/*
 * Exercises the command line parser and the help and version texts without running a command.
 * Three tables drive the parser to the outcomes run, bad usage and help; a row holds the
 * arguments, the command that must be recognised and what else to verify. Separate tests compare
 * the usage texts with the names OptionNames returns, so an option left out of the help shows up
 * here. The arguments exclude the program's name: the first element is already the command.
 */
#include "ctl/command_line.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "build_values.h"

namespace {

using Outcome = ParsedCommandLine::Outcome;

struct GoodCase {
    const char* name;
    std::vector<std::string> arguments;
    Command command;
    // The options are judged by a function in the row, so a row tests the few fields it is about
    // and leaves the rest open.
    std::function<bool(const CommandOptions&)> holds;
};

void PrintTo(const GoodCase& c, std::ostream* out) { *out << c.name; }

class GoodCommandLineTest : public testing::TestWithParam<GoodCase> {};

TEST_P(GoodCommandLineTest, Runs) {
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    // Stops here on a refused line, since the options below would mean nothing, and shows the
    // parser's message as the reason.
    ASSERT_EQ(parsed.outcome, Outcome::Run) << parsed.error;
    EXPECT_EQ(parsed.command, GetParam().command);
    EXPECT_TRUE(GetParam().holds(parsed.options));
}

// adapterGiven tells a chosen adapter from the default 0. An adapter number such as 17 is accepted
// as it stands, and the parser does not ask whether that adapter exists. Repeating --json is
// accepted, while --json together with --csv is refused in kBadCases.
const GoodCase kGoodCases[] = {
    {"ListPlain", {"list"}, Command::List,
     [](const CommandOptions& o) { return o.format == OutputFormat::Text; }},
    {"ListJson", {"list", "--json"}, Command::List,
     [](const CommandOptions& o) { return o.format == OutputFormat::Json; }},
    {"ShowDefaultsToAdapterZero", {"show"}, Command::Show,
     [](const CommandOptions& o) { return o.adapter == 0 && !o.adapterGiven; }},
    {"ShowAdapterTwo", {"show", "-a", "2"}, Command::Show,
     [](const CommandOptions& o) { return o.adapter == 2 && o.adapterGiven; }},
    {"ShowLargeAdapterNumberIsForTheRunToJudge", {"show", "-a", "17"}, Command::Show,
     [](const CommandOptions& o) { return o.adapter == 17; }},
    {"StatsDefaults", {"stats"}, Command::Stats,
     [](const CommandOptions& o) { return o.intervalSeconds == 1 && o.sampleCount == 1 && o.adapter == 0; }},
    {"StatsAllOptionsAnyOrder", {"stats", "-c", "5", "--csv", "-i", "2", "-a", "1"}, Command::Stats,
     [](const CommandOptions& o) {
         // The values 5, 2 and 1 must each land in their own field whatever the order of the
         // options, so they differ from one another and from the defaults of 1, 1 and 0.
         return o.sampleCount == 5 && o.intervalSeconds == 2 && o.adapter == 1 && o.format == OutputFormat::Csv;
     }},
    {"StatsJsonTwice", {"stats", "--json", "--json"}, Command::Stats,
     [](const CommandOptions& o) { return o.format == OutputFormat::Json; }},
    {"PingDefaults", {"ping", "127.0.0.1"}, Command::Ping,
     [](const CommandOptions& o) {
         return o.host == "127.0.0.1" && o.pingCount == 4 && o.timeoutMs == 1000 && !o.continuous;
     }},
    {"PingHostAfterOptions", {"ping", "-n", "10", "-w", "250", "gateway.lab"}, Command::Ping,
     [](const CommandOptions& o) { return o.host == "gateway.lab" && o.pingCount == 10 && o.timeoutMs == 250; }},
    {"PingContinuousCsv", {"ping", "host", "-t", "--csv"}, Command::Ping,
     [](const CommandOptions& o) { return o.continuous && o.format == OutputFormat::Csv; }},
    {"ThroughputDefaults", {"throughput", "N:"}, Command::Throughput,
     [](const CommandOptions& o) { return o.target == "N:" && o.sizeMb == 3 && o.passes == 4; }},
    {"ThroughputUncPathAndOptions", {"throughput", "\\\\server\\share", "-s", "11", "-p", "2", "-a", "1"},
     Command::Throughput,
     [](const CommandOptions& o) {
         // The literal stands for \\server\share at run time, so this row proves that the leading
         // double backslash survives parsing.
         return o.target == "\\\\server\\share" && o.sizeMb == 11 && o.passes == 2 && o.adapter == 1;
     }},
    {"ThroughputLargestSize", {"throughput", "N:", "-s", "256"}, Command::Throughput,
     [](const CommandOptions& o) { return o.sizeMb == 256; }},
    {"ReportToStandardOutput", {"report"}, Command::Report,
     [](const CommandOptions& o) { return o.outputFile.empty() && o.throughputTarget.empty(); }},
    {"ReportToFileWithThroughput", {"report", "--throughput", "N:\\", "-o", "C:\\r.json", "--json"},
     Command::Report,
     [](const CommandOptions& o) { return o.outputFile == "C:\\r.json" && o.throughputTarget == "N:\\"; }},
    {"FileNameWithBlanks", {"report", "-o", "my report.json"}, Command::Report,
     [](const CommandOptions& o) { return o.outputFile == "my report.json"; }},
    {"MetricsToStandardOutput", {"metrics"}, Command::Metrics,
     [](const CommandOptions& o) {
         return o.textfileDirectory.empty() && o.pingHost.empty() && o.throughputTarget.empty();
     }},
    {"MetricsEveryOption", {"metrics", "--ping", "gateway.lab", "--textfile", "C:\\metrics", "--throughput", "N:\\"},
     Command::Metrics,
     [](const CommandOptions& o) {
         return o.pingHost == "gateway.lab" && o.textfileDirectory == "C:\\metrics" && o.throughputTarget == "N:\\";
     }},
};

// The row's name becomes part of the test's name, so GoogleTest needs it to be unique within the
// table and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Commands, GoodCommandLineTest, testing::ValuesIn(kGoodCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct BadCase {
    const char* name;
    std::vector<std::string> arguments;
    Command command;         // the command the usage text is for
    const char* errorPart;   // what the message must name
};

void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

class BadCommandLineTest : public testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLineTest, IsBadUsage) {
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    ASSERT_EQ(parsed.outcome, Outcome::BadUsage);
    // For an unknown first word the command is None, which selects the program's general usage.
    // After a recognised command that command is kept, even though the line is refused.
    EXPECT_EQ(parsed.command, GetParam().command);
    // Looks for a part of the message, so a row can fix a whole sentence or just the option's
    // name. The full message is printed when the part is missing.
    EXPECT_NE(parsed.error.find(GetParam().errorPart), std::string::npos) << parsed.error;
}

// Number limits are tested just outside: an interval of 0 or 86401 is refused for a range of 1 to
// 86400, and a size of 257 fails where 256 passes in kGoodCases. A number has to be consumed
// whole, so 1x is refused, and 99999999999 does not fit an int and is refused rather than cut
// down. The -1 right after -a counts as its value, which is why the message quotes it as a bad
// number and not as an unknown option. An empty folder name counts as a missing one.
const BadCase kBadCases[] = {
    {"Nothing", {}, Command::None, "no command"},
    {"UnknownCommand", {"status"}, Command::None, "unknown command 'status'"},
    {"CommandsAreLowerCase", {"LIST"}, Command::None, "'LIST'"},
    {"ListTakesNoAdapter", {"list", "-a", "1"}, Command::List, "unknown option -a for list"},
    {"ListTakesNoArgument", {"list", "extra"}, Command::List, "unexpected argument 'extra'"},
    {"ListTakesNoCsv", {"list", "--csv"}, Command::List, "--csv is not an option of list"},
    {"ShowTakesNoCsv", {"show", "--csv"}, Command::Show, "--csv"},
    {"ReportTakesNoCsv", {"report", "--csv"}, Command::Report, "--csv"},
    {"AdapterWithoutNumber", {"show", "-a"}, Command::Show, "-a needs a number"},
    {"NegativeAdapter", {"show", "-a", "-1"}, Command::Show, "not '-1'"},
    {"AdapterNotANumber", {"show", "-a", "one"}, Command::Show, "not 'one'"},
    {"AdapterWithSuffix", {"show", "-a", "1x"}, Command::Show, "not '1x'"},
    {"AdapterPastInt", {"show", "-a", "99999999999"}, Command::Show, "-a needs"},
    {"ZeroInterval", {"stats", "-i", "0"}, Command::Stats, "-i needs a number from 1 to 86400"},
    {"IntervalTooLong", {"stats", "-i", "86401"}, Command::Stats, "-i"},
    {"ZeroSamples", {"stats", "-c", "0"}, Command::Stats, "-c needs a number from 1"},
    {"JsonAndCsv", {"stats", "--json", "--csv"}, Command::Stats, "cannot be combined"},
    {"StatsTakesNoCount", {"stats", "-n", "3"}, Command::Stats, "unknown option -n for stats"},
    {"PingWithoutHost", {"ping"}, Command::Ping, "ping needs a HOST"},
    {"PingWithTwoHosts", {"ping", "a", "b"}, Command::Ping, "unexpected argument 'b'"},
    {"PingZeroCount", {"ping", "a", "-n", "0"}, Command::Ping, "-n needs"},
    {"PingCountWithoutValue", {"ping", "a", "-n"}, Command::Ping, "-n needs"},
    {"PingZeroTimeout", {"ping", "a", "-w", "0"}, Command::Ping, "-w needs"},
    {"PingContinuousAndCount", {"ping", "a", "-t", "-n", "5"}, Command::Ping, "-t and -n cannot be combined"},
    {"PingUnknownOption", {"ping", "a", "-l", "32"}, Command::Ping, "unknown option -l for ping"},
    {"ThroughputWithoutTarget", {"throughput", "-s", "3"}, Command::Throughput, "throughput needs a TARGET"},
    {"ThroughputSizeZero", {"throughput", "N:", "-s", "0"}, Command::Throughput, "-s needs a number from 1 to 256"},
    {"ThroughputSizeTooLarge", {"throughput", "N:", "-s", "257"}, Command::Throughput, "-s"},
    {"ThroughputNoPasses", {"throughput", "N:", "-p", "0"}, Command::Throughput, "-p needs"},
    {"ThroughputTakesNoCsv", {"throughput", "N:", "--csv"}, Command::Throughput, "--csv"},
    {"ReportFileMissing", {"report", "-o"}, Command::Report, "-o needs a FILE"},
    {"ReportThroughputTargetMissing", {"report", "--throughput"}, Command::Report, "--throughput needs a TARGET"},
    {"ReportTakesNoArgument", {"report", "out.json"}, Command::Report, "unexpected argument 'out.json'"},
    {"OutputFileOnlyForReport", {"show", "-o", "x"}, Command::Show, "unknown option -o for show"},
    {"MetricsTakesNoJson", {"metrics", "--json"}, Command::Metrics,
     "--json is not an option of metrics: only list, show, stats, ping, throughput and report take it"},
    {"MetricsTakesNoCsv", {"metrics", "--csv"}, Command::Metrics, "--csv is not an option of metrics"},
    {"MetricsTakesNoAdapter", {"metrics", "-a", "0"}, Command::Metrics, "unknown option -a for metrics"},
    {"MetricsTakesNoArgument", {"metrics", "C:\\metrics"}, Command::Metrics, "unexpected argument 'C:\\metrics'"},
    {"TextfileWithoutFolder", {"metrics", "--textfile"}, Command::Metrics, "--textfile needs a DIR"},
    {"TextfileEmptyFolder", {"metrics", "--textfile", ""}, Command::Metrics, "--textfile needs a DIR"},
    {"MetricsPingWithoutHost", {"metrics", "--ping"}, Command::Metrics, "--ping needs a HOST"},
    {"PingOptionOnlyForMetrics", {"report", "--ping", "a"}, Command::Report, "unknown option --ping for report"},
    {"VersionIsNoCommandOption", {"list", "--version"}, Command::List, "unknown option --version for list"},
};

INSTANTIATE_TEST_SUITE_P(Commands, BadCommandLineTest, testing::ValuesIn(kBadCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

struct HelpCase {
    const char* name;
    std::vector<std::string> arguments;
    Command command;
};

void PrintTo(const HelpCase& c, std::ostream* out) { *out << c.name; }

class HelpCommandLineTest : public testing::TestWithParam<HelpCase> {};

TEST_P(HelpCommandLineTest, AsksForHelp) {
    const ParsedCommandLine parsed = ParseCommandLine(GetParam().arguments);
    EXPECT_EQ(parsed.outcome, Outcome::Help);
    EXPECT_EQ(parsed.command, GetParam().command);
}

// The four program-wide spellings lead to None. After the word help the next argument picks the
// command, so help metrics and metrics --help ask for the same text.
const HelpCase kHelpCases[] = {
    {"ProgramHelp", {"--help"}, Command::None},
    {"ShortHelp", {"-h"}, Command::None},
    {"WindowsHelp", {"/?"}, Command::None},
    {"HelpWord", {"help"}, Command::None},
    {"HelpWordForCommand", {"help", "ping"}, Command::Ping},
    {"CommandHelp", {"stats", "--help"}, Command::Stats},
    // Help wins over what else is wrong on the line.
    {"HelpDespiteBadOption", {"ping", "-n", "0", "--help"}, Command::Ping},
    {"HelpWithoutHost", {"throughput", "-h"}, Command::Throughput},
    {"MetricsHelp", {"metrics", "--help"}, Command::Metrics},
    {"HelpWordForMetrics", {"help", "metrics"}, Command::Metrics},
};

INSTANTIATE_TEST_SUITE_P(Commands, HelpCommandLineTest, testing::ValuesIn(kHelpCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

TEST(UsageTextTest, EachCommandsTextNamesItsOptions) {
    const struct {
        Command command;
        std::vector<const char*> parts;
    } cases[] = {
        {Command::None, {"list", "show", "stats", "ping", "throughput", "report", "--json", "--csv", "Exit codes"}},
        {Command::List, {"nimbelctl list", "--json"}},
        {Command::Show, {"nimbelctl show", "-a N"}},
        {Command::Stats, {"nimbelctl stats", "-a N", "-i SECONDS", "-c COUNT", "--csv"}},
        {Command::Ping, {"nimbelctl ping HOST", "-n COUNT", "-w TIMEOUT_MS", "-t", "--csv", "jitter"}},
        {Command::Throughput, {"nimbelctl throughput TARGET", "-s MB", "-p PASSES"}},
        {Command::Report, {"nimbelctl report", "-o FILE", "--throughput TARGET"}},
        {Command::Metrics, {"nimbelctl metrics", "--textfile DIR", "--ping HOST", "--throughput TARGET", "Prometheus"}},
    };
    for (const auto& c : cases) {
        const std::string usage = UsageText(c.command);
        // Must come before back(), which is undefined for an empty string; the ASSERT ends the
        // test here.
        ASSERT_FALSE(usage.empty());
        EXPECT_EQ(usage.back(), '\n');
        for (const char* part : c.parts) EXPECT_NE(usage.find(part), std::string::npos) << part << " in\n" << usage;
    }
}

TEST(VersionTest, TheProgramsVersion) {
    const ParsedCommandLine parsed = ParseCommandLine({"--version"});
    EXPECT_EQ(parsed.outcome, Outcome::Version);
    EXPECT_EQ(VersionText(), std::string("nimbelctl ") + NIMBEL_VERSION_TEXT + "\n");
}

// None is left out because it names no command. The list is kept by hand: a command added to the
// enum escapes the help test below until it is added here too.
const Command kEveryCommand[] = {Command::List,       Command::Show,   Command::Stats,  Command::Ping,
                                 Command::Throughput, Command::Report, Command::Metrics};

// The program's usage line of the command, and the lines that continue it.
std::string ProgramUsageEntry(Command command) {
    const std::string usage = UsageText(Command::None);
    // The newline and two blanks tie the match to the start of an entry line, and the blank after
    // the name keeps a longer name with the same beginning from matching. An entry on the text's
    // very first line would not be found.
    const std::size_t start = usage.find(std::string("\n  ") + CommandName(command) + " ");
    if (start == std::string::npos) return "";
    std::size_t end = usage.find('\n', start + 1);
    // A continuation line starts with more than the two blanks of an entry.
    while (end != std::string::npos && usage.compare(end, 4, "\n   ") == 0) end = usage.find('\n', end + 1);
    // start is the newline before the entry, so the copy begins one further and leaves out both
    // line ends: with start 100 and end 180 it takes 79 characters, 101 to 179. When no newline
    // follows, the copy runs to the end of the text.
    return usage.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Holds two texts against OptionNames: the command's own usage must mention the option, and the
// command's entry in the program's usage must offer it in brackets, apart from the two output
// forms. An option that OptionNames gains but one of the texts lacks fails here.
TEST(UsageTextTest, TheProgramsHelpListsEveryOptionOfEveryCommand) {
    const std::string usage = UsageText(Command::None);
    for (const Command command : kEveryCommand) {
        const std::string entry = ProgramUsageEntry(command);
        ASSERT_FALSE(entry.empty()) << CommandName(command) << " in\n" << usage;
        const std::string own = UsageText(command);
        for (const std::string& option : OptionNames(command)) {
            EXPECT_NE(own.find(option), std::string::npos) << option << " in\n" << own;
            // The forms of output are named once for all commands.
            if (option == "--json" || option == "--csv") continue;
            // The bracket makes the match start at an option: a bare -t would also be found inside
            // --textfile.
            EXPECT_NE(entry.find("[" + option), std::string::npos) << option << " of " << CommandName(command) << " in\n"
                                                                    << entry;
        }
    }
    // --version is given without a command, so it gets a check of its own outside the loop.
    EXPECT_NE(usage.find("--version"), std::string::npos);
}

}  // namespace
