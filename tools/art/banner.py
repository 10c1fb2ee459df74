"""The banner across the top of the main window: the maker's mark and name on gold."""

from canvas import horizontal_gradient, rgb, shade, vertical_gradient
from font import BASELINE, draw_text, text_width

WIDTH = 484
HEIGHT = 30
# The main window is narrower than the banner and shows only about its first 410 pixels.
VISIBLE_WIDTH = 410
GOLD_TOP = rgb(0xFCE9A8)
GOLD_MIDDLE = rgb(0xEDC254)
GOLD_BOTTOM = rgb(0xC8932A)
MARK_LIGHT = rgb(0x3565C4)
MARK_DARK = rgb(0x132A68)
SHEEN = rgb(0xFFFBEA, 90)
MAKER_TEXT = rgb(0x1A2E64)
PRODUCT_TEXT = rgb(0x5C3A08)
SHADOW = rgb(0x7A5210, 110)
TEXT_BASELINE = 25


def _gold_background(canvas):
    middle = HEIGHT * 0.45
    canvas.rect(0, 0, WIDTH, middle, vertical_gradient(0, middle, GOLD_TOP, GOLD_MIDDLE))
    canvas.rect(0, middle, WIDTH, HEIGHT, vertical_gradient(middle, HEIGHT, GOLD_MIDDLE, GOLD_BOTTOM))
    sheen_end = WIDTH * 0.6
    canvas.rect(0, 0, sheen_end, HEIGHT, horizontal_gradient(0, sheen_end, SHEEN, SHEEN[:3] + (0,)))
    canvas.rect(0, 0, WIDTH, 1, shade(GOLD_TOP, 1.5))
    canvas.rect(0, HEIGHT - 1, WIDTH, HEIGHT, shade(GOLD_BOTTOM, 0.7))


def _maker_mark(canvas, cx, cy):
    """A heavy ring with a slanted tail, a geometric Q, over its own soft shadow."""
    body = vertical_gradient(cy - 12, cy + 12, MARK_LIGHT, MARK_DARK)
    for offset, paint in ((1, SHADOW), (0, body)):
        x, y = cx + offset, cy + offset
        canvas.ring(x, y, 11.5, 6.8, paint)
        canvas.line((x + 4, y + 4), (x + 11, y + 11), 4.2, paint)


def _raised_text(canvas, x, text, size, paint):
    """Text standing on the baseline, with a shadow one pixel down and right."""
    y = TEXT_BASELINE - BASELINE * size
    draw_text(canvas, x + 1, y + 1, text, size, SHADOW)
    draw_text(canvas, x, y, text, size, paint)


def draw_banner(canvas):
    """The maker's mark and name at the left, the product's name at the right."""
    _gold_background(canvas)
    _maker_mark(canvas, 17, 14)
    _raised_text(canvas, 38, "Quenlar", 3, MAKER_TEXT)
    product_size = 2
    _raised_text(canvas, VISIBLE_WIDTH - 14 - text_width("Nimbel", product_size), "Nimbel", product_size,
                 PRODUCT_TEXT)
