#pragma once
#include "pages/statistics/statistics_page_base.h"

// The Statistics tab of every family but QN74_77: eight counters, and a sampling timer of its own.
class CStatisticsPage : public StatisticsPageBase {
public:
    CStatisticsPage();

protected:
    bool OnInitDialog() override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnTimer(UINT_PTR timerId);
};
