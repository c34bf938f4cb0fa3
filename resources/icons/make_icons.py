#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""Draws the toolbar images (16 x 15 pixel art, and NAME@2x.png at 32 x 30 for screens of
twice the density) and the application icon (SVG and PNG at 16..256) of Zellomir. Standard library only; rerun after changing a drawing:
    python3 resources/icons/make_icons.py [--preview FILE.png]
"""

import math
import os
import struct
import sys
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))

PALETTE = {
    "k": (0x20, 0x20, 0x20),  # outline
    "w": (0xFF, 0xFF, 0xFF),  # paper
    "g": (0xB4, 0xB4, 0xB4),  # light grey
    "d": (0x70, 0x70, 0x70),  # dark grey: text lines, blades
    "y": (0xFF, 0xCC, 0x00),  # yellow
    "o": (0xE0, 0x9A, 0x20),  # folder front
    "n": (0xF2, 0xE2, 0xB6),  # parchment
    "m": (0xB0, 0x78, 0x40),  # clipboard board
    "b": (0x24, 0x5C, 0xC0),  # blue
    "G": (0x20, 0xA0, 0x40),  # green
    "r": (0xC8, 0x24, 0x24),  # red
    "p": (0x7A, 0x3C, 0xB0),  # purple
}

# The spell list: a scroll with a rolled top and bottom. The three source-file
# buttons and the editor button draw their sign over it.
SCROLL = [
    "................",
    "..kkkkkkkkk.....",
    ".knnnnnnnnnk....",
    "..kkkkkkkkk.....",
    "..knnnnnnnk.....",
    "..kndddddnk.....",
    "..knnnnnnnk.....",
    "..knddddnnk.....",
    "..knnnnnnnk.....",
    "..kndddddnk.....",
    "..knnnnnnnk.....",
    "..knddddnnk.....",
    "..kkkkkkkkk.....",
    ".knnnnnnnnnk....",
    "..kkkkkkkkk.....",
]

IMAGES = {
    "new": [
        "................",
        "..kkkkkkkk......",
        "..kwwwwwwkk.....",
        "..kwwwwwwkwk....",
        "..kwwwwwwkkkk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kwwwwwwwwwk...",
        "..kkkkkkkkkkk...",
        "................",
    ],
    "open": [
        "................",
        "................",
        ".kkkk...........",
        "kyyyyk..........",
        "kyyyyykkkkkkk...",
        "kyyyyyyyyyyyyk..",
        "kyyyyyyyyyyyyk..",
        "kyyykkkkkkkkkkkk",
        "kyykoooooooooook",
        "kykoooooooooook.",
        "kykooooooooook..",
        "kkoooooooooook..",
        "kkooooooooook...",
        "kkkkkkkkkkkkk...",
        "................",
    ],
    "save": [
        "................",
        ".kkkkkkkkkkkkkk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwddddddwkbk.",
        ".kbkwwwwwwwwkbk.",
        ".kbkwddddddwkbk.",
        ".kbbkkkkkkkkbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbkkkkkkbbbk.",
        ".kbbbkggkdkbbbk.",
        ".kbbbkggkdkbbbk.",
        ".kbbbkggkdkbbbk.",
        ".kbbbkggggkbbbk.",
        ".kkkkkkkkkkkkkk.",
        "................",
    ],
    "cut": [
        "................",
        "...d.......d....",
        "...dd.....dd....",
        "....d.....d.....",
        "....dd...dd.....",
        ".....d...d......",
        ".....dd.dd......",
        "......ddd.......",
        "......rkr.......",
        ".....rr.rr......",
        "...rrrr.rrrr....",
        "..rr..r.r..rr...",
        "..r...r.r...r...",
        "..rr.rr.rr.rr...",
        "...rrr...rrr....",
    ],
    "copy": [
        "................",
        ".kkkkkkkk.......",
        ".kwwwwwwk.......",
        ".kwddddwk.......",
        ".kwwwwkkkkkkkkk.",
        ".kwdddkwwwwwwwk.",
        ".kwwwwkwddddwwk.",
        ".kwdddkwwwwwwwk.",
        ".kwwwwkwddddwwk.",
        ".kwwwwkwwwwwwwk.",
        ".kkkkkkwddddwwk.",
        "......kwwwwwwwk.",
        "......kwddddwwk.",
        "......kwwwwwwwk.",
        "......kkkkkkkkk.",
    ],
    "paste": [
        "....kkkkk.......",
        ".kkkkgggkkkk....",
        ".kmmkkkkkmmk....",
        ".kmmmmmmmmmk....",
        ".kmmmmmmmmmk....",
        ".kmmmmkkkkkkkkk.",
        ".kmmmmkwwwwwwwk.",
        ".kmmmmkwddddwwk.",
        ".kmmmmkwwwwwwwk.",
        ".kmmmmkwddddwwk.",
        ".kmmmmkwwwwwwwk.",
        ".kmmmmkwddddwwk.",
        ".kmmmmkwwwwwwwk.",
        ".kkkkkkwwwwwwwk.",
        "......kkkkkkkkk.",
    ],
    "print": [
        "................",
        "....kkkkkkkk....",
        "....kwwwwwwk....",
        "....kwddddwk....",
        "....kwwwwwwk....",
        "..kkkkkkkkkkkk..",
        ".kggggggggggggk.",
        ".kggggggggggGgk.",
        ".kddddddddddddk.",
        ".kggkkkkkkkkggk.",
        ".kggkwwwwwwkggk.",
        ".kkkkwddddwkkkk.",
        "....kwwwwwwk....",
        "....kkkkkkkk....",
        "................",
    ],
    "about": [
        "................",
        ".....kkkkkk.....",
        "...kkbbbbbbkk...",
        "..kbbbbwwbbbbk..",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbbbbbbbbk.",
        ".kbbbbwwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        ".kbbbbbwwbbbbbk.",
        "..kbbbwwwwbbbk..",
        "...kkbbbbbbkk...",
        ".....kkkkkk.....",
        "................",
    ],
    "generate": [
        "................",
        "..kkkkkkkkkkkk..",
        ".krrrrrrrrrrrrk.",
        ".krwwrrrrrrwwrk.",
        ".krwwrrrrrrwwrk.",
        ".krrrrrrrrrrrrk.",
        ".krrrrrrrrrrrrk.",
        ".krrrrrwwrrrrrk.",
        ".krrrrrwwrrrrrk.",
        ".krrrrrrrrrrrrk.",
        ".krrrrrrrrrrrrk.",
        ".krwwrrrrrrwwrk.",
        ".krwwrrrrrrwwrk.",
        ".krrrrrrrrrrrrk.",
        "..kkkkkkkkkkkk..",
    ],
    "sources": [
        "................",
        "................",
        "...kkkkkkkkkk...",
        "...kbbbbbbbwk...",
        "...kbyybbbbwk...",
        ".kkkkkkkkkkkkk..",
        ".kGGGGGGGGGGwk..",
        ".kGyyGGGGGGGwk..",
        ".kGGGGGGGGGGwk..",
        "..kkkkkkkkkkkkk.",
        "..krrrrrrrrrrwk.",
        "..kryyrrrrrrrwk.",
        "..krrrrrrrrrrwk.",
        "..kkkkkkkkkkkkk.",
        "................",
    ],
    "levels": [
        "................",
        "..........kkkk..",
        "..........kppk..",
        "..........kppk..",
        ".......kkkkppk..",
        ".......kppkppk..",
        ".......kppkppk..",
        "....kkkkppkppk..",
        "....kppkppkppk..",
        "....kppkppkppk..",
        ".kkkkppkppkppk..",
        ".kppkppkppkppk..",
        ".kppkppkppkppk..",
        ".kkkkkkkkkkkkk..",
        "................",
    ],
}

# Signs drawn over the scroll; each gets a one-pixel outline so that it stands out.
OVERLAYS = {
    "newsource": [  # a spark: something new
        "............y...",
        "..........y.y.y.",
        "...........yyy..",
        ".........yyywyyy",
        "...........yyy..",
        "..........y.y.y.",
        "............y...",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
    ],
    "loadsource": [  # an arrow into the list
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "...........GGG..",
        "...........GGG..",
        "...........GGG..",
        ".........GGGGGGG",
        "..........GGGGG.",
        "...........GGG..",
        "............G...",
        "................",
        "................",
    ],
    "savesource": [  # a small disk
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "..........bbbbbb",
        "..........bwwwwb",
        "..........bwwwwb",
        "..........bbbbbb",
        "..........bbggbb",
        "..........bbggbb",
        "..........bbbbbb",
    ],
    "editspells": [  # a pencil
        "................",
        "................",
        "................",
        "................",
        "................",
        "................",
        "..............rr",
        ".............yyr",
        "............yyy.",
        "...........yyy..",
        "..........yyy...",
        ".........yyy....",
        "........nyy.....",
        "........dn......",
        "................",
    ],
}

WIDTH, HEIGHT = 16, 15


def check_grid(name, grid):
    if len(grid) != HEIGHT or any(len(row) != WIDTH for row in grid):
        sys.exit(f"{name}: the drawing must be {WIDTH} x {HEIGHT}")
    for row in grid:
        for ch in row:
            if ch != "." and ch not in PALETTE:
                sys.exit(f"{name}: unknown colour {ch!r}")


def with_overlay(base, overlay):
    """The base with the overlay on top, and an outline round the overlay."""
    grid = [list(row) for row in base]
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if overlay[y][x] != ".":
                continue
            near = any(
                0 <= x + dx < WIDTH and 0 <= y + dy < HEIGHT and overlay[y + dy][x + dx] != "."
                for dx, dy in ((1, 0), (-1, 0), (0, 1), (0, -1))
            )
            if near:
                grid[y][x] = "k"
    for y in range(HEIGHT):
        for x in range(WIDTH):
            if overlay[y][x] != ".":
                grid[y][x] = overlay[y][x]
    return ["".join(row) for row in grid]


def double_grid(grid):
    """Scale2x: each cell becomes four, and a corner takes a neighbour's colour where two
    neighbours of that corner agree and the other two do not, so diagonal edges step by half
    a cell instead of showing the 1x staircase twice as large, and no colour is invented."""
    height, width = len(grid), len(grid[0])

    def at(x, y):
        return grid[min(max(y, 0), height - 1)][min(max(x, 0), width - 1)]

    doubled = []
    for y in range(height):
        top, bottom = [], []
        for x in range(width):
            p = at(x, y)
            a, b, c, d = at(x, y - 1), at(x + 1, y), at(x - 1, y), at(x, y + 1)
            if a != d and c != b:
                top += [a if c == a else p, b if a == b else p]
                bottom += [c if c == d else p, d if d == b else p]
            else:
                top += [p, p]
                bottom += [p, p]
        doubled += ["".join(top), "".join(bottom)]
    return doubled


def grid_pixels(grid):
    return [[PALETTE[ch] + (255,) if ch != "." else (0, 0, 0, 0) for ch in row] for row in grid]


def write_png(path, pixels):
    height, width = len(pixels), len(pixels[0])
    raw = b"".join(b"\0" + b"".join(bytes(p) for p in row) for row in pixels)

    def chunk(kind, data):
        body = kind + data
        return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    with open(path, "wb") as out:
        out.write(b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9)) +
                  chunk(b"IEND", b""))


# ---- The application icon: an open spell book under a spark, on a purple tile. ----
# Shapes in a 256 x 256 space, painted in order; the SVG and the PNGs come from the same list.

def star(cx, cy, rx, ry, inner):
    points = []
    for i in range(8):
        angle = math.pi / 2 - i * math.pi / 4
        scale = 1.0 if i % 2 == 0 else inner
        points.append((cx + rx * scale * math.cos(angle), cy - ry * scale * math.sin(angle)))
    return points


def slanted_line(x0, y0, x1, y1, thickness):
    return [(x0, y0), (x1, y1), (x1, y1 + thickness), (x0, y0 + thickness)]


def icon_shapes():
    shapes = [("roundrect", (8, 8, 248, 248, 44), "#3a1d5c"),
              ("polygon", [(28, 98), (128, 118), (228, 98), (228, 210), (128, 230), (28, 210)], "#8a3b1e"),
              ("polygon", [(38, 88), (124, 106), (124, 214), (38, 196)], "#f4e8c8"),
              ("polygon", [(132, 106), (218, 88), (218, 196), (132, 214)], "#f4e8c8"),
              ("polygon", [(124, 106), (132, 106), (132, 214), (124, 214)], "#c4a878")]
    for k in range(4):
        shapes.append(("polygon", slanted_line(52, 122 + 20 * k, 112, 134 + 20 * k, 7), "#9c8458"))
        shapes.append(("polygon", slanted_line(144, 134 + 20 * k, 204, 122 + 20 * k, 7), "#9c8458"))
    shapes.append(("polygon", star(128, 56, 30, 42, 0.26), "#ffd34d"))
    shapes.append(("polygon", star(190, 44, 13, 18, 0.3), "#ffe68a"))
    shapes.append(("polygon", star(66, 46, 10, 14, 0.3), "#ffe68a"))
    return shapes


def parse_colour(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


def inside(shape, x, y):
    kind, geometry, _ = shape
    if kind == "roundrect":
        x0, y0, x1, y1, r = geometry
        if not (x0 <= x <= x1 and y0 <= y <= y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    points = geometry
    crossings = False
    j = len(points) - 1
    for i in range(len(points)):
        xi, yi = points[i]
        xj, yj = points[j]
        if (yi > y) != (yj > y) and x < (xj - xi) * (y - yi) / (yj - yi) + xi:
            crossings = not crossings
        j = i
    return crossings


def bounds(shape):
    kind, geometry, _ = shape
    if kind == "roundrect":
        return geometry[0], geometry[1], geometry[2], geometry[3]
    xs = [p[0] for p in geometry]
    ys = [p[1] for p in geometry]
    return min(xs), min(ys), max(xs), max(ys)


def render_icon(size, samples=4):
    scale = 256.0 / size
    pixels = [[[0.0, 0.0, 0.0, 0.0] for _ in range(size)] for _ in range(size)]
    for shape in icon_shapes():
        colour = parse_colour(shape[2])
        bx0, by0, bx1, by1 = bounds(shape)
        for py in range(max(0, int(by0 / scale)), min(size, int(by1 / scale) + 1)):
            for px in range(max(0, int(bx0 / scale)), min(size, int(bx1 / scale) + 1)):
                hits = 0
                for sy in range(samples):
                    for sx in range(samples):
                        if inside(shape, (px + (sx + 0.5) / samples) * scale, (py + (sy + 0.5) / samples) * scale):
                            hits += 1
                if not hits:
                    continue
                alpha = hits / (samples * samples)
                dst = pixels[py][px]
                out_alpha = alpha + dst[3] * (1 - alpha)
                for c in range(3):
                    dst[c] = (colour[c] * alpha + dst[c] * dst[3] * (1 - alpha)) / out_alpha
                dst[3] = out_alpha
    return [[tuple(int(round(v)) for v in p[:3]) + (int(round(p[3] * 255)),) for p in row] for row in pixels]


def write_svg(path):
    parts = ['<svg xmlns="http://www.w3.org/2000/svg" width="256" height="256" viewBox="0 0 256 256">']
    for kind, geometry, colour in icon_shapes():
        if kind == "roundrect":
            x0, y0, x1, y1, r = geometry
            parts.append(f'  <rect x="{x0}" y="{y0}" width="{x1 - x0}" height="{y1 - y0}" rx="{r}" fill="{colour}"/>')
        else:
            points = " ".join(f"{x:.1f},{y:.1f}" for x, y in geometry)
            parts.append(f'  <polygon points="{points}" fill="{colour}"/>')
    parts.append("</svg>")
    with open(path, "w") as out:
        out.write("\n".join(parts) + "\n")


ICON_SIZES = (16, 24, 32, 48, 64, 128, 256)


def main():
    drawings = dict(IMAGES)
    check_grid("scroll", SCROLL)
    for name, overlay in OVERLAYS.items():
        check_grid(name, overlay)
        drawings[name] = with_overlay(SCROLL, overlay)
    for name, grid in drawings.items():
        check_grid(name, grid)
        write_png(os.path.join(HERE, name + ".png"), grid_pixels(grid))
        write_png(os.path.join(HERE, name + "@2x.png"), grid_pixels(double_grid(grid)))
    write_svg(os.path.join(HERE, "zellomir.svg"))
    for size in ICON_SIZES:
        write_png(os.path.join(HERE, f"zellomir-{size}.png"), render_icon(size))

    if len(sys.argv) == 3 and sys.argv[1] == "--preview":
        # Every toolbar image at eight times its size, side by side, to look at.
        zoom, names = 8, list(drawings)
        sheet = [[(230, 230, 230, 255)] * (len(names) * (WIDTH + 2) * zoom) for _ in range(HEIGHT * zoom)]
        for i, name in enumerate(names):
            pixels = grid_pixels(drawings[name])
            for y in range(HEIGHT * zoom):
                for x in range(WIDTH * zoom):
                    p = pixels[y // zoom][x // zoom]
                    if p[3]:
                        sheet[y][i * (WIDTH + 2) * zoom + x] = p
        write_png(sys.argv[2], sheet)


if __name__ == "__main__":
    main()
