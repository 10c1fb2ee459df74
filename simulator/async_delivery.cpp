#include "simulator/async_delivery.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>

#include "simulator/class_object.h"
#include "simulator/diagnostic.h"
#include "simulator/live_objects.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace sim {
namespace {

// Steps go to a message-only window of the calling thread: any message loop dispatches what is
// posted to a window (a modal dialog's too, unlike thread messages), and a posted step runs as soon
// as the loop looks, where even a zero timer waits out the system's minimum.
constexpr UINT kStep = WM_APP;  // wParam: the call's id
constexpr wchar_t kWindowClass[] = L"NimbelSimDelivery";

struct Pending {
    UINT_PTR id;       // ours, for the whole call; also the id of its delay timer
    DWORD thread;      // the caller's; only it runs, kills or forgets the call
    HWND window;       // the caller's delivery window
    bool delaying;     // the window's timer `id` is armed for the first step
    AsyncCall call;    // call.sink is null once another thread cancelled the call
    size_t delivered;  // objects handed out so far
};

// A thread's delivery window, made on that thread for its first call and destroyed there once it
// has no call left, so that nothing reaches the procedure after the DLL could be unloaded.
struct ThreadWindow {
    DWORD thread;
    HWND window;
};

std::mutex mutex;  // guards the four below
std::list<Pending> pending;
std::list<ThreadWindow> windows;
UINT_PTR lastId = 0;
bool classRegistered = false;

using PendingIt = std::list<Pending>::iterator;

HINSTANCE ThisModule() {
    return reinterpret_cast<HINSTANCE>(&__ImageBase);
}

// Caller holds the mutex.
PendingIt Find(UINT_PTR id) {
    return std::find_if(pending.begin(), pending.end(),
                        [id](const Pending& p) { return p.id == id; });
}

// Caller holds the mutex, on the call's thread.
void StopDelay(Pending& call) {
    if (call.delaying) KillTimer(call.window, call.id);
    call.delaying = false;
}

// Caller holds the mutex, on the call's thread.
void Forget(PendingIt call) {
    StopDelay(*call);
    pending.erase(call);
    LiveObjects::Remove();
}

void Indicate(IWbemObjectSink* sink, const std::vector<const FixtureObject*>& batch,
              const ObjectContext& context) {
    std::vector<IWbemClassObject*> objects;
    for (const FixtureObject* object : batch)
        if (IWbemClassObject* created = ClassObject::Create(*object, context))
            objects.push_back(created);
    sink->Indicate(static_cast<LONG>(objects.size()), objects.data());
    for (IWbemClassObject* object : objects) object->Release();
}

void Complete(IWbemObjectSink* sink, HRESULT status) {
    sink->SetStatus(WBEM_STATUS_COMPLETE, status, nullptr, nullptr);
    sink->Release();
}

// One Indicate batch, or the final SetStatus, of call `id`; then the next step is posted.
void RunStep(HWND window, UINT_PTR id) {
    IWbemObjectSink* sink = nullptr;
    std::vector<const FixtureObject*> batch;
    ObjectContext context;
    HRESULT status = WBEM_S_NO_ERROR;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto call = Find(id);
        if (call == pending.end()) return;  // a step left over from a call already forgotten
        StopDelay(*call);
        sink = call->call.sink;
        if (!sink) {
            Forget(call);
            return;
        }
        const std::vector<const FixtureObject*>& objects = call->call.objects;
        if (call->delivered == objects.size()) {
            status = call->call.status;
            Forget(call);
        } else {
            const size_t count =
                std::min<size_t>(call->call.batch, objects.size() - call->delivered);
            batch.assign(objects.begin() + call->delivered,
                         objects.begin() + call->delivered + count);
            call->delivered += count;
            context = call->call.context;
            sink->AddRef();  // a CancelAsyncCall inside Indicate must not free the sink under us
        }
    }
    if (batch.empty()) {
        Complete(sink, status);
        return;
    }
    Indicate(sink, batch, context);
    sink->Release();
    IWbemObjectSink* abandoned = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        auto call = Find(id);
        if (call == pending.end()) return;  // cancelled from inside Indicate
        if (!call->call.sink) {
            Forget(call);
        } else if (!PostMessageW(window, kStep, id, 0)) {
            Diagnose("PostMessage failed, error " + std::to_string(GetLastError()));
            abandoned = call->call.sink;
            Forget(call);
        }
    }
    if (abandoned) Complete(abandoned, WBEM_E_FAILED);
}

