#!/usr/bin/env python3
"""The jigsaw puzzle: the nine pieces cut from one picture of the mermaid, the board, the bar and the title.

Geometry. Everything is drawn in the board's own coordinates (the 636 by 660 picture "Jigsaw/bg.png",
origin at its bottom-left corner, y up). The puzzle places piece k, unscaled on a 640 by 960 screen,
centred on its target point, so the bounding box of piece k's outline must be centred on target k:

    targets  (145, 501) (314, 530) (486, 501)
             (116, 330) (314, 330) (516, 330)
             (145, 160) (314, 130) (486, 160)

A classic cut gives exactly these centres: the picture fills x 17..619, y 30..630, cut in three columns
(17, 215, 413, 619) and three rows (30, 230, 430, 630), and every inner edge carries one tab that sticks
out of one piece into its neighbour: 58 or 60 long, except the middle piece's four, 40 long (its box is
centred on its cell whatever their length, and shorter tabs keep it as small as the corner pieces). The corner pieces have two tabs, the middle one
four, the edge middles none (they take the tabs of their neighbours). A tab widens its piece's box on
its side, which shifts the box centre by half the tab: piece 1's box is x 17..273 (its tab into piece 2)
and y 372..630 (its tab down into piece 4), centred on (145, 501), while piece 2's box is its bare cell
215..413 by 430..630, centred on (314, 530). EDGES below lists each inner edge with the piece that owns
its tab and the tab's length; the script checks every box centre against its target.

Each piece is its outline cut from the one mermaid picture (transparent outside), widened by a 2 point
bleed over every cut, so placed neighbours overlap with the same pixels and the solved picture shows
no seam. All nine pictures have one size, 282 x 284 (the largest box and the bleed), each centred on
its target: in the bar (at half size, 141 x 142, in a tray 152 high) they lie one size and one gap
apart. The board is a frame round the same rectangle with the cells' outlines drawn faintly, so a
player sees where the pieces go.

Pictures:
  Jigsaw/1 .. 9    the pieces, 282 x 284 each
  Jigsaw/bg        the board, 636 x 660
  Jigsaw/bar       the pieces bar, 640 x 176: the pieces lie in it at half size, centred at y 88
  Jigsaw/text      the title "Solve the puzzle!", 580 x 150
  Jigsaw/star      the texture of the stars burst (Jigsaw/stars.plist), white so the colours tint it
"""

import math
import re

import gen_characters as characters
import gen_sealife as sealife
import seakit as s
import svgkit as k
from svgkit import fmt

BOARD_W, BOARD_H = 636, 660
COLS = (17, 215, 413, 619)
ROWS = (30, 230, 430, 630)  # bottom to top, y up
PICTURE = (COLS[0], ROWS[0], COLS[3], ROWS[3])

TARGETS = {1: (145, 501), 2: (314, 530), 3: (486, 501),
           4: (116, 330), 5: (314, 330), 6: (516, 330),
           7: (145, 160), 8: (314, 130), 9: (486, 160)}


def cell_of(piece):
    """(column, row) of a piece: pieces run left to right, top row first; rows count from the bottom."""
    i = piece - 1
    return i % 3, 2 - i // 3


def piece_at(col, row):
    return (2 - row) * 3 + col + 1


# Inner edges: (kind, col, row) -> (piece owning the tab, tab length). A vertical edge "v" lies on the
# line x = COLS[col] between columns col-1 and col, in row `row`; a horizontal edge "h" on y = ROWS[row]
# between rows row-1 and row, in column `col`.
EDGES = {
    ("v", 1, 2): (1, 58), ("v", 2, 2): (3, 60),
    ("v", 1, 1): (5, 40), ("v", 2, 1): (5, 40),
    ("v", 1, 0): (7, 58), ("v", 2, 0): (9, 60),
    ("h", 0, 2): (1, 58), ("h", 1, 2): (5, 40), ("h", 2, 2): (3, 58),
    ("h", 0, 1): (7, 60), ("h", 1, 1): (5, 40), ("h", 2, 1): (9, 60),
}

