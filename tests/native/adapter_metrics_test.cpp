/*
 * Builds scrapes by hand and checks the metrics made from them, both as structured families from
 * ScrapeMetrics and as the exposition text from MetricsText. Most tests start from TwoAdapters(),
 * a complete and successful scrape, then remove a reading or add a ping or throughput probe. The
 * lookup helpers turn a missing family into null, 0 or an empty string, so absence can be tested
 * in the same way as a value. ScrapeSucceeded is checked beside the metrics because a failed probe
 * has to fail the whole scrape.
 */
#include "model/metrics/adapter_metrics.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "build_values.h"

namespace {

constexpr std::int64_t kStart = 1709222645123;  // 2024-02-29T16:04:05.123Z

// Readings as the texts a page would show. The sent count is 2^32, which does not fit 32 bits, and
// the received count is 2^64 - 1, the largest unsigned 64-bit value, so a detour through a
// narrower type or a double would change the digits. Fields not set here stand for counters that
// were not read.
StatsTexts Counters(const std::string& lineSpeed) {
    StatsTexts texts;
    texts.connectionStatus = "Connected";
    texts.lineSpeed = lineSpeed;
    texts.packetsSent = "4294967296";
    texts.packetsReceived = "18446744073709551615";
    texts.oneCollision = "0";
    texts.moreCollisions = "1";
    texts.alignmentErrors = "2";
    texts.noBuffer = "3";
    // Only the extended layout shows these; the basic family's page leaves them unread.
    texts.crcErrors = "7";
    texts.maxCollisions = "8";
    return texts;
}

AdapterReport Adapter(int index, const std::string& label, const std::string& family, const std::string& deviceId,
                      bool extended, const std::string& lineSpeed) {
    AdapterReport entry;
    entry.adapter = {index, label, family, deviceId, "Normal"};
    // One sample is enough for a scrape; tests that change a reading do so in samples[0].
    entry.statistics = Statistics{extended, {{kStart, Counters(lineSpeed)}}};
    return entry;
}

// The baseline differs between its two adapters in layout, speed and duplex, so a value attached
// to the wrong adapter shows up. The quotes in the second label exercise the escaping of label
// values.
MetricsScrape TwoAdapters() {
    MetricsScrape scrape;
    scrape.startedUnixMs = kStart;
    scrape.durationSeconds = 0.5;
    scrape.listed = true;
    scrape.countersRead = true;
    scrape.adapters.push_back(Adapter(0, "(Dev ID: 7) Zeta QN7250", "QN7250", "7", false, "100 Mbps / Full Duplex"));
    scrape.adapters.push_back(Adapter(1, "(Dev ID: 8) Zeta \"QN74\"", "QN74_77", "8", true, "10 Mbps / Half Duplex"));
    return scrape;
}

// Keeps the sample lines and drops the HELP and TYPE lines. Searching backwards from position 0
// can match there alone, so a '#' inside a label value does not remove a line.
std::vector<std::string> SampleLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind('#', 0) != 0) lines.push_back(line);
    return lines;
}

// The pointer refers to an element of the vector passed in, so that vector must outlive it: keep
// the scrape's families in a variable before calling this.
const MetricFamily* FindFamily(const std::vector<MetricFamily>& families, const std::string& name) {
    for (const MetricFamily& family : families)
        if (family.name == name) return &family;
    return nullptr;
}

// A family that is absent and one that is present without samples both count as 0.
std::size_t SampleCount(const std::vector<MetricFamily>& families, const std::string& name) {
    const MetricFamily* family = FindFamily(families, name);
    return family ? family->samples.size() : 0;
}

// The sample's value, as the exposition writes it; empty when the family has no sample.
std::string ValueOf(const std::vector<MetricFamily>& families, const std::string& name, std::size_t sample = 0) {
    const MetricFamily* family = FindFamily(families, name);
    // The index follows the order of the samples, which for adapter metrics is the order of the
    // adapters. An index past the end gives the same empty text as a missing family.
    if (!family || sample >= family->samples.size()) return "";
    const auto& value = family->samples[sample].value;
    // Whole-number values are printed directly, since a double cannot hold 2^64 - 1 exactly. Other
    // values go through the formatter under test, so the expected texts pin down its format as
    // well.
    if (const auto* total = std::get_if<std::uint64_t>(&value)) return std::to_string(*total);
    return SampleValueText(std::get<double>(value));
}

