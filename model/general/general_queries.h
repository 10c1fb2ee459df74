#pragma once
// The General page's two queries about an adapter.
#include <string>

// The adapter's own object, named by its device identifier as a WQL string literal.
std::string AdapterQuery(const std::string& deviceId);
// The objects associated with the adapter's object path: its configuration, Plug and Play entity
// and resources.
std::string AssociatorsQuery(const std::string& objectPath);