# The tab's shape across the edge, in points: the neck's half-width where it leaves the edge, its
# narrowest half-width and the height of that waist, and the head's half-width.
NECK_BASE = 21
NECK_WAIST = 14
WAIST_HEIGHT = 20
HEAD = 31
FULL_TAB = 58  # the tab length these are drawn for


def lerp(p, q, t):
    return (p[0] + (q[0] - p[0]) * t, p[1] + (q[1] - p[1]) * t)


def edge_curve(start, end, length, sign):
    """The cut along one edge from `start` to `end` (board points): a list of cubic segments
    (c1, c2, p) after the start point. The tab stands in the middle of the edge, `length` long, on the
    left of the direction of travel when sign is +1, on the right when -1."""
    ex, ey = end[0] - start[0], end[1] - start[1]
    e = math.hypot(ex, ey)
    ux, uy = ex / e, ey / e
    nx, ny = -uy * sign, ux * sign   # the tab's direction

    def at(u, v):
        return (start[0] + ux * u + nx * v, start[1] + uy * u + ny * v)

    c = e / 2
    L = length
    # a shorter tab is the same shape, smaller
    q = min(1.0, L / FULL_TAB)
    neck_base, neck_waist, waist_height, head = NECK_BASE * q, NECK_WAIST * q, WAIST_HEIGHT * q, HEAD * q
    segs = []
    base_l, base_r = c - neck_base, c + neck_base
    segs.append((at(base_l * 0.5, 0), at(base_l * 0.8, 0), at(base_l, 0)))
    # the neck pinches in, then the head swells out to its widest and closes over the top at exactly L
    segs.append((at(base_l + 6 * q, 0), at(c - neck_waist, waist_height * 0.4), at(c - neck_waist, waist_height)))
    segs.append((at(c - neck_waist, waist_height + 8 * q), at(c - head, L * 0.55), at(c - head, L * 0.72)))
    segs.append((at(c - head, L * 0.9), at(c - head * 0.55, L), at(c, L)))
    segs.append((at(c + head * 0.55, L), at(c + head, L * 0.9), at(c + head, L * 0.72)))
    segs.append((at(c + head, L * 0.55), at(c + neck_waist, waist_height + 8 * q), at(c + neck_waist, waist_height)))
    segs.append((at(c + neck_waist, waist_height * 0.4), at(base_r - 6 * q, 0), at(base_r, 0)))
    segs.append((at(base_r + (e - base_r) * 0.2, 0), at(base_r + (e - base_r) * 0.5, 0), at(e, 0)))
    return segs


def straight(start, end):
    return [(lerp(start, end, 1 / 3), lerp(start, end, 2 / 3), end)]


def reverse(start, segs):
    """The same curve travelled from its end back to `start`."""
    points = [start] + [p for _, _, p in segs]
    out = []
    for i in range(len(segs) - 1, -1, -1):
        c1, c2, _ = segs[i]
        out.append((c2, c1, points[i]))
    return out


def edge_between(kind, col, row):
    """The cut of an inner edge in its own direction (left to right, bottom to top), or None when the
    edge is the picture's border."""
    if kind == "v":
        if col in (0, 3):
            return None
        x = COLS[col]
        start, end = (x, ROWS[row]), (x, ROWS[row + 1])
        owner, length = EDGES[("v", col, row)]
        # travelling up, the left side is -x: the tab points -x when the owner is on the right
        owner_right = cell_of(owner)[0] == col
        return start, edge_curve(start, end, length, 1 if owner_right else -1)
    if row in (0, 3):
        return None
    y = ROWS[row]
    start, end = (COLS[col], y), (COLS[col + 1], y)
    owner, length = EDGES[("h", col, row)]
    # travelling right, the left side is +y: the tab points up when the owner is below
    owner_below = cell_of(owner)[1] == row - 1
    return start, edge_curve(start, end, length, 1 if owner_below else -1)


