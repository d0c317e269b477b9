#!/usr/bin/env python3
"""Writes Quadrel's toolbar icons and application icon as SVG files.

All icons share one 32 x 32 pixel canvas, one palette and a few drawn parts
(sheets, grids, pencils, badges), so that the toolbars look of one piece. Edges
sit on whole pixels and one-pixel lines on half pixels, which keeps the icons
crisp at their natural size.

    python3 resources/scripts/make_icons.py [OUTPUT_FOLDER]

The greyed icons (NAME-disabled.svg) are the same drawings in light greys; the
Tools toolbar shows them for a tool that is not configured.
"""

import math
import os
import re
import sys

# Palette
INK = "#27384a"  # outlines
PAPER = "#ffffff"
PAPER_EDGE = "#5d6e82"
SQUARE = "#27313d"  # black squares of a grid
GRID_LINE = "#6a7a8c"
BLUE = "#2f74c0"
BLUE_DARK = "#1d4f86"
BLUE_LIGHT = "#d7e7f7"
AMBER = "#f2a71b"
AMBER_DARK = "#a86f00"
AMBER_LIGHT = "#fde3a7"
GREEN = "#3a9a5b"
GREEN_DARK = "#236b3c"
RED = "#d4473d"
RED_DARK = "#992a22"
TEAL = "#1b969f"
TEAL_DARK = "#0f6870"
PURPLE = "#7658bf"
PURPLE_DARK = "#4e3590"
STEEL = "#a9b5c2"
STEEL_DARK = "#5d6b7a"
STEEL_LIGHT = "#e3e8ee"
WOOD = "#c98a4b"
WOOD_DARK = "#8a5523"


def f(v):
    """A number for SVG text: no trailing zeros."""
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return s if s != "-0" else "0"


def rect(x, y, w, h, fill, stroke=None, sw=1.0, rx=0.0, extra=""):
    a = 'x="%s" y="%s" width="%s" height="%s" fill="%s"' % (f(x), f(y), f(w), f(h), fill)
    if rx:
        a += ' rx="%s"' % f(rx)
    if stroke:
        a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return "<rect %s%s/>" % (a, extra)


def box(x, y, w, h, fill, stroke, rx=0.0):
    """A filled rectangle whose 1-pixel outline lies on the pixels x..x+w-1."""
    return rect(x + 0.5, y + 0.5, w - 1, h - 1, fill, stroke, 1.0, rx)


def path(d, fill="none", stroke=None, sw=1.0, cap="round", join="round", extra=""):
    a = 'd="%s" fill="%s"' % (d, fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%s" stroke-linecap="%s" stroke-linejoin="%s"' % (
            stroke, f(sw), cap, join)
    return "<path %s%s/>" % (a, extra)


def line(x1, y1, x2, y2, stroke, sw=1.0, cap="round", extra=""):
    return '<line x1="%s" y1="%s" x2="%s" y2="%s" stroke="%s" stroke-width="%s" stroke-linecap="%s"%s/>' % (
        f(x1), f(y1), f(x2), f(y2), stroke, f(sw), cap, extra)


def circle(cx, cy, r, fill, stroke=None, sw=1.0):
    a = 'cx="%s" cy="%s" r="%s" fill="%s"' % (f(cx), f(cy), f(r), fill)
    if stroke:
        a += ' stroke="%s" stroke-width="%s"' % (stroke, f(sw))
    return "<circle %s/>" % a


def poly(points, fill, stroke=None, sw=1.0):
    d = "M" + " L".join("%s %s" % (f(x), f(y)) for x, y in points) + " Z"
    return path(d, fill, stroke, sw)


def group(parts, transform=None, extra=""):
    t = ' transform="%s"' % transform if transform else ""
    return "<g%s%s>%s</g>" % (t, extra, "".join(parts))


# A small stroke alphabet on a 4 x 6 box, for labels on sheets and books.
GLYPHS = {
    "A": [[(0, 6), (2, 0), (4, 6)], [(0.8, 4), (3.2, 4)]],
    "D": [[(0, 0), (2.2, 0), (4, 1.8), (4, 4.2), (2.2, 6), (0, 6), (0, 0)]],
    "E": [[(4, 0), (0, 0), (0, 6), (4, 6)], [(0, 3), (3, 3)]],
    "F": [[(4, 0), (0, 0), (0, 6)], [(0, 3), (3, 3)]],
    "L": [[(0, 0), (0, 6), (4, 6)]],
    "M": [[(0, 6), (0, 0), (2, 3.4), (4, 0), (4, 6)]],
    "P": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.4), (3, 3.4), (0, 3.4)]],
    "R": [[(0, 6), (0, 0), (3, 0), (4, 1), (4, 2.4), (3, 3.4), (0, 3.4)], [(2.2, 3.4), (4, 6)]],
    "S": [[(4, 0.8), (3.2, 0), (0.8, 0), (0, 0.8), (0, 2.2), (0.8, 3), (3.2, 3), (4, 3.8), (4, 5.2),
           (3.2, 6), (0.8, 6), (0, 5.2)]],
    "T": [[(0, 0), (4, 0)], [(2, 0), (2, 6)]],
    "W": [[(0, 0), (1, 6), (2, 2.6), (3, 6), (4, 0)]],
    "X": [[(0, 0), (4, 6)], [(4, 0), (0, 6)]],
    "Z": [[(0, 0), (4, 0), (0, 6), (4, 6)]],
    "B": [[(0, 0), (0, 6), (3, 6), (4, 5), (4, 4), (3, 3), (0, 3)], [(0, 0), (2.6, 0), (3.6, 1), (3.6, 2),
                                                                     (2.6, 3)]],
    "C": [[(4, 0.8), (3.2, 0), (0.8, 0), (0, 0.8), (0, 5.2), (0.8, 6), (3.2, 6), (4, 5.2)]],
}


