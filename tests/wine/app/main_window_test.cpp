// The main window run modally in this process against the simulator, driven from a second thread
// the way a user would: how it ends (its result, the cancellations, the tray icon), hiding and the
// tray callback, the tray and system menus, the About box, and the pages that the first screen does
// not show, made once it is painted, with what the user does before then.
#include "app/nimbel2_dlg.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "app/taskbar_message.h"
#include "framework/window/display_scale.h"
#include "resources/resource.h"
#include "tests/wine/support/call_log.h"
#include "tests/wine/support/freed_memory_watch.h"
#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/message_pump.h"
#include "tests/wine/support/simulator_fixture.h"
#include "tests/wine/support/tray_icon_probe.h"
#include "tests/wine/support/wait.h"

namespace {

constexpr DWORD kWaitMs = 20000;
constexpr char kOneCard[] = "tests/wine/app/fixtures/one_card.json";

// Polls from the driving thread; the dialog's thread keeps running its messages meanwhile.
bool WaitFor(const std::function<bool()>& done) { return WaitUntil(done, kWaitMs); }

struct ThreadWindowSearch {
    const char* className;
    const char* title;  // null: any
    HWND found;
};

BOOL CALLBACK MatchThreadWindow(HWND window, LPARAM context) {
    auto* search = reinterpret_cast<ThreadWindowSearch*>(context);
    char className[64] = {};
    char title[128] = {};
    GetClassNameA(window, className, sizeof className);
    GetWindowTextA(window, title, sizeof title);
    if (IsWindowVisible(window) && lstrcmpA(className, search->className) == 0 &&
        (!search->title || lstrcmpA(title, search->title) == 0)) {
        search->found = window;
        return FALSE;
    }
    return TRUE;
}

HWND VisibleWindowOf(DWORD thread, const char* className, const char* title = nullptr) {
    ThreadWindowSearch search{className, title, nullptr};
    EnumThreadWindows(thread, MatchThreadWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

bool Visible(HWND window) { return (GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// Wine's desktop drops the icons of a destroyed window by itself, so the icon is looked at while the
// window goes: after the window's own WM_DESTROY handling, in a subclass of the main window.
class DestroyWatch {
public:
    static void Install(HWND window) {
        iconAtDestroy = kUnknown;
        original = reinterpret_cast<WNDPROC>(
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DestroyWatch::Proc)));
    }
    // 1 when the icon was still there, 0 when it was gone, -1 when the window was not destroyed.
    static int IconAtDestroy() { return iconAtDestroy; }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        const LRESULT result = CallWindowProcA(original, window, message, wParam, lParam);
        if (message == WM_DESTROY) iconAtDestroy = TrayIconPresent(window) ? 1 : 0;
        return result;
    }

    static constexpr int kUnknown = -1;
    static inline WNDPROC original = nullptr;
    static inline std::atomic<int> iconAtDestroy{kUnknown};
};

std::string MenuText(HMENU menu, int position) {
    char text[64] = {};
    GetMenuStringA(menu, position, text, sizeof text, MF_BYPOSITION);
    return text;
}

class MainWindowTest : public testing::Test {
protected:
    void SetUp() override { CoInitialize(nullptr); }
    void TearDown() override { CoUninitialize(); }

    // Runs the dialog on this thread until it ends; `drive` gets its window on another thread once it
    // shows. Whatever `drive` leaves open is cancelled, so a failed step cannot hang the test.
    INT_PTR Run(const std::function<void(HWND)>& drive) {
        const DWORD uiThread = GetCurrentThreadId();
        std::atomic<bool> ended{false};
        std::thread driver([&] {
            WaitFor([&] { return ended || (window = VisibleWindowOf(uiThread, "#32770", "Nimbel")) != nullptr; });
            // The dialog manager shows the dialog again the first time its queue empties: drive after
            // that. Once the queue has run empty, the second of two sent messages is handled after it.
            WaitFor([&] { return ended || queueRanEmpty; });
            for (int i = 0; i < 2 && window; ++i) SendMessageA(window, WM_NULL, 0, 0);
            if (window && !ended) drive(window);
            while (!ended) {
                PostMessageA(window, WM_COMMAND, IDCANCEL, 0);
                Sleep(200);
            }
        });
        queueRanEmpty = false;
        HHOOK idleHook = SetWindowsHookExA(WH_GETMESSAGE, &MainWindowTest::OnMessageTaken, nullptr, uiThread);
        auto dialog = std::make_unique<CNimbel2Dlg>();
        const INT_PTR result = dialog->DoModal();
        UnhookWindowsHookEx(idleHook);
        ended = true;
        driver.join();
        if (watchFreedMemory) freed_memory::Arm();
        dialog.reset();
        EXPECT_TRUE(FinishDeliveries());
        return result;
    }

    // Results still on their way arrive after the pages went; the simulator then holds nothing when
    // the apartment closes, and the next test loads it afresh.
    static bool FinishDeliveries() {
        return PumpUntil([] { return SimulatorLiveObjects() == 0; }, kWaitMs);
    }

    // Runs on the dialog's thread for every message it takes from its queue.
    static LRESULT CALLBACK OnMessageTaken(int code, WPARAM wParam, LPARAM lParam) {
        if (code == HC_ACTION && wParam == PM_REMOVE && HIWORD(GetQueueStatus(QS_ALLINPUT)) == 0)
            queueRanEmpty = true;
        return CallNextHookEx(nullptr, code, wParam, lParam);
    }

    static inline std::atomic<bool> queueRanEmpty{false};
    HWND window = nullptr;
    // The memory that the dialog and its pages free is watched from their end until every late
    // result has arrived (freed_memory).
    bool watchFreedMemory = false;
};

struct EndCase {
    const char* name;
    std::function<void(HWND)> end;
    INT_PTR result;
    std::vector<std::string> cancels;
};

void PrintTo(const EndCase& c, std::ostream* out) { *out << c.name; }

const std::vector<std::string> kBothReceivers = {"CancelAsyncCall \\\\.\\root\\wmi",
                                                 "CancelAsyncCall \\\\.\\root\\CIMV2"};

const EndCase kEndCases[] = {
    {"ExitButton", [](HWND w) { PostMessageA(GetDlgItem(w, IDOK), BM_CLICK, 0, 0); }, 1, kBothReceivers},
    {"TrayMenuExit", [](HWND w) { PostMessageA(w, WM_COMMAND, IDM_TRAY_EXIT, 0); }, 1, kBothReceivers},
    {"EscapeKey", [](HWND w) { PostMessageA(GetDlgItem(w, IDC_ADAPTER_SELECTOR), WM_KEYDOWN, VK_ESCAPE, 0); }, 2,
     {}},
    {"CloseBox", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, SC_CLOSE, 0); }, 2, {}},
};

