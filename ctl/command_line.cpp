#include "ctl/command_line.h"

#include <climits>
#include <cstdint>

namespace {

struct CommandName {
    const char* name;
    Command command;
};

constexpr CommandName kCommands[] = {
    {"list", Command::List},   {"show", Command::Show},           {"stats", Command::Stats},
    {"ping", Command::Ping},   {"throughput", Command::Throughput}, {"report", Command::Report},
};

// One numeric option: its name, the commands that take it, its range and its field.
struct NumberOption {
    const char* name;
    std::vector<Command> commands;
    int minimum;
    int maximum;
    int CommandOptions::*field;
};

const NumberOption kNumberOptions[] = {
    {"-a", {Command::Show, Command::Stats, Command::Throughput}, 0, INT_MAX, &CommandOptions::adapter},
    {"-i", {Command::Stats}, 1, 86400, &CommandOptions::intervalSeconds},
    {"-c", {Command::Stats}, 1, 1000000, &CommandOptions::sampleCount},
    {"-n", {Command::Ping}, 1, 1000000, &CommandOptions::pingCount},
    {"-w", {Command::Ping}, 1, 600000, &CommandOptions::timeoutMs},
    {"-s", {Command::Throughput}, 1, 256, &CommandOptions::sizeMb},
    {"-p", {Command::Throughput}, 1, 100, &CommandOptions::passes},
};

const char* NameOf(Command command) {
    for (const CommandName& entry : kCommands)
        if (entry.command == command) return entry.name;
    return "nimbelctl";
}

bool Takes(const std::vector<Command>& commands, Command command) {
    for (const Command c : commands)
        if (c == command) return true;
    return false;
}

bool IsHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}

// Plain decimal digits within the range; no sign, blanks or suffix.
bool ReadNumber(const std::string& text, int minimum, int maximum, int& value) {
    if (text.empty() || text.size() > 10) return false;
    std::int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < minimum || number > maximum) return false;
    value = static_cast<int>(number);
    return true;
}

std::string RangeText(const NumberOption& option) {
    if (option.maximum == INT_MAX) return "a number of " + std::to_string(option.minimum) + " or more";
    return "a number from " + std::to_string(option.minimum) + " to " + std::to_string(option.maximum);
}

// The command's one positional argument, if it has one, and what it is called.
const char* PositionalName(Command command) {
    if (command == Command::Ping) return "HOST";
    if (command == Command::Throughput) return "TARGET";
    return nullptr;
}

class Parser {
public:
    explicit Parser(const std::vector<std::string>& commandLine) : arguments(commandLine) {}

    ParsedCommandLine Parse();

private:
    ParsedCommandLine Fail(const std::string& error) {
        result.outcome = ParsedCommandLine::Outcome::BadUsage;
        result.error = error;
        return result;
    }
    // False with result.error set.
    bool Option(std::size_t& at);
    bool SetFormat(OutputFormat format);

    const std::vector<std::string>& arguments;
    ParsedCommandLine result;
    bool positionalGiven = false;
    bool countGiven = false;
    bool formatGiven = false;
};

bool Parser::SetFormat(OutputFormat format) {
    const Command command = result.command;
    if (format == OutputFormat::Csv && command != Command::Stats && command != Command::Ping) {
        result.error = std::string("--csv is not an option of ") + NameOf(command) + ": only stats and ping take it";
        return false;
    }
    if (formatGiven && result.options.format != format) {
        result.error = "--json and --csv cannot be combined";
        return false;
    }
    formatGiven = true;
    result.options.format = format;
    return true;
}

bool Parser::Option(std::size_t& at) {
    const std::string& argument = arguments[at];
    const Command command = result.command;
    CommandOptions& options = result.options;
    if (argument == "--json") return SetFormat(OutputFormat::Json);
    if (argument == "--csv") return SetFormat(OutputFormat::Csv);
    if (argument == "-t" && command == Command::Ping) {
        options.continuous = true;
        return true;
    }
    const bool takesValue = (argument == "-o" || argument == "--throughput") && command == Command::Report;
    if (takesValue) {
        if (at + 1 >= arguments.size() || arguments[at + 1].empty()) {
            result.error = argument + (argument == "-o" ? " needs a FILE" : " needs a TARGET");
            return false;
        }
        (argument == "-o" ? options.outputFile : options.throughputTarget) = arguments[++at];
        return true;
    }
    for (const NumberOption& option : kNumberOptions) {
        if (argument != option.name || !Takes(option.commands, command)) continue;
        if (at + 1 >= arguments.size() ||
            !ReadNumber(arguments[at + 1], option.minimum, option.maximum, options.*option.field)) {
            result.error = argument + " needs " + RangeText(option) +
                           (at + 1 < arguments.size() ? ", not '" + arguments[at + 1] + "'" : "");
            return false;
        }
        if (option.field == &CommandOptions::adapter) options.adapterGiven = true;
        if (option.field == &CommandOptions::pingCount) countGiven = true;
        ++at;
        return true;
    }
    result.error = "unknown option " + argument + " for " + NameOf(command);
    return false;
}

