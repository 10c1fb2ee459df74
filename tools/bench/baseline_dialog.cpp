// The benchmark's baseline: a bare dialog program that does the least Nimbel's start and end need
// to do. It starts COM as Nimbel does, connects to the instrumentation service's "\\.\root\CIMV2",
// runs one asynchronous query and shows how many objects it returned; it adds one tray icon at start
// and deletes it on Exit. Its controls have Nimbel's identifiers: text 1000, Hide 8, Exit 1.
#include <windows.h>
#include <shellapi.h>
#include <wbemidl.h>

#include <string>

namespace {

constexpr int kTemplateId = 1;
constexpr int kResultTextId = 1000;
constexpr int kHideId = 8;
constexpr UINT kTrayIconId = 150;
constexpr UINT kResultMessage = WM_APP + 1;
constexpr wchar_t kNamespace[] = L"\\\\.\\root\\CIMV2";
constexpr wchar_t kQuery[] = L"select * from Win32_NetworkAdapter";

// Counts the objects and posts the count to the dialog when the query completes; the service may
// call it on a thread of its own.
// COM interfaces have no destructor; nothing is deleted through one.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wnon-virtual-dtor"
class CountingSink : public IWbemObjectSink {
public:
    explicit CountingSink(HWND dialog) : window(dialog) {}

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void** object) override {
        if (id == IID_IUnknown || id == IID_IWbemObjectSink) {
            *object = static_cast<IWbemObjectSink*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return static_cast<ULONG>(InterlockedIncrement(&references)); }
    ULONG STDMETHODCALLTYPE Release() override {
        const LONG left = InterlockedDecrement(&references);
        if (left == 0) delete this;
        return static_cast<ULONG>(left);
    }
    HRESULT STDMETHODCALLTYPE Indicate(long count, IWbemClassObject**) override {
        InterlockedExchangeAdd(&objects, count);
        return WBEM_S_NO_ERROR;
    }
    HRESULT STDMETHODCALLTYPE SetStatus(long flags, HRESULT, BSTR, IWbemClassObject*) override {
        if (flags == WBEM_STATUS_COMPLETE) PostMessageA(window, kResultMessage, static_cast<WPARAM>(objects), 0);
        return WBEM_S_NO_ERROR;
    }

private:
    virtual ~CountingSink() = default;

    HWND window;
    volatile LONG references = 1;
    volatile LONG objects = 0;
};
#pragma GCC diagnostic pop

struct Baseline {
    NOTIFYICONDATAA trayIcon{};
    IWbemServices* services = nullptr;
    CountingSink* sink = nullptr;
};

Baseline baseline;
const UINT taskbarMessage = RegisterWindowMessageA("TaskbarMessage");

void StartQuery(HWND window) {
    IWbemLocator* locator = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&locator))))
        return;
    BSTR path = SysAllocString(kNamespace);
    const HRESULT connected = locator->ConnectServer(path, nullptr, nullptr, nullptr, 0, nullptr, nullptr,
                                                     &baseline.services);
    SysFreeString(path);
    locator->Release();
    if (FAILED(connected)) return;
    baseline.sink = new CountingSink(window);
    BSTR language = SysAllocString(L"WQL");
    BSTR query = SysAllocString(kQuery);
    baseline.services->ExecQueryAsync(language, query, 0, nullptr, baseline.sink);
    SysFreeString(query);
    SysFreeString(language);
}

void AddTrayIcon(HWND window) {
    NOTIFYICONDATAA& icon = baseline.trayIcon;
    icon.cbSize = NOTIFYICONDATAA_V2_SIZE;
    icon.hWnd = window;
    icon.uID = kTrayIconId;
    icon.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
    icon.uCallbackMessage = taskbarMessage;
    icon.hIcon = LoadIconA(nullptr, MAKEINTRESOURCEA(32512));  // IDI_APPLICATION
    lstrcpyA(icon.szTip, "Baseline");
    Shell_NotifyIconA(NIM_ADD, &icon);
}

INT_PTR CALLBACK BaselineProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_INITDIALOG) {
        AddTrayIcon(window);
        StartQuery(window);
        return TRUE;
    }
    if (message == kResultMessage) {
        SetDlgItemTextA(window, kResultTextId, (std::to_string(wParam) + " adapters").c_str());
        return TRUE;
    }
    if (message == taskbarMessage && lParam == WM_LBUTTONDOWN) {
        ShowWindow(window, SW_SHOW);
        return TRUE;
    }
    if (message != WM_COMMAND) return FALSE;
    switch (LOWORD(wParam)) {
    case kHideId:
        ShowWindow(window, SW_HIDE);
        return TRUE;
    case IDOK:
    case IDCANCEL:
        Shell_NotifyIconA(NIM_DELETE, &baseline.trayIcon);
        EndDialog(window, LOWORD(wParam));
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int) {
    if (FAILED(CoInitialize(nullptr))) return 1;
    CoInitializeSecurity(nullptr, -1, nullptr, nullptr, RPC_C_AUTHN_LEVEL_DEFAULT, RPC_C_IMP_LEVEL_IMPERSONATE,
                         nullptr, EOAC_NONE, nullptr);
    DialogBoxParamA(instance, MAKEINTRESOURCEA(kTemplateId), nullptr, BaselineProc, 0);
    if (baseline.services) baseline.services->Release();
    if (baseline.sink) baseline.sink->Release();
    CoUninitialize();
    return 0;
}
