#pragma once
// A dialog of its own for the framework's tests: a text box, a button with a wrapper, OK and Cancel.
#define IDD_FRAMEWORK_TEST 9100
#define IDC_TEST_TEXT 9101
#define IDC_TEST_BUTTON 9102
