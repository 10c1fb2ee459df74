"""The ping animation: a radar scope whose beam sweeps once round in the clip's seven frames and
lights up two echoes as it passes them."""

import math

from canvas import mix, rgb, shade, vertical_gradient

SIZE = 40
FRAMES = 7
FRAMES_PER_SECOND = 7
CENTRE = SIZE / 2
SCREEN_RADIUS = 16.5
BEZEL_TOP = rgb(0x6A7380)
BEZEL_BOTTOM = rgb(0x2E333B)
RIM = rgb(0x1A1D22)
SCREEN_EDGE = rgb(0x06200E)
SCREEN_CENTRE = rgb(0x0E3C1C)
GRID = rgb(0x2F8A48)
BEAM = rgb(0x9CFFB0)
ECHO = rgb(0xE8FFB0)
# Where the echoes sit: angle in degrees clockwise from north, distance from the centre.
ECHOES = ((70, 11.0), (200, 7.0))
TRAIL_STEPS = 10
TRAIL_DEGREES = 70


def _point(angle_degrees, radius):
    angle = math.radians(angle_degrees)
    return (CENTRE + radius * math.sin(angle), CENTRE - radius * math.cos(angle))


def _wedge(canvas, start, end, radius, paint):
    """A slice of the screen from `start` to `end` degrees, clockwise from north."""
    steps = max(2, int(abs(end - start) / 4) + 1)
    arc = [_point(start + (end - start) * i / steps, radius) for i in range(steps + 1)]
    canvas.polygon([(CENTRE, CENTRE)] + arc, paint)


def _screen(canvas):
    canvas.rect(0, 0, SIZE, SIZE, vertical_gradient(0, SIZE, BEZEL_TOP, BEZEL_BOTTOM))
    canvas.ellipse(CENTRE, CENTRE, SCREEN_RADIUS + 1.5, SCREEN_RADIUS + 1.5, RIM)
    for step in range(6, -1, -1):
        radius = SCREEN_RADIUS * (step + 1) / 7
        canvas.ellipse(CENTRE, CENTRE, radius, radius, mix(SCREEN_CENTRE, SCREEN_EDGE, step / 6))
    for radius in (5.5, 11.0):
        canvas.ring(CENTRE, CENTRE, radius + 0.35, radius - 0.35, GRID)
    canvas.line((CENTRE, CENTRE - SCREEN_RADIUS), (CENTRE, CENTRE + SCREEN_RADIUS), 0.7, GRID)
    canvas.line((CENTRE - SCREEN_RADIUS, CENTRE), (CENTRE + SCREEN_RADIUS, CENTRE), 0.7, GRID)


def _since_beam(beam, angle):
    """Degrees the beam has turned since it passed `angle`."""
    return (beam - angle) % 360


def draw_radar_frame(canvas, frame):
    """Frame `frame` (0 to 6) of the sweep."""
    beam = frame * 360 / FRAMES
    _screen(canvas)
    for step in range(TRAIL_STEPS):
        start = beam - TRAIL_DEGREES * (step + 1) / TRAIL_STEPS
        end = beam - TRAIL_DEGREES * step / TRAIL_STEPS
        alpha = round(150 * (1 - step / TRAIL_STEPS))
        _wedge(canvas, start, end, SCREEN_RADIUS, BEAM[:3] + (alpha,))
    for angle, distance in ECHOES:
        glow = max(0.0, 1 - _since_beam(beam, angle) / 300)
        x, y = _point(angle, distance)
        canvas.ellipse(x, y, 2.6, 2.6, ECHO[:3] + (round(90 * glow),))
        canvas.ellipse(x, y, 1.3, 1.3, mix(GRID, ECHO, glow))
    canvas.line((CENTRE, CENTRE), _point(beam, SCREEN_RADIUS), 1.1, BEAM)
    canvas.ellipse(CENTRE, CENTRE, 1.4, 1.4, shade(BEAM, 1.3))
