/*
 * Works out, from plain rectangles and text, how far a value's control may grow and whether its
 * text is a number; it calls no window or drawing function and keeps no state between calls.
 * InnermostGroup picks the frame a value lies in, RowRoom turns such a frame and the neighbours
 * into limits, and Widen spends the missing width inside those limits. IsNumberText and TextLines
 * look at the text alone.
 */
#include "controls/value_fit_rules.h"

#include <algorithm>

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Strict comparisons, since bottom is outside the box: rows 10 to 20 and 20 to 30 only touch and
// share none.
bool SharesRows(const FitBox& a, const FitBox& b) { return a.top < b.bottom && b.top < a.bottom; }

bool Holds(const FitBox& outer, const FitBox& inner) {
    return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
           inner.bottom <= outer.bottom;
}

long long Area(const FitBox& box) {
    return static_cast<long long>(box.right - box.left) * (box.bottom - box.top);
}

}  // namespace

bool IsNumberText(const std::string& text) {
    // A lone "-" starts past its end, so the loop never runs and digitBefore stays false. "-1.5"
    // passes; ".5", "5." and "1,5" do not.
    std::size_t at = text.empty() || text[0] != '-' ? 0 : 1;
    bool digitBefore = false, point = false;
    for (; at < text.size(); ++at) {
        if (IsDigit(text[at])) {
            digitBefore = true;
        } else if (text[at] == '.' && digitBefore && !point && at + 1 < text.size() && IsDigit(text[at + 1])) {
            point = true;
        } else {
            return false;
        }
    }
    return digitBefore;
}

std::vector<std::string> TextLines(const std::string& text) {
    std::vector<std::string> lines(1);
    for (char c : text) {
        if (c == '\n')
            lines.emplace_back();
        else if (c != '\r')
            lines.back() += c;
    }
    // Drops one empty line at most: "a\n\n" still gives "a" and an empty line. An empty text keeps
    // its single empty line.
    if (lines.size() > 1 && lines.back().empty()) lines.pop_back();
    return lines;
}

FitBox RowRoom(const FitBox& control, const std::vector<FitBox>& others, const FitBox& inside, int gap) {
    FitBox room{inside.left, control.top, inside.right, control.bottom};
    for (const FitBox& other : others) {
        if (!SharesRows(control, other)) continue;
        if (other.right <= control.left) room.left = std::max(room.left, other.right + gap);
        if (other.left >= control.right) room.right = std::min(room.right, other.left - gap);
    }
    // A neighbour nearer than the gap would put the limit inside the control: with its left at 50,
    // a neighbour ending at 49 and a gap of 3 give 52, pulled back to 50. Widen counts on this, as
    // a negative room would shrink the control.
    room.left = std::min(room.left, control.left);
    room.right = std::max(room.right, control.right);
    return room;
}

FitBox Widen(const FitBox& control, int extra, TextAlignment alignment, const FitBox& room) {
    if (extra <= 0) return control;
    const int roomLeft = control.left - room.left;
    const int roomRight = room.right - control.right;
    int toLeft = 0, toRight = 0;
    switch (alignment) {
    case TextAlignment::Right:
        toLeft = std::min(extra, roomLeft);
        toRight = std::min(extra - toLeft, roomRight);
        break;
    case TextAlignment::Left:
        toRight = std::min(extra, roomRight);
        toLeft = std::min(extra - toRight, roomLeft);
        break;
    case TextAlignment::Centre:
        // The odd pixel goes left, then each side takes what the other could not: for 11 extra
        // with 20 free on the left and 2 on the right, 6 becomes 9 and the right gets 2.
        toLeft = std::min(extra - extra / 2, roomLeft);
        toRight = std::min(extra - toLeft, roomRight);
        toLeft = std::min(extra - toRight, roomLeft);
        break;
    }
    FitBox widened = control;
    widened.left -= toLeft;
    widened.right += toRight;
    return widened;
}

int InnermostGroup(const FitBox& control, const std::vector<FitBox>& groups) {
    int innermost = -1;
    for (std::size_t i = 0; i < groups.size(); ++i) {
        if (!Holds(groups[i], control)) continue;
        // Between equal areas the earlier group stays.
        if (innermost < 0 || Area(groups[i]) < Area(groups[static_cast<std::size_t>(innermost)]))
            innermost = static_cast<int>(i);
    }
    return innermost;
}
