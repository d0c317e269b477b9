#!/usr/bin/env python3
"""Writes the splash and About pictures of Quadrel 7 (600 x 400, SVG).

Both show a night-blue crossword grid of 40-pixel squares with two crossing
entries, QUADREL and SEVEN, in letter tiles. On the splash the four corner
squares are fuchsia (#ff00ff): the splash window leaves that colour out, so
the picture has the stepped outline of a grid whose corner squares are cut.

    python3 resources/scripts/make_pictures.py [OUTPUT_FOLDER]
"""

import os
import sys

W, H, CELL = 600, 400, 40
COLS, ROWS = W // CELL, H // CELL
FUCHSIA = "#ff00ff"
FONT = "DejaVu Sans"
NAVY_TOP, NAVY_BOTTOM = "#1f4a76", "#10263f"
LINE = "#2e5a88"
DARK = "#0c1d31"
TILE, TILE_EDGE = "#ffffff", "#9fb6cf"
ENTRY, ENTRY_EDGE = "#fde3a7", "#d9a640"
CURSOR, CURSOR_EDGE = "#f2a71b", "#a86f00"
INK = "#15304f"


def text(x, y, s, size, fill, weight="normal", anchor="start", extra=""):
    return ('<text x="%g" y="%g" font-family="%s" font-size="%g" font-weight="%s" fill="%s" '
            'text-anchor="%s"%s>%s</text>' % (x, y, FONT, size, weight, fill, anchor, extra, s))


def background(dark_cells, fuchsia_cells=()):
    out = ['<defs><linearGradient id="night" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="%s"/><stop offset="1" stop-color="%s"/>'
           '</linearGradient></defs>' % (NAVY_TOP, NAVY_BOTTOM),
           '<rect width="%d" height="%d" fill="url(#night)"/>' % (W, H)]
    for c, r in dark_cells:
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (c * CELL, r * CELL, CELL, CELL, DARK))
    for k in range(1, COLS):
        out.append('<rect x="%d" y="0" width="1" height="%d" fill="%s"/>' % (k * CELL, H, LINE))
    for k in range(1, ROWS):
        out.append('<rect x="0" y="%d" width="%d" height="1" fill="%s"/>' % (k * CELL, W, LINE))
    for c, r in fuchsia_cells:
        out.append('<rect x="%d" y="%d" width="%d" height="%d" fill="%s"/>' % (c * CELL, r * CELL, CELL, CELL,
                                                                               FUCHSIA))
    return "".join(out)


def tile(c, r, letter, number=None, fill=TILE, edge=TILE_EDGE):
    x, y = c * CELL + 3, r * CELL + 3
    out = ['<rect x="%g" y="%g" width="34" height="34" rx="4" fill="%s" stroke="%s" stroke-width="1"/>'
           % (x + 0.5, y + 0.5, fill, edge),
           text(c * CELL + 21, r * CELL + 30, letter, 22, INK, "bold", "middle")]
    if number:
        out.append(text(x + 3, y + 10, number, 9, INK, "bold"))
    return "".join(out)


def entries(across, across_at, down, down_at):
    """Two crossing entries; across_at and down_at are the (column, row) of their first squares.
    Squares are numbered in reading order, as in a printed puzzle."""
    squares = {}
    for i, ch in enumerate(across):
        squares[(across_at[0] + i, across_at[1])] = (ch, "across")
    cross = None
    for i, ch in enumerate(down):
        key = (down_at[0], down_at[1] + i)
        if key in squares:
            assert squares[key][0] == ch, "the entries must share their crossing letter"
            cross = key
        else:
            squares[key] = (ch, "down")
    starts = sorted({across_at, down_at}, key=lambda p: (p[1], p[0]))
    numbers = {p: str(i + 1) for i, p in enumerate(starts)}
    out = []
    for key, (ch, kind) in squares.items():
        if key == cross:
            fill, edge = CURSOR, CURSOR_EDGE
        elif kind == "across":
            fill, edge = ENTRY, ENTRY_EDGE
        else:
            fill, edge = TILE, TILE_EDGE
        out.append(tile(key[0], key[1], ch, numbers.get(key), fill, edge))
    return "".join(out)


def svg(body):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (W, H, W, H, body))


def splash():
    corners = [(0, 0), (COLS - 1, 0), (0, ROWS - 1), (COLS - 1, ROWS - 1)]
    # Black squares with the usual half-turn symmetry about the centre of the grid.
    dark = [(4, 0), (10, 9), (0, 5), (14, 4), (11, 2), (3, 7), (12, 6), (2, 3), (13, 8), (1, 1)]
    body = [
        background(dark, corners),
        entries("QUADREL", (2, 4), "SEVEN", (7, 3)),
        text(402, 222, "7", 150, CURSOR, "bold", "start", ' stroke="%s" stroke-width="2"' % CURSOR_EDGE),
        text(80, 346, "Crossword construction for puzzle makers", 19, "#e6eef7"),
        text(80, 372, "Version 7.0", 13, "#9fb6cf"),
    ]
    return svg("".join(body))


def about():
    dark = [(4, 0), (10, 9), (14, 4), (0, 5), (8, 2), (6, 7), (13, 1), (1, 8)]
    body = [
        background(dark),
        # A shade over the left part keeps the white texts of the window easy to read.
        '<defs><linearGradient id="shade" x1="0" y1="0" x2="1" y2="0">'
        '<stop offset="0" stop-color="#0b1a2c" stop-opacity="0.92"/>'
        '<stop offset="0.5" stop-color="#0b1a2c" stop-opacity="0.8"/>'
        '<stop offset="0.68" stop-color="#0b1a2c" stop-opacity="0"/></linearGradient></defs>',
        '<rect width="%d" height="%d" fill="url(#shade)"/>' % (W, H),
        entries("SEVEN", (10, 8), "QUADREL", (13, 3)),
        text(32, 72, "Quadrel", 46, "#ffffff", "bold"),
        '<rect x="246.5" y="31.5" width="47" height="47" rx="6" fill="%s" stroke="%s"/>' % (CURSOR, CURSOR_EDGE),
        text(270, 71, "7", 38, INK, "bold", "middle"),
        text(33, 100, "Crossword construction for puzzle makers", 14, "#c9d8e8"),
    ]
    return svg("".join(body))


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "pictures")
    os.makedirs(folder, exist_ok=True)
    for name, make in (("splash", splash), ("about", about)):
        with open(os.path.join(folder, name + ".svg"), "w") as out:
            out.write(make())
    print("splash.svg, about.svg")


if __name__ == "__main__":
    main()
