// The framework's pieces for worker threads and their pages, used directly: data exchange with a
// bounded text and a check box, the worker thread and its join, the event and the file objects.
#include <windows.h>
#include <objbase.h>

#include <gtest/gtest.h>

#include <atomic>
#include <string>

#include "framework/window/dialog.h"
#include "framework/system/com_object.h"
#include "framework/system/event.h"
#include "framework/system/file.h"
#include "framework/system/worker_thread.h"
#include "tests/wine/netcheck/exchange_template.h"
#include "tests/wine/support/message_box_watcher.h"
#include "tests/wine/support/message_pump.h"

namespace {

// The number in the expected message below has to agree with this bound.
constexpr int kBound = 5;
constexpr DWORD kWaitMs = 10000;
constexpr char kTooLongMessage[] = "Please enter at most 5 characters here.";

std::string Text(HWND window) {
    char text[256] = {};
    GetWindowTextA(window, text, sizeof text);
    return text;
}

// Gives the exchange three fields with known starting values, so a test can tell a field that was
// read from one that kept its value.
class ExchangeDialog : public Dialog {
public:
    ExchangeDialog() : Dialog(IDD_TEST_EXCHANGE) {}

    std::string bounded = "abc";
    std::string plain = "plain";
    bool ticked = true;

protected:
    // The same calls serve both directions; the direction comes with the exchange object. Their
    // order matters to the tests: the bounded text comes first, so its failure must keep the other
    // two from being read.
    void DoDataExchange(DataExchange& exchange) override {
        exchange.Text(IDC_TEST_BOUNDED, bounded, kBound);
        exchange.Text(IDC_TEST_PLAIN, plain);
        exchange.CheckBox(IDC_TEST_CHECK, ticked);
    }
};

class DataExchangeTest : public testing::Test {
protected:
    void SetUp() override {
        // The host is visible because focus is checked later, and a control in a hidden window is
        // no realistic target for it.
        host = CreateWindowExA(0, "STATIC", "host", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 400, 300, nullptr,
                               nullptr, nullptr, nullptr);
        ASSERT_TRUE(dialog.Create(host));
        ShowWindow(dialog.Handle(), SW_SHOW);
    }
    // Takes the dialog's window down with the host while the dialog object still exists; the
    // fixture's members are destroyed only afterwards.
    void TearDown() override { DestroyWindow(host); }

    HWND Item(int id) const { return GetDlgItem(dialog.Handle(), id); }