def label(text, x, y, height, color, sw, spacing=1.4):
    """Stroke text whose top-left corner is (x, y) and whose capitals are `height` high."""
    s = height / 6.0
    parts = []
    for i, ch in enumerate(text):
        ox = x + i * (4 * s + spacing)
        for stroke in GLYPHS[ch]:
            d = "M" + " L".join("%s %s" % (f(ox + px * s), f(y + py * s)) for px, py in stroke)
            parts.append(path(d, "none", color, sw, "round", "round"))
    return "".join(parts)


def label_width(text, height, spacing=1.4):
    s = height / 6.0
    return len(text) * 4 * s + (len(text) - 1) * spacing


# ---- drawn parts ----------------------------------------------------------------------------------

def grid(x, y, n, cell, blacks=(), letters=None, tint=None, paper=PAPER, line_color=GRID_LINE,
         edge=INK, letter_color=BLUE_DARK):
    """A crossword grid of n x n squares; (x, y) is its top-left pixel. Each square is `cell`
    pixels from line to line; blacks are (column, row) pairs counted from 0; tint colours a
    set of squares (the selected entry)."""
    size = n * cell + 1
    out = [rect(x, y, size, size, paper)]
    for (c, r) in (tint or {}).get("squares", ()):
        out.append(rect(x + c * cell, y + r * cell, cell + 1, cell + 1, tint["color"]))
    for k in range(1, n):
        out.append(rect(x + k * cell, y, 1, size, line_color))
        out.append(rect(x, y + k * cell, size, 1, line_color))
    for (c, r) in blacks:
        out.append(rect(x + c * cell, y + r * cell, cell + 1, cell + 1, SQUARE))
    for (c, r), ch in (letters or {}).items():
        h = cell - 3.2
        w = label_width(ch, h)
        out.append(label(ch, x + c * cell + (cell + 1 - w) / 2, y + r * cell + (cell + 1 - h) / 2, h,
                         letter_color, 1.1))
    out.append(rect(x + 0.5, y + 0.5, size - 1, size - 1, "none", edge, 1.0))
    return "".join(out)


def sheet(x, y, w, h, fold=6, fill=PAPER, edge=PAPER_EDGE):
    """A sheet of paper with its top-right corner folded over."""
    x0, y0, x1, y1 = x + 0.5, y + 0.5, x + w - 0.5, y + h - 0.5
    d = "M%s %s H%s L%s %s V%s H%s Z" % (f(x0), f(y0), f(x1 - fold), f(x1), f(y0 + fold), f(y1), f(x0))
    corner = "M%s %s V%s H%s" % (f(x1 - fold), f(y0), f(y0 + fold), f(x1))
    return path(d, fill, edge, 1.0) + path(corner, STEEL_LIGHT, edge, 1.0)


def text_lines(x, y, w, rows, gap=3, color=STEEL, widths=None):
    out = []
    for i in range(rows):
        lw = w if widths is None else widths[i % len(widths)]
        out.append(rect(x, y + i * gap, lw, 1, color))
    return "".join(out)


def pencil(x, y, length=16, angle=-45, body=AMBER, edge=AMBER_DARK):
    """A pencil whose point is at (x, y), lying at `angle` degrees from the point to its end."""
    w = 4.6
    parts = [
        # point and lead
        poly([(0, 0), (4.5, -w / 2), (4.5, w / 2)], "#f4d9ae", edge, 0.9),
        poly([(0, 0), (1.8, -0.9), (1.8, 0.9)], INK),
        # body, band and eraser
        rect(4.5, -w / 2, length - 8.5, w, body, edge, 0.9),
        line(4.5, 0, length - 4, 0, edge, 0.6, "butt"),
        rect(length - 4, -w / 2, 1.6, w, STEEL, STEEL_DARK, 0.9),
        rect(length - 2.4, -w / 2, 2.4, w, "#ef8f9a", "#b4505c", 0.9, 0.8),
    ]
    return group(parts, "translate(%s %s) rotate(%s)" % (f(x), f(y), f(-angle)))


