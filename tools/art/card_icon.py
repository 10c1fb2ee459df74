"""The expansion card icon: the card turned so its bracket, port and parts show in depth.
The scene is in card units; the view is fitted to the icon's size."""

from colors import (CHIP_TOP, GOLD, LED_AMBER, LED_GREEN, METAL_DARK, OUTLINE, PART_TAN, PCB,
                    PCB_TRACE, PIN, SOCKET)
from solid import Projection, box_corners

BOARD = ((0, 0, -1), (24, 13, 0))
EDGE_TAB = ((5, 13, -1), (21, 16, 0))
BRACKET = ((-1.2, -2, -1.5), (-0.4, 19, 6.5))
METAL_FACES = (1.35, 1.3, 1.1)
PCB_FACES = (0.55, 0.7, 1.0)


def _turned_bracket(view, canvas):
    """The bracket plate, with the jack's mouth and its lights on the outer face."""
    (x, y0, z0), (x1, y1, z1) = BRACKET
    view.box(canvas, (x, y0, z0), (x1, 14, z1), METAL_DARK, light=METAL_FACES)
    view.box(canvas, (x, 14, 0.5), (x1, y1, 4.5), METAL_DARK, light=METAL_FACES)

    def outer_face(top, bottom, near, far, paint):
        view.face(canvas, [(x, top, near), (x, top, far), (x, bottom, far), (x, bottom, near)], paint)

    outer_face(2.5, 8.5, 0.3, 5.2, SOCKET)
    outer_face(8.4, 10, 1.9, 3.6, SOCKET)
    outer_face(3, 4.2, 0.8, 4.7, GOLD)
    outer_face(0, 1.6, 0.4, 2.2, LED_GREEN)
    outer_face(0, 1.6, 3.3, 5.1, LED_AMBER)


def draw_expansion_card(canvas, size):
    """The card again, turned so its bracket, port and parts stand out in depth."""
    view = Projection.fitted(box_corners(BOARD) + box_corners(EDGE_TAB) + box_corners(BRACKET),
                             (1, 1, size - 1, size - 1), yaw_degrees=30, pitch_degrees=22)
    view.silhouette(canvas, (BOARD, EDGE_TAB, BRACKET), OUTLINE, 0.7)
    view.box(canvas, *BOARD, PCB, light=PCB_FACES)
    view.box(canvas, *EDGE_TAB, PCB, light=PCB_FACES)
    for i in range(6):
        x = 5.8 + 2.6 * i
        view.face(canvas, [(x, 13.3, 0), (x + 1.5, 13.3, 0), (x + 1.5, 16, 0), (x, 16, 0)], GOLD)
    if size >= 32:
        for x in (11, 13, 15, 17):
            view.face(canvas, [(x, 10, 0), (x + 0.4, 10, 0), (x + 0.4, 13.3, 0), (x, 13.3, 0)],
                      PCB_TRACE)
        for i in range(4):
            y = 3.8 + 1.6 * i
            view.box(canvas, (9.4, y, 0), (18.6, y + 0.7, 0.5), PIN)
    view.box(canvas, (10, 3, 0), (18, 10.5, 1.4), CHIP_TOP, light=(0.55, 0.7, 1.0))
    view.box(canvas, (20, 3, 0), (22.5, 5, 1.2), PIN)
    view.box(canvas, (20, 7.5, 0), (22.5, 8.8, 0.8), PART_TAN)
    view.box(canvas, (0, 3, 0), (4.5, 8, 3.5), METAL_DARK, light=(0.8, 1.2, 1.0))
    _turned_bracket(view, canvas)
