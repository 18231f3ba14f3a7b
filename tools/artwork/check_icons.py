#!/usr/bin/env python3
"""Checks the built-in pictures in resources/icons/ for the properties the keypad relies on,
and the window pictures in resources/ui/ for the sizes and format the window lays out.

Usage: check_icons.py [ICON_DIR [UI_DIR]]   (defaults: resources/icons and resources/ui)
Standard library only, so it runs anywhere the repository is checked out.
"""

import hashlib
import pathlib
import struct
import sys
import zlib

SIZE = 75
BUILT_IN = 64

# Window pictures and their sizes; the form places them at exactly these sizes.
UI_PICTURES = {
    **{f"background_{tab}.png": (612, 328) for tab in ("options", "outputs", "pad", "custom_icons")},
    **{f"vehicle_{kind}{state}.png": (88, 107)
       for kind in ("utv", "boat", "onroad") for state in ("", "_selected")},
    **{f"{sign}{state}.png": (43, 43) for sign in ("minus", "plus") for state in ("", "_pressed")},
    "menu_button.png": (48, 31),
    "menu_button_pressed.png": (48, 31),
    **{f"{kind}_button{state}.png": size
       for kind, size in (("small", (46, 18)), ("square", (18, 18)))
       for state in ("", "_pressed")},
    **{f"tile_{kind}{state}.png": (50, 50)
       for kind in ("high", "low") for state in ("", "_selected")},
    "arrow_up.png": (50, 50),
    "arrow_down.png": (50, 50),
    "decoration.png": (50, 50),
    "keypad.png": (300, 186),
    **{f"key_page{kind}.png": (50, 50) for kind in ("_up", "", "_down")},
}


def jpeg_frame(data):
    """Returns (marker, precision, height, width, components) of the first frame header."""
    if data[:2] != b"\xff\xd8":
        raise ValueError("not a JPEG")
    pos = 2
    while pos + 4 <= len(data):
        if data[pos] != 0xFF:
            raise ValueError("corrupt marker stream")
        marker = data[pos + 1]
        length = struct.unpack(">H", data[pos + 2:pos + 4])[0]
        if 0xC0 <= marker <= 0xCF and marker not in (0xC4, 0xC8, 0xCC):
            precision, height, width, comps = struct.unpack(">BHHB", data[pos + 4:pos + 10])
            return marker, precision, height, width, comps
        pos += 2 + length
    raise ValueError("no frame header")