def outline(piece):
    """The piece's outline, counter-clockwise from its cell's bottom-left corner, as (start, segments)."""
    col, row = cell_of(piece)
    x0, x1 = COLS[col], COLS[col + 1]
    y0, y1 = ROWS[row], ROWS[row + 1]
    segs = []

    def add(kind, ecol, erow, start, end, forward):
        shared = edge_between(kind, ecol, erow)
        if shared is None:
            segs.extend(straight(start, end))
        elif forward:
            segs.extend(shared[1])
        else:
            segs.extend(reverse(end, shared[1]))

    add("h", col, row, (x0, y0), (x1, y0), True)            # bottom, left to right
    add("v", col + 1, row, (x1, y0), (x1, y1), True)        # right, upwards
    add("h", col, row + 1, (x1, y1), (x0, y1), False)       # top, right to left
    add("v", col, row, (x0, y1), (x0, y0), False)           # left, downwards
    return (x0, y0), segs


def box_of(piece):
    """The piece's picture box (left, bottom, right, top) in board points: its cell widened by each tab
    it owns."""
    col, row = cell_of(piece)
    left, right = COLS[col], COLS[col + 1]
    bottom, top = ROWS[row], ROWS[row + 1]
    for (kind, ecol, erow), (owner, length) in EDGES.items():
        if owner != piece:
            continue
        if kind == "v":
            if ecol == col + 1:
                right += length
            else:
                left -= length
        else:
            if erow == row + 1:
                top += length
            else:
                bottom -= length
    return left, bottom, right, top


def check_geometry():
    for piece, (tx, ty) in TARGETS.items():
        left, bottom, right, top = box_of(piece)
        if ((left + right) / 2, (bottom + top) / 2) != (tx, ty):
            raise SystemExit(f"piece {piece}: box {left},{bottom}..{right},{top} is not centred on {tx},{ty}")
    for (kind, col, row), (owner, length) in EDGES.items():
        ocol, orow = cell_of(owner)
        if kind == "v" and not (orow == row and ocol in (col - 1, col)):
            raise SystemExit(f"edge {kind}{col}{row} is not beside piece {owner}")
        if kind == "h" and not (ocol == col and orow in (row - 1, row)):
            raise SystemExit(f"edge {kind}{col}{row} is not beside piece {owner}")


def path_d(start, segs, to_svg):
    sx, sy = to_svg(start)
    d = [f"M {fmt(sx)} {fmt(sy)}"]
    for c1, c2, p in segs:
        (a, b), (c, e), (f, g) = to_svg(c1), to_svg(c2), to_svg(p)
        d.append(f"C {fmt(a)} {fmt(b)} {fmt(c)} {fmt(e)} {fmt(f)} {fmt(g)}")
    return " ".join(d) + " Z"


def board_svg_point(p):
    """Board points (y up) to the board picture's SVG coordinates (y down)."""
    return (p[0], BOARD_H - p[1])


# --- Embedding the other generators' pictures -------------------------------------------------------

