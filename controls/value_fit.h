#pragma once
// The value texts of one dialog, shown whole or marked where they cannot be. A value whose text does
// not fit its control widens into the free room of its row; a number that still does not fit is
// drawn narrower, so no digit is lost; any other text then ends with an ellipsis. The full text of
// every value that did not fit its control is the value's tooltip. A value that fits stays as the
// template made it.
#include <windows.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "controls/value_fit_rules.h"

class ValueFit {
public:
    ValueFit();
    ~ValueFit();
    ValueFit(const ValueFit&) = delete;
    ValueFit& operator=(const ValueFit&) = delete;

    // The dialog's value statics, as the template placed them: each is fitted now and whenever its
    // text changes. Once per dialog window.
    void Attach(HWND dialogWindow, std::initializer_list<int> valueIds);

private:
    struct Value;
    static bool OnValueMessage(void* value, HWND window, UINT message, WPARAM wParam, LPARAM lParam,
                               LRESULT& result);
    void Fit(Value& value);
    void Restore(Value& value);
    void Place(Value& value, const RECT& rect, HFONT font, HFONT narrowFont, LONG style, bool ownLines);
    HWND Tooltip();
    void ShowTip(Value& value, const std::string& text);
    void RemoveTip(Value& value);
    FitBox RoomInside(const RECT& rect) const;
    std::vector<FitBox> Neighbours(const Value& value) const;
    static void PaintLines(const Value& value, HDC dc);

    HWND dialog = nullptr;
    // The dialog's one tooltip control, for every value that did not fit.
    HWND tooltip = nullptr;
    HDC measuring = nullptr;
    int gap = 0;    // pixels
    int inset = 0;  // pixels
    std::vector<std::unique_ptr<Value>> values;
};
