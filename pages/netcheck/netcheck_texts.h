/*
 * Narrow string texts for the NetCheck page and its throughput worker. The arrays have static
 * storage, so the worker can return a bare pointer to one as its final status.
 */
#pragma once
// What the NetCheck page shows in its status line and message boxes.

constexpr char kReadyStatus[] = "Ready.";

constexpr char kEnterHostMessage[] = "Please enter a valid host name, IP address or network resource.";
constexpr char kTimeoutStatus[] = "Timeout.";
constexpr char kPingUnavailableStatus[] = "Ping is not available: the ping control (ping.ocx) could not be created.";

constexpr char kEnterTargetMessage[] = "Please enter a valid network drive or UNC path.";
// Also the result when no temporary folder is found or when filling the local file fails.
constexpr char kCannotCreateStatus[] = "Could not create test file.";
constexpr char kSendingStatus[] = "Sending test file . . .";
constexpr char kReceivingStatus[] = "Receiving test file . . .";
constexpr char kTransferFailedStatus[] = "File transfer failed.";