def embed(doc, prefix, x, y, scale=1.0):
    """Another SVG document drawn inside this one with its top-left corner at (x, y), scaled, clipped to
    its own canvas as when it is rendered alone. Its ids get `prefix` so they cannot meet ours."""
    head = re.match(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"[^>]*>', doc)
    w, h = float(head.group(1)), float(head.group(2))
    inner = doc[head.end():doc.rindex("</svg>")]
    inner = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', inner)
    inner = re.sub(r'url\(#([^)]+)\)', lambda m: f'url(#{prefix}{m.group(1)})', inner)
    inner = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', inner)
    return (f'<svg x="{fmt(x)}" y="{fmt(y)}" width="{fmt(w * scale)}" height="{fmt(h * scale)}" '
            f'viewBox="0 0 {fmt(w)} {fmt(h)}">{inner}</svg>')


def svg_size(doc):
    head = re.match(r'<svg[^>]*width="([\d.]+)"[^>]*height="([\d.]+)"', doc)
    return float(head.group(1)), float(head.group(2))


def mermaid(character=1):
    """The whole first mermaid as the dress-up screen shows her, in the full-body picture's pixels
    (590 x 700, y down): the full body, then the face at 0.36 on the body's (295, 517) with its brows,
    eyes and hair at their face points."""
    files = characters.build().files
    base = f"MakeupScene/Characters/{character}/"
    full = files[base + f"full body{character}.svg"]
    fw, fh = svg_size(full)
    out = [embed(full, "fb_", 0, 0)]
    scale = characters.FULL_SCALE
    face_doc = files[base + "face.svg"]
    face_w, face_h = svg_size(face_doc)
    face_cx, face_cy = characters.FACE_IN_FULL
    face_left = face_cx - scale * face_w / 2
    face_bottom = face_cy - scale * face_h / 2

    def place(doc, prefix, cx, cy):
        w, h = svg_size(doc)
        left = cx - scale * w / 2
        top = fh - (cy + scale * h / 2)
        out.append(embed(doc, prefix, left, top, scale))

    place(face_doc, "fc_", face_cx, face_cy)
    parts = [(files[base + "eyebrows.svg"], "eb_", (186, 259)),
             (files["MakeupScene/sclera.svg"], "sc_", (190, 228)),
             (files[base + "eyes.svg"], "ey_", (187, 231.5)),
             (characters.hair_svg(characters.CHARACTERS[character], neck=characters.FULL_NECK), "hr_", (200, 146))]
    for doc, prefix, (px, py) in parts:
        place(doc, prefix, face_left + scale * px, face_bottom + scale * py)
    return "\n".join(out), fw, fh


def picture():
    """The puzzle's picture in board SVG coordinates, filling PICTURE: the mermaid in the sea over a
    pale sand floor, with coral, weed, a fish, a jellyfish, a starfish and bubbles round her."""
    left, bottom, right, top = PICTURE
    x0, y0 = left, BOARD_H - top
    w, h = right - left, top - bottom
    light, base, deep = k.WATER
    defs = [
        f'<linearGradient id="pz_water" x1="0" y1="{fmt(y0)}" x2="0" y2="{fmt(y0 + h)}" gradientUnits="userSpaceOnUse">'
        f'<stop offset="0" stop-color="{light}"/><stop offset="0.6" stop-color="{base}"/>'
        f'<stop offset="1" stop-color="{k.AQUA[2]}"/></linearGradient>',
        k.lgrad("pz_shaft", [(0, "#FFFFFF", 0.4), (1, "#FFFFFF", 0)]),
        k.rgrad("pz_glow", [(0, k.PEARL[0], 0.75), (0.6, k.PEARL[0], 0.25), (1, k.PEARL[0], 0)],
                cx=x0 + w * 0.52, cy=y0 + h * 0.32, r=250, units="userSpaceOnUse"),
        s.gradients(),
    ]
    out = [f'<rect x="{fmt(x0)}" y="{fmt(y0)}" width="{fmt(w)}" height="{fmt(h)}" fill="url(#pz_water)"/>']
    shafts = [(60, 70, 120, 150), (250, 50, 300, 110), (430, 70, 520, 150)]
    out.append('<path d="' + " ".join(
        f"M {fmt(x0 + a)} {fmt(y0)} L {fmt(x0 + a + b)} {fmt(y0)} L {fmt(x0 + c + d)} {fmt(y0 + h)} "
        f"L {fmt(x0 + c)} {fmt(y0 + h)} Z" for a, b, c, d in shafts) + '" fill="url(#pz_shaft)"/>')
    out.append(f'<circle cx="{fmt(x0 + w * 0.52)}" cy="{fmt(y0 + h * 0.32)}" r="250" fill="url(#pz_glow)"/>')

    # the reef behind, left and right
    out.append(s.fan_coral(x0 + 500, y0 + 545, 80, family=k.LAVENDER, gradient="g_lavender", tilt=12))
    out.append(s.weed_blade(x0 + 560, y0 + 560, 330, 30, -24, 0.6))
    out.append(s.weed_blade(x0 + 586, y0 + 560, 250, 24, 18, 1.8))
    out.append(s.coral_tree(x0 + 70, y0 + 565, 280, seed=5, width=19))
    out.append(s.weed_blade(x0 + 20, y0 + 565, 230, 26, 20, 1.1))

    # the sand floor along the bottom
    sand = s.sand(0, w, 90, [-10, 8, -6, 10, -8])
    out.append(f'<g transform="translate({fmt(x0)} {fmt(y0 + h - 70)})">{sand}</g>')
    out.append(s.starfish(x0 + 470, y0 + 568, 26, angle=14))
    out.append(s.scallop(x0 + 150, y0 + 574, 26, angle=-12, family=k.CORAL, gradient="g_coral"))
    out.append(s.pearl_bead(x0 + 520, y0 + 580, 9))

    # a fish on the right, the jellyfish high on the left
    out.append(embed(sealife.fish2(), "f2_", x0 + 440, y0 + 150, 0.9))
    out.append(embed(sealife.jellyfish(), "jf_", x0 + 40, y0 + 40, 0.7))
    for bx, by, r in ((120, 300, 12), (150, 260, 7), (500, 80, 10), (530, 50, 6), (420, 300, 8), (90, 430, 6),
                      (560, 400, 9)):
        out.append(s.bubble(x0 + bx, y0 + by, r))

    # the mermaid, her fin resting on the sand
    body, fw, fh = mermaid(1)
    scale = 0.9
    mx = x0 + w / 2 - scale * 262
    my = y0 + h - 8 - scale * fh
    out.append(f'<g transform="translate({fmt(mx)} {fmt(my)}) scale({fmt(scale)})">\n{body}\n</g>')
    return "\n".join(defs), "\n".join(out)


# --- The pictures -------------------------------------------------------------------------------------

BLEED = 2  # each piece reaches this far over its cuts, so neighbours overlap and no seam shows


def piece_canvas():
    """Every piece's picture is one size, the largest box and its bleed, so the pieces lie in the bar
    at one size, one slot apart; each is centred on its target, like its box."""
    boxes = [box_of(piece) for piece in TARGETS]
    return (max(r - l for l, b, r, t in boxes) + 2 * BLEED, max(t - b for l, b, r, t in boxes) + 2 * BLEED)


def piece_svg(piece):
    w, h = piece_canvas()
    cx, cy = TARGETS[piece]
    start, segs = outline(piece)
    d = path_d(start, segs, board_svg_point)
    pdefs, pbody = picture()
    # The cut widened by the bleed: the neighbours' copies of the same picture overlap along every
    # cut, so once the pieces are in place the picture shows whole, with no line where they meet.
    defs = pdefs + (f'\n<mask id="cut" maskUnits="userSpaceOnUse" x="0" y="0" width="{BOARD_W}" '
                    f'height="{BOARD_H}"><path d="{d}" fill="#FFFFFF" stroke="#FFFFFF" '
                    f'stroke-width="{fmt(2 * BLEED)}" stroke-linejoin="round"/></mask>')
    # Board SVG coordinates shifted so the canvas, centred on the target, starts at the origin.
    left, top = cx - w / 2, (BOARD_H - cy) - h / 2
    body = (f'<g transform="translate({fmt(-left)} {fmt(-top)})">\n'
            f'<g mask="url(#cut)">\n{pbody}\n</g>\n</g>')
    return k.svg_doc(w, h, body, defs)


BOARD_FOOT = 14  # clear rows under the frame's bottom band


def board_svg():
    left, bottom, right, top = PICTURE
    gl, gb, gd = k.GOLD
    defs = "\n".join([
        k.vgrad("frame", gl, gb, stop=0.5),
        k.vgrad("inside", k.AQUA[0], k.AQUA[1], stop=1.0),
        s.gradients(),
    ])
    ix, iy = left, BOARD_H - top
    iw, ih = right - left, top - bottom
    # The frame's bottom band is narrow and the rows under it are clear: the board's centre follows the
    # height while its size and the bar's follow the smaller factor, so on a 4:3 tablet the gap between
    # them shrinks to those rows.
    out = [f'<rect x="2" y="2" width="{BOARD_W - 4}" height="{BOARD_H - 4 - BOARD_FOOT}" rx="22" '
           f'fill="url(#frame)" stroke="{gd}" stroke-width="4"/>',
           f'<rect x="6" y="5" width="{BOARD_W - 12}" height="8" rx="4" fill="#FFFFFF" opacity="0.35"/>',
           f'<rect x="{ix}" y="{iy}" width="{iw}" height="{ih}" fill="url(#inside)" stroke="{gd}" stroke-width="3"/>']
    # pearls along the wider top band and the narrow bottom one
    for i in range(12):
        px = 40 + i * (BOARD_W - 80) / 11
        out.append(s.pearl_bead(px, 15, 7, stroke=2))
        out.append(s.pearl_bead(px, BOARD_H - BOARD_FOOT - 10, 4.5, stroke=1.5))
    # the faint cut lines of the nine cells
    lines = []
    for kind, col, row in EDGES:
        start, segs = edge_between(kind, col, row)
        sx, sy = board_svg_point(start)
        d = f"M {fmt(sx)} {fmt(sy)} " + " ".join(
            "C " + " ".join(f"{fmt(a)} {fmt(b)}" for a, b in map(board_svg_point, seg)) for seg in segs)
        lines.append(d)
    out.append(f'<path d="{" ".join(lines)}" fill="none" stroke="{k.AQUA[2]}" stroke-opacity="0.45" '
               f'stroke-width="3" stroke-dasharray="10 7" stroke-linecap="round"/>')
    return k.svg_doc(BOARD_W, BOARD_H, "\n".join(out), defs)


BAR_W, BAR_H = 640, 176


def bar_svg():
    light, base, deep = k.LAVENDER
    defs = "\n".join([k.vgrad("bar", light, base, stop=0.7),
                      k.lgrad("groove", [(0, k.LAVENDER[2], 0.22), (1, k.LAVENDER[2], 0.05)])])
    out = [f'<rect width="{BAR_W}" height="{BAR_H}" fill="url(#bar)"/>',
           f'<path d="M 0 8 L {BAR_W} 8" stroke="#FFFFFF" stroke-opacity="0.5" stroke-width="6"/>',
           f'<path d="M 0 2 L {BAR_W} 2" stroke="{deep}" stroke-width="4"/>',
           # the tray the pieces lie in, centred on y 88 from the bottom, a little taller than a piece
           # at the bar's scale (half its canvas)
           f'<rect x="10" y="12" width="{BAR_W - 20}" height="152" rx="26" fill="url(#groove)" '
           f'stroke="{deep}" stroke-opacity="0.45" stroke-width="3"/>']
    return k.svg_doc(BAR_W, BAR_H, "\n".join(out), defs)


TEXT_W, TEXT_H = 580, 150


def text_svg():
    light, base, deep = k.CORAL
    defs = k.vgrad("ribbon", light, base)
    out = [f'<rect x="6" y="20" width="{TEXT_W - 12}" height="{TEXT_H - 40}" rx="55" fill="url(#ribbon)" '
           f'stroke="{deep}" stroke-width="4"/>',
           f'<ellipse cx="120" cy="44" rx="70" ry="11" fill="#FFFFFF" opacity="0.4"/>',
           k.text(TEXT_W / 2, 92, 44, "Solve the puzzle!")]
    for x, y, r in ((26, 24, 14), (TEXT_W - 28, TEXT_H - 22, 12)):
        out.append(f'<path d="{k.star_path(x, y, r, r * 0.45, roundness=1)}" fill="{k.GOLD[1]}" '
                   f'stroke="{k.GOLD[2]}" stroke-width="2.5" stroke-linejoin="round"/>')
    return k.svg_doc(TEXT_W, TEXT_H, "\n".join(out), defs)


def star_svg():
    defs = k.rgrad("glow", [(0, "#FFFFFF", 0.8), (0.4, "#FFFFFF", 0.25), (1, "#FFFFFF", 0)])
    star = k.star_path(32, 33, 27, 12, roundness=0)
    return k.svg_doc(64, 64, f'<circle cx="32" cy="32" r="32" fill="url(#glow)"/>\n'
                             f'<path d="{star}" fill="#FFFFFF" stroke-linejoin="round"/>', defs)


def build():
    check_geometry()
    gen = k.Generator(__doc__.splitlines()[0])
    for piece in TARGETS:
        gen.add(f"Jigsaw/{piece}.svg", piece_svg(piece))
    gen.add("Jigsaw/bg.svg", board_svg())
    gen.add("Jigsaw/bar.svg", bar_svg())
    gen.add("Jigsaw/text.svg", text_svg())
    gen.add("Jigsaw/star.svg", star_svg())
    return gen


if __name__ == "__main__":
    k.run(build())