def arrow(d, color, sw=2.2, head=None):
    """A stroked path with a filled arrow head; head = (tip x, tip y, direction degrees)."""
    out = [path(d, "none", color, sw, "round", "round")]
    if head:
        tx, ty, deg = head
        a = math.radians(deg)
        size = 2.6 + sw
        left = (tx - size * math.cos(a) + size * 0.75 * math.sin(a), ty - size * math.sin(a) - size * 0.75 * math.cos(a))
        right = (tx - size * math.cos(a) - size * 0.75 * math.sin(a), ty - size * math.sin(a) + size * 0.75 * math.cos(a))
        out.append(poly([(tx, ty), left, right], color, color, 0.8))
    return "".join(out)


def badge(cx, cy, r, fill, edge):
    return circle(cx, cy, r, fill, edge, 1.0) if edge else circle(cx, cy, r, fill)


def gear(cx, cy, r_out, r_in, teeth, fill, edge, hole=PAPER, hole_r=None):
    pts = []
    for i in range(teeth * 2):
        a0 = math.pi * 2 * i / (teeth * 2)
        r = r_out if i % 2 == 0 else r_in
        half = math.pi / (teeth * 2) * 0.62
        pts.append((cx + r * math.cos(a0 - half), cy + r * math.sin(a0 - half)))
        pts.append((cx + r * math.cos(a0 + half), cy + r * math.sin(a0 + half)))
    return poly(pts, fill, edge, 1.0) + circle(cx, cy, hole_r or r_in * 0.42, hole, edge, 1.0)


def book(x, y, w, h, cover, edge, spine_dark):
    """A closed book seen from the front: cover, page edges at the bottom, a band on the spine."""
    return "".join([
        box(x, y + h - 4, w, 4, PAPER, edge, 0.5),
        text_lines(x + 3, y + h - 2.5, w - 5, 1, 1, STEEL),
        box(x, y, w, h - 3, cover, edge, 1),
        rect(x + 1, y + 1, 3, h - 5, spine_dark),
    ])


def printer(x=2, y=4, paper_grid=True):
    out = [
        # paper going in at the back
        box(x + 6, y, 16, 9, PAPER, PAPER_EDGE),
        # body
        box(x, y + 7, 28, 13, STEEL_LIGHT, STEEL_DARK, 2),
        rect(x + 1, y + 16, 26, 3, STEEL, None),
        circle(x + 23.5, y + 11.5, 1.3, GREEN),
        # paper coming out at the front
        box(x + 5, y + 15, 18, 12, PAPER, PAPER_EDGE),
    ]
    if paper_grid:
        out.append(grid(x + 9, y + 17, 3, 3, blacks=[(0, 0), (2, 2)]))
    else:
        out.append(text_lines(x + 8, y + 19, 12, 2, 3))
    return "".join(out)


def mouse(x, y, left, right):
    """A mouse 14 wide with its two buttons in the given colours."""
    h = 22
    body = "M%s %s a6.5 6.5 0 0 1 13 0 V%s a6.5 6.5 0 0 1 -13 0 Z" % (f(x + 0.5), f(y + 7), f(y + h - 7))
    left_d = "M%s %s a6.5 6.5 0 0 1 6.5 -6.5 V%s H%s Z" % (f(x + 0.5), f(y + 7), f(y + 10.5), f(x + 0.5))
    right_d = "M%s %s a6.5 6.5 0 0 0 -6.5 -6.5 V%s H%s Z" % (f(x + 13.5), f(y + 7), f(y + 10.5), f(x + 13.5))
    return "".join([
        path(body, STEEL_LIGHT, STEEL_DARK, 1.0),
        path(left_d, left, STEEL_DARK, 1.0),
        path(right_d, right, STEEL_DARK, 1.0),
        rect(x + 6, y + 3, 2, 5, STEEL_DARK, None, 0, 1),
    ])


def document_label(text, color, dark, ink=PAPER, picture=None):
    """A sheet with a coloured band across it carrying a three-letter label; `picture`
    replaces the text lines at the top of the sheet."""
    out = [sheet(4, 1, 22, 29, 7), picture or text_lines(8, 7, 10, 2, 3), box(1, 14, 24, 12, color, dark, 1.5)]
    h = 6.5
    tw = label_width(text, h, 1.5)
    out.append(label(text, 1 + (24 - tw) / 2, 16.75, h, ink, 1.35, 1.5))
    return "".join(out)


# A 5 x 5 grid pattern with 180-degree turn symmetry, used on several icons.
PATTERN5 = [(0, 0), (4, 4), (3, 1), (1, 3)]


def star(cx, cy, r_out, r_in, points, fill, edge):
    pts = []
    for i in range(points * 2):
        a = -math.pi / 2 + math.pi * i / points
        r = r_out if i % 2 == 0 else r_in
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return poly(pts, fill, edge, 1.0)


def folder(front=AMBER, inner=None):
    out = [
        path("M2.5 7.5 V27.5 H27.5 V10.5 H14.5 L12 7.5 Z", "#e39a12", AMBER_DARK, 1.0),
    ]
    if inner:
        out.append(inner)
    out.append(path("M2.5 27.5 L6.5 14.5 H30.5 L27.5 27.5 Z", front, AMBER_DARK, 1.0))
    return "".join(out)


# ---- the icons ------------------------------------------------------------------------------------

