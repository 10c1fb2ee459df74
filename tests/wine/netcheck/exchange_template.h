#pragma once
// A dialog whose exchange binds a bounded edit, a plain edit after it and a check box.
#define IDD_TEST_EXCHANGE 9100
#define IDC_TEST_BOUNDED 101
#define IDC_TEST_PLAIN 102
#define IDC_TEST_CHECK 103
