"""The application icon: a network card seen from its component side. It is drawn from a
layout in output pixels, one per size, so the small image gets whole-pixel shapes of its own
instead of a blurred copy of the large one."""

from dataclasses import dataclass

from canvas import horizontal_gradient, shade, vertical_gradient
from colors import (CHIP, CHIP_TOP, GOLD, GOLD_DARK, LED_AMBER, LED_GREEN, METAL_DARK,
                    METAL_EDGE, METAL_LIGHT, OUTLINE, PART_TAN, PCB, PCB_EDGE, PCB_TRACE, PIN,
                    SOCKET)
from layouts import layout_for


@dataclass(frozen=True)
class CardLayout:
    """Rectangles (left, top, right, bottom) of the card seen from its component side."""
    plate: tuple
    tongue: tuple
    leds: tuple
    mouth: tuple
    contacts: tuple
    notch: tuple
    board: tuple
    tab: tuple
    fingers: tuple  # left, top, bottom, count
    jack: tuple
    chip: tuple
    pin_mark: tuple  # centre x, centre y, radius
    traces: bool
    crystal: tuple
    resistors: tuple
    part_frame: float


CARD_LAYOUTS = {
    32: CardLayout(plate=(1, 1, 8, 28), tongue=(3, 27, 6, 31), leds=((2, 5, 4, 7), (5, 5, 7, 7)),
                   mouth=(2, 9, 7, 15), contacts=(3, 10, 6, 11), notch=(3, 15, 6, 17),
                   board=(8, 4, 31, 24), tab=(12, 23, 29, 29), fingers=(13, 24.5, 28.5, 8),
                   jack=(7, 7, 13, 18), chip=(14, 8, 26, 20), pin_mark=(16.5, 10.5, 0.9),
                   traces=True, crystal=(27, 8, 30, 12),
                   resistors=((27, 15, 30, 17), (27, 19, 30, 21)), part_frame=0.5),
    16: CardLayout(plate=(0, 0, 4, 14), tongue=(1, 13, 3, 16), leds=((1, 1, 2, 2), (2, 1, 3, 2)),
                   mouth=(1, 4, 3, 8), contacts=(1, 4, 3, 5), notch=None,
                   board=(4, 2, 16, 12), tab=(6, 11, 15, 15), fingers=(7, 12, 15, 4),
                   jack=(3, 3, 7, 9), chip=(7, 4, 13, 10), pin_mark=(8.5, 5.5, 0.6),
                   traces=False, crystal=(13, 3, 15, 5),
                   resistors=((13, 7, 15, 8),), part_frame=0),
}


def _bracket(canvas, layout):
    metal = horizontal_gradient(layout.plate[0], layout.plate[2], METAL_LIGHT, METAL_DARK)
    canvas.framed_rect(*layout.plate, METAL_EDGE, metal)
    canvas.framed_rect(*layout.tongue, METAL_EDGE, metal)
    for led, color in zip(layout.leds, (LED_GREEN, LED_AMBER)):
        canvas.rect(*led, color)
    canvas.rect(*layout.mouth, SOCKET)
    canvas.rect(*layout.contacts, GOLD)
    if layout.notch:
        canvas.rect(*layout.notch, SOCKET)


def _edge_connector(canvas, layout):
    x0, y0, x1, y1 = layout.tab
    canvas.framed_rect(x0, y0, x1, y1, PCB_EDGE, PCB)
    canvas.rect(x0 + 1, y0, x1 - 1, y0 + 1, PCB)
    left, top, bottom, count = layout.fingers
    gold = vertical_gradient(top, bottom, GOLD, GOLD_DARK)
    for i in range(count):
        canvas.rect(left + 2 * i, top, left + 2 * i + 1, bottom, gold)


def _chip(canvas, layout):
    x0, y0, x1, y1 = layout.chip
    for x in range(x0 + 1, x1 - 1, 2):
        if layout.traces:
            canvas.rect(x + 0.25, y1, x + 0.75, layout.fingers[1], PCB_TRACE)
        canvas.rect(x, y0 - 1, x + 1, y0, PIN)
        canvas.rect(x, y1, x + 1, y1 + 1, PIN)
    canvas.framed_rect(x0, y0, x1, y1, OUTLINE, vertical_gradient(y0, y1, CHIP_TOP, CHIP))
    canvas.ellipse(layout.pin_mark[0], layout.pin_mark[1], layout.pin_mark[2], layout.pin_mark[2], PIN)


def draw_adapter_card(canvas, size):
    """The application icon: a network card seen from its component side."""
    layout = layout_for(CARD_LAYOUTS, size)
    _bracket(canvas, layout)
    x0, y0, x1, y1 = layout.board
    canvas.framed_rect(x0, y0, x1, y1, PCB_EDGE, vertical_gradient(y0, y1, shade(PCB, 1.15), PCB))
    _edge_connector(canvas, layout)
    jack = layout.jack
    canvas.framed_rect(*jack, METAL_EDGE, vertical_gradient(jack[1], jack[3], METAL_LIGHT, METAL_DARK))
    _chip(canvas, layout)
    canvas.framed_rect(*layout.crystal, METAL_EDGE, PIN, thickness=layout.part_frame)
    for resistor in layout.resistors:
        canvas.framed_rect(*resistor, GOLD_DARK, PART_TAN, thickness=layout.part_frame)
