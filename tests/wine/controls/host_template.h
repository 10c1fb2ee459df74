#pragma once
// A dialog that holds only a tab control, as the main window holds its page host.
#define IDD_TEST_HOST 9000
#define IDC_TEST_TABS 3002
