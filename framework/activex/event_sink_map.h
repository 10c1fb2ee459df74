#pragma once
// A window's event sink map: a table of (control id, dispatch id) -> member handler whose typed
// arguments (short, long, bool, const char* as narrow text, or none) are read from the event's.
//
//   bool CPage::OnControlEvent(UINT controlId, DISPID event, DISPPARAMS& parameters) {
//       static const EventSinkMap<CPage> map{
//           sink::Event(IDC_PING_CONTROL, 1, &CPage::CountPingTimeout),  // void (short, const char*)
//           sink::Event(IDC_PING_CONTROL, 3, &CPage::CountPingReply),    // void (long)
//       };
//       return map.Dispatch(*this, controlId, event, parameters);
//   }
//
// An event whose arguments do not match the handler's in number or type is not taken.
#include <oaidl.h>

#include <functional>
#include <initializer_list>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "framework/activex/variant_value.h"

template <class Owner>
class EventSinkMap {
public:
    using Handler = std::function<bool(Owner&, DISPPARAMS&)>;

    struct Entry {
        UINT controlId;
        DISPID event;
        Handler handler;
    };

    EventSinkMap(std::initializer_list<Entry> table) : entries(table) {}

    bool Dispatch(Owner& owner, UINT controlId, DISPID event, DISPPARAMS& parameters) const {
        for (const Entry& entry : entries) {
            if (entry.controlId == controlId && entry.event == event) return entry.handler(owner, parameters);
        }
        return false;
    }

private:
    std::vector<Entry> entries;
};

namespace sink {

// One argument as the handler takes it.
template <class T>
struct Argument {
    T value{};
    bool Read(const VARIANT& variant) { return ReadVariant(variant, value); }
    T Get() const { return value; }
};

template <>
struct Argument<const char*> {
    std::string text;
    bool Read(const VARIANT& variant) { return ReadVariant(variant, text); }
    const char* Get() const { return text.c_str(); }
};

// The event's arguments stand in reverse order.
template <class... Args, size_t... Index>
bool ReadArguments(const DISPPARAMS& parameters, std::tuple<Argument<Args>...>& arguments,
                   std::index_sequence<Index...>) {
    return (std::get<Index>(arguments).Read(parameters.rgvarg[parameters.cArgs - 1 - Index]) && ...);
}

template <class Owner, class... Args>
typename EventSinkMap<Owner>::Entry Event(UINT controlId, DISPID event, void (Owner::*handler)(Args...)) {
    return {controlId, event, [handler](Owner& owner, DISPPARAMS& parameters) {
                if (parameters.cArgs != sizeof...(Args) || parameters.cNamedArgs != 0) return false;
                std::tuple<Argument<Args>...> arguments;
                if (!ReadArguments<Args...>(parameters, arguments, std::index_sequence_for<Args...>{})) return false;
                std::apply([&](const auto&... argument) { (owner.*handler)(argument.Get()...); }, arguments);
                return true;
            }};
}

}  // namespace sink
