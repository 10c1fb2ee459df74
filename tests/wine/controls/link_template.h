#pragma once
// A dialog of static texts to attach links to, one per alignment, and a button to take the focus.
#define IDD_TEST_LINKS 9001
#define IDC_LEFT_LINK 100
#define IDC_CENTRE_LINK 101
#define IDC_RIGHT_LINK 102
#define IDC_MIDDLE_LINK 103
#define IDC_EMPTY_LINK 104
#define IDC_PLAIN_TEXT 105
#define IDC_OTHER_BUTTON 106
