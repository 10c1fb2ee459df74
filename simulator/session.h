#pragma once
// The simulator's settings and fixture, read once when the first locator or MOF compiler is made
// and kept until the DLL unloads.
#include <windows.h>

#include <optional>
#include <string>

#include "simulator/fixture.h"
#include "simulator/object_view.h"

namespace sim {

class Session {
public:
    Session();

    const Fixture* fixture() const { return fixture_ ? &*fixture_ : nullptr; }
    const std::wstring& logPath() const { return logPath_; }
    ObjectContext Context(const FixtureNamespace& ns) const { return {ns.name, host_}; }
    double SecondsSinceLoad() const;

private:
    std::optional<Fixture> fixture_;
    std::wstring logPath_;
    std::string host_;
    LARGE_INTEGER loadedAt_{};
    LARGE_INTEGER frequency_{};
};

const Session& CurrentSession();

}  // namespace sim
