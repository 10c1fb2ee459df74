/*
 * Builds the exposition text by appending to one string, family by family and sample by sample.
 * Label values, help texts and numbers each go through their own escaping or formatting function
 * on the way. Family and label names are written as given, so the caller must supply names the
 * format accepts. UTF-8 checking is shared with the JSON writer, so both agree on what a valid
 * sequence is.
 */
#include "model/metrics/exposition.h"

#include <charconv>
#include <cmath>

#include "model/report/json_writer.h"

namespace {

constexpr char kReplacement[] = "\xEF\xBF\xBD";
// Beyond this a double no longer holds every whole number exactly in 15 digits.
constexpr double kLargestPlain = 1e15;
// Below this, fixed notation would be mostly zeros.
constexpr double kSmallestPlain = 1e-5;

const char* TypeName(MetricType type) {
    return type == MetricType::Counter ? "counter" : "gauge";
}

std::string ValueText(const std::variant<std::uint64_t, double>& value) {
    // A total prints straight from its integer; by way of a double, one above 2^53 such as
    // 9007199254740993 would be rounded.
    if (const auto* total = std::get_if<std::uint64_t>(&value)) return std::to_string(*total);
    return SampleValueText(std::get<double>(value));
}

}  // namespace

std::string EscapedLabelValue(std::string_view value) {
    std::string escaped;
    for (std::size_t at = 0; at < value.size();) {
        const std::size_t length = Utf8SequenceLength(value, at);
        // A byte that starts no valid sequence is replaced alone and the scan resumes at the next
        // byte, so two stray bytes give two replacement characters.
        if (length == 0) {
            escaped += kReplacement;
            ++at;
            continue;
        }
        const char c = value[at];
        if (length > 1)
            escaped.append(value, at, length);
        else if (c == '\\')
            escaped += "\\\\";
        else if (c == '"')
            escaped += "\\\"";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped.push_back(c);
        at += length;
    }
    return escaped;
}

std::string EscapedHelp(std::string_view help) {
    std::string escaped;
    for (const char c : help) {
        if (c == '\\')
            escaped += "\\\\";
        else if (c == '\n')
            escaped += "\\n";
        else
            escaped.push_back(c);
    }
    return escaped;
}

std::string SampleValueText(double value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "+Inf" : "-Inf";
    // Below 10^15 the cast to long long is exact, so 3.0 prints as 3; negative zero takes this
    // path too and prints as 0.
    if (value == std::floor(value) && std::fabs(value) < kLargestPlain)
        return std::to_string(static_cast<long long>(value));
    // Fixed notation from 10^-5 up needs about two dozen characters at most, so the buffer
    // suffices without a look at the error code. Lowering kSmallestPlain a long way would end
    // that.
    char text[64];
    const double magnitude = std::fabs(value);
    const auto result = magnitude >= kSmallestPlain && magnitude < kLargestPlain
                            ? std::to_chars(text, text + sizeof text, value, std::chars_format::fixed)
                            : std::to_chars(text, text + sizeof text, value);
    // to_chars writes no terminating zero; result.ptr marks the end of the digits.
    return std::string(text, result.ptr);
}

std::string ExpositionText(const std::vector<MetricFamily>& families) {
    std::string text;
    for (const MetricFamily& family : families) {
        if (family.samples.empty()) continue;
        text += "# HELP " + family.name + " " + EscapedHelp(family.help) + "\n";
        text += "# TYPE " + family.name + " " + TypeName(family.type) + "\n";
        for (const MetricSample& sample : family.samples) {
            text += family.name;
            if (!sample.labels.empty()) {
                text += "{";
                for (std::size_t i = 0; i < sample.labels.size(); ++i) {
                    if (i > 0) text += ",";
                    text += sample.labels[i].first + "=\"" + EscapedLabelValue(sample.labels[i].second) + "\"";
                }
                text += "}";
            }
            text += " " + ValueText(sample.value) + "\n";
        }
    }
    return text;
}
