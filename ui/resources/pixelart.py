#!/usr/bin/env python3
"""Turns the program's pixel art, kept as text, into the toolbar bitmap and
the icon that the resource script includes.

    pixelart.py toolbar SRC OUT   writes a 112 x 15 4-bit BMP (seven 16 x 15 buttons)
    pixelart.py icon SRC OUT      writes a 32 x 32 4-bit ICO with its AND mask

A source file holds, in this order:
    colour C N         character C stands for palette index N (0-15)
    colour C transparent   (icon only) C is a pixel outside the drawing
    image NAME         starts a picture; its rows follow, one character a pixel
Blank lines and lines starting with '#' are ignored. Any mistake stops the
script with the file and line, and nothing is written. The output depends
only on the source, so the build can regenerate it at will.
"""

import struct
import sys

# The standard 16-colour palette of a 4-bit Windows DIB, as (R, G, B).
PALETTE = [
    (0x00, 0x00, 0x00), (0x80, 0x00, 0x00), (0x00, 0x80, 0x00), (0x80, 0x80, 0x00),
    (0x00, 0x00, 0x80), (0x80, 0x00, 0x80), (0x00, 0x80, 0x80), (0xC0, 0xC0, 0xC0),
    (0x80, 0x80, 0x80), (0xFF, 0x00, 0x00), (0x00, 0xFF, 0x00), (0xFF, 0xFF, 0x00),
    (0x00, 0x00, 0xFF), (0xFF, 0x00, 0xFF), (0x00, 0xFF, 0xFF), (0xFF, 0xFF, 0xFF),
]

TRANSPARENT = -1

# kind: (image width, image height, number of images, transparency allowed)
KINDS = {
    "toolbar": (16, 15, 7, False),
    "icon": (32, 32, 1, True),
}


class ArtError(Exception):
    pass


def parse(path, text, width, height, count, allow_transparent):
    """Returns the images, each a list of rows of palette indices (or TRANSPARENT)."""
    legend = {}
    images = []  # (header line number, name, rows)

    def fail(number, message):
        raise ArtError(f"{path}:{number}: {message}")

    for number, line in enumerate(text.splitlines(), 1):
        line = line.rstrip()
        if not line or line.startswith("#"):
            continue
        words = line.split()
        if words[0] == "colour":
            if images:
                fail(number, "colour lines must come before the first image")
            if len(words) < 3:
                fail(number, "expected: colour CHARACTER INDEX")
            char, value = words[1], words[2]
            if len(char) != 1 or char == "#":
                fail(number, f"'{char}' cannot be a pixel character")
            if char in legend:
                fail(number, f"'{char}' is already in the legend")
            if value == "transparent":
                if not allow_transparent:
                    fail(number, "this picture cannot have transparent pixels")
                legend[char] = TRANSPARENT
            elif value.isdigit() and int(value) < 16:
                legend[char] = int(value)
            else:
                fail(number, f"'{value}' is not a palette index 0-15 or 'transparent'")
        elif words[0] == "image":
            images.append((number, " ".join(words[1:]), []))
        elif not images:
            fail(number, "expected a colour or image line")
        else:
            if len(line) != width:
                fail(number, f"row is {len(line)} pixels wide, expected {width}")
            for char in line:
                if char not in legend:
                    fail(number, f"'{char}' is not in the legend")
            images[-1][2].append([legend[char] for char in line])

    for number, name, rows in images:
        if len(rows) != height:
            fail(number, f"image '{name}' has {len(rows)} rows, expected {height}")
    if len(images) != count:
        raise ArtError(f"{path}: {len(images)} images, expected {count}")
    return [rows for _, _, rows in images]


def side_by_side(images):
    return [sum((image[y] for image in images), []) for y in range(len(images[0]))]


def palette_bytes():
    return b"".join(struct.pack("<4B", b, g, r, 0) for r, g, b in PALETTE)


def info_header(width, height, image_size, colours_used):
    return struct.pack("<IiiHHIIiiII", 40, width, height, 1, 4, 0, image_size,
                       0, 0, colours_used, 0)


def pad4(row):
    return row + b"\0" * (-len(row) % 4)


def four_bit_rows(rows):
    """Bottom-up 4-bit pixel data; transparent pixels are black, as the AND mask needs."""
    data = b""
    for row in reversed(rows):
        row = [max(index, 0) for index in row]
        row += [0] * (len(row) % 2)
        data += pad4(bytes(row[i] << 4 | row[i + 1] for i in range(0, len(row), 2)))
    return data


def mask_rows(rows):
    """Bottom-up 1-bit AND mask: set where the pixel is transparent."""
    data = b""
    for row in reversed(rows):
        bits = bytearray((len(row) + 7) // 8)
        for x, index in enumerate(row):
            if index == TRANSPARENT:
                bits[x // 8] |= 0x80 >> (x % 8)
        data += pad4(bytes(bits))
    return data


def make_bmp(rows):
    width, height = len(rows[0]), len(rows)
    pixels = four_bit_rows(rows)
    offset = 14 + 40 + 16 * 4
    return (struct.pack("<2sIHHI", b"BM", offset + len(pixels), 0, 0, offset)
            + info_header(width, height, len(pixels), 16) + palette_bytes() + pixels)


def make_ico(rows):
    width, height = len(rows[0]), len(rows)
    pixels = four_bit_rows(rows)
    mask = mask_rows(rows)
    # The DIB inside an icon is twice as tall: colour bits, then the mask.
    image = (info_header(width, 2 * height, len(pixels) + len(mask), 0)
             + palette_bytes() + pixels + mask)
    directory = struct.pack("<HHH", 0, 1, 1)
    entry = struct.pack("<BBBBHHII", width % 256, height % 256, 16, 0, 1, 4,
                        len(image), 6 + 16)
    return directory + entry + image


def main(argv):
    if len(argv) != 4 or argv[1] not in KINDS:
        sys.stderr.write("usage: pixelart.py toolbar|icon SRC OUT\n")
        return 2
    kind, source, out = argv[1:]
    width, height, count, allow_transparent = KINDS[kind]
    try:
        with open(source, encoding="utf-8") as f:
            text = f.read()
        images = parse(source, text, width, height, count, allow_transparent)
    except (OSError, UnicodeDecodeError, ArtError) as error:
        sys.stderr.write(f"pixelart: {error}\n")
        return 1
    data = make_bmp(side_by_side(images)) if kind == "toolbar" else make_ico(images[0])
    with open(out, "wb") as f:
        f.write(data)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