def icon_open():
    inner = sheet(8, 4, 17, 16, 4) + grid(11, 8, 3, 3, blacks=[(0, 0), (2, 2)])
    return folder(inner=inner)


def icon_create_new():
    return "".join([
        sheet(3, 3, 23, 27, 6),
        grid(7, 11, 5, 3, blacks=[]),
        star(24.5, 7.5, 7, 3, 5, AMBER, AMBER_DARK),
    ])


def icon_import():
    return "".join([
        sheet(9, 2, 21, 28, 6),
        grid(13, 12, 4, 3, blacks=[(0, 0), (3, 3)]),
        arrow("M2 9 H13", GREEN, 2.6, (17.5, 9, 0)),
    ])


def disk(x=2, y=2, s=28, body=BLUE, edge=BLUE_DARK):
    out = [
        path("M%s %s H%s L%s %s V%s H%s Z" % (f(x + 0.5), f(y + 0.5), f(x + s - 4.5), f(x + s - 0.5), f(y + 4.5),
                                               f(y + s - 0.5), f(x + 0.5)), body, edge, 1.0),
        # label
        box(x + 4, y + 2, s - 10, 11, PAPER, edge),
        text_lines(x + 7, y + 5, s - 16, 3, 2.5, STEEL),
        # shutter
        box(x + 6, y + s - 10, s - 12, 10, STEEL_LIGHT, edge),
        rect(x + 9, y + s - 8, 3, 6, STEEL_DARK),
    ]
    return "".join(out)


def icon_save():
    return disk()


def icon_save_as():
    return disk(1, 1, 24) + pencil(17, 30, 18, 45)


def icon_copy_grid():
    return "".join([
        sheet(2, 2, 19, 22, 5),
        grid(5, 8, 4, 3, blacks=[(0, 0), (3, 3)], letters=None),
        sheet(11, 8, 19, 22, 5),
        grid(14, 14, 4, 3, blacks=[(0, 0), (3, 3)]),
    ])


def icon_exit():
    return "".join([
        # door frame and opened door
        box(3, 2, 16, 28, STEEL_LIGHT, STEEL_DARK),
        path("M3.5 2.5 L13.5 6.5 V29.5 L3.5 29.5 Z", WOOD, WOOD_DARK, 1.0),
        circle(11, 17, 1.2, AMBER_LIGHT, WOOD_DARK, 0.6),
        arrow("M16 16 H25", RED, 2.8, (30, 16, 0)),
    ])


def icon_design_grid():
    # An arrow pointer dropping a black square into the grid.
    cursor = poly([(0, 0), (0, 13), (3.2, 10), (5.4, 15), (7.6, 14), (5.4, 9.2), (9.6, 9.2)], PAPER, INK, 1.0)
    return grid(1, 1, 5, 5, blacks=PATTERN5 + [(2, 2)]) + group([cursor], "translate(17.5 14.5)")


def icon_fill_grid():
    # The selected entry tinted, letters typed into it.
    return grid(1, 1, 5, 6, blacks=[(0, 0), (4, 4), (4, 0), (0, 4)],
                letters={(1, 2): "A", (2, 2): "C", (3, 2): "E"},
                tint={"squares": [(0, 2), (1, 2), (2, 2), (3, 2), (4, 2)], "color": BLUE_LIGHT})


def symmetry_grid(blacks, marks):
    return grid(1, 1, 5, 6, blacks=blacks) + "".join(marks)


def icon_symmetry_diagonal():
    # Half-turn symmetry: a square and its partner across the centre of the grid.
    blacks = [(0, 0), (4, 4), (1, 3), (3, 1)]
    pair = rect(1 + 3 * 6, 1 + 1 * 6, 7, 7, BLUE) + rect(1 + 1 * 6, 1 + 3 * 6, 7, 7, BLUE)
    axis = line(4, 28, 28, 4, RED, 1.6, "round", ' stroke-dasharray="3 2.2"')
    return symmetry_grid(blacks, [pair, axis])


def icon_symmetry_horizontal():
    # Left-right mirror: a square and its partner in the same row, about the centre column.
    blacks = [(0, 0), (4, 0), (1, 3), (3, 3)]
    pair = rect(1 + 1 * 6, 1 + 3 * 6, 7, 7, BLUE) + rect(1 + 3 * 6, 1 + 3 * 6, 7, 7, BLUE)
    axis = line(16, 2, 16, 30, RED, 1.6, "round", ' stroke-dasharray="3 2.2"')
    return symmetry_grid(blacks, [pair, axis])


def icon_symmetry_off():
    blacks = [(0, 0), (3, 1), (1, 3), (4, 2)]
    no = circle(23.5, 23.5, 6.5, PAPER, RED, 2.2) + line(19, 28, 28, 19, RED, 2.2, "butt")
    return symmetry_grid(blacks, [no])


def icon_edit_clues():
    rows = []
    for i, w in enumerate([15, 11, 13, 9]):
        yy = 6 + i * 5
        rows.append(rect(6, yy, 3, 3, BLUE))
        rows.append(rect(11, yy + 1, w, 1.2, STEEL_DARK))
    return sheet(2, 1, 25, 29, 6) + "".join(rows) + pencil(18, 29, 17, 50)


