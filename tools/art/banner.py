"""The banner across the top of the main window: the maker's mark and name on gold, one picture per
display scale, each laid out in its own output pixels so the pixel font keeps whole-pixel cells."""

from dataclasses import dataclass

from canvas import horizontal_gradient, rgb, shade, vertical_gradient
from font import BASELINE, draw_text, text_width

GOLD_TOP = rgb(0xFCE9A8)
GOLD_MIDDLE = rgb(0xEDC254)
GOLD_BOTTOM = rgb(0xC8932A)
MARK_LIGHT = rgb(0x3565C4)
MARK_DARK = rgb(0x132A68)
SHEEN = rgb(0xFFFBEA, 90)
MAKER_TEXT = rgb(0x1A2E64)
PRODUCT_TEXT = rgb(0x5C3A08)
SHADOW = rgb(0x7A5210, 110)


@dataclass(frozen=True)
class BannerLayout:
    """Sizes in output pixels at one display scale."""
    width: int
    height: int
    # The main window is narrower than the banner: its client area is 277 dialog units of Arial 8,
    # 415, 484, 623 and 831 px at 96, 120, 144 and 192 dpi. The product's name ends inside it.
    visible_width: int
    baseline: int
    mark_centre: tuple
    mark_scale: float
    maker_x: int
    maker_cell: int
    product_cell: int
    margin: int
    shadow: int


# The picture is 484 x 30 at 100 % and its scaled size at the others; text cells are whole pixels.
LAYOUTS = {
    100: BannerLayout(width=484, height=30, visible_width=410, baseline=25, mark_centre=(17, 14),
                      mark_scale=1, maker_x=38, maker_cell=3, product_cell=2, margin=14, shadow=1),
    125: BannerLayout(width=605, height=38, visible_width=478, baseline=32, mark_centre=(21, 18),
                      mark_scale=1.25, maker_x=47, maker_cell=4, product_cell=3, margin=17, shadow=1),
    150: BannerLayout(width=726, height=45, visible_width=615, baseline=38, mark_centre=(25.5, 21),
                      mark_scale=1.5, maker_x=57, maker_cell=5, product_cell=3, margin=21, shadow=2),
    200: BannerLayout(width=968, height=60, visible_width=820, baseline=50, mark_centre=(34, 28),
                      mark_scale=2, maker_x=76, maker_cell=6, product_cell=4, margin=28, shadow=2),
}


def _gold_background(canvas, layout):
    width, height = layout.width, layout.height
    middle = height * 0.45
    canvas.rect(0, 0, width, middle, vertical_gradient(0, middle, GOLD_TOP, GOLD_MIDDLE))
    canvas.rect(0, middle, width, height, vertical_gradient(middle, height, GOLD_MIDDLE, GOLD_BOTTOM))
    sheen_end = width * 0.6
    canvas.rect(0, 0, sheen_end, height, horizontal_gradient(0, sheen_end, SHEEN, SHEEN[:3] + (0,)))
    canvas.rect(0, 0, width, layout.shadow, shade(GOLD_TOP, 1.5))
    canvas.rect(0, height - layout.shadow, width, height, shade(GOLD_BOTTOM, 0.7))


def _maker_mark(canvas, layout):
    """A heavy ring with a slanted tail, a geometric Q, over its own soft shadow."""
    cx, cy = layout.mark_centre
    s = layout.mark_scale
    body = vertical_gradient(cy - 12 * s, cy + 12 * s, MARK_LIGHT, MARK_DARK)
    for offset, paint in ((layout.shadow, SHADOW), (0, body)):
        x, y = cx + offset, cy + offset
        canvas.ring(x, y, 11.5 * s, 6.8 * s, paint)
        canvas.line((x + 4 * s, y + 4 * s), (x + 11 * s, y + 11 * s), 4.2 * s, paint)


def _raised_text(canvas, layout, x, text, cell, paint):
    """Text standing on the baseline, with a shadow down and to the right."""
    y = layout.baseline - BASELINE * cell
    draw_text(canvas, x + layout.shadow, y + layout.shadow, text, cell, SHADOW)
    draw_text(canvas, x, y, text, cell, paint)


def draw_banner(canvas, layout):
    """The maker's mark and name at the left, the product's name at the right."""
    _gold_background(canvas, layout)
    _maker_mark(canvas, layout)
    _raised_text(canvas, layout, layout.maker_x, "Quenlar", layout.maker_cell, MAKER_TEXT)
    product_x = layout.visible_width - layout.margin - text_width("Nimbel", layout.product_cell)
    _raised_text(canvas, layout, product_x, "Nimbel", layout.product_cell, PRODUCT_TEXT)
