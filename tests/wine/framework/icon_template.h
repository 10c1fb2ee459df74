#pragma once
// A dialog with two icons of the program's art between other controls, for the scale tests.
#define IDD_ICON_TEST 9120
#define IDI_TEST_GLOBE 9121
#define IDI_TEST_CARD 9122
#define IDC_ICON_TEST_TEXT 9123
