/*
 * Carries both statistics pages from start-up to display. SampleStatistics issues queries through
 * the receiver, whose first callback writes results into the texts and whose second requests a
 * refresh; that comes back as a window message and moves the texts into the controls. Sampling
 * needs the namespace connection made in OnInitDialog and an instance name set by the owner.
 */
#include "pages/statistics/statistics_page_base.h"

#include "framework/window/message_map.h"
#include "model/statistics/statistics_sampling.h"
#include "pages/page_connection.h"
#include "resources/resource.h"

// The receiver lets go of the page with it; a result still on its way then changes nothing.
StatisticsPageBase::StatisticsPageBase(UINT pageTemplateId, const StatsClassTable& classTable)
    : Dialog(pageTemplateId),
      classes(classTable),
      receiver([this](long count, IWbemClassObject** objects) { HandleStatisticsResults(texts, count, objects); },
               [this] { refresh.Request(Handle()); }) {}

// The leading :: is needed: inside the class the plain name finds this member, not the free
// function.
void StatisticsPageBase::SampleStatistics() {
    ::SampleStatistics(services.Get(), receiver, classes, instanceName);
}

void StatisticsPageBase::ChangeAdapter(const std::string& name) {
    // Abandoned before the texts are cleared, so that results for the old adapter do not fill them
    // again. No new sample starts here.
    receiver.Abandon(services.Get());
    texts = StatsTexts{};
    RefreshDisplay();
    instanceName = name;
}

void StatisticsPageBase::CancelQueries() {
    receiver.Cancel(services.Get());
}

// Every counter and text of either page; those the page lacks are passed over.
bool StatisticsPageBase::OnInitDialog() {
    // Attached while the controls still hold the template's texts, which the base initialisation
    // then replaces.
    values.Attach(Handle(), {IDC_CONNECTION_STATUS, IDC_LINE_SPEED, IDC_PACKETS_SENT, IDC_PACKETS_RECEIVED,
                             IDC_ONE_COLLISION, IDC_MORE_COLLISIONS, IDC_MAX_COLLISIONS, IDC_UNDERRUNS,
                             IDC_LATE_COLLISIONS, IDC_DEFERRED, IDC_CRC_ERRORS, IDC_ALIGNMENT_ERRORS, IDC_NO_BUFFER});
    Dialog::OnInitDialog();
    // Must follow the base initialisation: connecting reads the controls back into the fields, and
    // earlier that would have stored the template's texts as counters.
    ConnectNamespace();
    return true;
}

// Serves both directions, as UpdateData asks: fields to controls on a refresh, controls to fields
// when connecting.
void StatisticsPageBase::DoDataExchange(DataExchange& exchange) {
    exchange.Text(IDC_ONE_COLLISION, texts.oneCollision);
    exchange.Text(IDC_ALIGNMENT_ERRORS, texts.alignmentErrors);
    exchange.Text(IDC_PACKETS_SENT, texts.packetsSent);
    exchange.Text(IDC_PACKETS_RECEIVED, texts.packetsReceived);
    exchange.Text(IDC_LINE_SPEED, texts.lineSpeed);
    exchange.Text(IDC_CONNECTION_STATUS, texts.connectionStatus);
    exchange.Text(IDC_MORE_COLLISIONS, texts.moreCollisions);
    exchange.Text(IDC_NO_BUFFER, texts.noBuffer);
}

bool StatisticsPageBase::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    static const MessageMap<StatisticsPageBase> map{
        route::Message(PostedRefresh::kMessage, &StatisticsPageBase::OnRefreshRequest),
    };
    return map.Dispatch(*this, message, wParam, lParam, result);
}

void StatisticsPageBase::ConnectNamespace() {
    ConnectPageNamespace(*this, namespaceText, services);
}

LRESULT StatisticsPageBase::OnRefreshRequest(WPARAM, LPARAM) {
    // A message redraws only if Take still reports a request.
    if (refresh.Take()) RefreshDisplay();
    return 0;
}