TEST(AdapterMetricsTest, EveryAdaptersCountersAndLink) {
    const std::string adapter0 = "adapter=\"(Dev ID: 7) Zeta QN7250\",device_id=\"7\"";
    // In the exposition text a quote inside a label value is written as a backslash and a quote,
    // hence the doubled escaping in this literal.
    const std::string adapter1 = "adapter=\"(Dev ID: 8) Zeta \\\"QN74\\\"\",device_id=\"8\"";
    // Lines are grouped by metric and, within one, by adapter. Link speed is converted from bits
    // to bytes: 100 Mbps is 100,000,000 / 8 = 12,500,000 and 10 Mbps is 1,250,000. Half duplex is
    // a known state and gives 0, unlike an unknown one, which gives no line.
    const std::vector<std::string> expected = {
        std::string("nimbel_build_info{version=\"") + NIMBEL_VERSION_TEXT + "\"} 1",
        "nimbel_scrape_success 1",
        "nimbel_scrape_timestamp_seconds 1709222645.123",
        "nimbel_scrape_duration_seconds 0.5",
        "nimbel_adapters 2",
        "nimbel_adapter_info{" + adapter0 + ",family=\"QN7250\"} 1",
        "nimbel_adapter_info{" + adapter1 + ",family=\"QN74_77\"} 1",
        "nimbel_link_up{" + adapter0 + "} 1",
        "nimbel_link_up{" + adapter1 + "} 1",
        "nimbel_link_speed_bytes_per_second{" + adapter0 + "} 12500000",
        "nimbel_link_speed_bytes_per_second{" + adapter1 + "} 1250000",
        "nimbel_link_full_duplex{" + adapter0 + "} 1",
        "nimbel_link_full_duplex{" + adapter1 + "} 0",
        "nimbel_transmitted_packets_total{" + adapter0 + "} 4294967296",
        "nimbel_transmitted_packets_total{" + adapter1 + "} 4294967296",
        "nimbel_received_packets_total{" + adapter0 + "} 18446744073709551615",
        "nimbel_received_packets_total{" + adapter1 + "} 18446744073709551615",
        "nimbel_transmit_one_collision_packets_total{" + adapter0 + "} 0",
        "nimbel_transmit_one_collision_packets_total{" + adapter1 + "} 0",
        "nimbel_transmit_more_collisions_packets_total{" + adapter0 + "} 1",
        "nimbel_transmit_more_collisions_packets_total{" + adapter1 + "} 1",
        "nimbel_receive_alignment_errors_total{" + adapter0 + "} 2",
        "nimbel_receive_alignment_errors_total{" + adapter1 + "} 2",
        "nimbel_receive_no_buffer_packets_total{" + adapter0 + "} 3",
        "nimbel_receive_no_buffer_packets_total{" + adapter1 + "} 3",
        // The extended family's own counters, for its adapter only; unread ones not at all.
        "nimbel_transmit_max_collisions_packets_total{" + adapter1 + "} 8",
        "nimbel_receive_crc_errors_total{" + adapter1 + "} 7",
    };
    // Comparing whole vectors makes a missing, extra or misplaced line fail, so a new metric needs
    // its line added at the right place above.
    EXPECT_EQ(SampleLines(MetricsText(TwoAdapters())), expected) << MetricsText(TwoAdapters());
}

