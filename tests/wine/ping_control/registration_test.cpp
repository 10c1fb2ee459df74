// ping.ocx registers and unregisters itself. The machine's and the user's classes are redirected to
// scratch keys of this process, so the registration the other tests rely on stays as it is.
#include <gtest/gtest.h>

#include <string>

#include "tests/wine/support/ping_library.h"

namespace {

constexpr wchar_t kClassKey[] = L"Software\\Classes\\CLSID\\{7CB4FB26-9736-11D1-B60A-0000F875C53C}";

// Makes a predefined root such as HKEY_LOCAL_MACHINE lead to a scratch key for this process alone,
// for as long as the object lives. The helpers below go through the scratch handle, so they see
// what the library wrote under that root.
class RedirectedHive {
public:
    RedirectedHive(HKEY hive, const std::wstring& scratchPath) : predefined(hive), path(scratchPath) {
        // A process id can come round again, so keys left by an earlier run that ended early are
        // cleared first.
        RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
        if (RegCreateKeyExW(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, 0, KEY_ALL_ACCESS, nullptr, &scratch,
                            nullptr) == ERROR_SUCCESS)
            redirected = RegOverridePredefKey(predefined, scratch) == ERROR_SUCCESS;
    }
    ~RedirectedHive() {
        // The root is restored before the delete below. For the user's hive, HKEY_CURRENT_USER
        // would otherwise still mean the scratch key, and the path would be looked up inside it.
        RegOverridePredefKey(predefined, nullptr);
        if (scratch) RegCloseKey(scratch);
        RegDeleteTreeW(HKEY_CURRENT_USER, path.c_str());
    }
    bool Redirected() const { return redirected; }

