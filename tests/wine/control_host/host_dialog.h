/*
 * Turns control events into records a test can inspect. OnControlEvent looks an event up in a
 * table, the chosen handler calls Record, and Record appends to a list under a lock, so tests may
 * read it through Handled or handledCount from another thread.
 */
#pragma once
// A dialog hosting the ping control through the framework: the wrapper bound by data exchange and
// an event sink map that records what reached its handlers.
#include <windows.h>

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "framework/window/dialog.h"
#include "framework/activex/event_sink_map.h"
#include "pages/netcheck/pingctrl1.h"

struct HandledEvent {
    std::string name;
    long number = 0;
    std::string text;
    // Filled in by Record with the thread the handler ran on.
    DWORD thread = 0;
};

class HostDialog : public Dialog {
public:
    explicit HostDialog(UINT dialogTemplateId) : Dialog(dialogTemplateId) {}

    CPingctrl1 ping;
    std::atomic<size_t> handledCount{0};
    bool controlMadeBeforeInit = false;

    std::vector<HandledEvent> Handled() const {
        std::lock_guard<std::mutex> guard(lock);
        return handled;
    }

    virtual void CountPingTimeout(short status, const char* description) { Record({"timed out", status, description}); }
    virtual void ShowPingTimeout() { Record({"notice", 0, ""}); }
    virtual void CountPingReply(long milliseconds) { Record({"replied", milliseconds, ""}); }

protected:
    bool OnInitDialog() override {
        // Sampled before the base class runs, so it shows only what was made ahead of
        // OnInitDialog.
        controlMadeBeforeInit = ControlCreated(200);
        return Dialog::OnInitDialog();
    }
    void DoDataExchange(DataExchange& exchange) override { exchange.Bind(200, ping); }
    bool OnControlEvent(UINT controlId, DISPID event, DISPPARAMS& parameters) override {
        // Built once, at the first event, and shared by all instances; it holds member pointers,
        // so the dialog is passed to each Dispatch.
        static const EventSinkMap<HostDialog> map{
            sink::Event(200, 1, &HostDialog::CountPingTimeout),
            sink::Event(200, 2, &HostDialog::ShowPingTimeout),
            sink::Event(200, 3, &HostDialog::CountPingReply),
        };
        return map.Dispatch(*this, controlId, event, parameters);
    }

private:
    void Record(HandledEvent event) {
        event.thread = GetCurrentThreadId();
        std::lock_guard<std::mutex> guard(lock);
        handled.push_back(std::move(event));
        // Raised after the entry is stored, so whoever reads a count of n finds at least n entries
        // in Handled.
        ++handledCount;
    }

    mutable std::mutex lock;
    std::vector<HandledEvent> handled;
};
