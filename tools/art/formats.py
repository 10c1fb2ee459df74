"""Writers for the Windows icon (.ico), 8-bit bitmap (.bmp) and 8-bit video clip (.avi) byte formats."""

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


def _chunk(fourcc, data):
    """A RIFF chunk, padded to an even length."""
    return struct.pack("<4sI", fourcc, len(data)) + data + (b"\0" if len(data) % 2 else b"")


def _list(kind, data):
    return _chunk(b"LIST", kind + data)


def _palette_table(palette):
    colours = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    return b"".join(struct.pack("<BBBB", b, g, r, 0) for r, g, b in colours)


def avi8_bytes(width, height, frames_per_second, palette, frames):
    """An uncompressed 256-colour video clip without sound, one key frame per picture, as the
    animation control plays it; `frames` are lists of palette indices, top row first."""
    stride = _row_stride(width * 8)
    pictures = []
    for indices in frames:
        rows = bytearray()
        for y in range(height - 1, -1, -1):
            rows += bytes(indices[y * width:(y + 1) * width]) + bytes(stride - width)
        pictures.append(bytes(rows))
    frame_bytes = stride * height
    microseconds = round(1000000 / frames_per_second)
    AVIF_HASINDEX = 0x10
    main_header = struct.pack("<IIIIIIIIII4I", microseconds, frame_bytes * frames_per_second, 0,
                              AVIF_HASINDEX, len(frames), 0, 1, frame_bytes, width, height, 0, 0, 0, 0)
    stream_header = struct.pack("<4s4sIHHIIIIIIIIhhhh", b"vids", b"DIB ", 0, 0, 0, 0, 1,
                                frames_per_second, 0, len(frames), frame_bytes, 0xFFFFFFFF, 0,
                                0, 0, width, height)
    stream_format = _info_header(width, height, 8, frame_bytes, 256) + _palette_table(palette)
    header_list = _list(b"hdrl", _chunk(b"avih", main_header) +
                        _list(b"strl", _chunk(b"strh", stream_header) + _chunk(b"strf", stream_format)))
    movie = b""
    index = b""
    AVIIF_KEYFRAME = 0x10
    for picture in pictures:
        # Index offsets count from the "movi" type code of the movie list.
        index += struct.pack("<4sIII", b"00db", AVIIF_KEYFRAME, 4 + len(movie), len(picture))
        movie += _chunk(b"00db", picture)
    body = b"AVI " + header_list + _list(b"movi", movie) + _chunk(b"idx1", index)
    return struct.pack("<4sI", b"RIFF", len(body)) + body
