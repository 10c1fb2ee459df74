"""Writers for the Windows icon (.ico) and 8-bit bitmap (.bmp) byte formats."""

import struct

BITMAPINFOHEADER_SIZE = 40
PELS_PER_METRE = 2835  # 72 dpi


def _info_header(width, height, bit_count, image_size, colors_used):
    return struct.pack("<IiiHHIIiiII", BITMAPINFOHEADER_SIZE, width, height, 1, bit_count,
                       0, image_size, PELS_PER_METRE, PELS_PER_METRE, colors_used, 0)


def _row_stride(bits_per_row):
    """Bitmap rows are padded to a multiple of 4 bytes."""
    return (bits_per_row + 31) // 32 * 4


def _icon_image(canvas):
    """One icon image: header with doubled height, BGRA rows, then the AND mask, bottom-up."""
    width, height = canvas.pixel_width, canvas.pixel_height
    rows = canvas.rows()[::-1]
    colour = bytearray()
    mask = bytearray()
    mask_stride = _row_stride(width)
    for row in rows:
        bits = bytearray(mask_stride)
        for x, (r, g, b, a) in enumerate(row):
            # Fully clear pixels stay black so the old AND/XOR drawing leaves the screen as it was.
            colour += bytes((b, g, r, a)) if a else bytes(4)
            if a < 128:
                bits[x // 8] |= 0x80 >> (x % 8)
        mask += bits
    header = _info_header(width, height * 2, 32, len(colour) + len(mask), 0)
    return header + bytes(colour) + bytes(mask)


def ico_bytes(canvases):
    """An .ico file holding one 32-bit image per canvas, in the order given."""
    images = [_icon_image(c) for c in canvases]
    directory = struct.pack("<HHH", 0, 1, len(images))
    offset = len(directory) + 16 * len(images)
    entries = b""
    for canvas, image in zip(canvases, images):
        # A size of 256 is written as 0; the colour count is 0 for more than 256 colours.
        entries += struct.pack("<BBBBHHII", canvas.pixel_width % 256, canvas.pixel_height % 256,
                               0, 0, 1, 32, len(image), offset)
        offset += len(image)
    return directory + entries + b"".join(images)


def bmp8_bytes(width, height, palette, indices):
    """A 256-colour bottom-up .bmp; `indices` are palette indices, top row first."""
    stride = _row_stride(width * 8)
    pixels = bytearray()
    for y in range(height - 1, -1, -1):
        row = bytes(indices[y * width:(y + 1) * width])
        pixels += row + bytes(stride - width)
    colours = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    table = b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)
    header = _info_header(width, height, 8, len(pixels), 256)
    offset = 14 + len(header) + len(table)
    file_header = struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
    return file_header + header + table + bytes(pixels)
