#pragma once
// The General page's rules for the properties of its query results: which text of AdapterInfo each
// property goes to, and in which form, in the order the rules are tried.
#include <string>

#include "model/adapters/adapter_records.h"

enum class GeneralRule {
    RelativePath,
    ConfigManagerErrorCode,
    MacAddress,
    HostName,
    Domain,
    Caption,
    PnpEntityObject,      // any property of a Plug and Play entity: pnpCaption := caption
    StartingAddress,
    MemoryResourceObject,  // any property of a memory resource: memoryRange := ioRange
    IrqNumber,
    DhcpEnabled,
    DhcpServer,
    LeaseExpires,
    LeaseObtained,
    DefaultGateway,
    IpAddress,
    IpSubnet,
    DnsServers,
    WinsServer,
    None,
};

// Rules whose value is a list of strings (read element by element), and those whose value is a
// date-time string (read from the value itself, not its text).
bool IsListRule(GeneralRule rule);
bool IsLeaseRule(GeneralRule rule);

// The rules of one delivery of result objects. The current object path starts empty and is set by
// each object's "__RELPATH"; it is not reset between the objects of one delivery.
class GeneralResultRules {
public:
    explicit GeneralResultRules(AdapterInfo& record) : info(record) {}

    // The first rule that matches the property name under the current object path.
    GeneralRule Match(const std::string& name) const;

    // A rule that is neither a list nor a lease rule, with the property's value text.
    void ApplyText(GeneralRule rule, const std::string& valueText);
    // A lease rule with ctime's text of a non-null date-time.
    void ApplyLease(GeneralRule rule, const std::string& leaseText);
    // A list rule once its bounds are read, then once for each element that could be fetched.
    void BeginList(GeneralRule rule);
    void ApplyListElement(GeneralRule rule, const std::string& elementText);

    const std::string& CurrentObjectPath() const { return currentObjectPath; }

private:
    std::string* ListField(GeneralRule rule);

    AdapterInfo& info;
    std::string currentObjectPath;
};
