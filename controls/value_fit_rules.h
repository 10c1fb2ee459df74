#pragma once
// Where a value's control may grow when its text is wider than the control, and which texts read as
// numbers (those must never lose a digit).
#include <string>
#include <vector>

// A rectangle in the dialog's client coordinates, in pixels; right and bottom are outside it.
struct FitBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
    int Width() const { return right - left; }
    bool operator==(const FitBox& other) const {
        return left == other.left && top == other.top && right == other.right && bottom == other.bottom;
    }
};

enum class TextAlignment { Left, Centre, Right };

// An optional minus sign, then digits with at most one decimal point between two of them.
bool IsNumberText(const std::string& text);

// The lines a static shows of the text: split at line feeds, carriage returns dropped, and no empty
// line after a final line feed.
std::vector<std::string> TextLines(const std::string& text);

// The room along its row that the control may widen into: up to the nearest of `others` on either
// side that share some of its rows, `gap` away from each, and inside `inside` (its group's inside or
// the dialog's). Others that overlap the control itself are not in the way. Never narrower than the
// control.
FitBox RowRoom(const FitBox& control, const std::vector<FitBox>& others, const FitBox& inside, int gap);

// The control `extra` wider, as far as `room` allows: a right-aligned text keeps its right edge while
// it can, a left-aligned one its left edge, a centred one its centre; what one side lacks, the other
// gives.
FitBox Widen(const FitBox& control, int extra, TextAlignment alignment, const FitBox& room);

// The index of the innermost of `groups` that holds the whole control; -1 when none does.
int InnermostGroup(const FitBox& control, const std::vector<FitBox>& groups);
