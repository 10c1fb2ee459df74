/*
 * Turns one delivered property, given as a name and a value text, into the display text of one
 * StatsTexts field, and builds the query that asks for a class. A table maps the property name to
 * its field and to the rule that formats the value. The fields are shared state: the line speed
 * text takes in the duplex text stored earlier.
 */
#include "model/statistics/stats_rules.h"

#include "wmi/leading_integer.h"
#include "wmi/wql_literal.h"

namespace {

enum class Rule { Counter, Duplex, LineSpeed, ConnectStatus };

// The member pointer lets one loop write whichever field a row names, so a new property formatted
// by an existing rule needs only a new row.
struct PropertyRule {
    const char* name;
    std::string StatsTexts::*field;
    Rule rule;
};

const PropertyRule kPropertyRules[] = {
    {"NdisReceivesOk", &StatsTexts::packetsReceived, Rule::Counter},
    {"NdisTransmitsOk", &StatsTexts::packetsSent, Rule::Counter},
    {"DuplexMode", &StatsTexts::duplex, Rule::Duplex},
    {"NdisLinkSpeed", &StatsTexts::lineSpeed, Rule::LineSpeed},
    {"NdisMediaConnectStatus", &StatsTexts::connectionStatus, Rule::ConnectStatus},
    {"NdisEthernetOneTransmitCollision", &StatsTexts::oneCollision, Rule::Counter},
    {"NdisEthernetReceiveErrorAlignment", &StatsTexts::alignmentErrors, Rule::Counter},
    {"NdisEthernetMoreTransmitCollisions", &StatsTexts::moreCollisions, Rule::Counter},
    {"NdisReceiveNoBuffer", &StatsTexts::noBuffer, Rule::Counter},
    {"CRC_Errors", &StatsTexts::crcErrors, Rule::Counter},
    {"MAX_COLLISIONS", &StatsTexts::maxCollisions, Rule::Counter},
    {"XMIT_LATE_COLLISIONS", &StatsTexts::lateCollisions, Rule::Counter},
    {"XMIT_DEFERRED", &StatsTexts::deferred, Rule::Counter},
    {"TX_UNDERRUN", &StatsTexts::underruns, Rule::Counter},
};

// NdisLinkSpeed counts in units of 100 bit/s.
constexpr std::int32_t kLinkSpeedUnitsPerMbps = 10000;

std::string RuleText(Rule rule, const std::string& valueText, const StatsTexts& texts) {
    switch (rule) {
    case Rule::Counter:
        return CounterText(valueText);
    case Rule::Duplex:
        return LeadingInteger(valueText) != 0 ? "/ Full Duplex" : "/ Half Duplex";
    case Rule::LineSpeed:
        // Whole megabits only: 1000000 / 10000 gives "100 Mbps " and 25000 gives "2 Mbps ". The
        // duplex text is copied as it stands now, so a DuplexMode applied later does not change
        // this line until the next NdisLinkSpeed.
        return std::to_string(LeadingInteger(valueText) / kLinkSpeedUnitsPerMbps) + " Mbps " + texts.duplex;
    case Rule::ConnectStatus:
        return LeadingInteger(valueText) == 0 ? "Connected" : "Disconnected";
    }
    return {};
}

}  // namespace

void ApplyStatisticsProperty(const std::string& name, const std::string& valueText, StatsTexts& texts) {
    for (const PropertyRule& row : kPropertyRules) {
        if (name == row.name) {
            texts.*row.field = RuleText(row.rule, valueText, texts);
            return;
        }
    }
}

std::string CounterText(const std::string& valueText) {
    const LeadingDigits digits = ReadLeadingDigits(valueText);
    // Tested before the sign, so that a number too long for 64 bits never reaches the 32-bit
    // conversion below, where -1 becomes 4294967295.
    if (digits.exceeds64Bits) return valueText.substr(digits.begin, digits.end - digits.begin);
    // The service carries unsigned 32-bit counters in a signed 32-bit value: a negative reading is a
    // total past 2147483647, whose unsigned value is its low 32 bits.
    if (digits.negative) return std::to_string(static_cast<std::uint32_t>(0u - digits.magnitude));
    return std::to_string(digits.magnitude);
}

// The class name goes in as it is, without quoting, so it must be a plain identifier like the
// table rows.
std::string StatisticsQuery(const char* className, const std::string& instanceName) {
    return std::string("select * from ") + className + " where InstanceName=" + WqlStringLiteral(instanceName);
}
