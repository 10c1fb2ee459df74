/*
 * Pins the rows, and their order, of the basic and extended statistics tables, and which family
 * name has the extended page. Both tables start with the same rows, so each expected list is that
 * shared prefix plus the table's own rows.
 */
#include "model/statistics/stats_classes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Copies the rows into strings so that the comparison is by content and not by pointer.
std::vector<std::string> Rows(const StatsClassTable& table) {
    return std::vector<std::string>(table.rows, table.rows + table.count);
}

const std::vector<std::string> kSharedRows = {
    "MSNdis_ReceivesOk", "MSNdis_ReceiveError", "MSNdis_TransmitsOk", "MSNdis_MediaConnectStatus",
    "MSNdis_TransmitsError", "MSNdis_EthernetOneTransmitCollision", "MSNdis_EthernetMoreTransmitCollisions",
    "MSNdis_ReceiveNoBuffer", "MSNdis_EthernetReceiveErrorAlignment", "QNNIC_DuplexMode_OID",
    "MSNdis_LinkSpeed"};

// Takes rows by value, so the shared list stays unchanged for the other test.
std::vector<std::string> With(std::vector<std::string> rows, const std::vector<std::string>& more) {
    rows.insert(rows.end(), more.begin(), more.end());
    return rows;
}

TEST(StatsClassesTest, BasicRowsInOrder) {
    EXPECT_EQ(Rows(kBasicStatsTable), With(kSharedRows, {"QN7250_DuplexMode_OID"}));
}

TEST(StatsClassesTest, ExtendedRowsInOrder) {
    EXPECT_EQ(Rows(kExtStatsTable),
              With(kSharedRows, {"QNNIC_CRC_ERROR_OID", "QNNIC_MAX_COLLISIONS_OID", "QNNIC_TX_UNDERRUN_OID",
                                 "QNNIC_TX_CRS_LOST_OID", "QNNIC_XMIT_LATE_COLLISIONS_OID",
                                 "QNNIC_XMIT_DEFERRED_OID", "QN7250_DuplexMode_OID", "QN7250_CRC_ERROR_OID"}));
}

// The name must match exactly: lower case or a trailing blank is enough to lose the page.
TEST(StatsClassesTest, OnlyQN74_77HasTheExtendedPage) {
    EXPECT_TRUE(HasExtendedStatistics("QN74_77"));
    for (const char* family : {"QN7250", "QN79xx", "qn74_77", "QN74_77 ", ""})
        EXPECT_FALSE(HasExtendedStatistics(family)) << "'" << family << "'";
}

}  // namespace
