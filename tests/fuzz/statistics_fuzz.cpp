// The statistics rules: a delivered property (a name from the table or any other) with any value
// text. Link state and duplex take one of their two words; a counter reading that fits 64 bits shows
// as its decimal number, a negative 32-bit carrier as its unsigned value.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <string>

#include "model/statistics/stats_rules.h"
#include "tests/fuzz/fuzz_check.h"

namespace {

struct Counter {
    const char* name;
    std::string StatsTexts::*field;
};

const Counter kCounters[] = {
    {"NdisReceivesOk", &StatsTexts::packetsReceived},
    {"NdisTransmitsOk", &StatsTexts::packetsSent},
    {"NdisEthernetOneTransmitCollision", &StatsTexts::oneCollision},
    {"NdisEthernetReceiveErrorAlignment", &StatsTexts::alignmentErrors},
    {"NdisEthernetMoreTransmitCollisions", &StatsTexts::moreCollisions},
    {"NdisReceiveNoBuffer", &StatsTexts::noBuffer},
    {"CRC_Errors", &StatsTexts::crcErrors},
    {"MAX_COLLISIONS", &StatsTexts::maxCollisions},
    {"XMIT_LATE_COLLISIONS", &StatsTexts::lateCollisions},
    {"XMIT_DEFERRED", &StatsTexts::deferred},
    {"TX_UNDERRUN", &StatsTexts::underruns},
};
const char* const kOtherNames[] = {"DuplexMode", "NdisLinkSpeed", "NdisMediaConnectStatus"};

// The reading of a text that is a plain decimal number from its first character (no blank, no
// leading zero) and fits 64 bits, with its sign; false for any other text.
bool PlainReading(const std::string& text, bool* negative, std::uint64_t* magnitude) {
    std::size_t at = 0;
    *negative = !text.empty() && text[0] == '-';
    if (*negative) ++at;
    if (at >= text.size() || text[at] < '0' || text[at] > '9') return false;
    if (text[at] == '0' && at + 1 < text.size() && text[at + 1] >= '0' && text[at + 1] <= '9') return false;
    *magnitude = 0;
    for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at) {
        const std::uint64_t digit = static_cast<std::uint64_t>(text[at] - '0');
        if (*magnitude > (UINT64_MAX - digit) / 10) return false;
        *magnitude = *magnitude * 10 + digit;
    }
    return true;
}

void CheckCounter(const Counter& counter, const std::string& value) {
    StatsTexts texts;
    ApplyStatisticsProperty(counter.name, value, texts);
    bool negative = false;
    std::uint64_t magnitude = 0;
    if (!PlainReading(value, &negative, &magnitude)) return;
    if (!negative) FUZZ_CHECK(texts.*counter.field == std::to_string(magnitude));
    if (negative && magnitude <= 0x80000000u)
        FUZZ_CHECK(texts.*counter.field == std::to_string((0x100000000u - magnitude) & 0xFFFFFFFFu));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider input(data, size);
    const std::string otherName = input.ConsumeRandomLengthString(40);
    const std::string value = input.ConsumeRemainingBytesAsString();

    for (const Counter& counter : kCounters) CheckCounter(counter, value);

    StatsTexts texts;
    for (const char* name : kOtherNames) ApplyStatisticsProperty(name, value, texts);
    FUZZ_CHECK(texts.duplex == "/ Full Duplex" || texts.duplex == "/ Half Duplex");
    FUZZ_CHECK(texts.connectionStatus == "Connected" || texts.connectionStatus == "Disconnected");
    FUZZ_CHECK(texts.lineSpeed.size() > texts.duplex.size() &&
               texts.lineSpeed.compare(texts.lineSpeed.size() - texts.duplex.size(), std::string::npos,
                                       texts.duplex) == 0);

    StatsTexts untouched;
    ApplyStatisticsProperty(otherName, value, untouched);
    return 0;
}