def png_read(data, decode=True):
    """Returns (ihdr dict, chunk names, rows of raw pixel bytes, or None unless decoded)."""
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, names, idat, ihdr = 8, [], b"", None
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        names.append(name.decode("ascii"))
        if name == b"IHDR":
            w, h, depth, ctype, _, _, interlace = struct.unpack(">IIBBBBB", body)
            ihdr = dict(width=w, height=h, depth=depth, ctype=ctype, interlace=interlace)
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = {0: 1, 2: 3, 4: 2, 6: 4}[ihdr["ctype"]]
    if not decode or ihdr["depth"] != 8 or ihdr["interlace"] != 0:
        return ihdr, names, None
    bpp, stride = channels, ihdr["width"] * channels
    raw, rows, prev = zlib.decompress(idat), [], bytearray(stride)
    for y in range(ihdr["height"]):
        start = y * (stride + 1)
        ftype, line = raw[start], bytearray(raw[start + 1:start + 1 + stride])
        for i in range(stride):
            a = line[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                line[i] = (line[i] + a) & 0xFF
            elif ftype == 2:
                line[i] = (line[i] + b) & 0xFF
            elif ftype == 3:
                line[i] = (line[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 0xFF
        rows.append(bytes(line))
        prev = line
    return ihdr, names, rows


def main():
    root = pathlib.Path(__file__).resolve().parents[2]
    icons = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else root / "resources" / "icons"
    ui = pathlib.Path(sys.argv[2]) if len(sys.argv) > 2 else root / "resources" / "ui"
    failures = []  # (file, problem)

    def check(ok, what):
        if not ok:
            failures.append(tuple(what.split(": ", 1)) if ": " in what else (what, ""))

    digests = {}
    for n in range(1, 2 * BUILT_IN + 1):
        path = icons / f"JpgImage_{n}.jpg"
        if not path.is_file():
            check(False, f"{path.name} missing")
            continue
        data = path.read_bytes()
        marker, precision, height, width, comps = jpeg_frame(data)
        check(marker == 0xC0, f"{path.name}: not baseline (SOF{marker - 0xC0})")
        check((width, height) == (SIZE, SIZE), f"{path.name}: {width}x{height}")
        check(comps == 3 and precision == 8, f"{path.name}: {comps} components, {precision} bit")
        digests.setdefault(hashlib.sha256(data).hexdigest(), []).append(n)
    for same in digests.values():
        check(len(same) == 1, f"identical pictures: {same}")

    ihdr, names, rows = png_read((icons / "ResBlankIcon.png").read_bytes())
    check((ihdr["width"], ihdr["height"]) == (SIZE, SIZE), "blank: wrong size")
    check(ihdr["ctype"] == 2 and ihdr["depth"] == 8, f"blank: colour type {ihdr['ctype']}")
    check("tIME" not in names, "blank: has a timestamp")
    check(rows is not None and all(not any(r) for r in rows), "blank: not all black")

    ihdr, names, rows = png_read((icons / "ButtonMask.png").read_bytes())
    check((ihdr["width"], ihdr["height"]) == (SIZE, SIZE), "mask: wrong size")
    check(ihdr["ctype"] == 6 and ihdr["depth"] == 8, f"mask: colour type {ihdr['ctype']}")
    check("tIME" not in names, "mask: has a timestamp")
    if rows is not None:
        alpha = [[r[4 * x + 3] for x in range(SIZE)] for r in rows]
        for y in range(15, 61):
            check(all(a == 255 for a in alpha[y]), f"mask: row {y} not fully opaque")
            check(all(alpha[x][y] == 255 for x in range(SIZE)), f"mask: column {y} not opaque")
        for x, y in ((0, 0), (SIZE - 1, 0), (0, SIZE - 1), (SIZE - 1, SIZE - 1)):
            check(alpha[y][x] == 0, f"mask: corner {x},{y} not transparent")
        check(any(0 < a < 255 for row in alpha for a in row), "mask: corners not antialiased")
        check(all(alpha[y][x] == alpha[y][SIZE - 1 - x] == alpha[SIZE - 1 - y][x]
                  for y in range(SIZE) for x in range(SIZE)), "mask: not symmetric")

    check((icons / "NOTICE.md").is_file(), "NOTICE.md missing")

    for name, size in UI_PICTURES.items():
        path = ui / name
        if not path.is_file():
            check(False, f"{name} missing")
            continue
        # Only the tiles are decoded: this decoder is slow on the large backgrounds.
        tile = name.startswith("tile_")
        ihdr, names, rows = png_read(path.read_bytes(), decode=tile)
        check((ihdr["width"], ihdr["height"]) == size,
              f"{name}: {ihdr['width']}x{ihdr['height']}, wants {size[0]}x{size[1]}")
        check(ihdr["ctype"] == 6 and ihdr["depth"] == 8,
              f"{name}: colour type {ihdr['ctype']}, depth {ihdr['depth']}, wants 8-bit RGBA")
        check("tIME" not in names, f"{name}: has a timestamp")
        if tile and rows is not None and ihdr["ctype"] == 6:
            # The program paints each tile over a grey fill, which would show through.
            check(all(r[i] == 255 for r in rows for i in range(3, len(r), 4)),
                  f"{name}: not opaque")

    for name, problem in failures:
        print("FAIL", name, problem)
    files = 2 * BUILT_IN + 3 + len(UI_PICTURES)  # pictures, blank, mask, notice, window
    bad = len({name for name, _ in failures})
    print(f"{max(files - bad, 0)} passed, {bad} failed")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
