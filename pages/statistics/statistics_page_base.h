#pragma once
// What both statistics pages share: the sampling state, the eight common bindings and the start-up.
#include <string>

#include "controls/value_fit.h"
#include "framework/window/dialog.h"
#include "framework/window/posted_refresh.h"
#include "model/statistics/stats_classes.h"
#include "model/statistics/stats_texts.h"
#include "wmi/instrumentation.h"
#include "wmi/query_receiver.h"

class StatisticsPageBase : public Dialog {
public:
    // Issues one query per class of the page's table for the instance name; texts change as results
    // arrive, and the page shows them once a sample's last result is in.
    void SampleStatistics();
    // Fields -> controls.
    void RefreshDisplay() { UpdateData(false); }

    const std::string& InstanceName() const { return instanceName; }
    void SetInstanceName(const std::string& name) { instanceName = name; }
    // Another adapter was selected: the calls for the previous one are abandoned and its texts
    // cleared on screen; samples name `name` from now on.
    void ChangeAdapter(const std::string& name);
    // Ends the receiver's calls, as the program does when the user exits.
    void CancelQueries();

protected:
    StatisticsPageBase(UINT pageTemplateId, const StatsClassTable& classTable);

    // The framework's initialisation (the still empty fields replace the template's texts), then the
    // connection to the page's namespace.
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    // The common messages; each page's own map hands the others here.
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

    StatsTexts texts;

private:
    void ConnectNamespace();
    LRESULT OnRefreshRequest(WPARAM, LPARAM);

    std::string namespaceText = "\\\\.\\root\\wmi";
    StatsClassTable classes;
    std::string instanceName;
    Services services;
    PostedRefresh refresh;
    QueryReceiver receiver;
    ValueFit values;
};
