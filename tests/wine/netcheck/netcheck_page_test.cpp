// The NetCheck page from the program's template with this build's ping control: its controls, what
// it shows at first, the ping test against the loopback address and the throughput test against a
// folder of the mapped drive N:, driven through its buttons; and the page without its control.
#include "pages/netcheck/netcheck_page.h"

#include <commctrl.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "framework/system/com_object.h"
#include "model/throughput/throughput_rules.h"
#include "pages/netcheck/netcheck_texts.h"
#include "resources/resource.h"
#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/message_counter.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/ping_library.h"
#include "tests/wine/support/template_layout.h"
#include "tests/wine/support/test_folders.h"

namespace {

// The limit given to every PumpUntil wait in these tests: one minute. The waits end as soon as
// their condition holds, so a generous value costs time only when a test is about to fail.
constexpr DWORD kRunTimeoutMs = 60000;
constexpr char kTooLongHostMessage[] = "Please enter at most 25 characters here.";
constexpr char kLoopback[] = "127.0.0.1";
constexpr char kResponsePrefix[] = "Current response time: ";
using Files = std::vector<std::string>;

// Several kinds share one window class: DefaultPush, Push, Group and Check are all "Button", and
// Left, Right, Centre and Icon are all "Static". HasKind tells them apart by style, so a new kind
// needs a case there as well as a name here.
enum class Kind {
    DefaultPush, Push, Group, Left, Right, Centre, Check, Edit, Icon, Animation, Progress, UpDown, PingControl
};

using ControlRow = TemplateRow<Kind>;

// Each row gives kind, text, id and then x, y, width and height in the template's dialog units.
// IDC_STATIC repeats, so an id alone does not pick out a label. The "3" of the file size edit goes
// with the up-down control's starting position, which another test reads.
const ControlRow kTemplate[] = {
    {Kind::DefaultPush, "Ping", IDC_PING, 201, 56, 46, 12},
    {Kind::Push, "Stop", IDC_STOP_PING, 201, 71, 46, 12},
    {Kind::Group, "Host / Drive / UNC Path", IDC_STATIC, 49, 7, 154, 31},
    {Kind::Right, "Received:", IDC_STATIC, 15, 61, 34, 8},
    {Kind::Group, "Throughput", IDC_STATIC, 7, 95, 247, 57},
    {Kind::Check, "Continuous", IDC_CONTINUOUS, 201, 46, 51, 10},
    {Kind::Edit, "", IDC_HOST, 57, 18, 96, 12},
    {Kind::Left, nullptr, IDC_STATUS, 7, 153, 246, 9},
    {Kind::Centre, "0", IDC_RECEIVED, 53, 61, 30, 8},
    {Kind::Group, "Ping", IDC_STATIC, 7, 40, 248, 48},
    {Kind::Right, "Sent:", IDC_STATIC, 31, 51, 18, 8},
    {Kind::Centre, "0", IDC_SENT, 53, 51, 30, 8},
    {Kind::Right, "Avg:", IDC_STATIC, 101, 71, 16, 8},
    {Kind::Centre, "0", IDC_AVERAGE, 121, 71, 30, 8},
    {Kind::Right, "Min:", IDC_STATIC, 103, 51, 14, 8},
    {Kind::Centre, "0", IDC_MINIMUM, 121, 51, 30, 8},
    {Kind::Right, "Max:", IDC_STATIC, 101, 61, 16, 8},
    {Kind::Centre, "0", IDC_MAXIMUM, 121, 61, 30, 8},
    {Kind::Right, "Timeouts:", IDC_STATIC, 17, 71, 32, 8},
    {Kind::Centre, "0", IDC_TIMEOUTS, 53, 71, 30, 8},
    {Kind::Push, "Start", IDC_START_THROUGHPUT, 201, 104, 46, 12},
    {Kind::Left, "ms", IDC_STATIC, 155, 51, 10, 8},
    {Kind::Left, "ms", IDC_STATIC, 155, 61, 10, 8},
    {Kind::Left, "ms", IDC_STATIC, 155, 71, 10, 8},
    {Kind::Right, "Avg. Send:", IDC_STATIC, 28, 106, 36, 8},
    {Kind::Right, "Avg. Receive:", IDC_STATIC, 18, 119, 46, 8},
    {Kind::Left, "0", IDC_AVG_SEND, 69, 106, 39, 8},
    {Kind::Left, "0", IDC_AVG_RECEIVE, 69, 119, 38, 8},
    {Kind::Icon, nullptr, IDC_STATIC, 7, 7, 20, 20},
    {Kind::Animation, nullptr, IDC_ANIMATION, 216, 7, 29, 27},
    {Kind::Progress, nullptr, IDC_PROGRESS, 16, 136, 232, 8},
    {Kind::Left, "File Size:", IDC_STATIC, 117, 114, 29, 8},
    {Kind::Edit, "3", IDC_FILE_SIZE, 149, 110, 18, 12},
    {Kind::UpDown, nullptr, IDC_FILE_SIZE_SPIN, 169, 110, 10, 12},
    {Kind::Left, "MB", IDC_STATIC, 181, 114, 12, 8},
    {Kind::Push, "Stop", IDC_STOP_THROUGHPUT, 201, 120, 46, 12},
    {Kind::Push, "Browse", IDC_BROWSE, 161, 18, 31, 12},
    {Kind::PingControl, nullptr, IDC_PING_CONTROL, 7, 7, 14, 13},
};

// The zeroed buffer makes the result an empty string when the window does not exist or has no
// text. Texts longer than 255 characters are cut, which is ample for the labels and status lines
// read here.
std::string Text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Decides by the window class first and its style bits second. The class name is compared without
// regard to case, as window class names are themselves case-insensitive.
bool HasKind(HWND control, Kind kind) {
    char className[32] = {};
    GetClassNameA(control, className, sizeof className);
    const LONG style = GetWindowLongA(control, GWL_STYLE);
    // The dialog manager draws a template's border as a sunken client edge.
    const bool bordered = (style & WS_BORDER) || (GetWindowLongA(control, GWL_EXSTYLE) & WS_EX_CLIENTEDGE);
    const auto is = [&](const char* name) { return lstrcmpiA(className, name) == 0; };
    // The low bits of a button's or static's style hold one number, not separate flags, so they
    // are masked out and compared whole. BS_PUSHBUTTON and SS_LEFT are both 0, and a plain bit
    // test could never find them. Both values are computed for any control but mean something only
    // once the class has matched.
    const LONG button = style & BS_TYPEMASK, fixed = style & SS_TYPEMASK;
    switch (kind) {
    case Kind::DefaultPush: return is("Button") && button == BS_DEFPUSHBUTTON;
    case Kind::Push: return is("Button") && button == BS_PUSHBUTTON;
    case Kind::Group: return is("Button") && button == BS_GROUPBOX;
    case Kind::Check: return is("Button") && button == BS_AUTOCHECKBOX;
    case Kind::Left: return is("Static") && fixed == SS_LEFT;
    case Kind::Right: return is("Static") && fixed == SS_RIGHT;
    case Kind::Centre: return is("Static") && fixed == SS_CENTER;
    case Kind::Icon: return is("Static") && fixed == SS_ICON;
    case Kind::Edit: return is("Edit") && (style & ES_AUTOHSCROLL);
    case Kind::Animation: return is(ANIMATE_CLASSA) && (style & ACS_CENTER) && (style & WS_TABSTOP) && bordered;
    case Kind::Progress: return is(PROGRESS_CLASSA);
    case Kind::UpDown:
        return is(UPDOWN_CLASSA) && (style & UDS_ARROWKEYS) && (style & UDS_AUTOBUDDY) && (style & UDS_SETBUDDYINT);
    case Kind::PingControl: return is("NimbelPingControl") && (style & WS_VISIBLE);
    }
    // Reached only for a value outside the enumeration, since every kind returns from its own
    // case.
    return false;
}

// An icon takes its icon's size; Wine's up-down control keeps a width of its own.
bool SizesItself(Kind kind) {
    return kind == Kind::Icon || kind == Kind::UpDown;
}

// An empty text gives -1, so that a field not yet filled differs from one showing "0". It also
// fails checks such as "at least 1" or "more than 4" instead of passing as a count. Text after the
// leading digits is ignored.
int Number(const std::string& text) {
    return text.empty() ? -1 : std::atoi(text.c_str());
}

// Each test gets a fresh fixture and so its own page, placed as a child in a visible top-level
// window. Tests may drop the page or destroy its window themselves, because TearDown copes with
// both.
class NetCheckPageTest : public testing::Test {
protected:
    // The order matters: OLE must be up and the control's class registered before CreatePage,
    // because the page makes its hosted control while it is being created. A failed assertion here
    // skips the test body, but TearDown still runs.
    void SetUp() override {
        // The program's thread: OLE's single-threaded apartment, with this build's control registered.
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        ASSERT_EQ(library.Register(), S_OK);
        CreatePage();
    }
    // Kept apart from SetUp so that the fixture with the refusing factory can build the same page
    // after a different registration. The assertions return only from this function, so callers
    // keep it as their last step.
    void CreatePage() {
        host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 600, 400, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_NE(host, nullptr);
        page = std::make_unique<CNetCheckPage>();
        ASSERT_TRUE(page->Create(host));
        ShowWindow(page->Handle(), SW_SHOW);
    }
    // The page goes first, while its parent window and OLE still exist, since it hosts a COM
    // control. OleUninitialize comes last. Resetting a page that a test has already dropped does
    // nothing.
    void TearDown() override {
        page.reset();
        DestroyWindow(host);
        OleUninitialize();
    }

