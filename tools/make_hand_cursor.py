#!/usr/bin/env python3
"""Writes resources/TEE_CURSOR_HAND.cur: the pointing-hand cursor, drawn below, as a
32 x 32 cursor file with a 32-bit picture and its AND mask. Hot spot: the finger tip."""
import struct, sys, os

ART = [
    "..........##....................",
    ".........#oo#...................",
    ".........#oo#...................",
    ".........#oo#...................",
    ".........#oo#...................",
    ".........#oo###.................",
    ".........#oo#oo###..............",
    ".........#oo#oo#oo##............",
    ".........#oo#oo#oo#o#...........",
    "......##.#oo#oo#oo#oo#..........",
    ".....#oo##oooooooo#oo#..........",
    ".....#ooo#ooooooooooo#..........",
    "......#oo#ooooooooooo#..........",
    "......#oooooooooooooo#..........",
    ".......#ooooooooooooo#..........",
    ".......#oooooooooooo#...........",
    "........#ooooooooooo#...........",
    "........#oooooooooo#............",
    ".........#ooooooooo#............",
    ".........#ooooooooo#............",
    ".........###########............",
] + ["." * 32] * 11
HOT = (10, 0)

def main(out):
    w = h = 32
    pixels = bytearray()
    mask = bytearray()
    for y in reversed(range(h)):            # bottom-up rows
        row = ART[y]
        mbits = 0
        for x in range(w):
            c = row[x]
            if c == "#":
                pixels += bytes((0, 0, 0, 255))
            elif c == "o":
                pixels += bytes((255, 255, 255, 255))
            else:
                pixels += bytes((0, 0, 0, 0))
                mbits |= 1 << (31 - x)
        mask += struct.pack(">I", mbits)
    info = struct.pack("<IiiHHIIiiII", 40, w, h * 2, 1, 32, 0, len(pixels) + len(mask), 0, 0, 0, 0)
    image = info + pixels + mask
    header = struct.pack("<HHH", 0, 2, 1)
    entry = struct.pack("<BBBBHHII", w, h, 0, 0, HOT[0], HOT[1], len(image), 6 + 16)
    with open(out, "wb") as f:
        f.write(header + entry + image)

if __name__ == "__main__":
    main(sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "resources", "TEE_CURSOR_HAND.cur"))
