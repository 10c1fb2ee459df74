/*
 * Holds the WMI class names that a statistics sample queries, as two fixed tables, and tells which
 * adapter family gets the longer one. The extended table repeats the twelve basic classes and adds
 * seven error and collision classes.
 */
#include "model/statistics/stats_classes.h"

// Both prefixes of the maker's classes for every adapter: the service answers only what the driver publishes.
const StatsClassRow BasicStatsClasses[kBasicStatsRows] = {
    "MSNdis_ReceivesOk",
    "MSNdis_ReceiveError",
    "MSNdis_TransmitsOk",
    "MSNdis_MediaConnectStatus",
    "MSNdis_TransmitsError",
    "MSNdis_EthernetOneTransmitCollision",
    "MSNdis_EthernetMoreTransmitCollisions",
    "MSNdis_ReceiveNoBuffer",
    "MSNdis_EthernetReceiveErrorAlignment",
    "QNNIC_DuplexMode_OID",
    "MSNdis_LinkSpeed",
    "QN7250_DuplexMode_OID",
};

// Each name must fit its 40-byte slot. The row count has to grow with the list: a row without an
// initialiser would be an empty class name, and one too many does not compile.
const StatsClassRow ExtStatsClasses[kExtStatsRows] = {
    "MSNdis_ReceivesOk",
    "MSNdis_ReceiveError",
    "MSNdis_TransmitsOk",
    "MSNdis_MediaConnectStatus",
    "MSNdis_TransmitsError",
    "MSNdis_EthernetOneTransmitCollision",
    "MSNdis_EthernetMoreTransmitCollisions",
    "MSNdis_ReceiveNoBuffer",
    "MSNdis_EthernetReceiveErrorAlignment",
    "QNNIC_DuplexMode_OID",
    "MSNdis_LinkSpeed",
    "QNNIC_CRC_ERROR_OID",
    "QNNIC_MAX_COLLISIONS_OID",
    "QNNIC_TX_UNDERRUN_OID",
    "QNNIC_TX_CRS_LOST_OID",
    "QNNIC_XMIT_LATE_COLLISIONS_OID",
    "QNNIC_XMIT_DEFERRED_OID",
    "QN7250_DuplexMode_OID",
    "QN7250_CRC_ERROR_OID",
};

bool HasExtendedStatistics(const std::string& familyCode) {
    return familyCode == "QN74_77";
}
