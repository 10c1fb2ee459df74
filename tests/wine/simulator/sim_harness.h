#pragma once
// Loads nimbelsim.dll directly (no registration needed) with a fixture written by the test, and
// checks at the end of every test that the simulator let go of everything and unloads.
#include <wbemcli.h>
#include <windows.h>
#include <wrl/client.h>

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"

using Microsoft::WRL::ComPtr;

constexpr HRESULT kNotSupported = static_cast<HRESULT>(0x80041024);
extern const CLSID kLocatorClass;
extern const CLSID kMofCompilerClass;

class SimulatorTest : public ::testing::Test {
protected:
    void TearDown() override;

    // Writes `json` to a temporary fixture file and loads the DLL with it and a fresh log.
    void Start(const std::string& json);
    // NIMBEL_SIM_FIXTURE set to `setting` exactly, or unset when it is null.
    void StartWithSetting(const char* setting);

    LONG LiveObjects() const;
    HRESULT CanUnloadNow() const;
    HRESULT ClassObject(REFCLSID clsid, REFIID iid, void** out) const;

    // An object of the simulator's class `clsid` through its class factory.
    template <class Interface>
    ComPtr<Interface> NewObject(REFCLSID clsid) const {
        ComPtr<IClassFactory> factory;
        ComPtr<Interface> object;
        EXPECT_EQ(ClassObject(clsid, IID_PPV_ARGS(&factory)), S_OK);
        if (factory) {
            EXPECT_EQ(factory->CreateInstance(nullptr, IID_PPV_ARGS(&object)), S_OK);
        }
        return object;
    }
    ComPtr<IWbemLocator> NewLocator() const { return NewObject<IWbemLocator>(kLocatorClass); }
    HRESULT Connect(const wchar_t* ns, ComPtr<IWbemServices>* services) const;
    ComPtr<IWbemServices> MustConnect(const wchar_t* ns) const;

    // ExecQuery("WQL", text, 0x20): the text of `property` of each result, in order.
    std::vector<std::string> QueryTexts(IWbemServices* services, const wchar_t* text,
                                        const wchar_t* property, HRESULT* hr) const;
    std::vector<std::string> QueryPaths(IWbemServices* services, const wchar_t* text,
                                        HRESULT* hr) const {
        return QueryTexts(services, text, L"__RELPATH", hr);
    }

    std::vector<std::string> LogLines() const;
    const std::string& logPath() const { return logPath_; }

private:
    void Load(const char* fixtureSetting);

    HMODULE module_ = nullptr;
    std::string fixturePath_;
    std::string logPath_;
};

std::string Utf8Of(const wchar_t* text);
// The BSTR value of a property, or a marker saying why there is none.
std::string TextOf(IWbemClassObject* object, const wchar_t* property);
// ExecQuery("WQL", text, WBEM_FLAG_FORWARD_ONLY).
ComPtr<IEnumWbemClassObject> ExecQuery(IWbemServices* services, const wchar_t* text, HRESULT* hr);
void WriteTextFile(const std::string& path, const std::string& text);
std::wstring WideOf(const std::string& text);
// A test case label safe in CTest names: letters, digits and . = * - kept, the rest becomes _.
std::string Label(const std::string& text);
std::string Label(const wchar_t* text);
