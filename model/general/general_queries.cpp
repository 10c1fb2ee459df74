/*
 * Builds two WQL texts, quoting the device identifier but placing the object path between the
 * braces as given.
 */
#include "model/general/general_queries.h"

#include "wmi/wql_literal.h"

std::string AdapterQuery(const std::string& deviceId) {
    return "select * from Win32_NetworkAdapter where DeviceID=" + WqlStringLiteral(deviceId);
}

std::string AssociatorsQuery(const std::string& objectPath) {
    return "associators of {" + objectPath + "}";
}
