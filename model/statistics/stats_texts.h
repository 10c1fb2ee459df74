#pragma once
#include <string>

// The display texts of a statistics page; each keeps its last value until a result overwrites it.
struct StatsTexts {
    std::string oneCollision;
    std::string alignmentErrors;
    std::string packetsSent;
    std::string packetsReceived;
    std::string lineSpeed;
    std::string connectionStatus;
    std::string moreCollisions;
    std::string noBuffer;
    std::string maxCollisions;
    std::string underruns;
    std::string lateCollisions;
    std::string deferred;
    std::string crcErrors;
    // Not shown by itself: the tail of lineSpeed.
    std::string duplex;
};
