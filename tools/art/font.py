"""A hand-made bold pixel font holding the letters the banner spells.

Glyphs are 8 cells high: capitals and tall letters fill rows 0-6, small letters rows 2-6,
and row 7 is below the baseline (the tail of the Q).
"""

BASELINE = 7
LETTER_GAP = 1

GLYPHS = {
    "Q": [".#####.",
          "##...##",
          "##...##",
          "##...##",
          "##...##",
          "##..###",
          ".#####.",
          "....###"],
    "N": ["##...##",
          "###..##",
          "####.##",
          "##.####",
          "##..###",
          "##...##",
          "##...##",
          "......."],
    "a": ["......",
          "......",
          ".####.",
          "....##",
          ".#####",
          "##..##",
          ".#####",
          "......"],
    "b": ["##....",
          "##....",
          "#####.",
          "##..##",
          "##..##",
          "##..##",
          "#####.",
          "......"],
    "e": ["......",
          "......",
          ".####.",
          "##..##",
          "######",
          "##....",
          ".#####",
          "......"],
    "i": ["##",
          "..",
          "##",
          "##",
          "##",
          "##",
          "##",
          ".."],
    "l": ["##.",
          "##.",
          "##.",
          "##.",
          "##.",
          "##.",
          ".##",
          "..."],
    "m": ["........",
          "........",
          "#######.",
          "##.##.##",
          "##.##.##",
          "##.##.##",
          "##.##.##",
          "........"],
    "n": ["......",
          "......",
          "#####.",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          "......"],
    "r": ["......",
          "......",
          "##.###",
          "####..",
          "##....",
          "##....",
          "##....",
          "......"],
    "u": ["......",
          "......",
          "##..##",
          "##..##",
          "##..##",
          "##..##",
          ".#####",
          "......"],
    " ": ["...",
          "...",
          "...",
          "...",
          "...",
          "...",
          "...",
          "..."],
}


def text_width(text, size):
    """Width in units of `text` drawn with cells of `size` units."""
    cells = sum(len(GLYPHS[ch][0]) for ch in text) + LETTER_GAP * (len(text) - 1)
    return cells * size


def draw_text(canvas, x, y, text, size, paint):
    """Draws `text` with its top-left corner at (x, y), each font cell `size` units square."""
    for ch in text:
        glyph = GLYPHS[ch]
        for row, line in enumerate(glyph):
            for col, cell in enumerate(line):
                if cell == "#":
                    canvas.rect(x + col * size, y + row * size,
                                x + (col + 1) * size, y + (row + 1) * size, paint)
        x += (len(glyph[0]) + LETTER_GAP) * size