    HWND Item(int id) const { return GetDlgItem(page->Handle(), id); }
    std::string Shown(int id) const { return Text(Item(id)); }
    // Sends the page the notification a pressed button would send. SendMessageA returns only after
    // the page's handler has finished, so whatever the handler shows at once can be checked on the
    // next line. It moves no focus to the button.
    void Click(int id) {
        SendMessageA(page->Handle(), WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(Item(id)));
    }
    // Runs a throughput test to its end, shown as "Ready." with both averages, or to `status`.
    bool RunThroughput(const std::string& status = kReadyStatus) {
        Click(IDC_START_THROUGHPUT);
        // The page starts out with "Ready." and an average of "0", which would meet this condition
        // at once. The wait works because the Start handler empties the status and both averages
        // before the run, so filled fields must come from the run's end. A refused size fills the
        // average too, with "0.0 Mbps".
        return PumpUntil([&] { return Shown(IDC_STATUS) == status && !Shown(IDC_AVG_SEND).empty(); },
                         kRunTimeoutMs);
    }
    // A folder of the mapped drive, below the case's own target folder when `below` is given.
    void UseTarget(const char* size = "1", const std::string& below = "") {
        // A failed assertion leaves only this helper, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop the test as well. The texts are set directly, which gets
        // past the limits on typing and lets a test enter a size of "12".
        ASSERT_TRUE(folders.DriveMapped()) << "no drive N: (the netcheck_drive test fixture maps it)";
        SetWindowTextA(Item(IDC_HOST), (folders.Target() + below).c_str());
        SetWindowTextA(Item(IDC_FILE_SIZE), size);
    }
    // Both ends are checked because a run works with files in the temporary folder as well as on
    // the target, and either could be left behind after a stop or a failure.
    void ExpectNoFileLeft() {
        EXPECT_EQ(TestFolders::TestFiles(folders.Temp()), Files{}) << "in the temporary folder";
        EXPECT_EQ(TestFolders::TestFiles(folders.Target()), Files{}) << "on the target";
    }

