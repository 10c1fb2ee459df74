/*
 * Describes each JSON document as a flat list of slash-separated paths with types, and walks a
 * parsed document along every path. Small tables hold the keys of one part, relative to that part;
 * Under puts them below a prefix and Joined strings them together into the list for a whole
 * document. Violations then collects the complaints instead of stopping at the first. Keys that no
 * table names are ignored, so a document may hold more than is listed.
 */
#pragma once
// The keys and types that nimbelctl's JSON documents and the saved report must hold, and a check of
// a parsed document against them. Used by the native and the Windows tests alike.
#include <nlohmann/json.hpp>

#include <string>
#include <vector>

namespace schema {

// The OrNull types still require the key to be there; only its value may be null.
enum class Type { String, StringOrNull, Integer, Number, NumberOrNull, Boolean, Array, Object, ObjectOrNull };

// A path of keys from the document's root; "*" stands for every element of an array.
struct RequiredKey {
    std::string path;
    Type type;
};

inline const char* TypeName(Type type) {
    switch (type) {
    case Type::String: return "string";
    case Type::StringOrNull: return "string or null";
    case Type::Integer: return "integer";
    case Type::Number: return "number";
    case Type::NumberOrNull: return "number or null";
    case Type::Boolean: return "boolean";
    case Type::Array: return "array";
    case Type::Object: return "object";
    case Type::ObjectOrNull: return "object or null";
    }
    // Reached only by a value that is none of the enumerators. The switch has no default, so
    // compilers can warn when a new enumerator lacks a case.
    return "?";
}

inline bool HasType(const nlohmann::json& value, Type type) {
    switch (type) {
    case Type::String: return value.is_string();
    case Type::StringOrNull: return value.is_string() || value.is_null();
    // A number parsed with a fraction or exponent is not an integer to the library, even 5.0.
    // Type::Number takes both kinds.
    case Type::Integer: return value.is_number_integer();
    case Type::Number: return value.is_number();
    case Type::NumberOrNull: return value.is_number() || value.is_null();
    case Type::Boolean: return value.is_boolean();
    case Type::Array: return value.is_array();
    case Type::Object: return value.is_object();
    case Type::ObjectOrNull: return value.is_object() || value.is_null();
    }
    return false;
}

inline std::vector<std::string> Split(const std::string& path) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t end = path.find('/', start);
        parts.push_back(path.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

// Walks `parts` from `at`; a null met on the way ends the walk (an optional part that is absent).
inline void Check(const nlohmann::json& value, const std::vector<std::string>& parts, std::size_t at,
                  const std::string& where, Type type, std::vector<std::string>& problems) {
    // This comes before the null test below on purpose: a null at the very end of a path must
    // still match the type. In the other order a null version would pass as a string.
    if (at == parts.size()) {
        if (!HasType(value, type)) problems.push_back(where + ": not a " + TypeName(type) + ": " + value.dump());
        return;
    }
    if (value.is_null()) return;
    const std::string& part = parts[at];
    if (part == "*") {
        if (!value.is_array()) {
            problems.push_back(where + ": not an array");
            return;
        }
        // The index takes the star's place in the reported location, as in /samples/0/timestamp.
        // An empty array passes, because there is no element to walk into.
        for (std::size_t i = 0; i < value.size(); ++i)
            Check(value[i], parts, at + 1, where + "/" + std::to_string(i), type, problems);
        return;
    }
    // A value that is no object but should have keys below it is also reported as a missing key.
    // Both tests must precede at(), which throws when the key is absent.
    if (!value.is_object() || !value.contains(part)) {
        problems.push_back(where + "/" + part + ": missing");
        return;
    }
    Check(value.at(part), parts, at + 1, where + "/" + part, type, problems);
}

// Every required key that is missing or of another type, with its place; empty when all are there.
inline std::vector<std::string> Violations(const nlohmann::json& document, const std::vector<RequiredKey>& keys) {
    std::vector<std::string> problems;
    // Each path is walked from the root on its own, so one missing object is reported once for
    // every path through it. A ping document without its summary gives nine equal lines: one for
    // summary and eight for the keys in it.
    for (const RequiredKey& key : keys) Check(document, Split(key.path), 0, "", key.type, problems);
    return problems;
}

// The keys of `keys` under `prefix` ("" for the root).
inline std::vector<RequiredKey> Under(const std::string& prefix, const std::vector<RequiredKey>& keys) {
    std::vector<RequiredKey> placed;
    for (const RequiredKey& key : keys) placed.push_back({prefix.empty() ? key.path : prefix + "/" + key.path, key.type});
    return placed;
}

// Keeps the order of the lists and does not drop duplicates; a path listed twice is checked and
// reported twice.
inline std::vector<RequiredKey> Joined(std::initializer_list<std::vector<RequiredKey>> parts) {
    std::vector<RequiredKey> all;
    for (const auto& part : parts) all.insert(all.end(), part.begin(), part.end());
    return all;
}

// The paths are relative, so the same table serves one adapter and a list of them. It is built on
// the first call and lives until the program ends, which is why a reference can be returned.
inline const std::vector<RequiredKey>& AdapterKeys() {
    static const std::vector<RequiredKey> keys = {
        {"index", Type::Integer}, {"label", Type::String}, {"family", Type::String},
        {"deviceId", Type::String}, {"deviceStatus", Type::String},
    };
    return keys;
}

inline const std::vector<RequiredKey>& GeneralKeys() {
    static const std::vector<RequiredKey> keys = {
        {"hostName", Type::String},   {"domain", Type::String},        {"ipAddress", Type::String},
        {"subnetMask", Type::String}, {"gateway", Type::String},       {"dnsServers", Type::Array},
        {"dnsServers/*", Type::String}, {"winsServer", Type::String},  {"dhcp", Type::String},
        {"dhcpServer", Type::String}, {"leaseObtained", Type::String}, {"leaseExpires", Type::String},
        {"irq", Type::String},        {"ioRange", Type::String},       {"memoryRange", Type::String},
        {"macAddress", Type::String}, {"deviceStatus", Type::String},
    };
    return keys;
}

// Every layout has the link's texts and the eight common counters.
inline const std::vector<RequiredKey>& StatisticsKeys() {
    // A lambda run once fills the table, because the loop below cannot stand in a braced list.
    static const std::vector<RequiredKey> keys = [] {
        std::vector<RequiredKey> k = {
            {"layout", Type::String}, {"samples", Type::Array}, {"samples/*/timestamp", Type::String},
            {"samples/*/texts", Type::Object}, {"samples/*/counters", Type::Object},
            {"samples/*/perSecond", Type::ObjectOrNull},
            {"samples/*/texts/connectionStatus", Type::String}, {"samples/*/texts/lineSpeed", Type::String},
        };
        // Each counter gets three paths: its text must be a string, while its count and its rate
        // may be null. The key has to be present even then.
        for (const char* counter : {"packetsSent", "packetsReceived", "oneCollision", "moreCollisions",
                                    "alignmentErrors", "noBuffer"}) {
            k.push_back({std::string("samples/*/texts/") + counter, Type::String});
            k.push_back({std::string("samples/*/counters/") + counter, Type::NumberOrNull});
            k.push_back({std::string("samples/*/perSecond/") + counter, Type::NumberOrNull});
        }
        return k;
    }();
    return keys;
}

// The counts and the loss must be numbers, while each time may be null, both for a single request
// and in the summary.
inline const std::vector<RequiredKey>& PingKeys() {
    static const std::vector<RequiredKey> keys = {
        {"host", Type::String}, {"address", Type::String}, {"timeoutMs", Type::Integer},
        {"resolutionUs", Type::Integer}, {"requests", Type::Array},
        {"requests/*/timestamp", Type::String}, {"requests/*/sequence", Type::Integer},
        {"requests/*/status", Type::String}, {"requests/*/timeMs", Type::NumberOrNull},
        {"summary", Type::Object}, {"summary/sent", Type::Integer}, {"summary/received", Type::Integer},
        {"summary/lost", Type::Integer}, {"summary/lossPercent", Type::Number},
        {"summary/minimumMs", Type::NumberOrNull}, {"summary/averageMs", Type::NumberOrNull},
        {"summary/maximumMs", Type::NumberOrNull}, {"summary/jitterMs", Type::NumberOrNull},
    };
    return keys;
}

inline const std::vector<RequiredKey>& ThroughputKeys() {
    static const std::vector<RequiredKey> keys = [] {
        std::vector<RequiredKey> k = {
            {"target", Type::String}, {"bytesPerPass", Type::Integer}, {"linkSpeedMbps", Type::NumberOrNull},
            {"passes", Type::Array}, {"passes/*/pass", Type::Integer}, {"passes/*/sendSeconds", Type::Number},
            {"passes/*/receiveSeconds", Type::Number}, {"passes/*/sendMbps", Type::NumberOrNull},
            {"passes/*/receiveMbps", Type::NumberOrNull},
        };
        // Builds ten paths, from send/meanMbps to receive/shareOfLinkPercent. A document without
        // send is reported through these, as /send: missing.
        for (const char* way : {"send", "receive"})
            for (const char* figure : {"meanMbps", "standardDeviationMbps", "minimumMbps", "maximumMbps",
                                       "shareOfLinkPercent"})
                k.push_back({std::string(way) + "/" + figure, Type::NumberOrNull});
        return k;
    }();
    return keys;
}

// Every document of nimbelctl names the program's version.
inline const std::vector<RequiredKey>& VersionKeys() {
    static const std::vector<RequiredKey> keys = {{"version", Type::String}};
    return keys;
}

// The documents of list, show, stats, ping and throughput: the version and the command's own keys.
inline std::vector<RequiredKey> ListDocumentKeys() {
    // The entry for adapters itself matters: without it a null there would end the walks below and
    // pass.
    return Joined({VersionKeys(), {{"adapters", Type::Array}}, Under("adapters/*", AdapterKeys())});
}

inline std::vector<RequiredKey> ShowDocumentKeys() {
    // Both objects are listed beside their keys for the same reason, so that neither can be null.
    return Joined({VersionKeys(), {{"adapter", Type::Object}, {"general", Type::Object}}, Under("adapter", AdapterKeys()),
                   Under("general", GeneralKeys())});
}

// Here statistics must be an object, whereas the saved report also accepts null for it.
inline std::vector<RequiredKey> StatsDocumentKeys() {
    return Joined({VersionKeys(),
                   {{"adapter", Type::Object}, {"intervalSeconds", Type::Integer}, {"statistics", Type::Object}},
                   Under("adapter", AdapterKeys()), Under("statistics", StatisticsKeys())});
}

inline std::vector<RequiredKey> PingDocumentKeys() { return Joined({VersionKeys(), PingKeys()}); }

inline std::vector<RequiredKey> ThroughputDocumentKeys() { return Joined({VersionKeys(), ThroughputKeys()}); }

inline std::vector<RequiredKey> ReportKeys() {
    // Statistics and gatewayPing may be null for an adapter. Their keys are listed all the same,
    // because Check ends at the null and looks into the part only when it is there.
    return Joined({
        {{"product", Type::String}, {"version", Type::String}, {"generated", Type::String},
         {"adapters", Type::Array}, {"adapters/*/adapter", Type::Object}, {"adapters/*/general", Type::Object},
         {"adapters/*/statistics", Type::ObjectOrNull},
         {"adapters/*/gatewayPing", Type::ObjectOrNull}},
        Under("adapters/*/adapter", AdapterKeys()),
        Under("adapters/*/general", GeneralKeys()),
        Under("adapters/*/statistics", StatisticsKeys()),
        Under("adapters/*/gatewayPing", PingKeys()),
    });
}

}  // namespace schema
