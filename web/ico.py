#!/usr/bin/env python3
"""Writes favicon.ico from PNG icons: an icon file may hold each size as
the PNG it is, after a header and one directory entry per image.

usage: ico.py OUT.ico PNG...
"""
import struct
import sys


def size(png):
    # The IHDR chunk comes first: width and height after the signature,
    # the chunk's length and its type.
    return struct.unpack('>II', png[16:24])


def main(out, pngs):
    images = [open(p, 'rb').read() for p in pngs]
    head = struct.pack('<HHH', 0, 1, len(images))
    offset = len(head) + 16 * len(images)
    entries, data = b'', b''
    for png in images:
        w, h = size(png)
        # A side of 256 is written 0.
        entries += struct.pack('<BBBBHHII', w % 256, h % 256, 0, 0, 1, 32, len(png), offset)
        offset += len(png)
        data += png
    with open(out, 'wb') as f:
        f.write(head + entries + data)


if __name__ == '__main__':
    main(sys.argv[1], sys.argv[2:])
