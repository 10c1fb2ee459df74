/*
 * Turns the argument list into a command with its options, a request for help or the version, or
 * an error message. One table of options drives the work: the parser looks an argument up there,
 * checks that the command takes it, and stores the value through a member pointer. The same table
 * tells callers which options a command has. Help is searched for before any option is judged, and
 * the rules that concern several arguments at once are settled last. The usage texts are written
 * by hand, so a changed range or default has to be changed there too.
 */
#include "ctl/command_line.h"

#include <climits>
#include <cstdint>

#include "build_values.h"

namespace {

struct NamedCommand {
    const char* name;
    Command command;
};

// Read in both directions: the parser goes from name to command, CommandName from command to name.
// Command::None has no row, so no argument can select it.
constexpr NamedCommand kCommands[] = {
    {"list", Command::List},   {"show", Command::Show},     {"stats", Command::Stats},
    {"ping", Command::Ping},   {"throughput", Command::Throughput}, {"report", Command::Report},
    {"metrics", Command::Metrics},
};

using Commands = std::vector<Command>;

// Decides which members of an Option are used and how many arguments it takes up: Number and Text
// consume the argument that follows, Format and Flag stand alone.
enum class Kind { Format, Flag, Number, Text };

// One option: the commands that take it and what it sets. The options are few and their messages
// exact: a general parser (CLI11) would also take "-a2", "-a 0x10" and "-a ' 5'", judge a value
// before it sees --help, refuse a repeated option, and word every message its own way.
struct Option {
    const char* name;
    Commands commands;
    Kind kind;
    OutputFormat format = OutputFormat::Text;
    // A member pointer lets a table row name the field to set before any CommandOptions exists.
    // The pointer that belongs to the row's kind must be set, because ReadOption follows it
    // without a null test.
    bool CommandOptions::*flag = nullptr;
    // Both bounds are inclusive. A maximum of INT_MAX is worded as having no upper limit.
    int minimum = 0;
    int maximum = 0;
    int CommandOptions::*number = nullptr;
    // What a text option's value is called in its message.
    const char* valueName = nullptr;
    std::string CommandOptions::*text = nullptr;
};

// This builder and the three after it fill in only what their kind needs; the other members keep
// their null or zero defaults.
Option FormatOption(const char* name, Commands commands, OutputFormat format) {
    Option option{name, std::move(commands), Kind::Format};
    option.format = format;
    return option;
}

Option FlagOption(const char* name, Commands commands, bool CommandOptions::*flag) {
    Option option{name, std::move(commands), Kind::Flag};
    option.flag = flag;
    return option;
}

Option NumberOption(const char* name, Commands commands, int minimum, int maximum, int CommandOptions::*number) {
    Option option{name, std::move(commands), Kind::Number};
    option.minimum = minimum;
    option.maximum = maximum;
    option.number = number;
    return option;
}

Option TextOption(const char* name, Commands commands, const char* valueName, std::string CommandOptions::*text) {
    Option option{name, std::move(commands), Kind::Text};
    option.valueName = valueName;
    option.text = text;
    return option;
}

// Built on the first call and then shared by the parser and OptionNames. Names must be unique,
// since ReadOption settles the matter at the first row that matches, and the order of the rows is
// the order OptionNames gives.
const std::vector<Option>& Options() {
    using C = Command;
    static const std::vector<Option> options = {
        FormatOption("--json", {C::List, C::Show, C::Stats, C::Ping, C::Throughput, C::Report}, OutputFormat::Json),
        FormatOption("--csv", {C::Stats, C::Ping}, OutputFormat::Csv),
        NumberOption("-a", {C::Show, C::Stats, C::Throughput}, 0, INT_MAX, &CommandOptions::adapter),
        NumberOption("-i", {C::Stats}, 1, 86400, &CommandOptions::intervalSeconds),
        NumberOption("-c", {C::Stats}, 1, 1000000, &CommandOptions::sampleCount),
        NumberOption("-n", {C::Ping}, 1, 1000000, &CommandOptions::pingCount),
        NumberOption("-w", {C::Ping}, 1, 600000, &CommandOptions::timeoutMs),
        FlagOption("-t", {C::Ping}, &CommandOptions::continuous),
        NumberOption("-s", {C::Throughput}, 1, 256, &CommandOptions::sizeMb),
        NumberOption("-p", {C::Throughput}, 1, 100, &CommandOptions::passes),
        TextOption("-o", {C::Report}, "FILE", &CommandOptions::outputFile),
        TextOption("--throughput", {C::Report, C::Metrics}, "TARGET", &CommandOptions::throughputTarget),
        TextOption("--textfile", {C::Metrics}, "DIR", &CommandOptions::textfileDirectory),
        TextOption("--ping", {C::Metrics}, "HOST", &CommandOptions::pingHost),
    };
    return options;
}

bool Takes(const Option& option, Command command) {
    for (const Command c : option.commands)
        if (c == command) return true;
    return false;
}

// "stats and ping", "list, show and report".
std::string CommandList(const Commands& commands) {
    std::string list;
    for (std::size_t i = 0; i < commands.size(); ++i) {
        // The last separator differs from the others: with three commands, i = 1 adds ", " and i =
        // 2 adds " and ". A list of one gets no separator.
        if (i > 0) list += i + 1 == commands.size() ? " and " : ", ";
        list += CommandName(commands[i]);
    }
    return list;
}

// Whole arguments are compared, so "-help" is not a request for help. "/?" has no leading dash and
// would otherwise be taken for a positional argument.
bool IsHelp(const std::string& argument) {
    return argument == "--help" || argument == "-h" || argument == "-?" || argument == "/?";
}

// Plain decimal digits within the range; no sign, blanks or suffix.
bool ReadNumber(const std::string& text, int minimum, int maximum, int& value) {
    // Ten characters are enough for INT_MAX, 2147483647, and even 9999999999 fits in 64 bits, so
    // the sum below cannot overflow before its range is checked. Leading zeros count towards the
    // length: "007" reads as 7, but eleven digits are refused whatever their value.
    if (text.empty() || text.size() > 10) return false;
    std::int64_t number = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return false;
        number = number * 10 + (c - '0');
    }
    if (number < minimum || number > maximum) return false;
    // Written only on success, so a refused number leaves the caller's value as it was.
    value = static_cast<int>(number);
    return true;
}

