"""Derives the prefix's stand-in for Arial from Liberation Sans.

Usage: /usr/bin/python3 dialog_font.py SOURCE.ttf TARGET.ttf

Liberation Sans has Arial's advance widths and Arial's published vertical metrics (win ascent 1854,
descent 434 of 2048 units), which scaled and rounded give a 12 px line at 8 points and 96 dpi:
10 px above the baseline and 2 below. Windows draws Arial's 8-point line 14 px high (it takes small
sizes' heights from the font's hinted device metrics), and the dialog templates were laid out in
that line. The derived font keeps the outlines, hinting and widths, and raises its ascents and
descents each by the least that adds one pixel at 8 points: 11 px above and 3 below. Every other
size scales from the same values. Its family is renamed, as the font's licence and trademark notice
ask of a modified version.
"""
import math
import sys

from fontTools.ttLib import TTFont

FAMILY = "Nimbel Sans"
SOURCE_FAMILY = "Liberation Sans"

# At 8 points and 96 dpi: an 11 px em, and Windows' 14 px line as 11 px above the baseline and 3 below.
EM_PIXELS = 11
ASCENT_PIXELS = 11
DESCENT_PIXELS = 3


def smallest_units_rounding_to(pixels, units_per_em):
    """The fewest font units that scale to `pixels` or more at EM_PIXELS, rounded half up."""
    return math.ceil((pixels - 0.5) * units_per_em / EM_PIXELS)


def rename(font):
    compact_source = SOURCE_FAMILY.replace(" ", "")
    compact_family = FAMILY.replace(" ", "")
    names = font["name"]
    full_names = {(r.platformID, r.platEncID, r.langID): r.toUnicode() for r in names.names if r.nameID == 4}
    for record in names.names:
        text = record.toUnicode()
        if record.nameID == 3:
            # The unique name says what the font was made from, not who made this one.
            full_name = full_names.get((record.platformID, record.platEncID, record.langID), FAMILY)
            record.string = "%s; derived from %s" % (full_name.replace(SOURCE_FAMILY, FAMILY), text)
        elif record.nameID in (1, 4, 6, 16, 17, 18, 21):
            record.string = text.replace(SOURCE_FAMILY, FAMILY).replace(compact_source, compact_family)
    names.setName(
        "%s, derived from %s with taller ascents and descents." % (FAMILY, SOURCE_FAMILY), 10, 3, 1, 0x409)


def raise_vertical_metrics(font):
    units_per_em = font["head"].unitsPerEm
    os2, hhea = font["OS/2"], font["hhea"]
    ascent = max(os2.usWinAscent, smallest_units_rounding_to(ASCENT_PIXELS, units_per_em))
    descent = max(os2.usWinDescent, smallest_units_rounding_to(DESCENT_PIXELS, units_per_em))
    raise_ascent, raise_descent = ascent - os2.usWinAscent, descent - os2.usWinDescent
    # The same amounts in every set of metrics, so that each keeps its own line gap.
    os2.usWinAscent, os2.usWinDescent = ascent, descent
    hhea.ascent += raise_ascent
    hhea.descent -= raise_descent
    os2.sTypoAscender += raise_ascent
    os2.sTypoDescender -= raise_descent


def main(argv):
    if len(argv) != 3:
        sys.stderr.write(__doc__)
        return 2
    font = TTFont(argv[1])
    raise_vertical_metrics(font)
    rename(font)
    font.save(argv[2])
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
