/*
 * Feeds hand-made readings to RecordAdapter and checks what it leaves in the list and the info
 * record. The list gains an entry for each accepted adapter, while info and the family code
 * describe the one accepted last. Because the two objects carry over from call to call, the order
 * of calls decides the result, including which earlier texts fill in for properties that were not
 * read.
 */
#include "model/adapters/adapter_records.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Readings with each property used here present; tests reset or replace one to imitate a property
// that could not be read.
AdapterReadings Adapter(const char* pnp, const char* deviceId, const char* product, const char* mac = "00:0A:CD:01:02:03") {
    AdapterReadings readings;
    readings.pnpDeviceId = pnp;
    readings.relativePath = std::string("Win32_NetworkAdapter.DeviceID=\"") + deviceId + "\"";
    readings.productName = product;
    readings.configManagerErrorCode = "0 (0x0)";
    readings.deviceId = deviceId;
    readings.macAddress = mac;
    return readings;
}

constexpr char kQN7250[] = "PCI\\VEN_10EC&DEV_8139&SUBSYS_813910EC";
constexpr char kQN7477[] = "PCI\\VEN_1022&DEV_2000&SUBSYS_20001022";

TEST(RecordAdapter, RecordsSupportedAdaptersInOrderWithTheLastFamily) {
    AdapterList list;
    AdapterInfo info;
    BeginDiscovery(list);
    EXPECT_TRUE(RecordAdapter(Adapter(kQN7250, "1", "Fast Ethernet Adapter"), list, info));
    // A device of no supported family is refused between two accepted ones, so the next adapter
    // takes index 1 and no gap is left.
    EXPECT_FALSE(RecordAdapter(Adapter("PCI\\VEN_8086&DEV_100E", "2", "Other maker"), list, info));
    EXPECT_TRUE(RecordAdapter(Adapter(kQN7477, "7", "Gigabit Adapter"), list, info));

    EXPECT_EQ(list.adapterCount, 2);
    EXPECT_TRUE(list.adapterFound);
    EXPECT_STREQ(list.adapterLabels[0], "(Dev ID: 1) Fast Ethernet Adapter");
    EXPECT_STREQ(list.adapterLabels[1], "(Dev ID: 7) Gigabit Adapter");
    EXPECT_STREQ(list.objectPaths[1], "Win32_NetworkAdapter.DeviceID=\"7\"");
    EXPECT_EQ(list.familyCode, "QN74_77");
    EXPECT_EQ(info.deviceId, "7");
    EXPECT_EQ(info.hardwareStatus, "Normal");
}

TEST(RecordAdapter, TheOrderOfFamiliesDecidesTheFamilyCode) {
    AdapterList list;
    AdapterInfo info;
    RecordAdapter(Adapter(kQN7477, "7", "Gigabit Adapter"), list, info);
    RecordAdapter(Adapter(kQN7250, "1", "Fast Ethernet Adapter"), list, info);
    // The list's family code is overwritten by each accepted adapter, so swapping the two calls
    // changes it.
    EXPECT_EQ(list.familyCode, "QN7250");
    // Each entry keeps its own family and identifier, whatever was recorded after it.
    EXPECT_EQ(list.families[0], "QN74_77");
    EXPECT_EQ(list.families[1], "QN7250");
    EXPECT_EQ(list.deviceIds[0], "7");
    EXPECT_EQ(list.deviceIds[1], "1");
}

// The identifier a query names is the one the entry's label shows, an earlier adapter's included.
TEST(RecordAdapter, AnUnreadIdentifierIsTheOneTheLabelShows) {
    AdapterList list;
    AdapterInfo info;
    RecordAdapter(Adapter(kQN7250, "1", "First"), list, info);
    AdapterReadings second = Adapter(kQN7477, "2", "Second");
    // With no identifier of its own, the second adapter takes over "1" from the first, in the
    // label and in the stored identifier alike.
    second.deviceId.reset();
    RecordAdapter(second, list, info);
    EXPECT_STREQ(list.adapterLabels[1], "(Dev ID: 1) Second");
    EXPECT_EQ(list.deviceIds[1], "1");
}

TEST(RecordAdapter, NullMacAndUnreadPropertiesKeepTheEarlierAdaptersTexts) {
    AdapterList list;
    AdapterInfo info;
    RecordAdapter(Adapter(kQN7250, "1", "First", "00:0A:CD:00:00:01"), list, info);
    // The text "<null>" is treated like a property that was not read: the earlier address stays.
    AdapterReadings second = Adapter(kQN7250, "2", "Second", "<null>");
    second.productName.reset();
    RecordAdapter(second, list, info);

    EXPECT_EQ(info.macAddress, "00:0A:CD:00:00:01");
    EXPECT_STREQ(list.adapterLabels[1], "(Dev ID: 2) First");
}

// The family is decided from the PnP identifier, so without one nothing is recorded, even though
// the other properties are there.
TEST(RecordAdapter, AnAdapterWithoutIdentifierIsSkipped) {
    AdapterList list;
    AdapterInfo info;
    AdapterReadings readings = Adapter(kQN7250, "1", "First");
    readings.pnpDeviceId.reset();
    EXPECT_FALSE(RecordAdapter(readings, list, info));
    EXPECT_EQ(list.adapterCount, 0);
    EXPECT_FALSE(list.adapterFound);
    EXPECT_EQ(info.deviceId, "");
}

TEST(RecordAdapter, AFifthAdapterIsIgnoredWhole) {
    AdapterList list;
    AdapterInfo info;
    // Four accepted adapters fill the list; the asserts make sure that it is full before the fifth
    // is tried.
    for (int i = 1; i <= 4; ++i)
        ASSERT_TRUE(RecordAdapter(Adapter(kQN7250, std::to_string(i).c_str(), "Card"), list, info));
    EXPECT_FALSE(RecordAdapter(Adapter(kQN7477, "5", "Fifth"), list, info));

    EXPECT_EQ(list.adapterCount, 4);
    // The fifth belongs to another family, so an update made before the limit was checked would
    // show here and in info.
    EXPECT_EQ(list.familyCode, "QN7250");
    EXPECT_EQ(info.deviceId, "4");
}

TEST(RecordAdapter, LongTextsAreCutTo79Characters) {
    AdapterList list;
    AdapterInfo info;
    const std::string longName(120, 'N');
    AdapterReadings readings = Adapter(kQN7250, "1", longName.c_str());
    readings.relativePath = "Win32_NetworkAdapter.DeviceID=\"" + std::string(100, '9') + "\"";
    RecordAdapter(readings, list, info);

    // "(Dev ID: 1) " takes 12 of the 79 characters, which leaves room for 67 of the 120 letters.
    // The path is cut from 132 characters to the same length, while info keeps the full product
    // name.
    EXPECT_EQ(std::string(list.adapterLabels[0]), ("(Dev ID: 1) " + longName).substr(0, 79));
    EXPECT_EQ(std::string(list.objectPaths[0]).size(), 79u);
    EXPECT_EQ(info.productName, longName);
}

}  // namespace
