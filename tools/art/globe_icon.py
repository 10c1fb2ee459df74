"""A globe beside a computer, from a layout in output pixels per size."""

from dataclasses import dataclass

from canvas import mix, shade
from colors import LAND, LAND_DARK, OCEAN, OCEAN_DARK, OCEAN_LIGHT, OUTLINE
from computers_icon import draw_monitor
from layouts import layout_for

CLEAR = (0, 0, 0, 0)


def _sphere_paint(cx, cy, radius):
    """Ocean lit from the upper left: light near the highlight, dark at the far rim."""
    hx, hy = cx - radius * 0.4, cy - radius * 0.4

    def paint(x, y):
        d = ((x - hx) ** 2 + (y - hy) ** 2) ** 0.5 / (radius * 1.4)
        return mix(OCEAN_LIGHT, OCEAN, d * 1.6) if d < 0.6 else mix(OCEAN, OCEAN_DARK,
                                                                     (d - 0.6) * 2.5)
    return paint


def _clipped(paint, cx, cy, radius):
    """`paint` inside the circle, nothing outside, so land and grid stay on the sphere."""
    def clipped(x, y):
        if (x - cx) ** 2 + (y - cy) ** 2 > radius ** 2:
            return CLEAR
        return paint(x, y) if callable(paint) else paint
    return clipped


@dataclass(frozen=True)
class GlobeLayout:
    monitor: tuple  # left, top, width, height
    centre: tuple
    radius: float
    grid: bool


# Two land masses, as polygons in units of the radius around the centre.
LAND_SHAPES = (
    ((-0.75, -0.75), (-0.15, -0.85), (0.0, -0.5), (-0.35, -0.2), (-0.2, 0.1), (-0.1, 0.55),
     (-0.3, 1.0), (-0.55, 0.35), (-0.85, 0.0), (-1.0, -0.4)),
    ((0.3, -0.6), (0.8, -0.55), (1.0, -0.1), (0.75, 0.45), (0.5, 0.8), (0.35, 0.3),
     (0.2, -0.1)),
)

GLOBE_LAYOUTS = {
    32: GlobeLayout(monitor=(0, 12, 17, 14), centre=(22.5, 10), radius=9, grid=True),
    16: GlobeLayout(monitor=(0, 6, 9, 7), centre=(11, 5), radius=5, grid=False),
}


def draw_globe(canvas, cx, cy, radius, grid):
    canvas.ellipse(cx, cy, radius, radius, OUTLINE)
    inner = radius - 0.8
    canvas.ellipse(cx, cy, inner, inner, _sphere_paint(cx, cy, inner))
    for shape in LAND_SHAPES:
        points = [(cx + x * inner, cy + y * inner) for x, y in shape]
        canvas.polygon(points, _clipped(LAND_DARK, cx, cy, inner))
        shrunk = [(cx + x * inner * 0.85, cy + y * inner * 0.85) for x, y in shape]
        canvas.polygon(shrunk, _clipped(LAND, cx, cy, inner))
    if grid:
        line = _clipped(shade(OCEAN_LIGHT, 1.3)[:3] + (150,), cx, cy, inner)
        canvas.rect(cx - inner, cy - 0.3, cx + inner, cy + 0.3, line)
        canvas.rect(cx - 0.3, cy - inner, cx + 0.3, cy + inner, line)
        canvas.ellipse_outline(cx, cy, inner * 0.5, inner, 0.6, line)
        for offset in (-inner * 0.5, inner * 0.5):
            canvas.rect(cx - inner, cy + offset - 0.3, cx + inner, cy + offset + 0.3, line)


def draw_globe_and_computer(canvas, size):
    """A globe beside a computer: the computer in front at the lower left."""
    layout = layout_for(GLOBE_LAYOUTS, size)
    draw_globe(canvas, *layout.centre, layout.radius, layout.grid)
    draw_monitor(canvas, *layout.monitor)
