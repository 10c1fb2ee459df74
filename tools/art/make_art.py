#!/usr/bin/env python3
"""Writes the program's icons and banner into resources/art/.

Usage: python3 tools/art/make_art.py [output directory]
"""

import os
import sys

import adapter_icon
import banner
import card_icon
import computers_icon
import globe_icon
from canvas import Canvas
from formats import bmp8_bytes, ico_bytes
from palette import quantise

ICON_SIZES = (32, 16)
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


def render_banner():
    canvas = Canvas(banner.WIDTH, banner.HEIGHT, scale=SUPERSAMPLING)
    banner.draw_banner(canvas)
    picture = canvas.downsample(SUPERSAMPLING)
    palette, indices = quantise(picture)
    return bmp8_bytes(picture.pixel_width, picture.pixel_height, palette, indices)


def write(directory, name, data):
    with open(os.path.join(directory, name), "wb") as f:
        f.write(data)
    print(f"{name}: {len(data)} bytes")


def main():
    directory = sys.argv[1] if len(sys.argv) > 1 else DEFAULT_OUTPUT
    os.makedirs(directory, exist_ok=True)
    for name, draw in ICONS.items():
        write(directory, name, ico_bytes([render_icon(draw, size) for size in ICON_SIZES]))
    write(directory, "banner.bmp", render_banner())


if __name__ == "__main__":
    main()
