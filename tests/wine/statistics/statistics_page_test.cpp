// Both statistics pages built from the program's templates: every control as the template gives it,
// empty texts before the first refresh, the timers, and a failed connection.
#include "pages/statistics/ext_statistics_page.h"
#include "pages/statistics/statistics_page.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "resources/resource.h"
#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/message_counter.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"

namespace {

constexpr char kInstance[] = "Card's \\ 1";
constexpr char kOtherInstance[] = "Other card";
constexpr DWORD kDeliveryTimeoutMs = 10000;
// Must equal the id the page uses for its timer: CreatePage kills that timer by it, and the timer
// test sends WM_TIMER with it.
constexpr UINT_PTR kPageTimer = 1;
// Long enough never to fire during a test: the test sends the timer's messages itself.
constexpr UINT kNeverMs = 3600 * 1000;

enum class Kind { Text, Group, Icon };
// Right means the SS_RIGHT style, RightExt means SS_LEFT together with WS_EX_RIGHT; the two look
// alike on screen but differ in the style bits the test reads.
enum class Align { None, Left, Right, RightExt };

// Rows are matched by position, not by id, since IDC_STATIC repeats: row i describes the page's
// i-th child in z-order, so the order of a table is part of what is tested.
struct TemplateRow {
    int id;
    Kind kind;
    const char* shown;  // the text after creation: bound texts are empty by then
    RECT units;         // x, y, width, height in dialog units
    Align align;
};

// Labels and frames by their template text; the bound fields already empty.
const std::vector<TemplateRow> kBasicTemplate = {
    {IDC_PACKETS_SENT, Kind::Text, "", {153, 41, 77, 8}, Align::Left},
    {IDC_STATIC, Kind::Text, "Packets Received: ", {79, 52, 64, 8}, Align::RightExt},
    {IDC_PACKETS_RECEIVED, Kind::Text, "", {153, 52, 77, 8}, Align::Left},
    {IDC_STATISTICS_GROUP, Kind::Group, "General", {15, 7, 231, 66}, Align::None},
    {IDC_COMPUTERS_ICON, Kind::Icon, "", {39, 29, 21, 20}, Align::None},
    {IDC_STATIC, Kind::Text, "No Buffer:", {155, 94, 33, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Alignment:", {153, 108, 36, 8}, Align::Right},
    {IDC_STATIC, Kind::Group, "Receive Errors", {137, 77, 111, 49}, Align::None},
    {IDC_STATIC, Kind::Text, "One Collision:", {35, 94, 44, 8}, Align::Right},
    {IDC_STATIC, Kind::Group, "Transmit Errors", {17, 77, 118, 50}, Align::None},
    {IDC_STATIC, Kind::Text, "More Collisions:", {29, 108, 50, 8}, Align::Right},
    {IDC_ONE_COLLISION, Kind::Text, "", {91, 94, 23, 8}, Align::Right},
    {IDC_MORE_COLLISIONS, Kind::Text, "", {91, 108, 23, 8}, Align::Right},
    {IDC_NO_BUFFER, Kind::Text, "", {199, 94, 24, 8}, Align::Right},
    {IDC_ALIGNMENT_ERRORS, Kind::Text, "", {199, 108, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Packets Sent: ", {79, 41, 64, 8}, Align::RightExt},
    {IDC_STATIC, Kind::Text, "Connection Status:", {83, 19, 61, 8}, Align::Left},
    {IDC_STATIC, Kind::Text, "Line Speed:", {105, 30, 39, 8}, Align::Left},
    {IDC_CONNECTION_STATUS, Kind::Text, "", {153, 19, 77, 8}, Align::Left},
    {IDC_LINE_SPEED, Kind::Text, "", {153, 30, 83, 8}, Align::Left},
};

// Shares the basic table's ids and adds five bound fields with their labels. Texts are compared
// exactly: "Packets Sent: " ends in a space there and has none here.
const std::vector<TemplateRow> kExtendedTemplate = {
    {IDC_PACKETS_SENT, Kind::Text, "", {139, 32, 77, 8}, Align::Left},
    {IDC_STATIC, Kind::Text, "Packets Received:", {68, 42, 62, 8}, Align::RightExt},
    {IDC_PACKETS_RECEIVED, Kind::Text, "", {139, 42, 77, 8}, Align::Left},
    {IDC_STATISTICS_GROUP, Kind::Group, "General", {15, 3, 233, 54}, Align::None},
    {IDC_COMPUTERS_ICON, Kind::Icon, "", {31, 25, 20, 20}, Align::None},
    {IDC_STATIC, Kind::Text, "No Buffer:", {53, 132, 33, 8}, Align::RightExt},
    {IDC_STATIC, Kind::Text, "Alignment:", {156, 121, 36, 8}, Align::Right},
    {IDC_STATIC, Kind::Group, "Receive Errors", {15, 109, 233, 38}, Align::None},
    {IDC_STATIC, Kind::Text, "One Collision:", {42, 72, 44, 8}, Align::RightExt},
    {IDC_STATIC, Kind::Group, "Transmit Errors", {15, 61, 233, 46}, Align::None},
    {IDC_STATIC, Kind::Text, "More Collisions:", {36, 82, 50, 8}, Align::RightExt},
    {IDC_ONE_COLLISION, Kind::Text, "", {96, 72, 24, 8}, Align::Right},
    {IDC_MORE_COLLISIONS, Kind::Text, "", {96, 82, 24, 8}, Align::Right},
    {IDC_NO_BUFFER, Kind::Text, "", {96, 132, 24, 8}, Align::Right},
    {IDC_ALIGNMENT_ERRORS, Kind::Text, "", {201, 121, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Packets Sent:", {66, 32, 64, 8}, Align::RightExt},
    {IDC_STATIC, Kind::Text, "Line Speed:", {91, 22, 39, 8}, Align::RightExt},
    {IDC_LINE_SPEED, Kind::Text, "", {139, 22, 97, 8}, Align::Left},
    {IDC_STATIC, Kind::Text, "Max Collisions:", {39, 92, 47, 8}, Align::RightExt},
    {IDC_MAX_COLLISIONS, Kind::Text, "", {96, 92, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Underruns:", {156, 72, 36, 8}, Align::RightExt},
    {IDC_UNDERRUNS, Kind::Text, "", {201, 72, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Late Collisions:", {144, 82, 48, 8}, Align::RightExt},
    {IDC_LATE_COLLISIONS, Kind::Text, "", {201, 82, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Deferred:", {162, 92, 30, 8}, Align::RightExt},
    {IDC_DEFERRED, Kind::Text, "", {201, 92, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "CRC Errors:", {48, 121, 38, 8}, Align::RightExt},
    {IDC_CRC_ERRORS, Kind::Text, "", {96, 121, 24, 8}, Align::Right},
    {IDC_STATIC, Kind::Text, "Connection Status:", {69, 12, 61, 8}, Align::RightExt},
    {IDC_CONNECTION_STATUS, Kind::Text, "", {139, 12, 74, 8}, Align::Left},
};

struct Shown {
    int id;
    const char* text;
};

// What card_counters.json gives once two samples have arrived.
const std::vector<Shown> kBasicShown = {
    {IDC_ONE_COLLISION, "3"}, {IDC_ALIGNMENT_ERRORS, "5"}, {IDC_PACKETS_SENT, "5000000000"},
    {IDC_PACKETS_RECEIVED, "12345"}, {IDC_LINE_SPEED, "100 Mbps / Full Duplex"},
    {IDC_CONNECTION_STATUS, "Connected"}, {IDC_MORE_COLLISIONS, "3000000000"}, {IDC_NO_BUFFER, "4"}};

std::vector<Shown> With(std::vector<Shown> shown, const std::vector<Shown>& more) {
    shown.insert(shown.end(), more.begin(), more.end());
    return shown;
}

// Needs kBasicShown already built. Objects at namespace scope in one file are initialized in the
// order they are defined, so this must stay below it. It ends up with 8 + 5 = 13 fields.
const std::vector<Shown> kExtendedShown = With(
    kBasicShown, {{IDC_MAX_COLLISIONS, "7"}, {IDC_UNDERRUNS, "8"}, {IDC_LATE_COLLISIONS, "9"},
                  {IDC_DEFERRED, "10"}, {IDC_CRC_ERRORS, "6"}});

// One parameter of the suite. It keeps pointers to the tables above, which outlive the tests, and
// a factory rather than a page, so each test makes its own.
struct PageCase {
    const char* name;
    std::function<std::unique_ptr<StatisticsPageBase>()> make;
    const std::vector<TemplateRow>* controls;
    SIZE units;
    const char* font;
    std::size_t queriesPerSample;
    bool ownTimer;
    const std::vector<Shown>* shown;
};

void PrintTo(const PageCase& c, std::ostream* out) { *out << c.name; }

const PageCase kPages[] = {
    {"Basic", [] { return std::make_unique<CStatisticsPage>(); }, &kBasicTemplate, {260, 134}, "MS Shell Dlg",
     12, true, &kBasicShown},
    {"Extended", [] { return std::make_unique<CExtStatisticsPage>(); }, &kExtendedTemplate, {260, 156},
     "MS Sans Serif", 19, false, &kExtendedShown},
};

// For a window of this process GetWindowTextA sends WM_GETTEXT, so a call here adds to a
// MessageCounter watching that message. Text past 255 characters is cut.
std::string Text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

std::string ClassOf(HWND window) {
    char name[64] = {};
    GetClassNameA(window, name, sizeof name);
    return name;
}

// rfind with position 0 matches at the line's start alone, and the comparison adds 1 or 0; the
// trailing space keeps longer call names out.
std::size_t AsyncQueryCount(const std::string& log) {
    std::size_t count = 0;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) count += line.rfind("ExecQueryAsync ", 0) == 0;
    return count;
}

// Each test starts a SimulatorSession and then calls CreatePage, which also records the idle level
// that DeliveriesDone waits for. The session is a local of the test body, so it ends before
// TearDown destroys the page.
class StatisticsPageTest : public testing::TestWithParam<PageCase> {
protected:
    void SetUp() override {
        CoInitialize(nullptr);
        host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW, 0, 0, 600, 400, nullptr, nullptr,
                               nullptr, nullptr);
        ASSERT_NE(host, nullptr);
    }
    void TearDown() override {
        // The page goes first, while its parent window and COM are still there; destroying the
        // host earlier would take the page's window away under a live object.
        page.reset();
        DestroyWindow(host);
        CoUninitialize();
    }

    // The page's own timer, if it has one, is put off: the test sends its messages itself.
    void CreatePage() {
        page = GetParam().make();
        ASSERT_TRUE(page->Create(host));
        // KillTimer succeeds when a timer with this id exists, so its result doubles as the test
        // for one. The replacement waits an hour, 3,600,000 ms.
        hasOwnTimer = KillTimer(page->Handle(), kPageTimer) != FALSE;
        if (hasOwnTimer) SetTimer(page->Handle(), kPageTimer, kNeverMs, nullptr);
        page->SetInstanceName(kInstance);
        // Taken after creation, so whatever the page keeps for its connection counts as idle and a
        // wait does not expect it to go away.
        idle = SimulatorLiveObjects();
    }
    bool DeliveriesDone() { return WaitForSimulatorAnswers(idle, kDeliveryTimeoutMs); }
    // Two samples, so the line speed meets the duplex text of the first.
    void SampleTwice() {
        page->SampleStatistics();
        ASSERT_TRUE(DeliveriesDone());
        page->SampleStatistics();
        ASSERT_TRUE(DeliveriesDone());
    }
    std::string TextOf(int id) const { return Text(GetDlgItem(page->Handle(), id)); }
    void ExpectBoundTexts(const char* when, bool filled) {
        for (const Shown& field : *GetParam().shown)
            EXPECT_EQ(TextOf(field.id), filled ? field.text : "") << "control " << field.id << " " << when;
    }

    HWND host = nullptr;
    std::unique_ptr<StatisticsPageBase> page;
    bool hasOwnTimer = false;
    LONG idle = 0;  // the simulator's objects while no call is in flight
};

TEST_P(StatisticsPageTest, ControlsAsTheTemplateGivesThem) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    CreatePage();
    HWND window = page->Handle();
    RECT size{0, 0, GetParam().units.cx, GetParam().units.cy};
    // MapDialogRect scales by the dialog font's base units, so no pixel size is fixed here: with
    // base units 6 by 13, 260 by 134 units give 390 by 218 pixels.
    MapDialogRect(window, &size);
    RECT client;
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    EXPECT_EQ(GetWindowLongA(window, GWL_STYLE) & (WS_CHILD | WS_CAPTION), WS_CHILD) << "a child without caption";
    LOGFONTA font{};
    // lfFaceName is the name the font was requested with, not the face it was mapped to. Without a
    // font the structure stays zeroed and the name compares as empty.
    GetObjectA(reinterpret_cast<HFONT>(SendMessageA(window, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_STREQ(font.lfFaceName, GetParam().font);

    HWND control = GetWindow(window, GW_CHILD);
    // Children come in z-order, which for a new dialog is the template's order. The ASSERT on null
    // ends the test before GetWindow is asked what follows a missing control.
    for (std::size_t i = 0; i < GetParam().controls->size(); ++i, control = GetWindow(control, GW_HWNDNEXT)) {
        const TemplateRow& row = (*GetParam().controls)[i];
        ASSERT_NE(control, nullptr) << "control " << i << " is missing";
        SCOPED_TRACE("control " + std::to_string(i) + " \"" + row.shown + "\"");
        // The id is cut to 16 bits and sign-extended, so 0xFFFF compares as -1, the usual value of
        // IDC_STATIC.
        EXPECT_EQ(static_cast<int>(static_cast<short>(GetDlgCtrlID(control))), row.id);
        const LONG style = GetWindowLongA(control, GWL_STYLE);
        const LONG exStyle = GetWindowLongA(control, GWL_EXSTYLE);
        // The style bit is read instead of calling IsWindowVisible, which would be false for every
        // control under the hidden host.
        EXPECT_TRUE(style & WS_VISIBLE);
        if (row.kind == Kind::Group) {
            EXPECT_EQ(ClassOf(control), "Button");
            EXPECT_EQ(style & BS_TYPEMASK, BS_GROUPBOX);
        } else {
            EXPECT_EQ(ClassOf(control), "Static");
            EXPECT_FALSE(style & SS_NOTIFY);
            // The type is a number in the low bits, not a set of flags, and SS_LEFT is 0, so it
            // must be masked out and compared whole.
            const LONG type = style & SS_TYPEMASK;
            if (row.kind == Kind::Icon) EXPECT_EQ(type, SS_ICON);
            if (row.kind == Kind::Icon) EXPECT_NE(SendMessageA(control, STM_GETICON, 0, 0), 0) << "icon 139";
            if (row.align == Align::Left) EXPECT_EQ(type, SS_LEFT);
            if (row.align == Align::Right) EXPECT_EQ(type, SS_RIGHT);
            if (row.align == Align::RightExt) EXPECT_EQ(type, SS_LEFT);
            EXPECT_EQ((exStyle & WS_EX_RIGHT) != 0, row.align == Align::RightExt);
        }
        if (row.kind != Kind::Icon) EXPECT_EQ(Text(control), row.shown);
        // Position and size convert separately, as the dialog manager converts them.
        RECT expected = row.units;
        // `right` and `bottom` hold sizes here. With a horizontal base unit of 6, x 153 gives 230
        // and width 77 gives 116, while an edge at 230 units would give 345 and thus a width of
        // 115.
        MapDialogRect(window, &expected);
        RECT actual;
        GetWindowRect(control, &actual);
        MapWindowPoints(nullptr, window, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left);
        EXPECT_EQ(actual.top, expected.top);
        // An icon control takes the size of its icon.
        if (row.kind != Kind::Icon) {
            EXPECT_EQ(actual.right - actual.left, expected.right);
            EXPECT_EQ(actual.bottom - actual.top, expected.bottom);
        }
    }
    // After the last row `control` is the next sibling, so null proves the page has no more
    // children than rows.
    EXPECT_EQ(control, nullptr) << "a control beyond the template's";
}

TEST_P(StatisticsPageTest, TextsReachTheControlsWhenASampleCompletes) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    CreatePage();
    ExpectBoundTexts("before the first sample", false);
    SampleTwice();
    ExpectBoundTexts("once the samples are in", true);
}

// Each refresh reads every bound control's text to compare it, so the reads of one control count
// the refreshes.
TEST_P(StatisticsPageTest, ASampleRefreshesOnceWhenItsLastRowEnds) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    CreatePage();
    // Attached after CreatePage, so reads during creation are not counted.
    MessageCounter reads(GetDlgItem(page->Handle(), IDC_PACKETS_RECEIVED), WM_GETTEXT);
    page->SampleStatistics();
    ASSERT_TRUE(DeliveriesDone());
    // Must come before TextOf, which sends WM_GETTEXT itself and would raise the count to 2.
    EXPECT_EQ(reads.Count(), 1) << GetParam().queriesPerSample << " queries, one refresh";
    EXPECT_EQ(TextOf(IDC_PACKETS_RECEIVED), "12345");
}

TEST_P(StatisticsPageTest, OnlyTheBasicPageSamplesOnItsTimer) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json");
    CreatePage();
    SampleTwice();
    // A refresh would put 12345 there again, which could not be told from no refresh; the planted
    // text makes the difference visible.
    SetWindowTextA(GetDlgItem(page->Handle(), IDC_PACKETS_RECEIVED), "stale");
    // SampleTwice has logged queries already, so only the difference belongs to the timer: 12
    // expected on the basic page, 0 on the extended one.
    const std::size_t before = AsyncQueryCount(simulator.Log());
    // Sent, not posted: the handler has finished on return. The test pumps no messages before the
    // checks, so the refreshed text comes from the samples already held, not from the new queries.
    SendMessageA(page->Handle(), WM_TIMER, kPageTimer, 0);
    const std::size_t issued = AsyncQueryCount(simulator.Log()) - before;
    EXPECT_EQ(issued, GetParam().ownTimer ? GetParam().queriesPerSample : 0u);
    EXPECT_EQ(TextOf(IDC_PACKETS_RECEIVED), GetParam().ownTimer ? "12345" : "stale") << "the timer's refresh";
    EXPECT_TRUE(DeliveriesDone());
    EXPECT_EQ(hasOwnTimer, GetParam().ownTimer) << "the page's own 5 s timer";
}

// The first instance's answers are still on their way when the adapter changes.
TEST_P(StatisticsPageTest, AnotherAdapterClearsTheTextsAndTakesItsOwn) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/card_counters.json", 300);
    CreatePage();
    SampleTwice();
    ExpectBoundTexts("for the first instance", true);
    page->SampleStatistics();
    page->ChangeAdapter(kOtherInstance);
    // Unescaped, the entry names \\.\root\wmi; the zero code after the arrow means the cancel
    // succeeded.
    EXPECT_NE(simulator.Log().find("CancelAsyncCall \\\\.\\root\\wmi -> 0x00000000"), std::string::npos)
        << simulator.Log();
    ExpectBoundTexts("right after the change", false);
    EXPECT_EQ(page->InstanceName(), kOtherInstance);
    // A late answer for the first instance would show below as 12345 instead of 999.
    page->SampleStatistics();
    ASSERT_TRUE(DeliveriesDone());
    EXPECT_EQ(TextOf(IDC_PACKETS_RECEIVED), "999");
    EXPECT_EQ(TextOf(IDC_CONNECTION_STATUS), "Disconnected");
}

TEST_P(StatisticsPageTest, AFailedConnectionLeavesThePageEmpty) {
    SimulatorSession simulator("tests/wine/statistics/fixtures/no_wmi.json");
    {
        // Has to exist before CreatePage: the message box holds up the creating thread until the
        // watcher's own thread answers it. Creation is still expected to succeed without a
        // connection.
        MessageBoxWatcher boxes;
        CreatePage();
        EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"Bad namespace"});
    }
    page->SampleStatistics();
    page->RefreshDisplay();
    EXPECT_EQ(AsyncQueryCount(simulator.Log()), 0u) << "no services, no query";
    ExpectBoundTexts("without a connection", false);
}

// The generator makes case names readable, such as ControlsAsTheTemplateGivesThem/Basic;
// googletest accepts letters, digits and underscores there and requires the names to be unique.
INSTANTIATE_TEST_SUITE_P(Pages, StatisticsPageTest, testing::ValuesIn(kPages),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