std::string RangeText(const Option& option) {
    // For -a this gives "a number of 0 or more" instead of showing INT_MAX; -s gets "a number from
    // 1 to 256".
    if (option.maximum == INT_MAX) return "a number of " + std::to_string(option.minimum) + " or more";
    return "a number from " + std::to_string(option.minimum) + " to " + std::to_string(option.maximum);
}

// The command's one positional argument, if it has one, and what it is called.
const char* PositionalName(Command command) {
    // The name is used in the message for a missing argument, and null makes Parse refuse any
    // positional argument. Parse stores Ping's in host and every other command's in target, so a
    // new command named here needs its place there as well.
    if (command == Command::Ping) return "HOST";
    if (command == Command::Throughput) return "TARGET";
    return nullptr;
}

// The state of one parse, good for a single call of Parse because nothing is reset. It refers to
// the caller's arguments without copying them, so they must outlive it.
class Parser {
public:
    explicit Parser(const std::vector<std::string>& commandLine) : arguments(commandLine) {}

    ParsedCommandLine Parse();

private:
    // The command stays in the result if it was already recognised, which lets main print that
    // command's usage after the error instead of the program's.
    ParsedCommandLine Fail(const std::string& error) {
        result.outcome = ParsedCommandLine::Outcome::BadUsage;
        result.error = error;
        return result;
    }
    // False with result.error set.
    bool ReadOption(std::size_t& at);
    bool SetFormat(const Option& option);

    const std::vector<std::string>& arguments;
    ParsedCommandLine result;
    bool positionalGiven = false;
    // Whether -n was written; the value alone cannot tell "-n 4" from the default of 4.
    bool countGiven = false;
    bool formatGiven = false;
};

