"""Layouts for the sizes that have none drawn by hand, derived from the nearest one that has.

A layout is a frozen dataclass of numbers, tuples of numbers and flags in output pixels. Scaled, a
whole-pixel value stays on whole pixels and a value on a half pixel (a pixel's centre) stays on a half
pixel, so shapes keep crisp edges at every size.
"""

import dataclasses
import math


def _scaled_number(value, factor):
    exact = value * factor
    if float(value).is_integer():
        return math.floor(exact + 0.5)
    return math.floor(exact) + 0.5


def _scaled(value, factor):
    if value is None or isinstance(value, bool):
        return value
    if isinstance(value, (int, float)):
        return _scaled_number(value, factor)
    if isinstance(value, tuple):
        return tuple(_scaled(item, factor) for item in value)
    return value


def scaled_layout(layout, factor):
    """The layout with every position, size and count multiplied by `factor`."""
    return dataclasses.replace(layout, **{field.name: _scaled(getattr(layout, field.name), factor)
                                          for field in dataclasses.fields(layout)})


def layout_for(layouts, size):
    """The hand-made layout of `size`, or one scaled from the largest hand-made size not above it
    (the smallest one for sizes below all of them)."""
    if size in layouts:
        return layouts[size]
    drawn = sorted(layouts)
    base = max((s for s in drawn if s <= size), default=drawn[0])
    return scaled_layout(layouts[base], size / base)
