#pragma once
#include <string>

#include "adapters/adapter_records.h"
#include "framework/dialog.h"
#include "wmi/instrumentation.h"

// The General tab: owns the adapter list and keeps the texts about the selected adapter current from
// asynchronous queries, shown at every refresh.
class CGeneralPage : public Dialog {
public:
    CGeneralPage();
    ~CGeneralPage() override;

    virtual void ConnectNamespace();
    virtual void DiscoverAdapters();
    virtual void QueryAdapter();
    // Has the ping control library register itself (false) or unregister itself (true); 0 on success.
    virtual int RegisterPingControl(bool unregister);
    void QueryAssociators();
    void RefreshDisplay();

    int currentAdapter = 0;
    AdapterList adapterList;
    AdapterInfo adapterInfo;
    Services services;
    SinkReference associatorsSink;
    SinkReference adapterQuerySink;

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnTimer(UINT_PTR timerId);
    void ShowDHCPInfo();
    void OpenNetworkConnections();
    // A refused query drops its receiver, so the next one starts with a new one.
    void StartQuery(SinkReference& sink, const std::string& wql);

    std::string namespacePath;
    std::string groupCaption;
};
