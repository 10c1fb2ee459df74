#pragma once
#include <memory>

#include "app/save_report.h"
#include "app/tray_icon.h"
#include "controls/page_tab_ctrl.h"
#include "framework/window/combo_box.h"
#include "framework/window/dialog.h"
#include "framework/window/popup_menu.h"
#include "pages/general/general_page.h"
#include "pages/netcheck/netcheck_page.h"
#include "pages/statistics/ext_statistics_page.h"
#include "pages/statistics/statistics_page.h"
#include "pages/support/support_page.h"

// The program's only top-level window: the adapter selector over the tab pages, the tray icon, and the
// timers that sample and refresh the statistics page.
class CNimbel2DlgAutoProxy;

class CNimbel2Dlg : public Dialog {
public:
    CNimbel2Dlg();
    ~CNimbel2Dlg() override;

    // Set and cleared by the automation proxy that stands for this window.
    CNimbel2DlgAutoProxy* autoProxy = nullptr;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
    // Escape and the close box: off the screen and out of the tray, then the framework's end.
    void OnCancel() override;

private:
    void AddSystemMenuAbout();
    // Once, when the window first paints or hides: the pages the first screen does not show follow.
    void RequestRemainingPages();
    void MakePageOnTimer();
    // All that are left at once, for a window that never shows.
    void MakeRemainingPages();
    bool MakeNextPage();
    // The page the family calls for, as the Statistics tab's page, in the place of the one it had.
    void CreateStatisticsPage(const std::string& family);
    void CreateSupportPage();
    // The selected adapter's instance name arrived: the statistics page samples it at once.
    void SampleInstance(const std::string& instanceName);

    bool OnSysCommand(UINT command, LPARAM lParam);
    bool PaintMinimised();
    LRESULT QueryDragIcon(WPARAM, LPARAM);
    LRESULT TrayNotify(WPARAM iconId, LPARAM mouseMessage);
    LRESULT OnHelpKey(WPARAM, LPARAM);
    LRESULT OnDestroy(WPARAM, LPARAM);
    void MainTimer(UINT_PTR timerId);
    void SelectAdapter();
    void HideWindow();
    void OpenWindow();
    void ExitProgram();
    void HideAndDeleteTrayIcon();
    void ShowAbout();
    void ShowHelp();
    void ReportSaved();

    // The display scale (nimbel2_dlg_scale.cpp): the banner and the window's icons at the window's
    // scale, the window as the system suggests for a new one, and room for pages larger than the tab.
    void ApplyScale(UINT dpi);
    void OnDpiChanged(UINT dpi, const RECT& suggested);
    void MakeRoomForPages(SIZE growth);
    HWND FindBanner() const;

    CPageTabCtrl pageHost;
    ComboBox adapterSelector;
    TrayIcon trayIcon;
    PopupMenu trayMenu;
    // The large and small icons at the window's scale, and the tray's at the session's, which is the
    // taskbar's; this window loaded each and destroys it.
    HICON appIcon = nullptr;
    HICON smallIcon = nullptr;
    HICON trayPicture = nullptr;
    // The banner picture of the window's scale; null while the template's is shown.
    HBITMAP banner = nullptr;
    std::unique_ptr<CGeneralPage> generalPage;
    // Null until the initialisation creates it; CExtStatisticsPage when extendedStatistics.
    std::unique_ptr<StatisticsPageBase> statisticsPage;
    bool extendedStatistics = false;
    std::unique_ptr<CSupportPage> supportPage;
    std::unique_ptr<CNetCheckPage> netCheckPage;
    bool remainingPagesRequested = false;
    int remainingPagesMade = 0;
    ReportSaver reportSaver;
};