class MainWindowEndTest : public MainWindowTest, public testing::WithParamInterface<EndCase> {};

// Every way out deletes the tray icon; only Exit cancels the two receivers' calls.
TEST_P(MainWindowEndTest, EndsWithItsResult) {
    SimulatorSession simulator(kOneCard);
    bool iconWhileRunning = false;
    const INT_PTR result = Run([&](HWND w) {
        iconWhileRunning = TrayIconPresent(w);
        DestroyWatch::Install(w);
        GetParam().end(w);
    });
    EXPECT_EQ(result, GetParam().result);
    EXPECT_TRUE(iconWhileRunning);
    EXPECT_EQ(DestroyWatch::IconAtDestroy(), 0) << "a dead icon stays in the notification area";
    EXPECT_EQ(WithoutResults(CallsOf(simulator.CallLog(), "CancelAsyncCall")), GetParam().cancels);
}

INSTANTIATE_TEST_SUITE_P(Ways, MainWindowEndTest, testing::ValuesIn(kEndCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

// Every result comes 10 s late, so all of them arrive after the pages went: they run no handler
// (nothing writes to the pages' freed memory), and Escape still cancels nothing.
TEST_F(MainWindowTest, EscapeAtOnceLeavesLateResultsNothingToWrite) {
    SimulatorSession simulator(kOneCard, 10000);
    watchFreedMemory = true;
    const INT_PTR result = Run([](HWND w) { PostMessageA(GetDlgItem(w, IDC_ADAPTER_SELECTOR), WM_KEYDOWN, VK_ESCAPE, 0); });
    EXPECT_TRUE(freed_memory::DisarmAndCheck()) << "a late result wrote to a page that had gone";
    EXPECT_EQ(result, 2);
    EXPECT_EQ(WithoutResults(CallsOf(simulator.CallLog(), "CancelAsyncCall")), std::vector<std::string>{});
    EXPECT_NE(simulator.Log().find("associators of"), std::string::npos) << "a call was in flight";
}

TEST_F(MainWindowTest, NoSupportedAdapterSaysSoAndEndsWithZero) {
    SimulatorSession simulator("tests/wine/app/fixtures/no_adapters.json");
    MessageBoxWatcher boxes;
    CNimbel2Dlg dialog;
    EXPECT_EQ(dialog.DoModal(), 0);
    EXPECT_EQ(boxes.Texts(), std::vector<std::string>{"No Quenlar network adapters were found in the system. "
                                                      "Run QNSetup to install the NDIS driver."});
    // The steps after the message still run: the statistics page is made and connects.
    EXPECT_NE(simulator.Log().find("ConnectServer \\\\.\\root\\wmi"), std::string::npos) << simulator.Log();
}

// A hook of one kind on this thread for as long as it lives.
class ThreadHook {
public:
    ThreadHook(int type, HOOKPROC procedure)
        : hook(SetWindowsHookExA(type, procedure, nullptr, GetCurrentThreadId())) {}
    ~ThreadHook() {
        if (hook) UnhookWindowsHookEx(hook);
    }
    ThreadHook(const ThreadHook&) = delete;
    ThreadHook& operator=(const ThreadHook&) = delete;
    bool Installed() const { return hook != nullptr; }

private:
    HHOOK hook;
};

bool HasClass(HWND window, const char* name) {
    char className[64] = {};
    GetClassNameA(window, className, sizeof className);
    return lstrcmpA(className, name) == 0;
}

std::vector<HWND> PagesOf(HWND tabs) {
    std::vector<HWND> pages;
    for (HWND child = GetWindow(tabs, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (HasClass(child, "#32770")) pages.push_back(child);
    return pages;
}

// Until the last page made after the first paint is there and the step that made it is over: the
// window answers what is sent to it only between steps.
void WaitForEveryPage(HWND window) {
    WaitFor([&] { return PagesOf(GetDlgItem(window, IDC_PAGE_HOST)).size() >= 4 || !IsWindow(window); });
    SendMessageA(window, WM_NULL, 0, 0);
}

// Nothing of `window` or of the windows it shows is left to paint.
bool NothingToPaint(HWND window) {
    if (!IsWindowVisible(window)) return true;
    if (GetUpdateRect(window, nullptr, FALSE)) return false;
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        if (!NothingToPaint(child)) return false;
    return true;
}

// The main window at the moment each page's window is made.
struct PageMade {
    bool windowShown;
    LRESULT tabs;
    bool nothingToPaint;
};

std::vector<PageMade> pagesMade;

LRESULT CALLBACK WatchPagesMade(int code, WPARAM wParam, LPARAM lParam) {
    if (code == HCBT_CREATEWND) {
        HWND parent = reinterpret_cast<CBT_CREATEWNDA*>(lParam)->lpcs->hwndParent;
        if (parent && GetDlgCtrlID(parent) == IDC_PAGE_HOST && HasClass(reinterpret_cast<HWND>(wParam), "#32770")) {
            HWND window = GetParent(parent);
            pagesMade.push_back({IsWindowVisible(window) != FALSE, SendMessageA(parent, TCM_GETITEMCOUNT, 0, 0),
                                 NothingToPaint(window)});
        }
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The General page is made before the window shows; the other three once the window shows its four
// tabs, the first of them once it has painted all of it and the General page.
TEST_F(MainWindowTest, TheFirstScreenIsPaintedBeforeTheOtherPagesAreMade) {
    SimulatorSession simulator(kOneCard);
    pagesMade.clear();
    ThreadHook watch(WH_CBT, WatchPagesMade);
    ASSERT_TRUE(watch.Installed());
    Run([](HWND w) {
        WaitForEveryPage(w);
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    });
    ASSERT_EQ(pagesMade.size(), 4u) << "General, Statistics, NetCheck, Support";
    EXPECT_FALSE(pagesMade[0].windowShown) << "General";
    for (size_t i = 1; i < pagesMade.size(); ++i) {
        EXPECT_TRUE(pagesMade[i].windowShown) << "page " << i;
        EXPECT_EQ(pagesMade[i].tabs, 4) << "page " << i;
    }
    EXPECT_TRUE(pagesMade[1].nothingToPaint) << "Statistics came before the first screen was painted";
}

// What the user does the moment the window shows, posted then, so that it comes before the pages the
// first screen does not show are made; and what the window shows once they are.
struct EarlyCase {
    const char* name;
    const char* fixture;
    std::function<void(HWND window)> act;
    INT_PTR result;
    std::vector<std::string> cancels;
    // Looked at once the pages are made, unless the window has gone: the selected tab (-1: not
    // looked at), a control that only the page shown holds, and the statistics page's kind.
    int selectedTab;
    int shownPageControl;
    bool extendedStatistics;
};

void PrintTo(const EarlyCase& c, std::ostream* out) { *out << c.name; }

// The moment the main window shows: the pages there then, and the user's action.
std::function<void(HWND)> earlyAction;
int pagesWhenActed = -1;

LRESULT CALLBACK ActWhenShown(int code, WPARAM wParam, LPARAM lParam) {
    const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
    if (code == HC_ACTION && call->message == WM_SHOWWINDOW && call->wParam && earlyAction &&
        !(GetWindowLongA(call->hwnd, GWL_STYLE) & WS_CHILD) && HasClass(call->hwnd, "#32770")) {
        pagesWhenActed = static_cast<int>(PagesOf(GetDlgItem(call->hwnd, IDC_PAGE_HOST)).size());
        earlyAction(call->hwnd);
        earlyAction = nullptr;
    }
    return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The view of the pages from the driving thread.
struct PagesSeen {
    int selectedTab = -1;
    size_t pages = 0;
    size_t statisticsPages = 0;
    bool extendedStatistics = false;
    std::vector<bool> shownPagesHolding;  // whether each shown page holds the case's control
    bool everyPageFillsTheDisplayArea = true;
    bool focusInAHiddenPage = false;
};

PagesSeen SeePages(HWND window, int shownPageControl) {
    PagesSeen seen;
    GUITHREADINFO thread{};
    thread.cbSize = sizeof thread;
    // No focus at all while another program's window is in front.
    seen.focusInAHiddenPage = GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &thread) &&
                              thread.hwndFocus && !IsWindowVisible(thread.hwndFocus);
    HWND tabs = GetDlgItem(window, IDC_PAGE_HOST);
    seen.selectedTab = static_cast<int>(SendMessageA(tabs, TCM_GETCURSEL, 0, 0));
    RECT area;
    GetClientRect(tabs, &area);
    SendMessageA(tabs, TCM_ADJUSTRECT, FALSE, reinterpret_cast<LPARAM>(&area));
    for (HWND page : PagesOf(tabs)) {
        ++seen.pages;
        if (GetDlgItem(page, IDC_LINE_SPEED)) {
            ++seen.statisticsPages;
            seen.extendedStatistics = GetDlgItem(page, IDC_CRC_ERRORS) != nullptr;
        }
        if (Visible(page)) seen.shownPagesHolding.push_back(GetDlgItem(page, shownPageControl) != nullptr);
        RECT place;
        GetWindowRect(page, &place);
        MapWindowPoints(nullptr, tabs, reinterpret_cast<POINT*>(&place), 2);
        seen.everyPageFillsTheDisplayArea = seen.everyPageFillsTheDisplayArea && EqualRect(&place, &area);
    }
    return seen;
}

class EarlyActionTest : public MainWindowTest, public testing::WithParamInterface<EarlyCase> {};

constexpr unsigned kEarlyResultsLateMs = 2000;

// A tab chosen shows its page once made, a selection of another family makes that family's page
// alone, a new scale leaves every page filling the tab, Exit ends without a statistics page to cancel.
TEST_P(EarlyActionTest, BeforeTheOtherPagesAreMade) {
    const EarlyCase& c = GetParam();
    // Results late enough that the action finds the General page's calls still on their way.
    SimulatorSession simulator(c.fixture, kEarlyResultsLateMs);
    earlyAction = c.act;
    pagesWhenActed = -1;
    ThreadHook hook(WH_CALLWNDPROC, ActWhenShown);
    ASSERT_TRUE(hook.Installed());
    PagesSeen seen;
    const INT_PTR result = Run([&](HWND w) {
        WaitForEveryPage(w);
        seen = SeePages(w, c.shownPageControl);
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    });
    earlyAction = nullptr;
    EXPECT_EQ(pagesWhenActed, 1) << "the action came when only the General page was there";
    EXPECT_EQ(result, c.result);
    EXPECT_EQ(WithoutResults(CallsOf(simulator.CallLog(), "CancelAsyncCall")), c.cancels);
    if (c.selectedTab < 0) return;
    EXPECT_EQ(seen.selectedTab, c.selectedTab);
    EXPECT_EQ(seen.pages, 4u);
    EXPECT_EQ(seen.statisticsPages, 1u);
    EXPECT_EQ(seen.extendedStatistics, c.extendedStatistics);
    EXPECT_EQ(seen.shownPagesHolding, std::vector<bool>{true}) << "one page shown, the selected tab's";
    EXPECT_TRUE(seen.everyPageFillsTheDisplayArea);
    EXPECT_FALSE(seen.focusInAHiddenPage);
}

constexpr char kTwoFamilies[] = "tests/e2e/fixtures/two-families.json";

// A place for the window at twice the scale; WM_DPICHANGED carries its address.
RECT doubledPlace{};

const EarlyCase kEarlyCases[] = {
    {"ChooseATab", kOneCard, [](HWND w) { PostMessageA(GetDlgItem(w, IDC_PAGE_HOST), TCM_SETCURFOCUS, 2, 0); }, 2, {},
     2, IDC_START_THROUGHPUT, false},
    // The General page drops the first adapter's two calls.
    {"SelectAnotherFamily", kTwoFamilies,
     [](HWND w) {
         HWND selector = GetDlgItem(w, IDC_ADAPTER_SELECTOR);
         PostMessageA(selector, CB_SETCURSEL, 1, 0);
         PostMessageA(w, WM_COMMAND, MAKEWPARAM(IDC_ADAPTER_SELECTOR, CBN_SELCHANGE),
                      reinterpret_cast<LPARAM>(selector));
     },
     2, {"CancelAsyncCall \\\\.\\root\\CIMV2", "CancelAsyncCall \\\\.\\root\\CIMV2"}, 0, IDC_TCPIP_GROUP, true},
    {"NewScale", kOneCard,
     [](HWND w) {
         RECT place;
         GetWindowRect(w, &place);
         doubledPlace = {place.left, place.top, place.left + 2 * (place.right - place.left),
                         place.top + 2 * (place.bottom - place.top)};
         const UINT dpi = 2 * WindowDpi(nullptr);
         PostMessageA(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&doubledPlace));
     },
     2, {}, 0, IDC_TCPIP_GROUP, false},
    {"Exit", kOneCard, [](HWND w) { PostMessageA(w, WM_COMMAND, IDM_TRAY_EXIT, 0); }, 1,
     {"CancelAsyncCall \\\\.\\root\\CIMV2"}, -1, 0, false},
};

INSTANTIATE_TEST_SUITE_P(Ways, EarlyActionTest, testing::ValuesIn(kEarlyCases),
                         [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

SIZE IconSize(HICON icon) {
    ICONINFO info{};
    if (!icon || !GetIconInfo(icon, &info)) return {};
    BITMAP colour{};
    GetObjectA(info.hbmColor, sizeof colour, &colour);
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
    return {colour.bmWidth, colour.bmHeight};
}

// What the window shows of a scale: its place, the banner picture and its control, and its icons.
struct ScaleState {
    RECT place{};
    SIZE banner{};
    SIZE bannerControl{};
    SIZE largeIcon{};
    SIZE smallIcon{};
};

ScaleState StateOf(HWND window) {
    ScaleState state;
    GetWindowRect(window, &state.place);
    for (HWND child = GetWindow(window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT)) {
        if ((GetWindowLongA(child, GWL_STYLE) & SS_TYPEMASK) != SS_BITMAP) continue;
        BITMAP picture{};
        GetObjectA(reinterpret_cast<HBITMAP>(SendMessageA(child, STM_GETIMAGE, IMAGE_BITMAP, 0)), sizeof picture, &picture);
        state.banner = {picture.bmWidth, picture.bmHeight};
        RECT control;
        GetWindowRect(child, &control);
        state.bannerControl = {control.right - control.left, control.bottom - control.top};
    }
    state.largeIcon = IconSize(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_BIG, 0)));
    state.smallIcon = IconSize(reinterpret_cast<HICON>(SendMessageA(window, WM_GETICON, ICON_SMALL, 0)));
    return state;
}

// The window takes the place the system suggests for the new scale and that scale's banner and icons;
// back at the first scale, the first banner again.
TEST_F(MainWindowTest, ANewScaleMovesTheWindowAsSuggestedAndShowsThatScalesPictures) {
    SimulatorSession simulator(kOneCard);
    ScaleState first, doubled, back;
    RECT suggested{};
    const UINT dpi = WindowDpi(nullptr);
    Run([&](HWND w) {
        first = StateOf(w);
        suggested = {first.place.left + 10, first.place.top + 20, first.place.left + 10 + 2 * (first.place.right - first.place.left),
                     first.place.top + 20 + 2 * (first.place.bottom - first.place.top)};
        SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(2 * dpi, 2 * dpi), reinterpret_cast<LPARAM>(&suggested));
        doubled = StateOf(w);
        RECT again = first.place;
        SendMessageA(w, WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&again));
        back = StateOf(w);
        PostMessageA(GetDlgItem(w, IDOK), BM_CLICK, 0, 0);
    });
    EXPECT_TRUE(EqualRect(&doubled.place, &suggested));
    EXPECT_EQ(doubled.banner.cx, 2 * first.banner.cx);
    EXPECT_EQ(doubled.banner.cy, 2 * first.banner.cy);
    EXPECT_EQ(doubled.bannerControl.cx, doubled.banner.cx) << "the control takes the picture's size";
    EXPECT_EQ(doubled.largeIcon.cx, SystemMetricAt(SM_CXICON, 2 * dpi));
    EXPECT_EQ(doubled.smallIcon.cx, SystemMetricAt(SM_CXSMICON, 2 * dpi));
    EXPECT_EQ(first.largeIcon.cx, SystemMetricAt(SM_CXICON, dpi));
    EXPECT_EQ(first.smallIcon.cx, SystemMetricAt(SM_CXSMICON, dpi));
    EXPECT_EQ(back.banner.cx, first.banner.cx);
    EXPECT_TRUE(EqualRect(&back.place, &first.place));
}

struct TrayClick {
    LPARAM mouseMessage;
    bool shows;
};

// Enter presses the default button, Hide; then each mouse message on the icon, from hidden.
TEST_F(MainWindowTest, EnterHidesAndTheTrayIconBringsItBack) {
    SimulatorSession simulator(kOneCard);
    const TrayClick clicks[] = {{WM_MOUSEMOVE, false}, {WM_RBUTTONDOWN, false}, {WM_LBUTTONUP, false},
                                {WM_LBUTTONDOWN, true}, {WM_LBUTTONDBLCLK, true}};
    std::vector<std::string> failures;
    Run([&](HWND w) {
        for (const TrayClick& click : clicks) {
            PostMessageA(GetDlgItem(w, IDC_ADAPTER_SELECTOR), WM_KEYDOWN, VK_RETURN, 0);
            if (!WaitFor([&] { return !Visible(w); })) failures.push_back("Enter did not hide the window");
            SendMessageA(w, TaskbarMessage(), kTrayIconId, click.mouseMessage);
            if (Visible(w) != click.shows)
                failures.push_back("mouse message " + std::to_string(click.mouseMessage) +
                                   (click.shows ? " did not show the window" : " showed the window"));
            SendMessageA(w, WM_COMMAND, IDM_TRAY_OPEN, 0);
            if (!Visible(w)) failures.push_back("Open did not show the window");
        }
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(failures, std::vector<std::string>{});
}

struct MenuItem {
    std::string text;
    UINT command;
    bool operator==(const MenuItem& other) const { return text == other.text && command == other.command; }
};

void PrintTo(const MenuItem& item, std::ostream* out) { *out << '"' << item.text << "\" " << item.command; }

std::vector<MenuItem> MenuItems(HMENU menu) {
    std::vector<MenuItem> items;
    for (int i = 0; i < GetMenuItemCount(menu); ++i) items.push_back({MenuText(menu, i), GetMenuItemID(menu, i)});
    return items;
}

// A right click opens the menu; Down twice and Enter choose its second item, Open.
TEST_F(MainWindowTest, TrayMenuOffersAboutOpenExit) {
    SimulatorSession simulator(kOneCard);
    const DWORD uiThread = GetCurrentThreadId();
    std::vector<MenuItem> items;
    bool opened = false;
    Run([&](HWND w) {
        PostMessageA(w, WM_COMMAND, IDC_HIDE, 0);
        WaitFor([&] { return !Visible(w); });
        PostMessageA(w, TaskbarMessage(), kTrayIconId, WM_RBUTTONUP);
        HWND popup = nullptr;
        if (!WaitFor([&] { return (popup = VisibleWindowOf(uiThread, "#32768")) != nullptr; })) return;
        items = MenuItems(reinterpret_cast<HMENU>(SendMessageA(popup, MN_GETHMENU, 0, 0)));
        for (WPARAM key : {VK_DOWN, VK_DOWN, VK_RETURN}) PostMessageA(popup, WM_KEYDOWN, key, 0);
        opened = WaitFor([&] { return Visible(w); });
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_EQ(items, (std::vector<MenuItem>{{"About", IDM_ABOUTBOX}, {"Open", IDM_TRAY_OPEN}, {"Exit", IDM_TRAY_EXIT}}));
    EXPECT_TRUE(opened) << "Open did not show the hidden window";
}

struct AboutWay {
    const char* name;
    std::function<void(HWND)> open;
};

void PrintTo(const AboutWay& way, std::ostream* out) { *out << way.name; }

class AboutTest : public MainWindowTest, public testing::WithParamInterface<AboutWay> {};

TEST_P(AboutTest, OpensTheAboutBox) {
    SimulatorSession simulator(kOneCard);
    const DWORD uiThread = GetCurrentThreadId();
    std::vector<std::string> texts;
    MenuItem aboutItem;
    MenuItem lastSystemItem;
    UINT separatorState = 0;
    bool hasIcon = false;
    Run([&](HWND w) {
        HMENU systemMenu = GetSystemMenu(w, FALSE);
        const int count = GetMenuItemCount(systemMenu);
        separatorState = GetMenuState(systemMenu, count - 3, MF_BYPOSITION);
        aboutItem = {MenuText(systemMenu, count - 2), GetMenuItemID(systemMenu, count - 2)};
        lastSystemItem = {MenuText(systemMenu, count - 1), GetMenuItemID(systemMenu, count - 1)};
        GetParam().open(w);
        HWND about = nullptr;
        if (!WaitFor([&] { return (about = VisibleWindowOf(uiThread, "#32770", "About Nimbel")) != nullptr; }))
            return;
        HWND icon = GetWindow(about, GW_CHILD);
        hasIcon = (GetWindowLongA(icon, GWL_STYLE) & SS_TYPEMASK) == SS_ICON && SendMessageA(icon, STM_GETICON, 0, 0);
        for (HWND child = GetWindow(icon, GW_HWNDNEXT); child; child = GetWindow(child, GW_HWNDNEXT)) {
            char text[128] = {};
            GetWindowTextA(child, text, sizeof text);
            texts.emplace_back(text);
        }
        PostMessageA(GetDlgItem(about, IDOK), BM_CLICK, 0, 0);
        WaitFor([&] { return !IsWindow(about); });
        PostMessageA(w, WM_COMMAND, IDCANCEL, 0);
    });
    EXPECT_TRUE(separatorState & MF_SEPARATOR);
    EXPECT_EQ(aboutItem, (MenuItem{"&About Nimbel...", IDM_ABOUTBOX}));
    EXPECT_EQ(lastSystemItem, (MenuItem{"Save Report...", IDM_SAVE_REPORT})) << "right after About";
    EXPECT_TRUE(hasIcon) << "the application icon first";
    EXPECT_EQ(texts, (std::vector<std::string>{"Nimbel Version 2.0", "Copyright (C) 2001 Quenlar", "OK",
                                               "Written by the Nimbel team", "Certified by the Quenlar test lab"}));
}

INSTANTIATE_TEST_SUITE_P(
    Ways, AboutTest,
    testing::Values(AboutWay{"SystemMenu", [](HWND w) { PostMessageA(w, WM_SYSCOMMAND, IDM_ABOUTBOX, 0); }},
                    AboutWay{"TrayMenu", [](HWND w) { PostMessageA(w, WM_COMMAND, IDM_ABOUTBOX, 0); }}),
    [](const auto& paramInfo) { return std::string(paramInfo.param.name); });

}  // namespace