// A format the command does not take gets a fuller message than other options do. "list --csv"
// gives "--csv is not an option of list: only stats and ping take it".
bool Parser::SetFormat(const Option& option) {
    const Command command = result.command;
    if (!Takes(option, command)) {
        result.error = std::string(option.name) + " is not an option of " + CommandName(command) + ": only " +
                       CommandList(option.commands) + " take it";
        return false;
    }
    // The same format twice is accepted, a different second one is not. Without formatGiven, the
    // first --json would already clash with the default Text.
    if (formatGiven && result.options.format != option.format) {
        result.error = "--json and --csv cannot be combined";
        return false;
    }
    formatGiven = true;
    result.options.format = option.format;
    return true;
}

// On success, at is left on the last argument used, and the loop in Parse steps past it. For "-n
// 10" with -n at index 2, at becomes 3 and parsing goes on at 4.
bool Parser::ReadOption(std::size_t& at) {
    const std::string& argument = arguments[at];
    const Command command = result.command;
    CommandOptions& options = result.options;
    for (const Option& option : Options()) {
        if (argument != option.name) continue;
        // Comes before the general test of the command, because SetFormat makes that test itself
        // with its own message.
        if (option.kind == Kind::Format) return SetFormat(option);
        // An option that belongs to other commands is reported like one that does not exist: "ping
        // -s 5" gives "unknown option -s for ping".
        if (!Takes(option, command)) break;
        const bool hasValue = at + 1 < arguments.size();
        switch (option.kind) {
        case Kind::Flag:
            options.*option.flag = true;
            return true;
        case Kind::Text:
            // An empty value is refused because an empty string is how RunMetrics recognises that
            // an option was not given.
            if (!hasValue || arguments[at + 1].empty()) {
                result.error = argument + " needs a " + option.valueName;
                return false;
            }
            options.*option.text = arguments[++at];
            return true;
        case Kind::Number:
            // The number goes straight into its option field, so when an option is repeated the
            // last value counts.
            if (!hasValue || !ReadNumber(arguments[at + 1], option.minimum, option.maximum, options.*option.number)) {
                // "-s 300" gives "-s needs a number from 1 to 256, not '300'". When -s is the last
                // argument there is nothing to quote and the message ends after the range.
                result.error = argument + " needs " + RangeText(option) +
                               (hasValue ? ", not '" + arguments[at + 1] + "'" : "");
                return false;
            }
            // For these two options it matters that they were given at all, whatever the value:
            // "-a 0" sets the same number as the default but also sets adapterGiven.
            if (option.number == &CommandOptions::adapter) options.adapterGiven = true;
            if (option.number == &CommandOptions::pingCount) countGiven = true;
            ++at;
            return true;
        // Already handled before the switch; the case keeps the switch complete over Kind.
        case Kind::Format:
            break;
        }
    }
    result.error = "unknown option " + argument + " for " + CommandName(command);
    return false;
}

