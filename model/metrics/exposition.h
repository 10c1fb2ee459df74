#pragma once
// Prometheus' text exposition format, version 0.0.4: each family's # HELP and # TYPE lines, then its
// samples, one a line, each line ending with a line feed.
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

// The labels of one sample, in the order written.
using MetricLabels = std::vector<std::pair<std::string, std::string>>;

enum class MetricType { Gauge, Counter };

struct MetricSample {
    MetricLabels labels;
    // A counter's total exactly, or a measured value.
    std::variant<std::uint64_t, double> value;
};

struct MetricFamily {
    std::string name;
    MetricType type = MetricType::Gauge;
    std::string help;
    std::vector<MetricSample> samples;
};

// The families in order; one without samples is left out altogether.
std::string ExpositionText(const std::vector<MetricFamily>& families);

// A label value as the format quotes it: backslash, double quote and line feed escaped, and any
// byte sequence that is not UTF-8 (which the format requires) replaced with U+FFFD.
std::string EscapedLabelValue(std::string_view value);
// A # HELP text: backslash and line feed escaped.
std::string EscapedHelp(std::string_view help);
// In the fewest digits that read back the same, without an exponent from 10^-5 up to 10^15; NaN,
// +Inf and -Inf as the format spells them.
std::string SampleValueText(double value);
