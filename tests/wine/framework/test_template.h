#pragma once
// A dialog of its own for the framework's tests: a text box, a button with a wrapper, OK and Cancel.
#define IDD_FRAMEWORK_TEST 9110
#define IDC_FRAMEWORK_TEXT 9111
#define IDC_FRAMEWORK_BUTTON 9112