    HWND host = nullptr;
    ExchangeDialog dialog;
};

// Create must already have run an exchange towards the controls, since the first three checks come
// before any UpdateData call.
TEST_F(DataExchangeTest, TowardsTheControlsLimitsTheEditAndSetsTheBox) {
    EXPECT_EQ(Text(Item(IDC_TEST_BOUNDED)), "abc");
    EXPECT_EQ(SendMessageA(Item(IDC_TEST_BOUNDED), EM_GETLIMITTEXT, 0, 0), kBound);
    EXPECT_EQ(SendMessageA(Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_CHECKED);
    // Changing the field alone leaves the box as it was; UpdateData(false) carries the value over.
    dialog.ticked = false;
    EXPECT_TRUE(dialog.UpdateData(false));
    EXPECT_EQ(SendMessageA(Item(IDC_TEST_CHECK), BM_GETCHECK, 0, 0), BST_UNCHECKED);
}

TEST_F(DataExchangeTest, FromTheControlsReadsTextsAndTheBox) {
    SetWindowTextA(Item(IDC_TEST_BOUNDED), "12345");
    SetWindowTextA(Item(IDC_TEST_PLAIN), "other");
    SendMessageA(Item(IDC_TEST_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
    EXPECT_TRUE(dialog.UpdateData(true));
    EXPECT_EQ(dialog.bounded, "12345") << "exactly the bound is allowed";
    EXPECT_EQ(dialog.plain, "other");
    EXPECT_FALSE(dialog.ticked);
}

TEST_F(DataExchangeTest, ATextOverTheBoundFailsWithTheMessageAndStopsTheExchange) {
    // The limit binds typing only: a program may still put a longer text in.
    SetWindowTextA(Item(IDC_TEST_BOUNDED), "123456");
    SetWindowTextA(Item(IDC_TEST_PLAIN), "other");
    // All three controls now differ from their fields, so a field that still has its old value
    // afterwards was really not read.
    SendMessageA(Item(IDC_TEST_CHECK), BM_SETCHECK, BST_UNCHECKED, 0);
    bool result = true;
    {
        // Has to exist before UpdateData is called, because the message box holds this thread
        // until somebody closes it.
        MessageBoxWatcher boxes;
        result = dialog.UpdateData(true);
        ASSERT_EQ(boxes.Texts().size(), 1u);
        EXPECT_EQ(boxes.Texts()[0], kTooLongMessage);
    }
    EXPECT_FALSE(result);
    EXPECT_EQ(dialog.bounded, "abc") << "the field keeps its text";
    EXPECT_EQ(dialog.plain, "plain") << "nothing after the failed control is read";
    EXPECT_TRUE(dialog.ticked);
    EXPECT_EQ(GetFocus(), Item(IDC_TEST_BOUNDED)) << "the focus goes to the text to mend";
    // Starting values that no correct answer gives, so a message that wrote nothing would fail the
    // checks. The expected selection, 0 to 6, spans all of "123456".
    DWORD start = 1, end = 0;
    SendMessageA(Item(IDC_TEST_BOUNDED), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 0u);
    EXPECT_EQ(end, 6u) << "and it is selected";
    EXPECT_TRUE(dialog.UpdateData(false)) << "the next exchange runs again";
    EXPECT_EQ(Text(Item(IDC_TEST_BOUNDED)), "abc");
}

// The worker thread sends a message to a window of the joining thread, as a COM call into its
// apartment does: a plain wait would never return.
TEST(WorkerThreadTest, DestructionJoinsWhileTakingTheWorkersSentMessages) {
    // A message-only window that belongs to this thread. A message sent to it from another thread
    // is answered only when this thread takes sent messages, which the test does not do before the
    // join.
    HWND window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    ASSERT_NE(window, nullptr);
    // Both flags live outside the block, so they can be read after the worker's destructor and are
    // still there while the work writes them.
    std::atomic<bool> answered{false};
    std::atomic<bool> finished{false};
    {
        WorkerThread worker;
        ASSERT_TRUE(worker.Start([&] {
            // The window has an empty title, so a length of 0 is the right answer; the call
            // returns only once the joining thread has dealt with it.
            answered = SendMessageA(window, WM_GETTEXTLENGTH, 0, 0) == 0;
            finished = true;
        }));
        // The work cannot have ended yet: its SendMessageA is waiting for this thread.
        EXPECT_TRUE(worker.Running());
    }
    EXPECT_TRUE(answered);
    EXPECT_TRUE(finished) << "the destructor returned before the work ended";
    DestroyWindow(window);
}

TEST(WorkerThreadTest, OneAtATimeUntilJoined) {
    Event release;
    std::atomic<int> runs{0};
    WorkerThread worker;
    // Blocks until released, which keeps the first run going while the second start is tried. The
    // time limit keeps a broken test from hanging.
    const auto work = [&] {
        WaitForSingleObject(release.Handle(), kWaitMs);
        ++runs;
    };
    ASSERT_TRUE(worker.Start(work));
    EXPECT_FALSE(worker.Start(work)) << "a second start while the first runs";
    release.Set();
    worker.Join();
    EXPECT_FALSE(worker.Running());
    // One run, not two: the refused start was dropped, not queued for later.
    EXPECT_EQ(runs, 1);
    // The first run used up the signal of the auto-reset event, so the second needs its own;
    // without it the work would sit out the full wait.
    release.Set();
    ASSERT_TRUE(worker.Start(work)) << "a new start after the join";
    worker.Join();
    EXPECT_EQ(runs, 2);
}

// A call through the global interface table from the multithreaded apartment into this thread's
// single-threaded one: the join runs it here.
// Lives on the test's stack.
class ThreadRecorder final : public com::StaticObject<ThreadRecorder, IDispatch> {
public:
    // The one method the test calls. It notes the thread it runs on, which is the only trace of
    // where COM delivered the call.
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override {
        calledOn = GetCurrentThreadId();
        *count = 0;
        return S_OK;
    }
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    HRESULT STDMETHODCALLTYPE Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*,
                                     UINT*) override {
        return E_NOTIMPL;
    }

    std::atomic<DWORD> calledOn{0};
};

TEST(WorkerThreadTest, JoinRunsTheWorkersCallsIntoThisApartment) {
    // Makes this thread a single-threaded apartment, so calls to the recorder from elsewhere must
    // be carried over to it. The inner block ends before CoUninitialize, so the recorder and the
    // table are gone while COM is still up.
    ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
    {
        ThreadRecorder recorder;
        IGlobalInterfaceTable* table = nullptr;
        ASSERT_EQ(CoCreateInstance(CLSID_StdGlobalInterfaceTable, nullptr, CLSCTX_INPROC_SERVER,
                                   IID_IGlobalInterfaceTable, reinterpret_cast<void**>(&table)), S_OK);
        DWORD cookie = 0;
        // Interface pointers may not simply be handed to another apartment; the cookie lets the
        // worker fetch one that is valid in its own. The table itself may be called from any
        // apartment.
        ASSERT_EQ(table->RegisterInterfaceInGlobal(&recorder, IID_IDispatch, &cookie), S_OK);
        std::atomic<HRESULT> called{E_FAIL};
        {
            // The end of this block joins the worker, and it is during that join that the call to
            // the recorder gets through. A join that did not take COM's messages would deadlock
            // with the worker.
            WorkerThread worker;
            ASSERT_TRUE(worker.Start([&] {
                CoInitializeEx(nullptr, COINIT_MULTITHREADED);
                IDispatch* proxy = nullptr;
                if (SUCCEEDED(table->GetInterfaceFromGlobal(cookie, IID_IDispatch, reinterpret_cast<void**>(&proxy)))) {
                    UINT count = 1;
                    called = proxy->GetTypeInfoCount(&count);
                    // The proxy belongs to the worker's apartment and has to be released before
                    // that thread leaves COM.
                    proxy->Release();
                }
                CoUninitialize();
            }));
        }
        EXPECT_EQ(called, S_OK);
        EXPECT_EQ(recorder.calledOn, GetCurrentThreadId()) << "the call ran on the joining thread";
        // Done after the worker has ended, and before the recorder leaves the stack, so that the
        // table no longer refers to it.
        table->RevokeInterfaceFromGlobal(cookie);
        table->Release();
    }
    CoUninitialize();
}

// Polling is not a mere look: a successful wait on an auto-reset event clears it, so the second
// poll of one signal reports false.
TEST(EventTest, AutoResetPollConsumesTheSignal) {
    Event event;
    ASSERT_NE(event.Handle(), nullptr);
    EXPECT_FALSE(IsSignalled(event.Handle())) << "created not signalled";
    EXPECT_TRUE(event.Set());
    EXPECT_TRUE(IsSignalled(event.Handle()));
    EXPECT_FALSE(IsSignalled(event.Handle())) << "the first poll took the signal";
    event.Set();
    EXPECT_TRUE(event.Reset());
    EXPECT_FALSE(IsSignalled(event.Handle()));
}

// Each test gets a path of its own in the temporary folder.
class FileTest : public testing::Test {
protected:
    void SetUp() override {
        char folder[MAX_PATH];
        char file[MAX_PATH];
        GetTempPathA(sizeof folder, folder);
        // With 0 as the number, the system picks an unused name and also creates an empty file
        // under it, so the path already exists when a test starts.
        GetTempFileNameA(folder, "nft", 0, file);
        path = file;
    }
    // Runs after the test body, when the File objects declared there have been destroyed and no
    // longer hold the file open.
    void TearDown() override { DeleteFileA(path.c_str()); }

    std::string path;
};

TEST_F(FileTest, WritesBlocksAndTellsTheLength) {
    File file;
    ASSERT_TRUE(file.CreateForWriting(path));
    // Starts at 1 so that the 0 expected next must have been written by the call.
    std::uint64_t length = 1;
    ASSERT_TRUE(file.Length(length));
    EXPECT_EQ(length, 0u);
    const std::string block(1000, 'x');
    ASSERT_TRUE(file.Write(block.data(), static_cast<DWORD>(block.size())));
    ASSERT_TRUE(file.Write(block.data(), 10));
    ASSERT_TRUE(file.Length(length));
    // 1000 + 10: the second block follows the first instead of replacing its start.
    EXPECT_EQ(length, 1010u);
}

// The block closes the first file before the second open, so the zero length comes from emptying
// it and not from a write still under way.
TEST_F(FileTest, CreatingEmptiesAnExistingFile) {
    {
        File file;
        ASSERT_TRUE(file.CreateForWriting(path));
        ASSERT_TRUE(file.Write("abc", 3));
    }
    File again;
    ASSERT_TRUE(again.CreateForWriting(path));
    std::uint64_t length = 1;
    ASSERT_TRUE(again.Length(length));
    EXPECT_EQ(length, 0u);
}

TEST_F(FileTest, CreatingCanRefuseAnExistingFile) {
    File first;
    EXPECT_FALSE(first.CreateForWriting(path, File::Existing::Refuse)) << "GetTempFileName made the file";
    // Clears the way for one successful creation; the two later refusals then meet a file made by
    // the object itself, first held open and then closed.
    DeleteFileA(path.c_str());
    ASSERT_TRUE(first.CreateForWriting(path, File::Existing::Refuse));
    File second;
    EXPECT_FALSE(second.CreateForWriting(path, File::Existing::Refuse)) << "while the first holds it";
    first.Close();
    EXPECT_FALSE(second.CreateForWriting(path, File::Existing::Refuse)) << "once it exists";
}

TEST_F(FileTest, ClosedWhenTheObjectGoes) {
    {
        File file;
        ASSERT_TRUE(file.CreateForWriting(path));
        ASSERT_TRUE(file.Write("abc", 3));
        // Asks for write access and shares nothing, so it succeeds only if no other handle to the
        // file is open.
        HANDLE other = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
        EXPECT_EQ(other, INVALID_HANDLE_VALUE) << "open for writing while the object lives";
        if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
    }
    HANDLE other = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    EXPECT_NE(other, INVALID_HANDLE_VALUE) << "still open after the object went";
    if (other != INVALID_HANDLE_VALUE) CloseHandle(other);
}

TEST_F(FileTest, FailuresReportFalse) {
    File file;
    // The path names a file, so nothing can exist beneath it and the creation must fail.
    EXPECT_FALSE(file.CreateForWriting(path + "\\missing\\folder\\file.tmp"));
    EXPECT_FALSE(file.IsOpen());
    std::uint64_t length = 0;
    EXPECT_FALSE(file.Length(length));
    EXPECT_FALSE(file.Write("abc", 3));
    // The same object works after a failed creation, and goes back to failing once it is closed.
    ASSERT_TRUE(file.CreateForWriting(path));
    file.Close();
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Write("abc", 3));
}

TEST_F(FileTest, ReadsAndWritesAtAnOffsetAndFailsWithAReason) {
    File file;
    const std::wstring wide(path.begin(), path.end());
    ASSERT_TRUE(file.Open(wide, GENERIC_READ | GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
    // Written back to front on purpose: the second half goes to offset 4 first, then the first
    // half to 0. Had the offset been ignored, the file would not read "abcdefgh".
    ASSERT_TRUE(file.WriteAt(4, "efgh", 4));
    ASSERT_TRUE(file.WriteAt(0, "abcd", 4));
    char block[16] = {};
    DWORD read = 0;
    // Eight bytes are in the file, so from offset 2 only six are left although sixteen are asked
    // for; `read` tells how many of the block count.
    ASSERT_TRUE(file.ReadAt(2, block, sizeof block, read));
    EXPECT_EQ(std::string(block, read), "cdefgh") << "fewer only at the end";
    ASSERT_TRUE(file.ReadAt(8, block, sizeof block, read)) << "the end is no failure";
    EXPECT_EQ(read, 0u);
    ASSERT_TRUE(file.Flush());
    File second;
    // The first object opened the file with a share mode of 0, so even a plain read is refused.
    // GetLastError has to be asked before another call can change it.
    EXPECT_FALSE(second.Open(wide, GENERIC_READ, 0, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_SHARING_VIOLATION));
    file.Close();
    // Clears the error left from earlier, so the code found afterwards must have been set by
    // WriteAt on the closed file.
    SetLastError(ERROR_SUCCESS);
    EXPECT_FALSE(file.WriteAt(0, "x", 1));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE)) << "a reason even where the system gave none";
}

}  // namespace
