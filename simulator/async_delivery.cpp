#include "simulator/async_delivery.h"

#include <algorithm>
#include <list>
#include <mutex>
#include <string>

#include "simulator/class_object.h"
#include "simulator/diagnostic.h"
#include "simulator/live_objects.h"

namespace sim {
namespace {

// Thread timers rather than a window: any message loop dispatches them (a modal dialog's too),
// and they need no window station or desktop.
struct Pending {
    UINT_PTR id;       // ours, for the whole call
    DWORD thread;      // the caller's; only it may arm or kill the call's timer
    UINT_PTR timer;    // the armed timer; 0 while a step runs
    AsyncCall call;    // call.sink is null once another thread cancelled the call
    size_t delivered;  // objects handed out so far
};

std::mutex mutex;  // guards the two below
std::list<Pending> pending;
UINT_PTR lastId = 0;

void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD);

using PendingIt = std::list<Pending>::iterator;

// Caller holds the mutex.
PendingIt Find(UINT_PTR id) {
    return std::find_if(pending.begin(), pending.end(),
                        [id](const Pending& p) { return p.id == id; });
}

// Caller holds the mutex.
void Forget(PendingIt call) {
    pending.erase(call);
    LiveObjects::Remove();
}

// Caller holds the mutex; the calling thread must be the call's.
bool Arm(Pending& call, UINT delayMs) {
    call.timer = SetTimer(nullptr, 0, delayMs, OnTimer);
    if (!call.timer) Diagnose("SetTimer failed, error " + std::to_string(GetLastError()));
    return call.timer != 0;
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

// One Indicate batch, or the final SetStatus, of the call whose timer fired.
void CALLBACK OnTimer(HWND, UINT, UINT_PTR timer, DWORD) {
    KillTimer(nullptr, timer);
    IWbemObjectSink* sink = nullptr;
    std::vector<const FixtureObject*> batch;
    ObjectContext context;
    UINT_PTR id = 0;
    HRESULT status = WBEM_S_NO_ERROR;
    {
        std::lock_guard<std::mutex> lock(mutex);
        const DWORD thread = GetCurrentThreadId();
        auto call = std::find_if(pending.begin(), pending.end(), [&](const Pending& p) {
            return p.thread == thread && p.timer == timer;
        });
        if (call == pending.end()) return;
        call->timer = 0;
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
            id = call->id;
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
        } else if (!Arm(*call, 0)) {
            abandoned = call->call.sink;
            Forget(call);
        }
    }
    if (abandoned) Complete(abandoned, WBEM_E_FAILED);
}

}  // namespace

HRESULT ScheduleDelivery(const AsyncCall& call) {
    std::lock_guard<std::mutex> lock(mutex);
    pending.push_back(Pending{++lastId, GetCurrentThreadId(), 0, call, 0});
    if (!Arm(pending.back(), call.delayMs)) {
        pending.pop_back();
        return WBEM_E_FAILED;
    }
    LiveObjects::Add();
    return WBEM_S_NO_ERROR;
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
                if (current->timer) KillTimer(nullptr, current->timer);
                Forget(current);
            } else {
                // Another thread's timer: it fires once more there and finds the call cancelled.
                current->call.sink = nullptr;
            }
        }
    }
    for (IWbemObjectSink* reference : released) reference->Release();
    return !released.empty();
}

}  // namespace sim
