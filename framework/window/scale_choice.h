#pragma once
// Which of the pictures made for a few display scales to show at another.
#include <cstddef>

// `percents`: the scales the pictures are made for, ascending (100 is 96 dpi). The index of the one
// to show at `dpi`: the smallest at least as large as the display's, so a picture that spans a window
// is cut rather than stretched; the largest above them all. 0 when there are none.
size_t ChooseScale(unsigned dpi, const unsigned* percents, size_t count);