def icon_edit_grid():
    return grid(1, 1, 5, 5, blacks=PATTERN5, letters={(1, 0): "A", (2, 0): "T"}) + pencil(16, 30, 19, 45)


def icon_clone():
    # A diagram taken from the library's drawer.
    drawer = "".join([
        box(2, 17, 28, 13, WOOD, WOOD_DARK, 1),
        box(11, 21, 10, 4, "#e7b98a", WOOD_DARK, 1),
    ])
    back = sheet(5, 9, 14, 10, 3) + sheet(13, 11, 14, 8, 3)
    card = "".join([rect(7, 2, 17, 17, PAPER), grid(8, 3, 5, 3, blacks=PATTERN5),
                    rect(7.5, 2.5, 16, 16, "none", PAPER_EDGE, 1.0)])
    return back + card + drawer


def mouse_icon(across, down):
    # The left button is blue, the right amber; each arrow takes the colour of the button
    # that selects entries in its direction.
    return mouse(17, 5, BLUE, AMBER) + arrow("M2 9 H9", across, 2.4, (13.5, 9, 0)) + \
        arrow("M6 15 V23", down, 2.4, (6, 27.5, 90))


def icon_mouse_normal():
    return mouse_icon(BLUE, AMBER)


def icon_mouse_swapped():
    return mouse_icon(AMBER, BLUE)


def icon_revert():
    # The undo arrow turning back in front of the saved sheet.
    turn = "M22 29 C23 22 18 19 10 19"
    return "".join([
        sheet(9, 1, 21, 28, 6),
        grid(13, 7, 4, 3, blacks=[(0, 0), (3, 3)]),
        path(turn, "none", PAPER, 6),
        arrow(turn, BLUE, 2.8, (3, 19, 180)),
    ])


def icon_undo():
    # A grid with the arrow turning back over it.
    turn = "M27 24 C28 14 20 9 9 11"
    return "".join([
        grid(4, 14, 4, 3, blacks=[(0, 0), (3, 3)]),
        path(turn, "none", PAPER, 6),
        arrow(turn, BLUE, 2.8, (3, 11.5, 190)),
    ])


def icon_redo():
    turn = "M5 24 C4 14 12 9 23 11"
    return "".join([
        grid(15, 14, 4, 3, blacks=[(3, 0), (0, 3)]),
        path(turn, "none", PAPER, 6),
        arrow(turn, BLUE, 2.8, (29, 11.5, -10)),
    ])


def icon_transform():
    return "".join([
        grid(6, 6, 5, 4, blacks=[(0, 0), (1, 0), (4, 4), (3, 4), (2, 2)]),
        arrow("M3 10 A13 13 0 0 1 22 3", GREEN, 2.2, (27, 5.5, 30)),
        arrow("M29 22 A13 13 0 0 1 10 29", GREEN, 2.2, (5, 26.5, 210)),
    ])


def icon_show_guidelines():
    return "".join([
        grid(1, 1, 5, 6, blacks=PATTERN5),
        rect(0, 15, 32, 2, RED),
        rect(15, 0, 2, 32, RED),
    ])


def icon_reconcile():
    # Clues of the old entries (left) matched to the new entries (right).
    def card(x, y, accent, rows):
        out = [box(x, y, 11, 26, PAPER, PAPER_EDGE)]
        for i in rows:
            out.append(rect(x + 2, y + 3 + i * 5, 2, 2, accent))
            out.append(rect(x + 5, y + 3.5 + i * 5, 4, 1, STEEL_DARK))
        return "".join(out)
    return "".join([
        card(1, 3, BLUE, range(5)), card(20, 3, GREEN, range(5)),
        arrow("M12.5 7 L16 10", AMBER_DARK, 1.5, (19, 12.3, 38)),
        arrow("M12.5 17 H16", AMBER_DARK, 1.5, (19, 17, 0)),
        arrow("M12.5 27 L16 24", AMBER_DARK, 1.5, (19, 21.7, -38)),
    ])


def icon_preferences():
    return gear(16, 16, 14, 10.5, 9, STEEL, STEEL_DARK, PAPER, 4.5) + circle(16, 16, 2, BLUE)


def icon_metafiles():
    picture = poly([(9, 12), (13, 7), (16, 10), (19, 6), (23, 12)], GREEN, GREEN_DARK, 0.8) + \
        circle(10.5, 6.5, 1.6, AMBER)
    return document_label("WMF", PURPLE, PURPLE_DARK, picture=picture)


def icon_eps():
    return document_label("EPS", TEAL, TEAL_DARK)


def icon_xml():
    return document_label("XML", AMBER, AMBER_DARK, ink=INK)