// Walks the text as a parser would, remembering the family announced last and requiring each
// sample line to belong to it.
TEST(AdapterMetricsTest, EachFamilyHasHelpAndTypeBeforeItsSamples) {
    MetricsScrape scrape = TwoAdapters();
    scrape.ping = PingProbe{"127.0.0.1", PingRun{"127.0.0.1", "127.0.0.1", 1000, 1000, {{kStart, 1, EchoStatus::Reply, 0, ""}}}};
    const std::string text = MetricsText(scrape);
    std::istringstream in(text);
    std::string family;
    std::vector<std::string> seen;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("# HELP ", 0) == 0) {
            // The name starts after the 7 characters of "# HELP " and runs to the next space,
            // which separates it from the help text.
            family = line.substr(7, line.find(' ', 7) - 7);
            EXPECT_EQ(std::count(seen.begin(), seen.end(), family), 0) << family << " announced twice";
            seen.push_back(family);
            // The TYPE line must come directly after HELP, so it is consumed here and does not
            // reach the sample checks below.
            ASSERT_TRUE(std::getline(in, line));
            EXPECT_EQ(line.rfind("# TYPE " + family + " ", 0), 0u) << line;
            continue;
        }
        EXPECT_EQ(line.rfind(family, 0), 0u) << line << " follows the lines of " << family;
        // The prefix alone would accept a longer name that merely begins with the family's; the
        // next character must end the name, either with a space before the value or with a brace
        // before the labels. A sample ahead of the first HELP fails here too, because the family
        // is still empty then.
        const char next = line[family.size()];
        EXPECT_TRUE(next == ' ' || next == '{') << line;
    }
    EXPECT_EQ(text.back(), '\n');
}

// Both probes are added so that their families are checked along with the adapters' own.
TEST(AdapterMetricsTest, NamesFollowPrometheusConventions) {
    MetricsScrape scrape = TwoAdapters();
    scrape.ping = PingProbe{"h", PingRun{"h", "10.0.0.1", 1000, 1000, {{kStart, 1, EchoStatus::Reply, 2000, ""}}}};
    scrape.throughput = ThroughputProbe{"N:\\", ThroughputRun{"N:\\", 3100000, 100.0, {{3100000, 2.5, 1.25}}}};
    for (const MetricFamily& family : ScrapeMetrics(scrape)) {
        EXPECT_EQ(family.name.rfind("nimbel_", 0), 0u) << family.name;
        // The length test keeps the subtraction from wrapping for short names. The comparison
        // below then works in both directions: a counter without the suffix fails, and so does
        // another type with it.
        const bool total = family.name.size() > 6 && family.name.compare(family.name.size() - 6, 6, "_total") == 0;
        EXPECT_EQ(family.type == MetricType::Counter, total) << family.name << ": counters and only they end in _total";
        EXPECT_FALSE(family.help.empty()) << family.name;
        for (const MetricSample& sample : family.samples) {
            // Families about the scrape or a probe carry other labels or none, and the rule below
            // concerns adapter samples.
            if (sample.labels.empty() || sample.labels[0].first != "adapter") continue;
            ASSERT_GE(sample.labels.size(), 2u) << family.name;
            EXPECT_EQ(sample.labels[1].first, "device_id") << family.name;
            // The family label appears on the info metric alone; repeating it elsewhere would add
            // a third label to each adapter series.
            EXPECT_EQ(sample.labels.size(), family.name == "nimbel_adapter_info" ? 3u : 2u) << family.name;
        }
    }
}

TEST(AdapterMetricsTest, WhatIsNotKnownIsAbsentNeverZero) {
    MetricsScrape scrape = TwoAdapters();
    // A reference, so the edits below change the second adapter inside the scrape; they must come
    // before ScrapeMetrics reads it.
    StatsTexts& texts = scrape.adapters[1].statistics->samples[0].texts;
    texts.crcErrors.clear();
    texts.connectionStatus.clear();
    // A speed with no duplex part still gives a speed: 1000 Mbps is 125,000,000 bytes per second.
    texts.lineSpeed = "1000 Mbps ";
    const std::vector<MetricFamily> families = ScrapeMetrics(scrape);
    EXPECT_EQ(SampleCount(families, "nimbel_receive_crc_errors_total"), 0u) << "nothing read, no sample";
    // The one sample left belongs to the first adapter, whose texts were not touched.
    EXPECT_EQ(SampleCount(families, "nimbel_link_up"), 1u);
    EXPECT_EQ(SampleCount(families, "nimbel_link_full_duplex"), 1u) << "no duplex known yet";
    EXPECT_EQ(ValueOf(families, "nimbel_link_speed_bytes_per_second", 1), "125000000");
    EXPECT_EQ(SampleCount(families, "nimbel_transmit_underruns_total"), 0u) << "never read for either adapter";
}

