#!/usr/bin/env python3
"""Writes the program's icons, banner and ping animation into resources/art/.

Usage: python3 tools/art/make_art.py [output directory]
"""

import os
import sys

import adapter_icon
import banner
import card_icon
import computers_icon
import globe_icon
import radar_clip
from canvas import Canvas
from formats import avi8_bytes, bmp8_bytes, ico_bytes
from palette import quantise

# 32 and 16 are the large and small icons at 100 %; the others are both at 125 %, 150 % and 200 %.
ICON_SIZES = (32, 16, 40, 20, 48, 24, 64)
SUPERSAMPLING = 4
DEFAULT_OUTPUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                              "resources", "art")

ICONS = {
    "nimbel.ico": adapter_icon.draw_adapter_card,
    "card.ico": card_icon.draw_expansion_card,
    "computers.ico": computers_icon.draw_networked_computers,
    "globe.ico": globe_icon.draw_globe_and_computer,
}


def render_icon(draw, size):
    canvas = Canvas(size, size, scale=SUPERSAMPLING)
    draw(canvas, size)
    return canvas.downsample(SUPERSAMPLING)


def render_banner(layout):
    canvas = Canvas(layout.width, layout.height, scale=SUPERSAMPLING)
    banner.draw_banner(canvas, layout)
    picture = canvas.downsample(SUPERSAMPLING)
    palette, indices = quantise(picture)
    return bmp8_bytes(picture.pixel_width, picture.pixel_height, palette, indices)


def render_radar_clip():
    """All frames share one palette: the clip's format holds a single colour table."""
    size = radar_clip.SIZE
    strip = Canvas(size, size * radar_clip.FRAMES)
    for frame in range(radar_clip.FRAMES):
        canvas = Canvas(size, size, scale=SUPERSAMPLING)
        radar_clip.draw_radar_frame(canvas, frame)
        picture = canvas.downsample(SUPERSAMPLING)
        strip.pixels[frame * size * size:(frame + 1) * size * size] = picture.pixels
    palette, indices = quantise(strip)
    frames = [indices[f * size * size:(f + 1) * size * size] for f in range(radar_clip.FRAMES)]
    return avi8_bytes(size, size, radar_clip.FRAMES_PER_SECOND, palette, frames)


def banner_name(scale):
    return "banner.bmp" if scale == 100 else f"banner{scale}.bmp"


def write(directory, name, data):
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    os.makedirs(directory, exist_ok=True)
    for name, draw in ICONS.items():
        write(directory, name, ico_bytes([render_icon(draw, size) for size in ICON_SIZES]))
    for scale, layout in banner.LAYOUTS.items():
        write(directory, banner_name(scale), render_banner(layout))
    write(directory, "ping.avi", render_radar_clip())


if __name__ == "__main__":
    main()