ParsedCommandLine Parser::Parse() {
    if (arguments.empty()) return Fail("no command given");
    const std::string& first = arguments[0];
    if (IsHelp(first) || first == "help") {
        result.outcome = ParsedCommandLine::Outcome::Help;
        if (first == "help" && arguments.size() > 1) {
            for (const CommandName& entry : kCommands)
                if (arguments[1] == entry.name) result.command = entry.command;
        }
        return result;
    }
    for (const CommandName& entry : kCommands)
        if (first == entry.name) result.command = entry.command;
    if (result.command == Command::None) return Fail("unknown command '" + first + "'");

    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        if (IsHelp(argument)) {
            result.outcome = ParsedCommandLine::Outcome::Help;
            return result;
        }
    }
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        const bool looksLikeOption = argument.size() > 1 && argument[0] == '-';
        if (looksLikeOption) {
            if (!Option(at)) return Fail(result.error);
            continue;
        }
        const char* positional = PositionalName(result.command);
        if (!positional || positionalGiven || argument.empty())
            return Fail("unexpected argument '" + argument + "' for " + NameOf(result.command));
        (result.command == Command::Ping ? result.options.host : result.options.target) = argument;
        positionalGiven = true;
    }
    if (const char* positional = PositionalName(result.command); positional && !positionalGiven)
        return Fail(std::string(NameOf(result.command)) + " needs a " + positional);
    if (result.options.continuous && countGiven) return Fail("-t and -n cannot be combined");
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

}  // namespace

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).Parse();
}

std::string UsageText(Command command) {
    switch (command) {
    case Command::List:
        return "Usage: nimbelctl list [--json]\n"
               "\n"
               "Lists the supported network adapters: index, label, family, device id and device status.\n";
    case Command::Show:
        return "Usage: nimbelctl show [-a N] [--json]\n"
               "\n"
               "Shows what the General page shows for adapter N (default 0): host name, domain, IP address,\n"
               "subnet mask, gateway, DNS and WINS servers, DHCP state, server and lease times, IRQ, I/O and\n"
               "memory ranges, MAC address and device status.\n";
    case Command::Stats:
        return "Usage: nimbelctl stats [-a N] [-i SECONDS] [-c COUNT] [--json | --csv]\n"
               "\n"
               "Samples the counters of adapter N (default 0) COUNT times (default 1), SECONDS apart\n"
               "(default 1). Each sample has its time in UTC; from the second on, the change per second.\n";
    case Command::Ping:
        return "Usage: nimbelctl ping HOST [-n COUNT] [-w TIMEOUT_MS] [-t] [--json | --csv]\n"
               "\n"
               "Sends COUNT echo requests (default 4) to HOST, waiting TIMEOUT_MS for each reply\n"
               "(default 1000); -t goes on until Ctrl+C. One line per request, then sent, received, lost,\n"
               "minimum, average, maximum and jitter (mean difference of consecutive round-trip times).\n";
    case Command::Throughput:
        return "Usage: nimbelctl throughput TARGET [-s MB] [-p PASSES] [-a N] [--json]\n"
               "\n"
               "Writes a test file of MB megabytes (1 to 256, default 3; 1 MB = 1,024,000 bytes) to the\n"
               "network drive or UNC path TARGET and reads it back, PASSES times (1 to 100, default 4),\n"
               "past the system cache. Gives each pass's send and receive rates, their mean and spread,\n"
               "and the share of adapter N's link speed (default: the only supported adapter).\n";
    case Command::Report:
        return "Usage: nimbelctl report [-o FILE] [--throughput TARGET] [--json]\n"
               "\n"
               "Writes one JSON document with everything list, show and stats give for every adapter, a\n"
               "short ping of each adapter's default gateway, and a throughput run to TARGET when asked,\n"
               "to FILE or to the standard output.\n";
    case Command::None:
        break;
    }
    return "Usage: nimbelctl COMMAND [OPTIONS]\n"
           "\n"
           "Commands:\n"
           "  list                                        the supported adapters\n"
           "  show [-a N]                                 the General page's facts of adapter N\n"
           "  stats [-a N] [-i SECONDS] [-c COUNT]        samples of adapter N's counters\n"
           "  ping HOST [-n COUNT] [-w TIMEOUT_MS] [-t]   echo requests to HOST\n"
           "  throughput TARGET [-s MB] [-p PASSES]       copies to and from a network path\n"
           "  report [-o FILE] [--throughput TARGET]      all of it as one JSON document\n"
           "\n"
           "Every command takes --json; stats and ping also take --csv.\n"
           "nimbelctl COMMAND --help describes one command.\n"
           "Exit codes: 0 success, 1 failure to measure, 2 bad usage.\n";
}
