/*
 * Records Indicate and SetStatus calls as SinkEvents in one list, in order of arrival, and answers
 * the questions tests ask about that list. A call is stored before its one-time action runs, so
 * the action already finds it in events().
 */
#include "tests/wine/simulator/recording_sink.h"

#include "tests/wine/simulator/sim_harness.h"

namespace {

// The action is moved out and the member cleared before the call, so an action may install a
// successor without it being wiped afterwards.
void RunOnce(std::function<void()>& action) {
    if (!action) return;
    auto once = std::move(action);
    action = nullptr;
    once();
}

}  // namespace

HRESULT RecordingSink::Indicate(LONG count, IWbemClassObject** objects) {
    SinkEvent event;
    for (LONG i = 0; i < count; ++i) event.paths.push_back(TextOf(objects[i], L"__RELPATH"));
    event.thread = GetCurrentThreadId();
    event.tick = GetTickCount64();
    // Taken during the call, so it includes the references the caller holds at that moment.
    event.references = References();
    events_.push_back(event);
    RunOnce(onIndicate);
    return WBEM_S_NO_ERROR;
}

HRESULT RecordingSink::SetStatus(LONG flags, HRESULT result, BSTR text, IWbemClassObject* object) {
    SinkEvent event;
    event.isStatus = true;
    event.flags = flags;
    event.status = result;
    event.statusArgsNull = !text && !object;
    event.thread = GetCurrentThreadId();
    event.tick = GetTickCount64();
    event.references = References();
    events_.push_back(event);
    RunOnce(onStatus);
    return WBEM_S_NO_ERROR;
}

size_t RecordingSink::IndicateCount() const {
    size_t count = 0;
    for (const SinkEvent& event : events_) count += event.isStatus ? 0 : 1;
    return count;
}

bool RecordingSink::Completed() const {
    for (const SinkEvent& event : events_)
        if (event.isStatus) return true;
    return false;
}

std::vector<size_t> RecordingSink::BatchSizes() const {
    std::vector<size_t> sizes;
    for (const SinkEvent& event : events_)
        if (!event.isStatus) sizes.push_back(event.paths.size());
    return sizes;
}

// Status events need no filter, since their path list is empty.
std::vector<std::string> RecordingSink::AllPaths() const {
    std::vector<std::string> paths;
    for (const SinkEvent& event : events_)
        paths.insert(paths.end(), event.paths.begin(), event.paths.end());
    return paths;
}