def icon_web():
    r = 13
    parts = [
        circle(16, 16, r, BLUE_LIGHT, BLUE_DARK, 1.2),
        path("M16 3 C9 8 9 24 16 29 M16 3 C23 8 23 24 16 29 M16 3 V29", "none", BLUE, 1.2),
        path("M3.5 12 H28.5 M3.5 20 H28.5", "none", BLUE, 1.2),
        # land in green on the near side
        path("M7 8 C10 7 13 9 12 12 C11 15 8 15 7 18 C5 16 4 12 7 8 Z", GREEN, GREEN_DARK, 0.8),
        path("M19 18 C23 17 26 19 25 22 C24 25 20 27 18 25 C17 23 17 20 19 18 Z", GREEN, GREEN_DARK, 0.8),
    ]
    return "".join(parts)


def icon_clipboard():
    return "".join([
        box(4, 3, 24, 28, WOOD, WOOD_DARK, 2),
        box(7, 7, 18, 21, PAPER, PAPER_EDGE),
        grid(9, 11, 4, 3, blacks=[(0, 0), (3, 3), (2, 1)]),
        text_lines(9, 25, 12, 1, 2),
        box(10, 1, 12, 6, STEEL_LIGHT, STEEL_DARK, 1.5),
        rect(14, 3, 4, 1, STEEL_DARK),
    ])


def icon_player():
    return "".join([
        grid(1, 1, 5, 5, blacks=PATTERN5, letters={(1, 0): "A"}),
        badge(22, 22, 9, GREEN, GREEN_DARK),
        poly([(19.5, 17), (19.5, 27), (27.5, 22)], PAPER),
    ])


def icon_printer():
    return printer()


def icon_printer_setup():
    return printer(0, 1, False) + gear(24, 24, 7.5, 5.5, 7, STEEL, STEEL_DARK, PAPER, 2.2)


def icon_rtf():
    return document_label("RTF", BLUE, BLUE_DARK)


def icon_pdf():
    return document_label("PDF", RED, RED_DARK)


def icon_dictionary():
    return book(4, 2, 24, 28, RED, RED_DARK, RED_DARK) + label("A", 13, 8, 11, AMBER_LIGHT, 2.0)


def icon_thesaurus():
    return "".join([
        book(4, 2, 24, 28, GREEN, GREEN_DARK, GREEN_DARK),
        arrow("M9 10 H20", AMBER_LIGHT, 1.8, (24, 10, 0)),
        arrow("M23 18 H12", AMBER_LIGHT, 1.8, (8, 18, 180)),
    ])


def icon_veverivo():
    # The clue bank: an index-card box.
    cards = "".join([
        box(6, 4, 20, 16, PAPER, PAPER_EDGE, 1),
        text_lines(9, 8, 13, 3, 3),
        box(4, 9, 22, 13, PAPER, PAPER_EDGE, 1),
        rect(7, 12, 3, 3, BLUE),
        rect(12, 13, 10, 1, STEEL_DARK),
        rect(7, 17, 12, 1, STEEL),
    ])
    return cards + "".join([
        path("M1.5 16.5 H30.5 L28.5 30.5 H3.5 Z", WOOD, WOOD_DARK, 1.0),
        box(12, 21, 8, 4, "#e7b98a", WOOD_DARK, 1),
    ])


def icon_scratchpad():
    pad = [box(3, 4, 22, 27, AMBER_LIGHT, AMBER_DARK, 1)]
    for i in range(5):
        pad.append(rect(6, 11 + i * 4, 16, 1, "#d9b25f"))
    for i in range(5):
        pad.append(circle(7 + i * 4, 4.5, 1.6, STEEL_LIGHT, STEEL_DARK, 0.8))
    return "".join(pad) + pencil(17, 27, 18, 55)


def icon_postrider():
    env = [
        box(8, 8, 23, 17, PAPER, PAPER_EDGE, 1),
        path("M8.5 8.5 L19.5 18 L30.5 8.5", "none", PAPER_EDGE, 1.0),
        path("M8.5 24.5 L16 17 M30.5 24.5 L23 17", "none", STEEL, 1.0),
    ]
    speed = [line(1, 12, 6, 12, BLUE, 1.8), line(3, 17, 6, 17, BLUE, 1.8), line(1, 22, 6, 22, BLUE, 1.8)]
    return "".join(env + speed)


def icon_specifications():
    return "".join([
        box(2, 2, 28, 28, PAPER, PAPER_EDGE, 2),
        rect(6, 17, 4, 10, BLUE), rect(12, 10, 4, 17, GREEN), rect(18, 14, 4, 13, AMBER),
        rect(24, 20, 3, 7, RED),
        rect(5, 27, 23, 1, INK),
        text_lines(6, 6, 10, 2, 2.5, STEEL),
    ])


def question_mark(cx, top, size, color, sw):
    s = size / 10.0
    d = "M%s %s C%s %s %s %s %s %s C%s %s %s %s %s %s V%s" % (
        f(cx - 3 * s), f(top + 3 * s),
        f(cx - 3 * s), f(top - 0.5 * s), f(cx + 3.5 * s), f(top - 0.5 * s), f(cx + 3.2 * s), f(top + 3.2 * s),
        f(cx + 3 * s), f(top + 5.2 * s), f(cx), f(top + 5.2 * s), f(cx), f(top + 7.2 * s),
        f(top + 7.6 * s))
    return path(d, "none", color, sw) + circle(cx, top + 10 * s, sw * 0.62, color)


