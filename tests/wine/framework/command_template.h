#pragma once
// A dialog whose controls send notification code 1 to it: a combo box and a static that notifies.
#define IDD_TEST_COMMANDS 9100
#define IDC_TEST_COMBO 200
#define IDC_TEST_NOTIFYING_TEXT 201
#define IDC_TEST_BUTTON 202