TEST(AdapterMetricsTest, UnreadCountersLeaveOnlyTheAdapterAndAFailedScrape) {
    MetricsScrape scrape = TwoAdapters();
    scrape.countersRead = false;
    // The flag and the statistics are cleared together, as for a scrape that found the adapters
    // but could not read them. The adapter count and the info samples do not depend on counters
    // and stay.
    for (AdapterReport& entry : scrape.adapters) entry.statistics.reset();
    const std::vector<MetricFamily> families = ScrapeMetrics(scrape);
    EXPECT_EQ(ValueOf(families, "nimbel_scrape_success"), "0");
    EXPECT_EQ(ValueOf(families, "nimbel_adapters"), "2");
    EXPECT_EQ(SampleCount(families, "nimbel_adapter_info"), 2u);
    EXPECT_EQ(SampleCount(families, "nimbel_link_up"), 0u);
    EXPECT_EQ(SampleCount(families, "nimbel_transmitted_packets_total"), 0u);
}

// A default scrape has no adapters listed. The count is then unknown, so the nimbel_adapters line
// is left out instead of reporting 0.
TEST(AdapterMetricsTest, AdaptersNotListedGiveTheScrapeAndItsTimeOnly) {
    MetricsScrape scrape;
    scrape.startedUnixMs = kStart;
    const std::vector<std::string> lines = SampleLines(MetricsText(scrape));
    // Fatal because the indexes below rely on it. The line at index 0 is the build information,
    // which is present whatever the scrape found.
    ASSERT_EQ(lines.size(), 4u) << MetricsText(scrape);
    EXPECT_EQ(lines[1], "nimbel_scrape_success 0");
    EXPECT_EQ(lines[2], "nimbel_scrape_timestamp_seconds 1709222645.123");
    EXPECT_EQ(lines[3], "nimbel_scrape_duration_seconds 0");
}

// Round trips are given in microseconds and reported in seconds. The three replies average (2000 +
// 5000 + 5000) / 3 = 4000, or 0.004 s; the timeout's 0 is left out, and would otherwise become the
// minimum. One loss in four gives 0.25 and does not make the ping fail. The jitter matches the
// mean change between successive replies, (3000 + 0) / 2 = 1500, with the timeout between them
// passed over.
TEST(PingMetricsTest, RoundTripsInSecondsAndTheLoss) {
    MetricsScrape scrape = TwoAdapters();
    scrape.ping = PingProbe{"gw \"lab\"", PingRun{"gw \"lab\"", "10.0.0.1", 1000, 1000,
                                                  {{kStart, 1, EchoStatus::Reply, 2000, ""},
                                                   {kStart + 250, 2, EchoStatus::Timeout, 0, ""},
                                                   {kStart + 500, 3, EchoStatus::Reply, 5000, ""},
                                                   {kStart + 750, 4, EchoStatus::Reply, 5000, ""}}}};
    const std::vector<MetricFamily> families = ScrapeMetrics(scrape);
    EXPECT_EQ(ValueOf(families, "nimbel_ping_success"), "1");
    // Labels are stored unescaped; escaping belongs to the text output.
    EXPECT_EQ(FindFamily(families, "nimbel_ping_success")->samples[0].labels,
              (MetricLabels{{"host", "gw \"lab\""}}));
    EXPECT_EQ(ValueOf(families, "nimbel_ping_requests"), "4");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_replies"), "3");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_loss_ratio"), "0.25");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_round_trip_minimum_seconds"), "0.002");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_round_trip_average_seconds"), "0.004");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_round_trip_maximum_seconds"), "0.005");
    EXPECT_EQ(ValueOf(families, "nimbel_ping_jitter_seconds"), "0.0015");
    EXPECT_TRUE(ScrapeSucceeded(scrape));
}