    // Pings until the page has handled its worker's end (the pump checks after each message's handler).
    bool RunPing(const char* target) {
        SetWindowTextA(Item(IDC_HOST), target);
        // Counting starts before the click, so the worker's end cannot slip by unnoticed however
        // fast the run is.
        MessageCounter done(page->Handle(), WM_PING_DONE);
        Click(IDC_PING);
        return PumpUntil([&] { return done.Count() == 1; }, kRunTimeoutMs);
    }

    TestFolders folders;
    // A continuous run to the loopback address, once it has gone on past its fourth reply.
    void PingPastFour() {
        SetWindowTextA(Item(IDC_HOST), kLoopback);
        SendMessageA(Item(IDC_CONTINUOUS), BM_SETCHECK, BST_CHECKED, 0);
        Click(IDC_PING);
        // A run without the Continuous box stops at four requests, so a fifth reply proves that
        // this one goes on. The worker is still running when this returns: the caller has to stop
        // it or let the page go.
        ASSERT_TRUE(PumpUntil([&] { return Number(Shown(IDC_RECEIVED)) > 4; }, kRunTimeoutMs)) << "past four";
    }

    PingLibrary library;
    HWND host = nullptr;
    std::unique_ptr<CNetCheckPage> page;
};

TEST_F(NetCheckPageTest, ControlsAsTheTemplateGivesThem) {
    HWND window = page->Handle();
    const LONG style = GetWindowLongA(window, GWL_STYLE);
    EXPECT_TRUE(style & WS_CHILD);
    // WS_CAPTION is made of two bits, WS_BORDER and WS_DLGFRAME, so a result of 0 means that the
    // page has neither a border nor a dialog frame.
    EXPECT_EQ(style & WS_CAPTION, 0);
    // The template's size is in dialog units, which depend on the dialog's font. MapDialogRect
    // turns 259 by 163 into pixels for this window, and a client rectangle starts at 0, 0, so its
    // right and bottom are its width and height.
    RECT size{0, 0, 259, 163}, client;
    MapDialogRect(window, &size);
    GetClientRect(window, &client);
    EXPECT_EQ(client.right, size.right);
    EXPECT_EQ(client.bottom, size.bottom);
    ExpectTemplateControls(window, kTemplate, HasKind, SizesItself);
}

TEST_F(NetCheckPageTest, AtFirstReadyWithTheHostedControl) {
    EXPECT_TRUE(page->ControlCreated(IDC_PING_CONTROL));
    EXPECT_EQ(Shown(IDC_STATUS), kReadyStatus);
}

TEST_F(NetCheckPageTest, AtFirstTheUpDownStepsOneToElevenAndTheHostTakesTwentyFive) {
    HWND spin = Item(IDC_FILE_SIZE_SPIN);
    int lower = 0, upper = 0;
    SendMessageA(spin, UDM_GETRANGE32, reinterpret_cast<WPARAM>(&lower), reinterpret_cast<LPARAM>(&upper));
    EXPECT_EQ(lower, 1);
    EXPECT_EQ(upper, 11);
    EXPECT_EQ(SendMessageA(spin, UDM_GETPOS32, 0, 0), 3);
    EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(spin, UDM_GETBUDDY, 0, 0)), Item(IDC_FILE_SIZE));
    EXPECT_EQ(SendMessageA(Item(IDC_HOST), EM_GETLIMITTEXT, 0, 0), 25);
    EXPECT_EQ(SendMessageA(Item(IDC_CONTINUOUS), BM_GETCHECK, 0, 0), BST_UNCHECKED);
    EXPECT_EQ(SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 0);
    // The arrow above takes the edit to 11 and no further.
    for (int i = 0; i < 12; ++i) SendMessageA(spin, WM_KEYDOWN, VK_UP, 0);
    // From 3, eight steps reach 11, and the other four of the twelve must change nothing. The
    // value is read from the edit, so this also shows that the up-down control writes to its
    // buddy.
    EXPECT_EQ(Shown(IDC_FILE_SIZE), "11");
    // Ten steps lead from 11 down to 1, and the two left over must neither go below 1 nor wrap
    // round to 11.
    for (int i = 0; i < 12; ++i) SendMessageA(spin, WM_KEYDOWN, VK_DOWN, 0);
    EXPECT_EQ(Shown(IDC_FILE_SIZE), "1");
}

