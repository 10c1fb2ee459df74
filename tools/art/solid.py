"""Draws flat-shaded boxes and faces of a 3-D scene turned towards the viewer."""

import copy
import math

from canvas import shade


class Projection:
    """Orthographic view of a scene turned by `yaw` about its vertical axis and tilted
    by `pitch` so the viewer looks down on it; x runs right, y down, z towards the viewer."""

    def __init__(self, origin, scale, yaw_degrees, pitch_degrees):
        yaw, pitch = math.radians(yaw_degrees), math.radians(pitch_degrees)
        self.origin = origin
        self.axes = [
            (scale * math.cos(yaw), -scale * math.sin(yaw) * math.sin(pitch)),
            (0.0, scale * math.cos(pitch)),
            (scale * math.sin(yaw), scale * math.cos(yaw) * math.sin(pitch)),
        ]
        # Direction towards the viewer, in scene coordinates: a face shows if its normal agrees.
        self.view = (-math.sin(yaw) * math.cos(pitch), -math.sin(pitch),
                     math.cos(yaw) * math.cos(pitch))

    @classmethod
    def fitted(cls, corners, frame, yaw_degrees, pitch_degrees):
        """The view that centres the scene points `corners` in frame (left, top, right, bottom)."""
        unit = cls((0.0, 0.0), 1.0, yaw_degrees, pitch_degrees)
        xs, ys = zip(*(unit.point(c) for c in corners))
        left, top, right, bottom = frame
        scale = min((right - left) / (max(xs) - min(xs)), (bottom - top) / (max(ys) - min(ys)))
        origin = ((left + right) / 2 - (min(xs) + max(xs)) / 2 * scale,
                  (top + bottom) / 2 - (min(ys) + max(ys)) / 2 * scale)
        return cls(origin, scale, yaw_degrees, pitch_degrees)

    def shifted(self, dx, dy):
        """The same view moved by (dx, dy) on the canvas."""
        moved = copy.copy(self)
        moved.origin = (self.origin[0] + dx, self.origin[1] + dy)
        return moved

    def silhouette(self, canvas, boxes, color, width):
        """Paints the boxes' outline `width` wide around them, to be drawn over afterwards."""
        for dx in (-width, 0, width):
            for dy in (-width, 0, width):
                view = self.shifted(dx, dy)
                for low, high in boxes:
                    view.box(canvas, low, high, color, light=(1.0, 1.0, 1.0))

    def point(self, p):
        ox, oy = self.origin
        return (ox + sum(c * a[0] for c, a in zip(p, self.axes)),
                oy + sum(c * a[1] for c, a in zip(p, self.axes)))

    def face(self, canvas, corners, paint):
        canvas.polygon([self.point(c) for c in corners], paint)

    def box(self, canvas, low, high, color, light=(0.72, 0.86, 1.0)):
        """Draws the three faces of an axis-aligned box that face the viewer;
        `light` gives the brightness of the x, y and z faces."""
        for axis in range(3):
            side = high if self.view[axis] > 0 else low
            u, v = [a for a in range(3) if a != axis]
            corners = []
            for cu, cv in ((low, low), (high, low), (high, high), (low, high)):
                p = [0.0, 0.0, 0.0]
                p[axis], p[u], p[v] = side[axis], cu[u], cv[v]
                corners.append(p)
            self.face(canvas, corners, shade(color, light[axis]))


def box_corners(box):
    """The eight corners of a box given as (low, high)."""
    low, high = box
    return [(x, y, z) for x in (low[0], high[0]) for y in (low[1], high[1]) for z in (low[2], high[2])]
