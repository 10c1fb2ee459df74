/*
 * Runs the basic statistics page on a timer: every 5000 ms a tick starts new queries and redraws.
 * The base does the rest.
 */
#include "pages/statistics/statistics_page.h"

#include "framework/window/message_map.h"
#include "resources/resource.h"

namespace {
constexpr UINT_PTR kSampleTimer = 1;
constexpr UINT kSamplePeriodMs = 5000;
}  // namespace

CStatisticsPage::CStatisticsPage() : StatisticsPageBase(IDD_STATISTICS, kBasicStatsTable) {}

bool CStatisticsPage::OnInitDialog() {
    StatisticsPageBase::OnInitDialog();
    // Started after the base has tried to connect. With no callback given, ticks arrive as
    // WM_TIMER in OnMessage.
    SetTimer(Handle(), kSampleTimer, kSamplePeriodMs, nullptr);
    return true;
}

bool CStatisticsPage::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<CStatisticsPage> map{
        route::Timer(&CStatisticsPage::OnTimer),
    };
    return map.Dispatch(*this, message, wParam, lParam, result) ||
           StatisticsPageBase::OnMessage(message, wParam, lParam, result);
}

// Any timer id: the page has only the one.
void CStatisticsPage::OnTimer(UINT_PTR) {
    // The queries are asynchronous, so the redraw below shows what has arrived so far; this
    // sample's results follow through the posted refresh.
    SampleStatistics();
    RefreshDisplay();
}