TEST_F(NetCheckPageTest, FourRequestsToTheLoopbackAddressAreAllAnswered) {
    ASSERT_TRUE(RunPing(kLoopback));
    EXPECT_EQ(Shown(IDC_SENT), "4");
    EXPECT_EQ(Shown(IDC_RECEIVED), "4");
    EXPECT_EQ(Shown(IDC_TIMEOUTS), "0");
    const int minimum = Number(Shown(IDC_MINIMUM)), maximum = Number(Shown(IDC_MAXIMUM));
    const int average = Number(Shown(IDC_AVERAGE));
    EXPECT_GE(minimum, 1) << "0 ms counts as 1";
    EXPECT_LE(minimum, average);
    EXPECT_LE(average, maximum);
    const std::string status = Shown(IDC_STATUS);
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test. The time after the prefix differs from run to run and is left open.
    EXPECT_EQ(status.rfind(kResponsePrefix, 0), 0u) << status;
}

// The resolver fails at once for a reserved name: every request ends as a timeout.
TEST_F(NetCheckPageTest, AnUnresolvableHostCountsFourTimeouts) {
    ASSERT_TRUE(RunPing("no-such-host.invalid"));
    EXPECT_EQ(Shown(IDC_SENT), "4");
    EXPECT_EQ(Shown(IDC_RECEIVED), "0");
    EXPECT_EQ(Shown(IDC_TIMEOUTS), "4");
    EXPECT_EQ(Shown(IDC_STATUS), kTimeoutStatus);
    // What the control holds after a request without reply: its timeout.
    EXPECT_EQ(Shown(IDC_AVERAGE), "5000");
}

TEST_F(NetCheckPageTest, StopEndsAContinuousRunAfterTheRequestInProgress) {
    // RunPing does not fit here, as it waits for an end that a continuous run does not reach by
    // itself. The counter is therefore set up by hand before the run starts.
    MessageCounter done(page->Handle(), WM_PING_DONE);
    ASSERT_NO_FATAL_FAILURE(PingPastFour());
    Click(IDC_STOP_PING);
    EXPECT_EQ(Shown(IDC_STATUS), kReadyStatus);
    // Stop shows "Ready." at once, but the request in progress may still add to the counts. Sent
    // and received are compared only after the worker's end has been handled, when they no longer
    // change.
    ASSERT_TRUE(PumpUntil([&] { return done.Count() == 1; }, kRunTimeoutMs));
    EXPECT_EQ(Shown(IDC_SENT), Shown(IDC_RECEIVED)) << "every request issued was answered";
    EXPECT_EQ(Shown(IDC_TIMEOUTS), "0");
}

TEST_F(NetCheckPageTest, StopWhileIdleSaysReadyAndTheNextPingRuns) {
    // The line already says "Ready." on a new page, so it is blanked first to prove that Stop
    // writes it.
    SetWindowTextA(Item(IDC_STATUS), "");
    Click(IDC_STOP_PING);
    EXPECT_EQ(Shown(IDC_STATUS), kReadyStatus);
    ASSERT_TRUE(RunPing(kLoopback));
    EXPECT_EQ(Shown(IDC_RECEIVED), "4");
}

// The control's events as it fires them, through the page's event sink map.
class EventPage : public CNetCheckPage {
public:
    // Calls the page's event handler directly, with no control firing, and returns whether the
    // page took the event. The parameters point into the vector, which lives until the call
    // returns. Copying a VARIANT copies only the BSTR's pointer, so the caller still owns the
    // string and frees it once.
    bool Fire(DISPID event, std::vector<VARIANT> arguments) {
        DISPPARAMS parameters{arguments.data(), nullptr, static_cast<UINT>(arguments.size()), 0};
        return OnControlEvent(IDC_PING_CONTROL, event, parameters);
    }
};

