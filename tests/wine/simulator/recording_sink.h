#pragma once
// An IWbemObjectSink that writes down every call it gets, with the thread it came on.
#include <wbemcli.h>
#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "framework/system/com_object.h"

struct SinkEvent {
    bool isStatus = false;
    std::vector<std::string> paths;  // Indicate: the __RELPATH of each object
    HRESULT status = S_OK;           // SetStatus: its result
    LONG flags = -1;
    bool statusArgsNull = false;  // SetStatus got no text and no object
    DWORD thread = 0;
    ULONGLONG tick = 0;
    LONG references = 0;  // the sink's own count when the call came
};

class RecordingSink final : public com::Object<RecordingSink, com::NoModuleCount, IWbemObjectSink> {
public:
    // The caller holds the one reference.
    static RecordingSink* Create() { return new RecordingSink(); }

    HRESULT STDMETHODCALLTYPE Indicate(LONG count, IWbemClassObject** objects) override;
    HRESULT STDMETHODCALLTYPE SetStatus(LONG flags, HRESULT result, BSTR text,
                                        IWbemClassObject* object) override;

    const std::vector<SinkEvent>& events() const { return events_; }
    size_t IndicateCount() const;
    bool Completed() const;
    std::vector<size_t> BatchSizes() const;
    std::vector<std::string> AllPaths() const;

    // Run inside the next Indicate, or the next SetStatus, once.
    std::function<void()> onIndicate;
    std::function<void()> onStatus;

private:
    friend Object;
    RecordingSink() = default;
    ~RecordingSink() = default;

    std::vector<SinkEvent> events_;
};
