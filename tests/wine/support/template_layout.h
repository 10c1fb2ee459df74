#pragma once
// A dialog made from a template, checked control by control in template order: each one's kind (as
// the test tells kinds apart), identifier, text where the row gives one, and rectangle.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

template <class Kind>
struct TemplateRow {
    Kind kind;
    const char* text;  // null where it is not compared
    int id;
    int x, y, width, height;  // dialog units
};

// `ownSize` tells the kinds of control that size themselves (an icon static takes its icon's size).
template <class Kind, size_t N>
void ExpectTemplateControls(HWND dialog, const TemplateRow<Kind> (&rows)[N], bool (*hasKind)(HWND, Kind),
                            bool (*ownSize)(Kind)) {
    std::vector<HWND> controls;
    for (HWND child = GetWindow(dialog, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
        controls.push_back(child);
    ASSERT_EQ(controls.size(), N);
    for (size_t i = 0; i < N; ++i) {
        const TemplateRow<Kind>& row = rows[i];
        HWND control = controls[i];
        EXPECT_TRUE(hasKind(control, row.kind)) << "control " << i;
        EXPECT_EQ(static_cast<WORD>(GetDlgCtrlID(control)), static_cast<WORD>(row.id)) << "control " << i;
        if (row.text) {
            char text[256] = {};
            GetWindowTextA(control, text, sizeof text);
            EXPECT_EQ(std::string(text), row.text) << "control " << i;
        }
        // The dialog manager maps the position and the size each on its own.
        RECT expected{row.x, row.y, row.width, row.height};
        MapDialogRect(dialog, &expected);
        RECT actual;
        GetWindowRect(control, &actual);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&actual), 2);
        EXPECT_EQ(actual.left, expected.left) << "control " << i;
        EXPECT_EQ(actual.top, expected.top) << "control " << i;
        if (ownSize(row.kind)) continue;
        EXPECT_EQ(actual.right - actual.left, expected.right) << "control " << i;
        EXPECT_EQ(actual.bottom - actual.top, expected.bottom) << "control " << i;
    }
}
