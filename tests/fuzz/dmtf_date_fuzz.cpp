// The DMTF date-time reader of lease times. An accepted text names a real moment at or after 1970:
// shifted back by its offset, the calendar time shows the text's own date and time again.
#include <cstdint>
#include <cstring>
#include <ctime>
#include <string>

#include "model/general/lease_time.h"
#include "tests/fuzz/fuzz_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto time = DmtfCalendarTime(text);
    const auto shown = LeaseTimeText(text);
    FUZZ_CHECK(time.has_value() == shown.has_value());
    if (!time) return 0;

    FUZZ_CHECK(*time >= 0);
    FUZZ_CHECK(!shown->empty() && shown->back() == '\n');
    const long offsetMinutes = std::strtol(text.substr(22, 3).c_str(), nullptr, 10);
    const std::time_t local = *time + (text[21] == '+' ? 1 : -1) * offsetMinutes * 60;
    std::tm parts{};
    FUZZ_CHECK(gmtime_r(&local, &parts) != nullptr);
    char again[32];
    FUZZ_CHECK(std::strftime(again, sizeof again, "%Y%m%d%H%M%S", &parts) == 14);
    FUZZ_CHECK(text.compare(0, 14, again) == 0);
    return 0;
}