// A host that did not resolve has no run at all, so even the request count is absent. A run
// without replies still knows its count and a loss ratio of 1, but has no round trips to report.
// Both fail the scrape although the adapters were read.
TEST(PingMetricsTest, NoReplyOrNoSuchHostFailsWithoutRoundTrips) {
    for (const bool resolved : {true, false}) {
        MetricsScrape scrape = TwoAdapters();
        scrape.ping = PingProbe{"gw", std::nullopt};
        if (resolved) scrape.ping->run = PingRun{"gw", "10.0.0.1", 1000, 1000, {{kStart, 1, EchoStatus::Timeout, 0, ""}}};
        const std::vector<MetricFamily> families = ScrapeMetrics(scrape);
        EXPECT_EQ(ValueOf(families, "nimbel_ping_success"), "0") << resolved;
        EXPECT_EQ(ValueOf(families, "nimbel_ping_requests"), resolved ? "1" : "") << resolved;
        EXPECT_EQ(ValueOf(families, "nimbel_ping_loss_ratio"), resolved ? "1" : "") << resolved;
        EXPECT_EQ(ValueOf(families, "nimbel_ping_round_trip_average_seconds"), "") << resolved;
        EXPECT_FALSE(ScrapeSucceeded(scrape)) << resolved;
    }
}

// The result is the mean of the passes' rates. Sending took 2.5 s and 1.25 s for 3,100,000 bytes,
// which is 1,240,000 and 2,480,000 bytes per second, mean 1,860,000. Dividing all the bytes by all
// the time would give about 1,653,333 instead. Both receive passes took 1.25 s, hence 2,480,000.
TEST(ThroughputMetricsTest, MeanRatesInBytesPerSecond) {
    MetricsScrape scrape = TwoAdapters();
    scrape.throughput =
        ThroughputProbe{"N:\\", ThroughputRun{"N:\\", 3100000, std::nullopt, {{3100000, 2.5, 1.25}, {3100000, 1.25, 1.25}}}};
    const std::vector<MetricFamily> families = ScrapeMetrics(scrape);
    EXPECT_EQ(ValueOf(families, "nimbel_throughput_success"), "1");
    EXPECT_EQ(FindFamily(families, "nimbel_throughput_success")->samples[0].labels, (MetricLabels{{"target", "N:\\"}}));
    EXPECT_EQ(ValueOf(families, "nimbel_throughput_test_bytes"), "3100000");
    EXPECT_EQ(ValueOf(families, "nimbel_throughput_passes"), "2");
    EXPECT_EQ(ValueOf(families, "nimbel_throughput_send_bytes_per_second"), "1860000");
    EXPECT_EQ(ValueOf(families, "nimbel_throughput_receive_bytes_per_second"), "2480000");
    EXPECT_TRUE(ScrapeSucceeded(scrape));

    // The probe stays while its run is gone: a test that was asked for but failed reports success
    // 0 and no rates, and fails the scrape.
    scrape.throughput->run.reset();
    const std::vector<MetricFamily> failed = ScrapeMetrics(scrape);
    EXPECT_EQ(ValueOf(failed, "nimbel_throughput_success"), "0");
    EXPECT_EQ(SampleCount(failed, "nimbel_throughput_send_bytes_per_second"), 0u);
    EXPECT_FALSE(ScrapeSucceeded(scrape));
}

// Each flag is cleared with the other one set, which shows that either alone is enough to fail.
// The first check also shows that a scrape without ping or throughput probes can succeed.
TEST(ScrapeSucceededTest, OnlyWhenTheAdaptersAndTheirCountersWereRead) {
    MetricsScrape scrape = TwoAdapters();
    EXPECT_TRUE(ScrapeSucceeded(scrape));
    scrape.countersRead = false;
    EXPECT_FALSE(ScrapeSucceeded(scrape));
    scrape.countersRead = true;
    scrape.listed = false;
    EXPECT_FALSE(ScrapeSucceeded(scrape));
}

// A backslash is added when the folder does not end in a separator. An ending backslash or forward
// slash is kept as it is, so no doubled separator appears.
TEST(TextfilePathTest, TheFileInTheFolder) {
    EXPECT_EQ(TextfilePath("C:\\metrics"), "C:\\metrics\\nimbel.prom");
    EXPECT_EQ(TextfilePath("C:\\metrics\\"), "C:\\metrics\\nimbel.prom");
    EXPECT_EQ(TextfilePath("Z:/tmp/collector/"), "Z:/tmp/collector/nimbel.prom");
    EXPECT_EQ(TextfilePath("\\\\server\\share"), "\\\\server\\share\\nimbel.prom");
}

}  // namespace
