"""Reduces an opaque picture to at most 256 colours (median cut, deterministic)."""

from collections import Counter


def _widest_channel(colors):
    spans = [max(c[i] for c in colors) - min(c[i] for c in colors) for i in range(3)]
    widest = max(range(3), key=lambda i: spans[i])
    return widest, spans[widest]


def _split(box, counts):
    """Cuts a box of colours at the pixel-weighted median of its widest channel."""
    channel, _ = _widest_channel(box)
    ordered = sorted(box, key=lambda c: (c[channel], c))
    total = sum(counts[c] for c in ordered)
    running = 0
    for i, color in enumerate(ordered[:-1]):
        running += counts[color]
        if running * 2 >= total:
            return ordered[:i + 1], ordered[i + 1:]
    return ordered[:-1], ordered[-1:]


def _average(box, counts):
    total = sum(counts[c] for c in box)
    return tuple(round(sum(c[i] * counts[c] for c in box) / total) for i in range(3))


def quantise(canvas, max_colors=256):
    """Returns (palette of (r, g, b), index per pixel, top row first)."""
    colors = [p[:3] for p in canvas.pixels]
    counts = Counter(colors)
    boxes = [sorted(counts)]
    while len(boxes) < max_colors:
        splittable = [b for b in boxes if len(b) > 1]
        if not splittable:
            break
        box = max(splittable, key=lambda b: (_widest_channel(b)[1] * len(b), b[0]))
        boxes.remove(box)
        boxes.extend(_split(box, counts))
    boxes.sort()
    palette = [_average(b, counts) for b in boxes]
    index_of = {c: i for i, box in enumerate(boxes) for c in box}
    return palette, [index_of[c] for c in colors]
