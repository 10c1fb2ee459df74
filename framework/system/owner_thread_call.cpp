#include "framework/system/owner_thread_call.h"

#include <atomic>
#include <map>
#include <mutex>

namespace {

constexpr UINT kRunWork = WM_APP + 1;
constexpr char kWindowClass[] = "NimbelOwnerThreadCall";
// How often a waiting caller looks whether to give up.
constexpr DWORD kLookAgainMs = 10;

// One piece of work from another thread, on that thread's stack while it waits.
struct Handover {
    const std::function<void()>* work;
    HANDLE finished;
    bool ran;
};

bool RunGuarded(const std::function<void()>& work) noexcept {
    try {
        work();
        return true;
    } catch (...) {
        return false;
    }
}

}  // namespace

// What a thread offers to others that hand work over to it: its window, the work posted and not
// yet started, and whether it is inside a blocking call.
struct OwnerThreadCall::Target {
    ~Target() {
        if (thread) CloseHandle(thread);
    }

    // The work posted under `id`, now the owner's to run; null when its caller withdrew it.
    Handover* Take(WPARAM id) {
        std::lock_guard<std::mutex> guard(lock);
        const auto found = waiting.find(id);
        if (found == waiting.end()) return nullptr;
        Handover* handover = found->second;
        waiting.erase(found);
        return handover;
    }
    // True when the work had not started and never will.
    bool Withdraw(WPARAM id) {
        std::lock_guard<std::mutex> guard(lock);
        return waiting.erase(id) != 0;
    }

    HWND window = nullptr;
    HANDLE thread = nullptr;  // signalled when the owner thread has ended
    std::atomic<int> blockingCalls{0};
    std::mutex lock;
    std::map<WPARAM, Handover*> waiting;
    WPARAM lastId = 0;
};

namespace {

LRESULT CALLBACK CallWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kRunWork) return DefWindowProcA(window, message, wParam, lParam);
    auto* target = reinterpret_cast<OwnerThreadCall::Target*>(GetWindowLongPtrA(window, GWLP_USERDATA));
    Handover* handover = target ? target->Take(wParam) : nullptr;
    if (!handover) return 0;
    handover->ran = RunGuarded(*handover->work);
    SetEvent(handover->finished);
    return 0;
}

// One message-only window per thread, living as long as the thread.
std::shared_ptr<OwnerThreadCall::Target> ThreadTarget() {
    static thread_local std::shared_ptr<OwnerThreadCall::Target> target;
    if (target && IsWindow(target->window)) return target;
    auto made = std::make_shared<OwnerThreadCall::Target>();
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = CallWindowProc;
    windowClass.hInstance = GetModuleHandleA(nullptr);
    windowClass.lpszClassName = kWindowClass;
    RegisterClassA(&windowClass);  // fails harmlessly when another thread registered it first
    made->window = CreateWindowExA(0, kWindowClass, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                   windowClass.hInstance, nullptr);
    if (made->window) SetWindowLongPtrA(made->window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(made.get()));
    made->thread = OpenThread(SYNCHRONIZE, FALSE, GetCurrentThreadId());
    target = made;
    return target;
}

// Waits for the owner to run the posted work, or withdraws it while the owner cannot.
bool AwaitWork(OwnerThreadCall::Target& target, WPARAM id, Handover& handover) {
    const HANDLE ends[] = {handover.finished, target.thread};
    const DWORD count = target.thread ? 2 : 1;
    for (;;) {
        const DWORD woken = WaitForMultipleObjects(count, ends, FALSE, kLookAgainMs);
        if (woken == WAIT_OBJECT_0) return handover.ran;
        const bool ownerGone = woken == WAIT_OBJECT_0 + 1 || !IsWindow(target.window);
        if (!ownerGone && target.blockingCalls.load() == 0) continue;
        if (target.Withdraw(id)) return false;
        // The owner thread took the work just now and is running it.
        WaitForSingleObject(handover.finished, INFINITE);
        return handover.ran;
    }
}

}  // namespace

OwnerThreadCall::OwnerThreadCall() : ownerThread(GetCurrentThreadId()), target(ThreadTarget()) {}

bool OwnerThreadCall::Run(const std::function<void()>& work) const noexcept {
    if (GetCurrentThreadId() == ownerThread) return RunGuarded(work);
    if (!target || !target->window) return false;
    Handover handover{&work, CreateEventA(nullptr, TRUE, FALSE, nullptr), false};
    if (!handover.finished) return false;
    bool ran = false;
    try {
        WPARAM id = 0;
        {
            std::lock_guard<std::mutex> guard(target->lock);
            id = ++target->lastId;
            target->waiting[id] = &handover;
        }
        if (PostMessageA(target->window, kRunWork, id, 0))
            ran = AwaitWork(*target, id, handover);
        else
            target->Withdraw(id);
    } catch (...) {
        ran = false;
    }
    CloseHandle(handover.finished);
    return ran;
}

OwnerThreadCall::BlockingCall::BlockingCall() : target(ThreadTarget()) {
    ++target->blockingCalls;
}

OwnerThreadCall::BlockingCall::~BlockingCall() {
    --target->blockingCalls;
}