TEST_F(NetCheckPageTest, TheControlsEventsCountAndShow) {
    // The fixture's page makes way for one of the derived class under the same host window. The
    // new page is local to the test and so is gone before TearDown destroys the host and closes
    // OLE.
    page.reset();
    auto events = std::make_unique<EventPage>();
    ASSERT_TRUE(events->Create(host));
    HWND window = events->Handle();
    VARIANT status, description, time;
    status.vt = VT_I2;
    status.iVal = 11010;
    description.vt = VT_BSTR;
    description.bstrVal = SysAllocString(L"Request timed out.");
    time.vt = VT_I4;
    time.lVal = 3;
    // Arguments stand in reverse order.
    EXPECT_TRUE(events->Fire(1, {description, status}));
    EXPECT_EQ(Text(GetDlgItem(window, IDC_STATUS)), kTimeoutStatus);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_TIMEOUTS)), "1");
    // Blanked so that the timeout text seen after event 2 must come from that event and not from
    // event 1.
    SetWindowTextA(GetDlgItem(window, IDC_STATUS), "");
    EXPECT_TRUE(events->Fire(2, {}));
    EXPECT_EQ(Text(GetDlgItem(window, IDC_STATUS)), kTimeoutStatus);
    EXPECT_EQ(Text(GetDlgItem(window, IDC_TIMEOUTS)), "1") << "a notice is not counted";
    EXPECT_TRUE(events->Fire(3, {time}));
    EXPECT_EQ(Text(GetDlgItem(window, IDC_RECEIVED)), "1");
    EXPECT_EQ(Text(GetDlgItem(window, IDC_STATUS)), "") << "no request has formatted a time yet";
    EXPECT_FALSE(events->Fire(3, {})) << "an event whose arguments do not match is not taken";
    EXPECT_FALSE(events->Fire(4, {}));
    // Frees the BSTR. The other two variants hold plain numbers and need no clearing.
    VariantClear(&description);
}

// The clip as the animation control plays it: 7 frames of 40 x 40 at 7 per second, uncompressed.
TEST(PingAnimationTest, SevenFramesOfFortyPixelsAtSevenPerSecond) {
    HRSRC found = FindResourceA(nullptr, MAKEINTRESOURCEA(IDR_PING_ANIMATION), "AVI");
    ASSERT_NE(found, nullptr);
    const auto* clip = static_cast<const BYTE*>(LockResource(LoadResource(nullptr, found)));
    const DWORD size = SizeofResource(nullptr, found);
    ASSERT_GT(size, 200u);
    // The length is given explicitly because the clip contains zero bytes, at which a string built
    // from the pointer alone would end.
    const std::string bytes(reinterpret_cast<const char*>(clip), size);
    ASSERT_EQ(bytes.compare(0, 4, "RIFF"), 0);
    ASSERT_EQ(bytes.compare(8, 4, "AVI "), 0);
    const size_t mainHeader = bytes.find("avih");
    ASSERT_NE(mainHeader, std::string::npos);
    DWORD header[10];
    // A RIFF chunk starts with a four-byte tag and a four-byte length, so its data begins 8 bytes
    // after the tag. In the main AVI header, taken as DWORDs, entry 0 is the time per frame, 4 the
    // number of frames, and 8 and 9 the width and height.
    memcpy(header, clip + mainHeader + 8, sizeof header);
    // One second divided by seven frames: 1,000,000 / 7 = 142,857.14, cut to a whole number of
    // microseconds.
    EXPECT_EQ(header[0], 142857u) << "microseconds per frame";
    EXPECT_EQ(header[4], 7u) << "frames";
    EXPECT_EQ(header[8], 40u) << "width";
    EXPECT_EQ(header[9], 40u) << "height";
    const size_t format = bytes.find("strf");
    ASSERT_NE(format, std::string::npos);
    BITMAPINFOHEADER picture;
    memcpy(&picture, clip + format + 8, sizeof picture);
    EXPECT_EQ(picture.biBitCount, 8);
    EXPECT_EQ(picture.biCompression, static_cast<DWORD>(BI_RGB));
    HWND animation = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_POPUP, 0, 0, 40, 40, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(animation, nullptr);
    EXPECT_TRUE(SendMessageA(animation, ACM_OPENA, reinterpret_cast<WPARAM>(GetModuleHandleA(nullptr)),
                             reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(IDR_PING_ANIMATION))));
    // The two halves are the first and last frame to play, counted from 0. From 5 to 5 shows a
    // single frame, the last but one of the seven.
    EXPECT_TRUE(SendMessageA(animation, ACM_PLAY, 0, MAKELPARAM(5, 5))) << "frame 5, shown at rest";
    DestroyWindow(animation);
}

