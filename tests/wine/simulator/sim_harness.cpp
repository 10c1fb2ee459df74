/*
 * Loads the simulator DLL into the test process and reaches it through its exports, without COM
 * registration. Load sets the environment variables before the DLL comes in, Connect and
 * QueryTexts then work through the class factory, and TearDown checks that no object is left
 * before it unloads the DLL and deletes the temporary files. The free functions convert between
 * UTF-8 and UTF-16, read properties as text and build test labels.
 */
#include "tests/wine/simulator/sim_harness.h"

#include <cctype>
#include <cstring>
#include <fstream>
#include <sstream>

#include "tests/wine/support/call_log.h"

// {4590F811-1D3A-11D0-891F-00AA004B2E24}
const CLSID kLocatorClass = {
    0x4590f811, 0x1d3a, 0x11d0, {0x89, 0x1f, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
// {6DAF9757-2E37-11D2-AEC9-00C04FB68820}
const CLSID kMofCompilerClass = {
    0x6daf9757, 0x2e37, 0x11d2, {0xae, 0xc9, 0x00, 0xc0, 0x4f, 0xb6, 0x88, 0x20}};

namespace {

constexpr wchar_t kModuleName[] = L"nimbelsim.dll";

// Turns an absolute Unix path into one Wine can load, since Wine maps its Z: drive to the Unix
// root by default: /build/sim.dll becomes Z:\build\sim.dll. Other paths pass unchanged.
std::wstring DllPath() {
    std::wstring path = WideOf(NIMBEL_SIM_DLL);
    if (!path.empty() && path[0] == L'/') {
        for (wchar_t& c : path)
            if (c == L'/') c = L'\\';
        path = L"Z:" + path;
    }
    return path;
}

// Null when the DLL has no such export, which callers test. The step through void* keeps compilers
// from warning about a cast between unrelated function types.
template <class F>
F Export(HMODULE module, const char* name) {
    return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// With -1 as the input length the count includes the terminator: "ab" gives 3, and the last resize
// cuts it back to 2. A failed conversion gives 0 and an empty string.
std::wstring WideOf(const std::string& text) {
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, nullptr, 0);
    std::wstring out(static_cast<size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.c_str(), -1, &out[0], length);
    out.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
    return out;
}

std::string Label(const std::string& text) {
    if (text.empty()) return "empty";
    std::string label = text;
    // The cast matters because isalnum is undefined for negative values, which the bytes of
    // non-ASCII text can be. "a b" becomes "a_b".
    for (char& c : label)
        if (!isalnum(static_cast<unsigned char>(c)) && !strchr(".=*-", c)) c = '_';
    return label;
}

std::string Label(const wchar_t* text) {
    return Label(Utf8Of(text));
}

// Null gives an empty string, so an unset BSTR can be passed straight in.
std::string Utf8Of(const wchar_t* text) {
    if (!text) return std::string();
    const int length = WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(length), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], length, nullptr, nullptr);
    out.resize(static_cast<size_t>(length > 0 ? length - 1 : 0));
    return out;
}

std::string TextOf(IWbemClassObject* object, const wchar_t* property) {
    VARIANT value;
    // Needed because VariantClear below also runs after a failed Get.
    VariantInit(&value);
    std::string text = "<Get failed>";
    if (SUCCEEDED(object->Get(property, 0, &value, nullptr, nullptr)))
        text = V_VT(&value) == VT_BSTR ? Utf8Of(V_BSTR(&value)) : "<not a string>";
    VariantClear(&value);
    return text;
}

// The caller reads the outcome from hr; the strings stay ours and are freed either way.
ComPtr<IEnumWbemClassObject> ExecQuery(IWbemServices* services, const wchar_t* text, HRESULT* hr) {
    BSTR language = SysAllocString(L"WQL");
    BSTR query = SysAllocString(text);
    ComPtr<IEnumWbemClassObject> results;
    *hr = services->ExecQuery(language, query, WBEM_FLAG_FORWARD_ONLY, nullptr, &results);
    SysFreeString(language);
    SysFreeString(query);
    return results;
}

void WriteTextFile(const std::string& path, const std::string& text) {
    // Binary mode keeps line ends as they are instead of writing CR LF.
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
}

void SimulatorTest::Start(const std::string& json) {
    fixturePath_ = TempFile("fix");
    WriteTextFile(fixturePath_, json);
    Load(fixturePath_.c_str());
}

void SimulatorTest::StartWithSetting(const char* setting) {
    Load(setting);
}

void SimulatorTest::Load(const char* fixtureSetting) {
    // With the DLL still loaded, LoadLibraryW would only raise its reference count, and the state
    // of the earlier test would carry over.
    ASSERT_EQ(GetModuleHandleW(kModuleName), nullptr)
        << "an earlier test left the simulator loaded";
    logPath_ = TempFile("log");
    // A null setting removes the variable, which is how StartWithSetting leaves it unset.
    SetEnvironmentVariableA("NIMBEL_SIM_FIXTURE", fixtureSetting);
    SetEnvironmentVariableA("NIMBEL_SIM_LOG", logPath_.c_str());
    module_ = LoadLibraryW(DllPath().c_str());
    ASSERT_NE(module_, nullptr) << "cannot load " << NIMBEL_SIM_DLL;
}

// Does nothing when the DLL was never loaded. Otherwise the order matters: the two checks call
// exports and so need the module, and only after FreeLibrary can the handle lookup show that it
// has really gone.
void SimulatorTest::TearDown() {
    if (!module_) return;
    EXPECT_EQ(LiveObjects(), 0) << "simulator objects still alive at the end of the test";
    EXPECT_EQ(CanUnloadNow(), S_OK);
    FreeLibrary(module_);
    module_ = nullptr;
    EXPECT_EQ(GetModuleHandleW(kModuleName), nullptr) << "the simulator did not unload";
    SetEnvironmentVariableA("NIMBEL_SIM_FIXTURE", nullptr);
    SetEnvironmentVariableA("NIMBEL_SIM_LOG", nullptr);
    if (!fixturePath_.empty()) DeleteFileA(fixturePath_.c_str());
    DeleteFileA(logPath_.c_str());
}

LONG SimulatorTest::LiveObjects() const {
    auto count = Export<LONG(WINAPI*)()>(module_, "SimLiveObjectCount");
    // A missing export gives -1, so it cannot pass for a count of 0.
    return count ? count() : -1;
}

HRESULT SimulatorTest::CanUnloadNow() const {
    auto canUnload = Export<HRESULT(STDAPICALLTYPE*)()>(module_, "DllCanUnloadNow");
    return canUnload ? canUnload() : E_FAIL;
}

HRESULT SimulatorTest::ClassObject(REFCLSID clsid, REFIID iid, void** out) const {
    auto getClassObject =
        Export<HRESULT(STDAPICALLTYPE*)(REFCLSID, REFIID, void**)>(module_, "DllGetClassObject");
    return getClassObject ? getClassObject(clsid, iid, out) : E_FAIL;
}

// The locator is released on return while the services pointer lives on. Whatever the caller's
// pointer held before is released first.
HRESULT SimulatorTest::Connect(const wchar_t* ns, ComPtr<IWbemServices>* services) const {
    ComPtr<IWbemLocator> locator = NewLocator();
    if (!locator) return E_FAIL;
    BSTR name = SysAllocString(ns);
    const HRESULT hr = locator->ConnectServer(name, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                              services->ReleaseAndGetAddressOf());
    SysFreeString(name);
    return hr;
}

ComPtr<IWbemServices> SimulatorTest::MustConnect(const wchar_t* ns) const {
    ComPtr<IWbemServices> services;
    EXPECT_EQ(Connect(ns, &services), S_OK) << Utf8Of(ns);
    return services;
}

// hr reports the query alone; problems while reading the results show up as test failures. On a
// failed query the enumerator must be null and the list is empty.
std::vector<std::string> SimulatorTest::QueryTexts(IWbemServices* services, const wchar_t* text,
                                                   const wchar_t* property, HRESULT* hr) const {
    std::vector<std::string> texts;
    ComPtr<IEnumWbemClassObject> results = ExecQuery(services, text, hr);
    if (FAILED(*hr)) {
        EXPECT_EQ(results, nullptr);
        return texts;
    }
    for (;;) {
        ComPtr<IWbemClassObject> object;
        ULONG returned = 0;
        const HRESULT next = results->Next(0, 1, &object, &returned);
        // The count ends the loop, and the code is then checked, so an error from Next is not
        // mistaken for the normal end.
        if (returned == 0) {
            EXPECT_EQ(next, WBEM_S_FALSE);
            break;
        }
        texts.push_back(TextOf(object.Get(), property));
    }
    return texts;
}

std::vector<std::string> SimulatorTest::LogLines() const { return ReadCallLog(logPath_); }
