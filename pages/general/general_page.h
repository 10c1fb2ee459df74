#pragma once
#include <functional>
#include <string>

#include "controls/value_fit.h"
#include "model/adapters/adapter_records.h"
#include "framework/window/dialog.h"
#include "framework/window/posted_refresh.h"
#include "wmi/instrumentation.h"
#include "wmi/query_receiver.h"

// The General tab: owns the adapter list and keeps the texts about the selected adapter current from
// asynchronous queries, shown once their results are complete and at every periodic refresh.
class CGeneralPage : public Dialog {
public:
    using InstanceNameHandler = std::function<void(const std::string& instanceName)>;

    CGeneralPage();
    ~CGeneralPage() override;

    virtual void ConnectNamespace();
    virtual void DiscoverAdapters();
    virtual void QueryAdapter();
    // Has the ping control library register itself (false) or unregister itself (true); 0 on success.
    virtual int RegisterPingControl(bool unregister);
    void QueryAssociators();
    void RefreshDisplay();

    const AdapterList& Adapters() const { return adapterList; }
    // The entry of the list that is the selected adapter: 0 until SelectAdapter chooses another.
    int CurrentAdapter() const { return currentAdapter; }
    // The selected adapter's instance name in the driver's classes: the caption of its Plug and
    // Play entity, empty until a result brings it.
    const std::string& InstanceName() const { return adapterInfo.pnpCaption; }
    // Runs on the page's thread whenever a completed query brought a new instance name.
    void SetInstanceNameHandler(InstanceNameHandler handler) { instanceNameHandler = std::move(handler); }
    // Makes entry `index` of the list the selected adapter: the previous one's calls and texts go,
    // and both queries ask for the new one at once. False for an index outside the list.
    bool SelectAdapter(int index);
    // Ends the associators query's calls, as the program does when the user exits.
    void CancelQueries();

protected:
    bool OnInitDialog() override;
    void DoDataExchange(DataExchange& exchange) override;
    bool OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

private:
    void OnTimer(UINT_PTR timerId);
    LRESULT OnRefreshRequest(WPARAM, LPARAM);
    void ShowDHCPInfo();
    void OpenNetworkConnections();
    // A refused query drops its receiver, so the next one starts with a new one.
    void StartQuery(QueryReceiver& receiver, const std::string& wql);
    void HandleResults(long count, IWbemClassObject** objects);
    void QueryCompleted();

    std::string namespacePath;
    int currentAdapter = 0;
    AdapterList adapterList;
    AdapterInfo adapterInfo;
    std::string groupCaption;
    Services services;
    QueryReceiver associatorsSink;
    QueryReceiver adapterQuerySink;
    PostedRefresh refresh;
    // The instance name last handed to instanceNameHandler.
    std::string announcedInstanceName;
    InstanceNameHandler instanceNameHandler;
    ValueFit values;
};