// What the control shows, read back from its window as drawn; empty when it cannot be read.
std::vector<DWORD> Picture(HWND control) {
    RECT client{};
    GetClientRect(control, &client);
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so the first pixel in memory is the top left
    // one. At 32 bits each pixel fills one DWORD and rows need no padding, so a 60 by 60 control
    // gives exactly 3600 values in a row.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), client.right, -client.bottom, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HDC source = GetDC(control);
    HDC memory = CreateCompatibleDC(source);
    void* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    std::vector<DWORD> pixels;
    if (bitmap) {
        HGDIOBJ previous = SelectObject(memory, bitmap);
        if (BitBlt(memory, 0, 0, client.right, client.bottom, source, 0, 0, SRCCOPY)) {
            const auto* first = static_cast<const DWORD*>(bits);
            pixels.assign(first, first + client.right * client.bottom);
        }
        // The old bitmap goes back into the memory context first, because GDI does not delete a
        // bitmap that is still selected into one.
        SelectObject(memory, previous);
        DeleteObject(bitmap);
    }
    DeleteDC(memory);
    ReleaseDC(control, source);
    return pixels;
}

// The same clip playing without end beside the page: once it has turned two frames on, a clip still
// playing on the page has had a frame's time to turn too.
class PlayingWitness {
public:
    explicit PlayingWitness(HWND parent) {
        window = CreateWindowExA(0, ANIMATE_CLASSA, "", WS_CHILD | WS_VISIBLE | ACS_CENTER, 400, 0, 60, 60, parent,
                                 nullptr, nullptr, nullptr);
        SendMessageA(window, ACM_OPENA, reinterpret_cast<WPARAM>(GetModuleHandleA(nullptr)),
                     reinterpret_cast<LPARAM>(MAKEINTRESOURCEA(IDR_PING_ANIMATION)));
        // A repeat count of -1 plays without end, and the range from 0 to 0xFFFF means from the
        // first frame to the last.
        SendMessageA(window, ACM_PLAY, static_cast<WPARAM>(-1), MAKELPARAM(0, 0xFFFF));
    }
    ~PlayingWitness() { DestroyWindow(window); }
    bool TurnTwice() {
        // One change is not enough: the first picture may be taken just before a frame was due to
        // turn. The second change comes a whole frame after the first, about 143 ms, and that is
        // the time the caller needs to have passed.
        for (int turn = 0; turn < 2; ++turn) {
            const std::vector<DWORD> before = Picture(window);
            if (!PumpUntil([&] { return Picture(window) != before; }, kRunTimeoutMs)) return false;
        }
        return true;
    }

private:
    HWND window = nullptr;
};

TEST_F(NetCheckPageTest, AnEmptyHostIsAskedForAndNoRequestGoesOut) {
    // The watcher has to be in place before the click. The page's handler runs inside Click, and a
    // message box opened there would keep Click from returning until the box is closed.
    MessageBoxWatcher boxes;
    Click(IDC_PING);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kEnterHostMessage}));
    EXPECT_EQ(Shown(IDC_SENT), "0");
    EXPECT_EQ(Shown(IDC_STATUS), kReadyStatus);
}

// The page goes while its worker waits for a reply in a continuous run: the end waits for it.
TEST_F(NetCheckPageTest, ThePageGoingDuringAPingRunWaitsForTheWorker) {
    ASSERT_NO_FATAL_FAILURE(PingPastFour());
    page.reset();
    SUCCEED() << "the page went without a crash or a hang";
}

TEST_F(NetCheckPageTest, AFullThroughputRunEndsReadyWithBothAveragesAndNoFileLeft) {
    ASSERT_NO_FATAL_FAILURE(UseTarget());
    ASSERT_TRUE(RunThroughput()) << "status \"" << Shown(IDC_STATUS) << "\"";
    for (int id : {IDC_AVG_SEND, IDC_AVG_RECEIVE}) {
        const std::string average = Shown(id);
        // The shortest valid text is a digit, a point and a digit followed by " Mbps": 3 + 5 = 8
        // characters. "0.0 Mbps" has that length too, so the zero average is ruled out separately.
        EXPECT_GE(average.size(), 8u) << average;
        EXPECT_EQ(average.substr(average.size() - 5), " Mbps") << average;
        EXPECT_NE(average, "0.0 Mbps");
    }
    EXPECT_EQ(Shown(IDC_FILE_SIZE), "1");
    EXPECT_EQ(SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 0);
    ExpectNoFileLeft();
}

TEST_F(NetCheckPageTest, AnEmptyTargetIsAskedForAndNothingStarts) {
    MessageBoxWatcher boxes;
    Click(IDC_START_THROUGHPUT);
    ASSERT_EQ(boxes.Texts(), (std::vector<std::string>{kEnterTargetMessage}));
    // On a new page these fields hold "Ready." and "0", so empty texts show that the Start handler
    // clears them before it finds the target missing.
    EXPECT_EQ(Shown(IDC_STATUS), "");
    EXPECT_EQ(Shown(IDC_AVG_SEND), "");
    EXPECT_EQ(Shown(IDC_AVG_RECEIVE), "");
}

