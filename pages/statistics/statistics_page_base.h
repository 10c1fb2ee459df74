#pragma once
// What both statistics pages share: the sampling state, the eight common bindings and the start-up.
#include <string>

#include "framework/dialog.h"
#include "pages/statistics/stats_classes.h"
#include "pages/statistics/stats_texts.h"
#include "wmi/instrumentation.h"

class StatisticsPageBase : public Dialog {
public:
    // Issues one query per class of the page's table for `instanceName`; texts change as results arrive.
    void SampleStatistics();
    // Fields -> controls.
    void RefreshDisplay() { UpdateData(false); }

    std::string instanceName;
    Services services;
    SinkReference receiver;

protected:
    StatisticsPageBase(UINT templateId, const StatsClassTable& classes) : Dialog(templateId), classes(classes) {}

    // The framework's initialisation (the still empty fields replace the template's texts), then the
    // connection to the page's namespace.
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;

    StatsTexts texts;

private:
    void ConnectNamespace();

    std::string namespaceText = "\\\\.\\root\\wmi";
    StatsClassTable classes;
};
