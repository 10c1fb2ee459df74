/*
 * Checks the text log in which the simulator records the calls made to it. Each test starts the
 * simulator, makes calls through the COM interfaces and reads the file back with LogLines. The
 * whole list is compared, so an extra, missing or reordered line fails just like a wrong one.
 * Lines show the arguments as the caller spelled them and end with the result as eight hex digits.
 */
#include <fstream>

#include "tests/wine/simulator/recording_sink.h"
#include "tests/wine/simulator/sim_harness.h"

namespace {

// root\wmi has no objects but does exist, so connecting to it works and an asynchronous query on
// it is accepted.
constexpr char kFixture[] = R"({"namespaces": {
  "root\\CIMV2": {"objects": [{"class": "Win32_NetworkAdapter", "path": "Win32_NetworkAdapter.DeviceID=\"1\""}]},
  "root\\wmi": {"objects": []}
}})";

class SimCallLog : public SimulatorTest {
protected:
    // CompileFile takes a non-const string, so the path is copied into a buffer that lives until
    // the call returns. The flags passed here are what the log shows as options=0x2, class=0x0 and
    // instance=0x0.
    static HRESULT Compile(IMofCompiler* compiler, const wchar_t* path,
                           WBEM_COMPILE_STATUS_INFO* info) {
        std::wstring file = path;
        return compiler->CompileFile(&file[0], nullptr, nullptr, nullptr, nullptr,
                                     WBEM_FLAG_AUTORECOVER, 0, 0, info);
    }

    ComPtr<IMofCompiler> NewCompiler() { return NewObject<IMofCompiler>(kMofCompilerClass); }
};

TEST_F(SimCallLog, WritesOneExactLinePerCall) {
    Start(kFixture);
    {
        // The block releases the interfaces before the log is read; the expected list has no lines
        // for those releases, nor for creating the compiler.
        ComPtr<IWbemServices> missing;
        EXPECT_EQ(Connect(L"\\\\.\\root\\Nothing", &missing), static_cast<HRESULT>(0x8004100E));
        ComPtr<IWbemServices> cimv2 = MustConnect(L"\\\\.\\root\\CIMV2");
        ComPtr<IWbemServices> wmi = MustConnect(L"\\\\.\\root\\wmi");
        ASSERT_NE(cimv2, nullptr);
        ASSERT_NE(wmi, nullptr);
        HRESULT hr = E_FAIL;
        QueryPaths(cimv2.Get(), L"select * from Win32_NetworkAdapter", &hr);
        // A rejected query is logged as well, with its failing result, which is why hr needs no
        // check of its own here.
        QueryPaths(cimv2.Get(), L"select Name from X", &hr);

        RecordingSink* sink = RecordingSink::Create();
        BSTR language = SysAllocString(L"WQL");
        // The C++ escape leaves one backslash before the apostrophe, and the log must repeat the
        // query text with it unchanged.
        BSTR query =
            SysAllocString(L"select * from MSNdis_LinkSpeed where InstanceName='A\\'s card'");
        EXPECT_EQ(wmi->ExecQueryAsync(language, query, 0, nullptr, sink), WBEM_S_NO_ERROR);
        SysFreeString(language);
        SysFreeString(query);
        // Cancelled before any message is pumped, so the query delivers nothing; the second cancel
        // finds no call and its failure gets a line too.
        EXPECT_EQ(wmi->CancelAsyncCall(sink), WBEM_S_NO_ERROR);
        EXPECT_EQ(wmi->CancelAsyncCall(sink), static_cast<HRESULT>(0x80041002));
        sink->Release();

        ComPtr<IWbemClassObject> object;
        // An unsupported method still leaves a line, carrying just the namespace and the result.
        EXPECT_EQ(cimv2->GetObject(nullptr, 0, nullptr, &object, nullptr), kNotSupported);

        ComPtr<IMofCompiler> compiler = NewCompiler();
        ASSERT_NE(compiler, nullptr);
        WBEM_COMPILE_STATUS_INFO info;
        EXPECT_EQ(Compile(compiler.Get(), L"C:\\Program Files\\Nimbel\\QNNIC.MOF", &info),
                  WBEM_S_NO_ERROR);
    }
    // The flags differ by origin: 0x20 comes from the harness's QueryPaths, 0x0 is what the test
    // passed to ExecQueryAsync.
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "ConnectServer \\\\.\\root\\Nothing -> 0x8004100E",
                  "ConnectServer \\\\.\\root\\CIMV2 -> 0x00000000",
                  "ConnectServer \\\\.\\root\\wmi -> 0x00000000",
                  "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select * from Win32_NetworkAdapter -> "
                  "0x00000000",
                  "ExecQuery \\\\.\\root\\CIMV2 flags=0x20 select Name from X -> 0x80041017",
                  "ExecQueryAsync \\\\.\\root\\wmi flags=0x0 select * from MSNdis_LinkSpeed where "
                  "InstanceName='A\\'s card' -> 0x00000000",
                  "CancelAsyncCall \\\\.\\root\\wmi -> 0x00000000",
                  "CancelAsyncCall \\\\.\\root\\wmi -> 0x80041002",
                  "GetObject \\\\.\\root\\CIMV2 -> 0x80041024",
                  "CompileFile C:\\Program Files\\Nimbel\\QNNIC.MOF options=0x2 class=0x0 "
                  "instance=0x0 -> 0x00000000",
              }));
}

TEST_F(SimCallLog, AppendsToWhatIsThere) {
    Start(kFixture);
    // Written after Start but before the first call, so the connect has to append to a file that
    // already has content.
    WriteTextFile(logPath(), "earlier line\n");
    // The fixture spells this root\CIMV2; the match ignores case, while the log keeps the caller's
    // spelling.
    ComPtr<IWbemServices> services = MustConnect(L"ROOT\\cimv2");
    EXPECT_EQ(LogLines(), (std::vector<std::string>{"earlier line",
                                                    "ConnectServer ROOT\\cimv2 -> 0x00000000"}));
}

TEST_F(SimCallLog, CompileFileAnswersTheFault) {
    // No namespaces are given, since compiling does not go through a connection.
    Start(R"({"faults": {"compileFile": "0x80041001"}})");
    ComPtr<IMofCompiler> compiler = NewCompiler();
    ASSERT_NE(compiler, nullptr);
    WBEM_COMPILE_STATUS_INFO info;
    EXPECT_EQ(Compile(compiler.Get(), L"Z:\\QN7250.MOF", &info), WBEM_E_FAILED);
    // The status structure must carry the same failure as the return value.
    EXPECT_EQ(info.hRes, WBEM_E_FAILED);
    compiler.Reset();
    EXPECT_EQ(LogLines(),
              (std::vector<std::string>{
                  "CompileFile Z:\\QN7250.MOF options=0x2 class=0x0 instance=0x0 -> 0x80041001"}));
}

}  // namespace