TEST_F(NetCheckPageTest, ASizeOfTwelveIsRefusedAndTheEditShowsEleven) {
    // One above the up-down control's upper end of 11. The average of "0.0 Mbps" expected below
    // shows that no send was timed.
    ASSERT_NO_FATAL_FAILURE(UseTarget("12"));
    ASSERT_TRUE(RunThroughput(kTooLargeStatus)) << "status \"" << Shown(IDC_STATUS) << "\"";
    EXPECT_EQ(Shown(IDC_FILE_SIZE), "11");
    EXPECT_EQ(Shown(IDC_AVG_SEND), "0.0 Mbps");
    ExpectNoFileLeft();
}

TEST_F(NetCheckPageTest, AMissingTargetFailsTheTransfer) {
    ASSERT_NO_FATAL_FAILURE(UseTarget("1", "\\missing"));
    ASSERT_TRUE(RunThroughput(kTransferFailedStatus)) << "status \"" << Shown(IDC_STATUS) << "\"";
    ExpectNoFileLeft();
}

// Stop right after Start is seen after the first send copy, or after a later copy when this
// thread was slow to press it: either way the test ends ready and leaves nothing.
TEST_F(NetCheckPageTest, StopAfterASendEndsReadyAndLeavesNoFile) {
    ASSERT_NO_FATAL_FAILURE(UseTarget("3"));
    Click(IDC_START_THROUGHPUT);
    Click(IDC_STOP_THROUGHPUT);
    ASSERT_TRUE(PumpUntil([&] { return Shown(IDC_STATUS) == kReadyStatus; }, kRunTimeoutMs))
        << "status \"" << Shown(IDC_STATUS) << "\"";
    EXPECT_NE(Shown(IDC_AVG_SEND), "0.0 Mbps") << "one send was timed";
    EXPECT_EQ(SendMessageA(Item(IDC_PROGRESS), PBM_GETPOS, 0, 0), 0);
    ExpectNoFileLeft();
}

// The page's window goes while the worker writes or copies the largest file: the window's end
// waits for the worker, which removes its files first.
TEST_F(NetCheckPageTest, ThePageGoingDuringARunWaitsForTheWorkerAndLeavesNoFile) {
    ASSERT_NO_FATAL_FAILURE(UseTarget("11"));
    Click(IDC_START_THROUGHPUT);
    // Destroys only the window; the page object stays until TearDown. No messages are pumped
    // before the files are checked, so the check can pass only if the worker's clean-up was
    // finished by the time DestroyWindow returned.
    DestroyWindow(page->Handle());
    ExpectNoFileLeft();
}

TEST_F(NetCheckPageTest, AHostOverTwentyFiveCharactersIsRefusedWithTheFrameworksMessage) {
    MessageBoxWatcher boxes;
    // The 26 letters are one more than allowed. An edit's limit holds for typing but not for text
    // set by a program, so the long host gets in and it is the page's check on Start that must
    // refuse it.
    SetWindowTextA(Item(IDC_HOST), "abcdefghijklmnopqrstuvwxyz");
    Click(IDC_START_THROUGHPUT);
    EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kTooLongHostMessage}));
    EXPECT_NE(Shown(IDC_STATUS), "") << "nothing started: the status line was not emptied";
    EXPECT_EQ(GetFocus(), Item(IDC_HOST));
}

// A factory in this process that refuses to make the control, as a missing or broken library would.
class RefusingFactory final : public com::StaticObject<RefusingFactory, IClassFactory> {
public:
    // COM requires a failing call to leave the caller's pointer null, so it is cleared before the
    // error is returned.
    HRESULT STDMETHODCALLTYPE CreateInstance(IUnknown*, REFIID, void** object) override {
        *object = nullptr;
        return E_FAIL;
    }
    HRESULT STDMETHODCALLTYPE LockServer(BOOL) override { return S_OK; }
};

class NetCheckPageWithoutControlTest : public NetCheckPageTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(SUCCEEDED(OleInitialize(nullptr)));
        // A class object registered in this process is found by COM ahead of a registered library,
        // so the page's request for the control reaches the refusing factory. It must therefore
        // stand before CreatePage runs.
        ASSERT_EQ(CoRegisterClassObject(kPingControlClass, &refusing, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE,
                                        &registration), S_OK);
        CreatePage();
    }
    void TearDown() override {
        // Revoked before the base class closes OLE, and while the factory, a member of this
        // fixture, still exists.
        CoRevokeClassObject(registration);
        NetCheckPageTest::TearDown();
    }

    RefusingFactory refusing;
    DWORD registration = 0;
};