// Destroyed outside the lock: DestroyWindow runs the window procedure.
void CloseWindowIfIdle() {
    const DWORD thread = GetCurrentThreadId();
    HWND idle = nullptr;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const bool busy = std::any_of(pending.begin(), pending.end(),
                                      [thread](const Pending& p) { return p.thread == thread; });
        auto own = std::find_if(windows.begin(), windows.end(),
                                [thread](const ThreadWindow& w) { return w.thread == thread; });
        if (busy || own == windows.end()) return;
        idle = own->window;
        windows.erase(own);
    }
    DestroyWindow(idle);
}

LRESULT CALLBACK DeliveryWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_NCCREATE:
        LiveObjects::Add();
        break;
    case WM_NCDESTROY:
        LiveObjects::Remove();
        break;
    case WM_TIMER:
    case kStep:
        RunStep(window, wParam);
        CloseWindowIfIdle();
        return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
}

// The calling thread's delivery window, made when it has none; made outside the lock, since
// creation runs the window procedure and any hook the program set.
HWND OwnWindow() {
    const DWORD thread = GetCurrentThreadId();
    {
        std::lock_guard<std::mutex> lock(mutex);
        for (const ThreadWindow& own : windows)
            if (own.thread == thread) return own.window;
        if (!classRegistered) {
            WNDCLASSW windowClass{};
            windowClass.lpfnWndProc = DeliveryWindowProc;
            windowClass.hInstance = ThisModule();
            windowClass.lpszClassName = kWindowClass;
            classRegistered = RegisterClassW(&windowClass) != 0;
            if (!classRegistered) {
                Diagnose("RegisterClass failed, error " + std::to_string(GetLastError()));
                return nullptr;
            }
        }
    }
    HWND window = CreateWindowExW(0, kWindowClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                  ThisModule(), nullptr);
    if (!window) {
        Diagnose("CreateWindowEx failed, error " + std::to_string(GetLastError()));
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(mutex);
    windows.push_back(ThreadWindow{thread, window});
    return window;
}

}  // namespace

HRESULT ScheduleDelivery(const AsyncCall& call) {
    HWND window = OwnWindow();
    if (!window) return WBEM_E_FAILED;
    bool queued = false;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const UINT_PTR id = ++lastId;
        pending.push_back(Pending{id, GetCurrentThreadId(), window, call.delayMs > 0, call, 0});
        queued = call.delayMs > 0 ? SetTimer(window, id, call.delayMs, nullptr) != 0
                                  : PostMessageW(window, kStep, id, 0) != FALSE;
        if (queued) {
            LiveObjects::Add();
        } else {
            Diagnose("cannot queue a delivery, error " + std::to_string(GetLastError()));
            pending.pop_back();
        }
    }
    if (queued) return WBEM_S_NO_ERROR;
    CloseWindowIfIdle();
    return WBEM_E_FAILED;
}

bool CancelDeliveries(IWbemObjectSink* sink) {
    std::vector<IWbemObjectSink*> released;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const DWORD thread = GetCurrentThreadId();
        for (auto call = pending.begin(); call != pending.end();) {
            auto current = call++;
            if (!sink || current->call.sink != sink) continue;
            released.push_back(sink);
            if (current->thread == thread) {
                Forget(current);
            } else {
                // Another thread's call: a step posted there forgets it at that thread's next look,
                // rather than when its delay ends.
                current->call.sink = nullptr;
                PostMessageW(current->window, kStep, current->id, 0);
            }
        }
    }
    CloseWindowIfIdle();
    for (IWbemObjectSink* reference : released) reference->Release();
    return !released.empty();
}

void UnregisterDeliveryWindowClass() {
    if (classRegistered) UnregisterClassW(kWindowClass, ThisModule());
}

}  // namespace sim