    bool HasKey(const std::wstring& subkey) const {
        HKEY key = nullptr;
        if (RegOpenKeyExW(scratch, subkey.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
        RegCloseKey(key);
        return true;
    }
    std::wstring Text(const std::wstring& subkey, const wchar_t* name) const {
        wchar_t value[1024] = {};
        DWORD size = sizeof value;
        if (RegGetValueW(scratch, subkey.c_str(), name, RRF_RT_REG_SZ, nullptr, value, &size) != ERROR_SUCCESS)
            return L"<none>";
        return value;
    }
    void Plant(const std::wstring& subkey) const {
        HKEY key = nullptr;
        if (RegCreateKeyExW(scratch, subkey.c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr) ==
            ERROR_SUCCESS)
            RegCloseKey(key);
    }
    // Creates the subkey if needed; a null name sets the key's default value. The size is in bytes
    // with the terminator, so "Both" takes (4 + 1) * 2 = 10.
    void PlantText(const std::wstring& subkey, const wchar_t* name, const std::wstring& value) const {
        RegSetKeyValueW(scratch, subkey.c_str(), name, REG_SZ, value.c_str(),
                        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    }

private:
    HKEY predefined;
    std::wstring path;
    HKEY scratch = nullptr;
    bool redirected = false;
};

// The process id keeps test processes that run at the same time out of each other's keys.
std::wstring ScratchPath(const wchar_t* hive) {
    return L"Software\\NimbelTests\\" + std::to_wstring(GetCurrentProcessId()) + L"\\" + hive;
}

class PingRegistration : public testing::Test {
protected:
    PingRegistration() : machine(HKEY_LOCAL_MACHINE, ScratchPath(L"machine")), user(HKEY_CURRENT_USER, ScratchPath(L"user")) {}
    void SetUp() override {
        ASSERT_TRUE(machine.Redirected());
        ASSERT_TRUE(user.Redirected());
        ASSERT_TRUE(library.Loaded());
    }

    // Made before the redirections, so its own paths are not affected by them.
    PingLibrary library;
    // The order matters: machine makes its scratch key while HKEY_CURRENT_USER is still the real
    // one. Destruction runs in reverse, so user gives the real root back before machine deletes
    // its key there.
    RedirectedHive machine;
    RedirectedHive user;
};

TEST_F(PingRegistration, RegistersTheClassForTheMachineWithItsFullPath) {
    // A per-user class key takes precedence over the machine's when COM looks up a class, so one
    // is planted to see that registering removes it.
    user.Plant(std::wstring(kClassKey) + L"\\InprocServer32");
    ASSERT_EQ(library.Register(), S_OK);
    const std::wstring server = std::wstring(kClassKey) + L"\\InprocServer32";
    ASSERT_TRUE(machine.HasKey(server));
    EXPECT_EQ(_wcsicmp(machine.Text(server, nullptr).c_str(), PingLibrary::Path().c_str()), 0)
        << "the library's full path";
    EXPECT_EQ(machine.Text(server, L"ThreadingModel"), L"Both");
    EXPECT_TRUE(machine.HasKey(std::wstring(kClassKey) + L"\\Control"));
    EXPECT_FALSE(user.HasKey(kClassKey)) << "no per-user key left to shadow the machine's";
    EXPECT_EQ(library.Register(), S_OK) << "registering again is harmless";
}

// A machine registration as an installed package writes it, complete or not, and whether the library's
// own registration then leaves it as it is.
struct MachineRegistration {
    const char* name;
    bool namesThisLibrary;  // else another folder's ping.ocx
    const wchar_t* threadingModel;
    bool control;
    bool leftAsItIs;
};

// The first row is the one registration that is kept. Each of the others differs from it in a
// single property, so a failure points to the check that is missing.
const MachineRegistration kMachineRegistrations[] = {
    {"ThisLibrary", true, L"Both", true, true},
    {"AnotherFolder", false, L"Both", true, false},
    {"WithoutThreadingModel", true, nullptr, true, false},
    {"ApartmentThreaded", true, L"Apartment", true, false},
    {"WithoutControlKey", true, L"Both", false, false},
};

// GoogleTest finds this by its name and prints the row's name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const MachineRegistration& planted, std::ostream* out) { *out << planted.name; }

class InstalledRegistration : public PingRegistration, public testing::WithParamInterface<MachineRegistration> {};

TEST_P(InstalledRegistration, IsLeftAsItIsOnlyWhenItServesThisLibrary) {
    const MachineRegistration& planted = GetParam();
    const std::wstring server = std::wstring(kClassKey) + L"\\InprocServer32";
    // Another spelling of the same file: the registration is kept for the file, not for the text.
    std::wstring path = PingLibrary::Path();
    // C:\build\ping.ocx becomes C:\build\.\ping.ocx, which opens the same file but differs as text
    // even when case is ignored.
    path.insert(path.find_last_of(L'\\'), L"\\.");
    CharUpperW(path.data());
    // The default value serves as a marker: it survives if the library leaves the key alone and
    // turns into the library's own title if it registers again.
    machine.PlantText(kClassKey, nullptr, L"Written by the package");
    machine.PlantText(server, nullptr, planted.namesThisLibrary ? path : L"C:\\Elsewhere\\ping.ocx");
    if (planted.threadingModel) machine.PlantText(server, L"ThreadingModel", planted.threadingModel);
    if (planted.control) machine.Plant(std::wstring(kClassKey) + L"\\Control");
    user.Plant(server);

    ASSERT_EQ(library.Register(), S_OK);
    EXPECT_EQ(machine.Text(kClassKey, nullptr), planted.leftAsItIs ? L"Written by the package" : L"Nimbel Ping Control");
    // The comparison ignores case, yet the extra "\." still tells the planted path from the one
    // the library writes.
    const std::wstring expectedServer = planted.leftAsItIs ? path : PingLibrary::Path();
    EXPECT_EQ(_wcsicmp(machine.Text(server, nullptr).c_str(), expectedServer.c_str()), 0) << machine.Text(server, nullptr);
    // These hold for each row: either the planted registration was complete already or the library
    // has completed it. The per-user key has to go in both cases.
    EXPECT_EQ(machine.Text(server, L"ThreadingModel"), L"Both");
    EXPECT_TRUE(machine.HasKey(std::wstring(kClassKey) + L"\\Control"));
    EXPECT_FALSE(user.HasKey(kClassKey)) << "no per-user key to shadow the machine's or outlive an uninstall";
}

INSTANTIATE_TEST_SUITE_P(MachineRegistrations, InstalledRegistration, testing::ValuesIn(kMachineRegistrations),
                         [](const testing::TestParamInfo<MachineRegistration>& paramInfo) {
                             return std::string(paramInfo.param.name);
                         });

TEST_F(PingRegistration, UnregisteringRemovesTheClassKeyAndNothingElse) {
    // An unrelated class beside the control's own shows that the delete doesn't reach up to the
    // shared CLSID key.
    machine.Plant(L"Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}");
    ASSERT_EQ(library.Register(), S_OK);
    ASSERT_EQ(library.Unregister(), S_OK);
    EXPECT_FALSE(machine.HasKey(kClassKey));
    EXPECT_TRUE(machine.HasKey(L"Software\\Classes\\CLSID\\{00000000-1111-2222-3333-444444444444}"));
}

TEST_F(PingRegistration, UnregisteringRemovesTheClassFromBothPlaces) {
    ASSERT_EQ(library.Register(), S_OK);
    // Planted after registering, because Register would have removed it and left nothing in the
    // user's hive for Unregister to delete.
    user.Plant(std::wstring(kClassKey) + L"\\InprocServer32");
    ASSERT_EQ(library.Unregister(), S_OK);
    EXPECT_FALSE(machine.HasKey(kClassKey));
    EXPECT_FALSE(user.HasKey(kClassKey));
}

// Both scratch hives start empty, so there is no class key to find here.
TEST_F(PingRegistration, UnregisteringWhatIsNotRegisteredSucceeds) {
    EXPECT_EQ(library.Unregister(), S_OK);
    EXPECT_FALSE(machine.HasKey(kClassKey));
}

}  // namespace