def icon_help_contents():
    open_book = "".join([
        path("M16 8 C11 5 6 5 2.5 6.5 V26.5 C6 25 11 25 16 28 Z", PAPER, BLUE_DARK, 1.0),
        path("M16 8 C21 5 26 5 29.5 6.5 V26.5 C26 25 21 25 16 28 Z", PAPER, BLUE_DARK, 1.0),
        path("M5 11 C8 10 11 10 13.5 11.5 M5 15 C8 14 11 14 13.5 15.5 M5 19 C8 18 11 18 13.5 19.5",
             "none", STEEL, 1.0),
        path("M2.5 26.5 C6 25 11 25 16 28 C21 25 26 25 29.5 26.5 V29.5 C26 28 21 28 16 30.5 C11 28 6 28 2.5 29.5 Z",
             BLUE, BLUE_DARK, 1.0),
    ])
    return open_book + badge(23, 15, 7, BLUE, BLUE_DARK) + question_mark(23, 10.2, 9, PAPER, 1.9)


def icon_keyword_index():
    lst = [box(2, 2, 20, 27, PAPER, PAPER_EDGE, 1)]
    for i in range(5):
        lst.append(rect(5, 6 + i * 4, 2, 2, BLUE))
        lst.append(rect(9, 6.5 + i * 4, [10, 7, 9, 6, 8][i], 1, STEEL_DARK))
    lens = "".join([
        line(23, 23, 29.5, 29.5, INK, 3.6),
        circle(19, 19, 6.5, "#eef5fd", INK, 1.8),
        path("M15.5 17.5 A4 4 0 0 1 19 15", "none", PAPER, 1.4),
    ])
    return "".join(lst) + lens


def icon_about():
    return badge(16, 16, 14, BLUE, BLUE_DARK) + circle(16, 9, 2.2, PAPER) + rect(14, 13, 4, 12, PAPER, None, 0, 1) + \
        rect(12, 13, 4, 2.2, PAPER) + rect(12, 23, 8, 2.2, PAPER)


# ---- the pages of the Preferences window ----------------------------------------------------------

def icon_page_general():
    # Switches: three sliders with their knobs at different places.
    out = [box(2, 3, 28, 26, PAPER, PAPER_EDGE, 2)]
    for i, (knob, color, dark) in enumerate([(19, BLUE, BLUE_DARK), (10, GREEN, GREEN_DARK), (22, AMBER, AMBER_DARK)]):
        y = 9 + i * 7
        out.append(rect(6, y, 20, 2, STEEL, None, 0, 1))
        out.append(circle(knob, y + 1, 3, color, dark, 1.0))
    return "".join(out)


