/*
 * Drives the tab by writing to its controls, clicking its buttons and reading back the text it
 * shows. SetUp has to succeed before the other methods can work, since they all go through the
 * page handle or the folders it fills in. A measurement starts with StartThroughput, continues in
 * WaitForThroughputEnd and is then judged by the final status. Both waits poll through Status(),
 * which records each change so that a failed test can print the sequence.
 */
#include "tests/lab/netcheck_tab.h"

#include <cstdlib>

#include "pages/netcheck/netcheck_texts.h"
#include "tests/e2e/driver/controls.h"
#include "tests/e2e/driver/pages.h"
#include "tests/e2e/driver/tabs.h"
#include "tests/e2e/driver/wait.h"

namespace lab {
namespace {

constexpr int kNetCheckTab = 2;

bool EndsWith(const std::string& text, const std::string& end) {
    // The length test comes first because the subtraction is unsigned and would wrap for a text
    // shorter than the ending. For "9 Mbps" and " Mbps" the comparison starts at 6 - 5 = 1.
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

}  // namespace

void NetCheckTabTest::SetUp() {
    const std::string reason = LabUnavailable();
    if (!reason.empty()) GTEST_SKIP() << reason;
    folders = std::make_unique<LabFolders>(ShareRoot());
    ASSERT_TRUE(folders->Made()) << "cannot make a folder on " << ShareRoot();
    // A fatal failure inside a helper returns from that helper alone, so the wrapper is what stops
    // SetUp here before it uses an unset page.
    ASSERT_NO_FATAL_FAILURE(StartWithPage(e2e::SourcePath("simulator/fixtures/demo.json"), IDC_START_THROUGHPUT, &page));
    ASSERT_TRUE(e2e::ChooseTab(GetDlgItem(window, e2e::kPageHostId), kNetCheckTab));
    ASSERT_TRUE(e2e::PageShown(page));
}

std::string NetCheckTabTest::Shown(int id) const { return e2e::ControlText(page, id); }

bool NetCheckTabTest::PingFourTimes(const std::string& host) {
    if (!e2e::SetControlText(page, IDC_HOST, host) || !e2e::ClickButton(page, IDC_PING)) return false;
    // Each request ends as a reply or a timeout, so the sum is what reaches four, for example 3
    // received and 1 timed out. A field that is still empty counts as 0 through atoi.
    return e2e::WaitUntil(
        [&] { return std::atoi(Shown(IDC_RECEIVED).c_str()) + std::atoi(Shown(IDC_TIMEOUTS).c_str()) >= 4; },
        kTabRunTimeoutMs);
}

std::string NetCheckTabTest::Status() {
    // A text read while the worker replaces it can come torn (the new text cut to the old one's
    // length): only two equal reads in a row count.
    std::string status = Shown(IDC_STATUS);
    for (std::string again = Shown(IDC_STATUS); again != status; again = Shown(IDC_STATUS)) status = again;
    // Polling reads the same text many times; comparing with the last entry keeps one entry per
    // change, while a status that comes back later is recorded again.
    if (statuses.empty() || statuses.back() != status) statuses.push_back(status);
    return status;
}

std::string NetCheckTabTest::Statuses() const {
    std::string all;
    for (const std::string& status : statuses) all += (all.empty() ? "\"" : ", \"") + status + "\"";
    return "statuses seen: " + all;
}

// Both fields are filled before the click, and a failing step skips the rest. A short run may be
// back at "Ready." before the first poll, so a filled receive average also counts as proof that it
// began.
bool NetCheckTabTest::StartThroughput(const std::string& target, const std::string& sizeMb) {
    statuses.clear();
    // The click empties the status and the averages ("0" before any run, "N Mbps" after one).
    return e2e::SetControlText(page, IDC_HOST, target) && e2e::SetControlText(page, IDC_FILE_SIZE, sizeMb) &&
           e2e::ClickButton(page, IDC_START_THROUGHPUT) &&
           e2e::WaitUntil([&] { return Status() != kReadyStatus || EndsWith(Shown(IDC_AVG_RECEIVE), " Mbps"); },
                          e2e::kStartTimeoutMs);
}

bool NetCheckTabTest::WaitForThroughputEnd() {
    // It ends "Ready." with both averages, or with a text that says what went wrong.
    return e2e::WaitUntil(
        [&] {
            const std::string status = Status();
            // "Ready." is also what the tab shows when idle, so it counts as an end only together
            // with a receive average.
            if (status == kReadyStatus) return EndsWith(Shown(IDC_AVG_RECEIVE), " Mbps");
            // An empty status means that the run has not reported yet, so waiting goes on; a text
            // other than the two progress texts is taken as the end.
            return !status.empty() && status != kSendingStatus && status != kReceivingStatus;
        },
        kTabRunTimeoutMs);
}

bool NetCheckTabTest::MeasureThroughput(const std::string& target, const std::string& sizeMb) {
    // The wait also succeeds when the run ends with an error text, hence the last look at the
    // status.
    return StartThroughput(target, sizeMb) && WaitForThroughputEnd() && Shown(IDC_STATUS) == kReadyStatus;
}

std::vector<std::string> NetCheckTabTest::LeftInTemp() const {
    const std::string& log = program.CallLogPath();
    // Entries are compared by bare name, so the folder part is cut off. Without a backslash, npos
    // + 1 wraps to 0 and the whole path is kept.
    const std::string logName = log.substr(log.find_last_of('\\') + 1);
    std::vector<std::string> left;
    for (const std::string& name : LabFolders::Entries(folders->Temp()))
        if (name != logName) left.push_back(name);
    return left;
}

double NetCheckTabTest::AverageSendMbps() const { return LeadingNumber(Shown(IDC_AVG_SEND)); }
double NetCheckTabTest::AverageReceiveMbps() const { return LeadingNumber(Shown(IDC_AVG_RECEIVE)); }
double NetCheckTabTest::MinimumMs() const { return LeadingNumber(Shown(IDC_MINIMUM)); }

}  // namespace lab
