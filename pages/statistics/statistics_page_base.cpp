#include "pages/statistics/statistics_page_base.h"

#include "pages/statistics/statistics_sampling.h"
#include "resources/resource.h"

void StatisticsPageBase::SampleStatistics() {
    ::SampleStatistics(services.Get(), receiver, texts, classes, instanceName);
}

bool StatisticsPageBase::OnInitDialog() {
    Dialog::OnInitDialog();
    ConnectNamespace();
    return true;
}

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

void StatisticsPageBase::ConnectNamespace() {
    // The controls are read back first, as every page's connection step does; they match the fields here.
    UpdateData(true);
    ConnectToNamespace(namespaceText, services);
}
