// The metrics text from outside texts (an adapter's label, device id, family and counter readings,
// a ping host): every line is a # HELP, a # TYPE or a sample whose labels read back as given (bytes
// that are not UTF-8 as U+FFFD), and the whole text is UTF-8 ending with a line feed.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdlib>
#include <string>

#include "model/metrics/adapter_metrics.h"
#include "model/report/json_writer.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

// Moves from one sequence to the next. A length of 0 has to end the loop, since adding it would
// never advance `at`. An empty text passes.
bool IsUtf8(const std::string& text) {
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = Utf8SequenceLength(text, at);
        if (length == 0) return false;
        at += length;
    }
    return true;
}

// Serves metric names and label names alike. A digit is accepted except as the first character, so
// "a1" passes and "1a" stops at once.
bool IsNameCharacter(char c, bool first) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_' || c == ':' || (!first && c >= '0' && c <= '9');
}

// Reads a sample line's labels from `at` (just after the '{') to the '}'; false when malformed.
bool ReadLabels(const std::string& line, std::size_t& at, MetricLabels& labels) {
    while (at < line.size() && line[at] != '}') {
        const std::size_t nameStart = at;
        while (at < line.size() && IsNameCharacter(line[at], at == nameStart)) ++at;
        // `at` may equal the line's size here. compare() accepts that position and finds an empty
        // text, which differs from the expected two characters, so a cut line is refused rather
        // than read past its end.
        if (at == nameStart || line.compare(at, 2, "=\"") != 0) return false;
        std::string name = line.substr(nameStart, at - nameStart);
        at += 2;
        std::string value;
        // Undoes the escapes while it collects the value: the characters a\"b give a"b, and a
        // backslash followed by n gives a line feed. The loop leaves `at` on the closing quote,
        // which the step after the loop relies on.
        for (;; ++at) {
            if (at >= line.size()) return false;
            const char c = line[at];
            if (c == '"') break;
            if (c != '\\') {
                value.push_back(c);
                continue;
            }
            // A backslash must be followed by n, another backslash or a quote. Any other
            // character, or the end of the line, makes the labels malformed.
            if (++at >= line.size()) return false;
            if (line[at] == 'n') value.push_back('\n');
            else if (line[at] == '\\' || line[at] == '"') value.push_back(line[at]);
            else return false;
        }
        labels.emplace_back(std::move(name), std::move(value));
        if (++at < line.size() && line[at] == ',') ++at;
    }
    // On success `at` rests on the '}', and the caller steps over it. False here means that the
    // line ended before the labels were closed.
    return at < line.size();
}

}  // namespace

// Fills a scrape with one adapter and one ping host, then reads the produced text back line by
// line. The texts given stay in `entry` and `host`, because the labels are compared with them at
// the end.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    MetricsScrape scrape;
    scrape.listed = true;
    scrape.countersRead = input.ConsumeBool();
    scrape.startedUnixMs = input.ConsumeIntegral<std::int64_t>();
    scrape.durationSeconds = input.ConsumeFloatingPoint<double>();
    AdapterReport entry;
    entry.adapter.label = input.ConsumeRandomLengthString(64);
    entry.adapter.deviceId = input.ConsumeRandomLengthString(16);
    entry.adapter.family = input.ConsumeRandomLengthString(16);
    StatsTexts texts;
    texts.connectionStatus = input.ConsumeBool() ? "Connected" : "Disconnected";
    texts.lineSpeed = input.ConsumeRandomLengthString(32);
    texts.packetsSent = input.ConsumeRandomLengthString(24);
    texts.crcErrors = input.ConsumeRandomLengthString(24);
    entry.statistics = Statistics{input.ConsumeBool(), {{0, texts}}};
    scrape.adapters.push_back(entry);
    const std::string host = input.ConsumeRandomLengthString(32);
    scrape.ping = PingProbe{host, std::nullopt};

    const std::string text = MetricsText(scrape);
    FUZZ_CHECK(IsUtf8(text));
    // The loop below depends on this: with a line feed at the very end, find() succeeds from every
    // start. Otherwise npos + 1 would wrap to 0 and the loop would begin again.
    FUZZ_CHECK(!text.empty() && text.back() == '\n');
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t end = text.find('\n', start);
        const std::string line = text.substr(start, end - start);
        start = end + 1;
        if (line.rfind("# HELP nimbel_", 0) == 0 || line.rfind("# TYPE nimbel_", 0) == 0) continue;
        std::size_t at = 0;
        while (at < line.size() && IsNameCharacter(line[at], at == 0)) ++at;
        // An empty line fails here too, since no name character was read.
        FUZZ_CHECK(at > 0 && line.rfind("nimbel_", 0) == 0);
        MetricLabels labels;
        // Labels are optional. When present, one step passes the '{' and another the '}', so that
        // `at` ends on the blank before the value.
        if (at < line.size() && line[at] == '{') {
            ++at;
            FUZZ_CHECK(ReadLabels(line, at, labels));
            ++at;
        }
        FUZZ_CHECK(at < line.size() && line[at] == ' ');
        const std::string value = line.substr(at + 1);
        char* rest = nullptr;
        std::strtod(value.c_str(), &rest);
        // strtod must use up the whole value, so anything after the number breaks the rule. The
        // test for an empty value is needed because strtod leaves `rest` at the terminator there
        // as well.
        FUZZ_CHECK(!value.empty() && (*rest == '\0' || value == "NaN" || value == "+Inf" || value == "-Inf"));
        for (const auto& [name, labelValue] : labels) {
            // A label with any other name is compared with itself, so only its form is checked and
            // not its content.
            const std::string& given = name == "adapter" ? entry.adapter.label
                                       : name == "device_id" ? entry.adapter.deviceId
                                       : name == "family" ? entry.adapter.family
                                       : name == "host" ? host
                                                        : labelValue;
            if (IsUtf8(given)) FUZZ_CHECK(labelValue == given);
        }
    }
    return 0;
}
