#pragma once
// Resource identifiers, by kind and by dialog.

// Dialog templates
#define IDD_ABOUTBOX 100
#define IDD_DHCP_INFO 101
#define IDD_MAIN 102
#define IDD_STATISTICS 188
#define IDD_GENERAL 3000
#define IDD_EXT_STATISTICS 3003
#define IDD_SUPPORT 3004

// Icons and bitmaps
#define IDI_APP 128
#define IDI_CARD 137
#define IDI_COMPUTERS 139
#define IDI_GLOBE 140
#define IDB_BANNER 143

// Registration scripts (resource type "REGISTRY")
#define IDR_APPID_SCRIPT 104
#define IDR_NICSTATS_SCRIPT 105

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

// Statistics pages
#define IDC_LINE_SPEED 1013
#define IDC_MAX_COLLISIONS 1023
#define IDC_UNDERRUNS 1024
#define IDC_LATE_COLLISIONS 1026
#define IDC_DEFERRED 1027
#define IDC_CRC_ERRORS 1028
#define IDC_CONNECTION_STATUS 1041
#define IDC_PACKETS_SENT 3041
#define IDC_PACKETS_RECEIVED 3042
#define IDC_STATISTICS_GROUP 3057
#define IDC_COMPUTERS_ICON 3061
#define IDC_ONE_COLLISION 3078
#define IDC_MORE_COLLISIONS 3082
#define IDC_NO_BUFFER 3092
#define IDC_ALIGNMENT_ERRORS 3096

// Support page
#define IDC_HOME_LINK 3046
#define IDC_SUPPORT_LINK 3047
#define IDC_PRODUCTS_LINK 3048

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