TEST_F(NetCheckPageWithoutControlTest, TheStatusLineSaysWhyPingDoesNothing) {
    ASSERT_FALSE(page->ControlCreated(IDC_PING_CONTROL));
    EXPECT_EQ(Shown(IDC_STATUS), kPingUnavailableStatus);
    SetWindowTextA(Item(IDC_STATUS), "");
    // With a host filled in, the missing control is the only thing left to stop the ping, and the
    // test can expect no request for a host.
    SetWindowTextA(Item(IDC_HOST), kLoopback);
    MessageBoxWatcher boxes;
    Click(IDC_PING);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{}) << "no box";
    EXPECT_EQ(Shown(IDC_STATUS), kPingUnavailableStatus);
    EXPECT_EQ(Shown(IDC_SENT), "0");
}

TEST_F(NetCheckPageWithoutControlTest, TheThroughputTestStillRuns) {
    ASSERT_NO_FATAL_FAILURE(UseTarget());
    // The status line starts with the message about the missing control here, so "Ready." at the
    // end can come only from the throughput run.
    ASSERT_TRUE(RunThroughput()) << "status \"" << Shown(IDC_STATUS) << "\"";
    EXPECT_NE(Shown(IDC_AVG_RECEIVE), "0.0 Mbps");
    ExpectNoFileLeft();
}

enum class PingEnd { Stop, RunEnd, EmptyHost };

// GoogleTest finds this function by its name and the argument's type and uses it to print the
// parameter in its messages. The suite's name generator below calls it as well.
void PrintTo(PingEnd end, std::ostream* out) {
    *out << (end == PingEnd::Stop ? "Stop" : end == PingEnd::RunEnd ? "RunEnd" : "EmptyHost");
}

// Frame 5 once a ping has ended: two pictures of the control, a witnessed frame's time apart, are the
// same, and the same as at rest before any ping. Wine ignores a new clip while one plays, so asking
// for frame 5 alone would leave the radar turning.
class AnimationRestTest : public NetCheckPageTest, public testing::WithParamInterface<PingEnd> {
protected:
    HWND Animation() const { return Item(IDC_ANIMATION); }
    bool Turning(const std::vector<DWORD>& rest) {
        return PumpUntil([&] { return Picture(Animation()) != rest; }, kRunTimeoutMs);
    }
};

TEST_P(AnimationRestTest, RestsOnFrameFiveAfterTheEnd) {
    PlayingWitness witness(host);
    // Paints the page and its children at once, so that the picture taken next holds the drawn
    // frame and not a control still waiting to be painted.
    RedrawWindow(page->Handle(), nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    const std::vector<DWORD> rest = Picture(Animation());
    // A failed read gives an empty picture, and two failed reads would compare as equal. Once this
    // one is known to hold pixels, a later empty one cannot pass for it.
    ASSERT_FALSE(rest.empty());
    MessageCounter done(page->Handle(), WM_PING_DONE);
    switch (GetParam()) {
    case PingEnd::Stop:
        SetWindowTextA(Item(IDC_HOST), kLoopback);
        SendMessageA(Item(IDC_CONTINUOUS), BM_SETCHECK, BST_CHECKED, 0);
        Click(IDC_PING);
        ASSERT_TRUE(Turning(rest)) << "the clip plays during the run";
        Click(IDC_STOP_PING);
        ASSERT_TRUE(PumpUntil([&] { return done.Count() == 1; }, kRunTimeoutMs));
        break;
    case PingEnd::RunEnd:
        SetWindowTextA(Item(IDC_HOST), kLoopback);
        Click(IDC_PING);
        ASSERT_TRUE(Turning(rest)) << "the clip plays during the run";
        ASSERT_TRUE(PumpUntil([&] { return done.Count() == 1; }, kRunTimeoutMs));
        break;
    // No request goes out for an empty host, so there is no WM_PING_DONE to wait for and the
    // picture can be taken straight after the click.
    case PingEnd::EmptyHost: {
        MessageBoxWatcher boxes;
        Click(IDC_PING);
        EXPECT_EQ(boxes.Texts(), (std::vector<std::string>{kEnterHostMessage}));
        break;
    }
    }
    const std::vector<DWORD> ended = Picture(Animation());
    ASSERT_TRUE(witness.TurnTwice()) << "the witness clip plays";
    // Two separate faults are told apart: a clip still playing differs from its own earlier
    // picture, while one halted on the wrong frame passes here and fails the comparison with rest.
    // Comparing inside EXPECT_TRUE keeps a failure from printing the pixels.
    EXPECT_TRUE(Picture(Animation()) == ended) << "the clip still turns";
    EXPECT_TRUE(ended == rest) << "not the frame shown at rest";
}

INSTANTIATE_TEST_SUITE_P(Ends, AnimationRestTest, testing::Values(PingEnd::Stop, PingEnd::RunEnd, PingEnd::EmptyHost),
                         [](const auto& paramInfo) {
                             // Names each case after its ending, as in
                             // "Ends/AnimationRestTest.RestsOnFrameFiveAfterTheEnd/Stop", where an
                             // index would stand otherwise. GoogleTest accepts only letters,
                             // digits and underscores in such names and needs them to be distinct.
                             std::ostringstream name;
                             PrintTo(paramInfo.param, &name);
                             return name.str();
                         });

}  // namespace
