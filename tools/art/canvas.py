"""An RGBA canvas with the few drawing primitives the pictures need.

Coordinates are logical units; a canvas stores `scale` pixels per unit so that a
picture drawn once in a 32-unit grid can be rendered supersampled at any size and
then averaged down (`downsample`) for smooth edges.
"""

import math


def rgb(value, alpha=255):
    """0xRRGGBB -> (r, g, b, a)."""
    return ((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF, alpha)


def mix(first, second, t):
    """Linear blend of two colours, t = 0 gives first, t = 1 gives second."""
    t = min(1.0, max(0.0, t))
    return tuple(round(a + (b - a) * t) for a, b in zip(first, second))


def shade(color, factor):
    """Darkens (factor < 1) or lightens towards white (factor > 1) a colour."""
    r, g, b, a = color
    if factor <= 1.0:
        return (round(r * factor), round(g * factor), round(b * factor), a)
    return mix(color, (255, 255, 255, a), factor - 1.0)


def vertical_gradient(top, bottom, start, end):
    """A paint that runs from `start` at y = top to `end` at y = bottom."""
    return lambda x, y: mix(start, end, (y - top) / (bottom - top))


def horizontal_gradient(left, right, start, end):
    """A paint that runs from `start` at x = left to `end` at x = right."""
    return lambda x, y: mix(start, end, (x - left) / (right - left))


class Canvas:
    def __init__(self, width, height, scale=1):
        self.width = width
        self.height = height
        self.scale = scale
        self.pixel_width = round(width * scale)
        self.pixel_height = round(height * scale)
        self.pixels = [(0, 0, 0, 0)] * (self.pixel_width * self.pixel_height)

    def pixel(self, x, y):
        return self.pixels[y * self.pixel_width + x]

    def rows(self):
        """Pixel rows, top row first."""
        w = self.pixel_width
        return [self.pixels[y * w:(y + 1) * w] for y in range(self.pixel_height)]

    def _blend(self, index, color):
        r, g, b, a = color
        if a == 255:
            self.pixels[index] = color
            return
        if a == 0:
            return
        dr, dg, db, da = self.pixels[index]
        out_a = a + da * (255 - a) / 255
        keep = da * (255 - a) / 255
        self.pixels[index] = (
            round((r * a + dr * keep) / out_a),
            round((g * a + dg * keep) / out_a),
            round((b * a + db * keep) / out_a),
            round(out_a),
        )

    def _fill(self, bounds, inside, paint):
        """Paints every pixel whose centre lies in [bounds] and satisfies `inside`."""
        x0, y0, x1, y1 = bounds
        s = self.scale
        px0 = max(0, math.floor(x0 * s))
        py0 = max(0, math.floor(y0 * s))
        px1 = min(self.pixel_width, math.ceil(x1 * s))
        py1 = min(self.pixel_height, math.ceil(y1 * s))
        for py in range(py0, py1):
            y = (py + 0.5) / s
            for px in range(px0, px1):
                x = (px + 0.5) / s
                if inside(x, y):
                    color = paint(x, y) if callable(paint) else paint
                    self._blend(py * self.pixel_width + px, color)

    def rect(self, x0, y0, x1, y1, paint):
        """Fills [x0, x1) x [y0, y1)."""
        self._fill((x0, y0, x1, y1), lambda x, y: x0 <= x < x1 and y0 <= y < y1, paint)

    def framed_rect(self, x0, y0, x1, y1, frame, paint, thickness=1):
        """A filled rectangle with a border of `thickness` units inside its edge."""
        self.rect(x0, y0, x1, y1, frame)
        t = thickness
        self.rect(x0 + t, y0 + t, x1 - t, y1 - t, paint)

    def polygon(self, points, paint):
        """Fills a simple polygon given as (x, y) corners, even-odd rule."""
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        edges = list(zip(points, points[1:] + points[:1]))

        def inside(x, y):
            crossings = 0
            for (ax, ay), (bx, by) in edges:
                if (ay > y) != (by > y):
                    if x < ax + (y - ay) * (bx - ax) / (by - ay):
                        crossings += 1
            return crossings % 2 == 1

        self._fill((min(xs), min(ys), max(xs), max(ys)), inside, paint)

    def line(self, start, end, width, paint):
        """A straight stroke of the given width with square ends at the points."""
        (ax, ay), (bx, by) = start, end
        length = math.hypot(bx - ax, by - ay)
        nx, ny = (ay - by) / length * width / 2, (bx - ax) / length * width / 2
        self.polygon([(ax + nx, ay + ny), (bx + nx, by + ny),
                      (bx - nx, by - ny), (ax - nx, ay - ny)], paint)

    def polyline(self, points, width, paint):
        """Joined strokes; each corner gets a square so the joints stay closed."""
        for start, end in zip(points, points[1:]):
            self.line(start, end, width, paint)
        half = width / 2
        for x, y in points[1:-1]:
            self.rect(x - half, y - half, x + half, y + half, paint)

    def ellipse(self, cx, cy, rx, ry, paint):
        self._fill((cx - rx, cy - ry, cx + rx, cy + ry),
                   lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0, paint)

    def ellipse_outline(self, cx, cy, rx, ry, width, paint):
        """The band of `width` units just inside an ellipse's edge."""
        irx, iry = rx - width, ry - width

        def inside(x, y):
            outer = ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1.0
            return outer and ((x - cx) / irx) ** 2 + ((y - cy) / iry) ** 2 > 1.0

        self._fill((cx - rx, cy - ry, cx + rx, cy + ry), inside, paint)

    def ring(self, cx, cy, outer, inner, paint):
        def inside(x, y):
            d = math.hypot(x - cx, y - cy)
            return inner <= d <= outer

        self._fill((cx - outer, cy - outer, cx + outer, cy + outer), inside, paint)

    def downsample(self, factor):
        """Averages factor x factor pixel blocks (alpha-weighted) into a new canvas."""
        out = Canvas(self.pixel_width // factor, self.pixel_height // factor)
        count = factor * factor
        for oy in range(out.pixel_height):
            for ox in range(out.pixel_width):
                sr = sg = sb = sa = 0
                for y in range(oy * factor, (oy + 1) * factor):
                    for x in range(ox * factor, (ox + 1) * factor):
                        r, g, b, a = self.pixel(x, y)
                        sr += r * a
                        sg += g * a
                        sb += b * a
                        sa += a
                if sa:
                    color = (round(sr / sa), round(sg / sa), round(sb / sa), round(sa / count))
                else:
                    color = (0, 0, 0, 0)
                out.pixels[oy * out.pixel_width + ox] = color
        return out
