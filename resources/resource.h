#pragma once
// Resource identifiers, by kind and by dialog.

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_DHCP_INFO 101
#define IDD_MAIN 102
#define IDD_STATISTICS 188
#define IDD_GENERAL 3000
#define IDD_EXT_STATISTICS 3003

// Icons and bitmaps
#define IDI_APP 128
#define IDI_CARD 137
#define IDI_COMPUTERS 139
#define IDB_BANNER 143

// Strings
#define IDS_OLE_INIT_FAILED 100
#define IDS_ABOUTBOX 101

// Commands of the system menu and the tray menu
#define IDM_ABOUTBOX 16
#define IDM_TRAY_EXIT 175
#define IDM_TRAY_OPEN 185

// Main window
#define IDC_HIDE 8
#define IDC_ADAPTER_SELECTOR 1006
#define IDC_PAGE_HOST 3002
#define IDC_HELP_BUTTON 57670

// General page
#define IDC_HARDWARE_STATUS 1003
#define IDC_HOST_NAME 1007
#define IDC_GATEWAY 1008
#define IDC_SUBNET_MASK 1009
#define IDC_WINS_SERVER 1011
#define IDC_IRQ 1014
#define IDC_IO_RANGE 1015
#define IDC_MEMORY_RANGE 1019
#define IDC_DHCP_STATE 1029
#define IDC_DHCP_INFO 1039
#define IDC_NETWORK_CONNECTIONS 1048
#define IDC_DOMAIN 1052
#define IDC_DNS_SERVERS 1054
#define IDC_TCPIP_GROUP 1064
#define IDC_MAC_ADDRESS 3012
#define IDC_IP_ADDRESS 3077

// DHCP information dialog
#define IDC_DHCP_SERVER 1030
#define IDC_LEASE_EXPIRES 1031
#define IDC_LEASE_OBTAINED 1032

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