def icon_page_view():
    colours = [(PAPER, PAPER_EDGE), (SQUARE, INK), ("#ffe24a", AMBER_DARK), (RED, RED_DARK),
               (BLUE, BLUE_DARK), (GREEN, GREEN_DARK)]
    out = [grid(1, 1, 4, 5, blacks=[(3, 0), (0, 3)], letters={(0, 0): "A"},
                tint={"squares": [(0, 2), (1, 2), (2, 2)], "color": "#ffe24a"})]
    for i, (fill, edge) in enumerate(colours):
        out.append(box(19 + (i % 2) * 6, 11 + (i // 2) * 7, 6, 6, fill, edge))
    return "".join(out)


def icon_page_print():
    return printer()


def icon_page_tools():
    return "".join([
        book(2, 2, 18, 24, RED, RED_DARK, RED_DARK),
        label("A", 9, 7, 9, AMBER_LIGHT, 1.8),
        book(12, 6, 18, 24, GREEN, GREEN_DARK, GREEN_DARK),
        arrow("M17 16 H25", AMBER_LIGHT, 1.6, (28, 16, 0)),
    ])


def icon_page_fonts():
    return "".join([
        sheet(3, 1, 26, 30, 6),
        label("A", 6, 6, 14, INK, 2.4),
        label("B", 17, 12, 8, BLUE_DARK, 1.6),
        text_lines(7, 24, 18, 2, 3),
    ])


def icon_page_language():
    r = 12
    globe = [
        circle(14, 14, r, BLUE_LIGHT, BLUE_DARK, 1.2),
        path("M14 2 C8 6 8 22 14 26 M14 2 C20 6 20 22 14 26 M14 2 V26", "none", BLUE, 1.1),
        path("M2.5 10 H25.5 M2.5 18 H25.5", "none", BLUE, 1.1),
    ]
    # An accented capital on a card in front: the letters of the grid languages.
    card = [box(17, 14, 14, 17, PAPER, PAPER_EDGE, 1.5), label("E", 21, 20, 8, INK, 1.6),
            line(22.5, 17.5, 25, 15.8, RED, 1.4)]
    return "".join(globe + card)


ICONS = {
    "open": icon_open,
    "create-new": icon_create_new,
    "import": icon_import,
    "save": icon_save,
    "save-as": icon_save_as,
    "copy-grid": icon_copy_grid,
    "exit": icon_exit,
    "design-grid": icon_design_grid,
    "fill-grid": icon_fill_grid,
    "symmetry-diagonal": icon_symmetry_diagonal,
    "symmetry-horizontal": icon_symmetry_horizontal,
    "symmetry-off": icon_symmetry_off,
    "edit-clues": icon_edit_clues,
    "edit-grid": icon_edit_grid,
    "clone": icon_clone,
    "mouse-normal": icon_mouse_normal,
    "mouse-swapped": icon_mouse_swapped,
    "revert": icon_revert,
    "undo": icon_undo,
    "redo": icon_redo,
    "transform": icon_transform,
    "show-guidelines": icon_show_guidelines,
    "reconcile": icon_reconcile,
    "preferences": icon_preferences,
    "metafiles": icon_metafiles,
    "eps": icon_eps,
    "xml": icon_xml,
    "web": icon_web,
    "clipboard": icon_clipboard,
    "player": icon_player,
    "printer": icon_printer,
    "printer-setup": icon_printer_setup,
    "rtf": icon_rtf,
    "pdf": icon_pdf,
    "dictionary": icon_dictionary,
    "thesaurus": icon_thesaurus,
    "veverivo": icon_veverivo,
    "scratchpad": icon_scratchpad,
    "postrider": icon_postrider,
    "specifications": icon_specifications,
    "help-contents": icon_help_contents,
    "keyword-index": icon_keyword_index,
    "about": icon_about,
    "page-general": icon_page_general,
    "page-view": icon_page_view,
    "page-print": icon_page_print,
    "page-tools": icon_page_tools,
    "page-fonts": icon_page_fonts,
    "page-language": icon_page_language,
}

# Tools that stay disabled until their program is configured get a greyed drawing.
GREYED = ["dictionary", "thesaurus"]


def svg(body, size=32):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="%d" height="%d" viewBox="0 0 %d %d">%s</svg>\n'
            % (size, size, size, size, body))


def greyed(text):
    """The same drawing in light greys, as a disabled button shows it."""
    def grey(m):
        r, g, b = (int(m.group(1)[i:i + 2], 16) for i in (0, 2, 4))
        y = 0.3 * r + 0.59 * g + 0.11 * b
        v = int(round(150 + y * 0.38))
        return "#%02x%02x%02x" % (v, v, v)
    return re.sub(r"#([0-9a-fA-F]{6})", grey, text)


# ---- the application icon -------------------------------------------------------------------------

def app_icon(canvas, margin, cells, cell, gap, corner, q_letter=True):
    """A navy tile with a crossword of white squares; the amber square carries a Q.
    Each size is drawn on its own pixel canvas so that the squares keep sharp edges."""
    inner = canvas - 2 * margin
    blacks = {(1, 0), (cells - 2, cells - 1)} if cells == 4 else {(2, 0), (0, 2)}
    out = ['<defs><linearGradient id="bg" x1="0" y1="0" x2="0" y2="1">'
           '<stop offset="0" stop-color="#24507f"/><stop offset="1" stop-color="#15304f"/></linearGradient></defs>',
           rect(margin, margin, inner, inner, "url(#bg)", None, 0, corner)]
    for r in range(cells):
        for c in range(cells):
            if (c, r) in blacks:
                continue
            x = margin + gap + c * (cell + gap)
            y = margin + gap + r * (cell + gap)
            out.append(rect(x, y, cell, cell, AMBER if (c, r) == (0, 0) else PAPER, None, 0, corner / 4))
    if q_letter:
        cx = cy = margin + gap + cell / 2
        radius, sw = cell * 0.26, max(cell * 0.13, 1.2)
        out.append(circle(cx, cy - cell * 0.03, radius, "none", "#15304f", sw))
        out.append(line(cx + radius * 0.3, cy + radius * 0.3, cx + radius * 1.2, cy + radius * 1.2, "#15304f", sw))
    return svg("".join(out), canvas)


APP_ICONS = {
    # name: (canvas, margin, cells, cell, gap, corner, Q)
    "quadrel": (256, 12, 4, 48, 8, 36, True),
    "quadrel-32": (32, 0, 3, 8, 2, 5, True),
    "quadrel-16": (16, 0, 3, 4, 1, 3, False),
}


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "icons")
    os.makedirs(folder, exist_ok=True)
    for name, make in ICONS.items():
        text = svg(make())
        with open(os.path.join(folder, name + ".svg"), "w") as out:
            out.write(text)
        if name in GREYED:
            with open(os.path.join(folder, name + "-disabled.svg"), "w") as out:
                out.write(greyed(text))
    app_folder = os.path.join(folder, "..", "desktop") if len(sys.argv) <= 1 else folder
    os.makedirs(app_folder, exist_ok=True)
    for name, shape in APP_ICONS.items():
        with open(os.path.join(app_folder, name + ".svg"), "w") as out:
            out.write(app_icon(*shape))
    print("%d toolbar icons, %d greyed, application icon" % (len(ICONS), len(GREYED)))


if __name__ == "__main__":
    main()
