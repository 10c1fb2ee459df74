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

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
