#pragma once
#include "pages/statistics/statistics_page_base.h"

// The Statistics tab of the QN74_77 family: the eight counters and the maker's five extended ones.
// It has no timer of its own; the main window samples and refreshes it.
class CExtStatisticsPage : public StatisticsPageBase {
public:
    CExtStatisticsPage();

protected:
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnTimer(UINT_PTR timerId);
};