ParsedCommandLine Parser::Parse() {
    if (arguments.empty()) return Fail("no command given");
    const std::string& first = arguments[0];
    // Recognised only in first place. After a command, --version goes through ReadOption like any
    // other option.
    if (first == "--version") {
        result.outcome = ParsedCommandLine::Outcome::Version;
        return result;
    }
    if (IsHelp(first) || first == "help") {
        result.outcome = ParsedCommandLine::Outcome::Help;
        // "help stats" selects the text for stats. An unknown name leaves the command at None,
        // which UsageText answers with the program's own text.
        if (first == "help" && arguments.size() > 1) {
            for (const NamedCommand& entry : kCommands)
                if (arguments[1] == entry.name) result.command = entry.command;
        }
        return result;
    }
    for (const NamedCommand& entry : kCommands)
        if (first == entry.name) result.command = entry.command;
    if (result.command == Command::None) return Fail("unknown command '" + first + "'");

    // A pass of its own, so that help wins over errors further left: "ping -n abc --help" shows
    // the usage of ping and never judges abc. Option values are looked at too, so a value spelled
    // "-h" also asks for help.
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        if (IsHelp(arguments[at])) {
            result.outcome = ParsedCommandLine::Outcome::Help;
            return result;
        }
    }
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        const std::string& argument = arguments[at];
        // A lone "-" is too short to be an option and counts as a positional argument. So does an
        // empty argument, which is then refused below.
        const bool looksLikeOption = argument.size() > 1 && argument[0] == '-';
        if (looksLikeOption) {
            if (!ReadOption(at)) return Fail(result.error);
            continue;
        }
        // One positional argument at most: "ping a b" fails with "unexpected argument 'b' for
        // ping", and "list a" fails because list takes none.
        const char* positional = PositionalName(result.command);
        if (!positional || positionalGiven || argument.empty())
            return Fail("unexpected argument '" + argument + "' for " + CommandName(result.command));
        (result.command == Command::Ping ? result.options.host : result.options.target) = argument;
        positionalGiven = true;
    }
    if (const char* positional = PositionalName(result.command); positional && !positionalGiven)
        return Fail(std::string(CommandName(result.command)) + " needs a " + positional);
    // Checked after the loop so that the order of the two does not matter. "-t -n 4" is refused as
    // well, although 4 is the default count.
    if (result.options.continuous && countGiven) return Fail("-t and -n cannot be combined");
    result.outcome = ParsedCommandLine::Outcome::Run;
    return result;
}

}  // namespace

const char* CommandName(Command command) {
    for (const NamedCommand& entry : kCommands)
        if (entry.command == command) return entry.name;
    return "nimbelctl";
}

// Drawn from the table the parser uses, so the names agree with what it accepts. Metrics gives
// --throughput, --textfile and --ping, in that order.
std::vector<std::string> OptionNames(Command command) {
    std::vector<std::string> names;
    for (const Option& option : Options())
        if (Takes(option, command)) names.push_back(option.name);
    return names;
}

ParsedCommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    return Parser(arguments).Parse();
}

std::string VersionText() {
    return std::string("nimbelctl ") + NIMBEL_VERSION_TEXT + "\n";
}

// The ranges repeat those in Options and the defaults those in CommandOptions; nothing ties them
// together, so they have to be changed together.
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
    case Command::Metrics:
        return "Usage: nimbelctl metrics [--textfile DIR] [--ping HOST] [--throughput TARGET]\n"
               "\n"
               "Gives every supported adapter's counters, link state, speed and duplex in Prometheus' text\n"
               "format, with the time and duration of the collection and whether it succeeded. --textfile\n"
               "writes them to DIR\\nimbel.prom, whole or not at all, for a textfile collector instead of\n"
               "the standard output. --ping adds 4 echo requests to HOST, --throughput a throughput run to\n"
               "TARGET (3 MB, 4 passes), each with a success gauge of its own. Exit code 1 when any success\n"
               "gauge is 0; the metrics are written all the same.\n";
    // None leaves the switch for the program's general text below.
    case Command::None:
        break;
    }
    return "Usage: nimbelctl COMMAND [OPTIONS]\n"
           "\n"
           "Commands:\n"
           "  list                                          the supported adapters\n"
           "  show [-a N]                                   the General page's facts of adapter N\n"
           "  stats [-a N] [-i SECONDS] [-c COUNT]          samples of adapter N's counters\n"
           "  ping HOST [-n COUNT] [-w TIMEOUT_MS] [-t]     echo requests to HOST\n"
           "  throughput TARGET [-s MB] [-p PASSES] [-a N]  copies to and from a network path\n"
           "  report [-o FILE] [--throughput TARGET]        all of it as one JSON document\n"
           "  metrics [--textfile DIR] [--ping HOST] [--throughput TARGET]\n"
           "                                                the counters for Prometheus\n"
           "\n"
           "Every command but metrics takes --json; stats and ping also take --csv.\n"
           "nimbelctl COMMAND --help describes one command; nimbelctl --version gives the version.\n"
           "Exit codes: 0 success, 1 failure to measure, 2 bad usage.\n";
}
