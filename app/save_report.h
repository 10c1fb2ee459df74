#pragma once
#include <windows.h>

#include <string>

#include "framework/system/event.h"
#include "framework/system/worker_thread.h"

constexpr UINT WM_REPORT_SAVED = WM_USER + 105;

// "Save Report...": the standard save dialog, with a name that carries today's date, then the report
// of every adapter gathered and written there on a worker thread, as nimbelctl report writes it, so
// the window stays responsive while a gateway that does not answer is pinged. The dialog starts in
// the user's Documents folder. A failure says so and changes no file.
class ReportSaver {
public:
    ReportSaver() = default;
    ~ReportSaver() { Abandon(); }
    ReportSaver(const ReportSaver&) = delete;
    ReportSaver& operator=(const ReportSaver&) = delete;

    // Asks for the path, then starts the worker, which posts WM_REPORT_SAVED to `owner` when it is
    // done. Does nothing while an earlier report is asked for or gathered; the menu item is greyed
    // meanwhile.
    void Start(HWND owner);
    // On WM_REPORT_SAVED: waits for the worker's end and says what went wrong, if anything did.
    void Finish();
    // Closes the save dialog as Cancel does, or asks a worker to stop after the echo request in
    // progress, without waiting; nothing is written.
    void Stop();
    // Stops the worker and waits for it, taking sent messages meanwhile: the window must outlive it.
    void Abandon();

private:
    // The worker's whole work.
    void GatherAndWrite();
    void ShowAvailable(bool available);

    Event stop{EventReset::Manual};
    WorkerThread worker;
    bool choosing = false;
    bool closedWhileChoosing = false;
    HWND owner = nullptr;
    std::wstring path;
    // Written by the worker, read only after it was joined.
    bool collected = false;
    bool stopped = false;
    std::string failure;
    DWORD writeError = ERROR_SUCCESS;
};
