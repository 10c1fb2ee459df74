/*
 * Adds five counters to the shared statistics page by choosing its own template and class table
 * and extending the base's data exchange. Sampling, results and refreshes run in the base.
 */
#include "pages/statistics/ext_statistics_page.h"

#include "framework/window/message_map.h"
#include "resources/resource.h"

CExtStatisticsPage::CExtStatisticsPage() : StatisticsPageBase(IDD_EXT_STATISTICS, kExtStatsTable) {}

void CExtStatisticsPage::DoDataExchange(DataExchange& exchange) {
    // The base binds the eight common texts; without this call they would never reach the
    // controls.
    StatisticsPageBase::DoDataExchange(exchange);
    exchange.Text(IDC_MAX_COLLISIONS, texts.maxCollisions);
    exchange.Text(IDC_UNDERRUNS, texts.underruns);
    exchange.Text(IDC_LATE_COLLISIONS, texts.lateCollisions);
    exchange.Text(IDC_DEFERRED, texts.deferred);
    exchange.Text(IDC_CRC_ERRORS, texts.crcErrors);
}

bool CExtStatisticsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // Built once and shared by all instances, which is why the page is passed to Dispatch.
    static const MessageMap<CExtStatisticsPage> map{
        route::Timer(&CExtStatisticsPage::OnTimer),
    };
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           StatisticsPageBase::OnMessage(message, wParam, lParam, result);
}

// Timer messages change nothing here: only the main window's timers sample and refresh this page.
void CExtStatisticsPage::OnTimer(UINT_PTR) {}
