"""Two computers joined by a network cable, from a layout in output pixels per size."""

from dataclasses import dataclass

from canvas import shade, vertical_gradient
from colors import (CABLE, CASE, CASE_DARK, LED_GREEN, METAL_LIGHT, OUTLINE, SCREEN_BOTTOM,
                    SCREEN_TOP)
from layouts import layout_for


def draw_monitor(canvas, left, top, width, height):
    """A small monitor on its stand; the stand adds a quarter of the height below."""
    right, bottom = left + width, top + height
    bezel = max(1, round(width * 0.15))
    canvas.framed_rect(left, top, right, bottom, OUTLINE,
                       vertical_gradient(top, bottom, shade(CASE, 1.3), CASE))
    screen_bottom = bottom - bezel - (1 if height > 8 else 0)
    canvas.framed_rect(left + bezel, top + bezel, right - bezel, screen_bottom, CASE_DARK,
                       vertical_gradient(top + bezel, screen_bottom, SCREEN_TOP, SCREEN_BOTTOM))
    if height > 8:
        canvas.rect(left + 3.5, top + 3.5, left + 6, top + 4.5, shade(SCREEN_TOP, 1.5))
        canvas.rect(right - 3.5, bottom - 1.8, right - 2.2, bottom - 1, LED_GREEN)
    centre = left + width / 2
    stand = round(height / 4)
    neck = max(1, round(width / 8))
    canvas.rect(centre - neck, bottom, centre + neck, bottom + stand, OUTLINE)
    foot = round(width * 0.3)
    canvas.rect(centre - foot, bottom + stand - max(1, stand // 2), centre + foot, bottom + stand,
                OUTLINE)


@dataclass(frozen=True)
class ComputersLayout:
    monitors: tuple  # (left, top) of each
    width: int
    height: int
    cable: tuple  # points
    cable_width: float
    plug: tuple


COMPUTERS_LAYOUTS = {
    32: ComputersLayout(monitors=((0, 1), (18, 17)), width=14, height=11,
                        cable=((7, 14), (7, 25.5), (18, 25.5)), cable_width=2.6,
                        plug=(16, 24, 19, 27)),
    16: ComputersLayout(monitors=((0, 0), (9, 8)), width=7, height=6,
                        cable=((3.5, 7), (3.5, 13.5), (9, 13.5)), cable_width=2,
                        plug=None),
}


def draw_networked_computers(canvas, size):
    """Two computers joined by a network cable."""
    layout = layout_for(COMPUTERS_LAYOUTS, size)
    canvas.polyline(layout.cable, layout.cable_width, OUTLINE)
    canvas.polyline(layout.cable, layout.cable_width - 1, CABLE)
    for left, top in layout.monitors:
        draw_monitor(canvas, left, top, layout.width, layout.height)
    if layout.plug:
        canvas.framed_rect(*layout.plug, OUTLINE, METAL_LIGHT, thickness=0.6)
