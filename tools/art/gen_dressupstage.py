#!/usr/bin/env python3
"""The dress-up stage's own pictures: the wardrobe grotto, its light rays, the shell, the side bar, the
bottom bar and the six category buttons with their chosen looks.

Geometry the dress-up layer relies on (design points, y up from the bottom-left, as the screen places
them; picture points are from the picture's own bottom-left):
  DressupScene/bg           640 x 960, stretched at the centre; also the final stage's backdrop. The
                            middle (x 110-530, y 120-740) is open water, the reef keeps to the sides;
                            stretched per axis, it holds no round things: its bubbles (MakeupScene/bgbubble)
                            and the pearl garland across it at y 740-810, under the banner
                            (DressupScene/garland, 800 x 110, hung by its top centre from (320, 820),
                            wider than the screen so it reaches both edges at 4:3), are laid on it
                            at the average scale, and so are the shells and starfish on its sand
                            (DressupScene/Sand/1-4, centred on the points SAND_GROTTO gives).
  light rays left / right   300 x 760, anchored by their top outer corner at (0, 960) / (640, 960);
                            shafts fan down from that corner and fade out before their lower end.
  DressupScene/shell        460 x 330, centred at (360, 344) (the final stage: scale 0.9, y 354): a big
                            open clam behind the mermaid's hips and tail (the full-body picture
                            standing at (320, 470)); its hinge at its (230, 40).
  DressupScene/sidebar      180 x 630, anchor (1, 0.5) at (640, 435): design y 120-750. The thumbnail
                            table (130 x 530) sits at its (25, 50): inside the panel, x 16-154, y 30-600.
                            Hidden 230 to the right, it is wholly off screen.
  DressupScene/bottombar    640 x 124, anchor (0.5, 0) at (320, 0); its scalloped top rim at y 98-110. The
                            category menu is centred on its (320, 43): six 74 x 74 buttons 10 apart,
                            x 73-567, y 6-80.
  items btns/<k>, <k>s      74 x 74: k = 1 tops, 2 hair styles, 3 tail skirts, 4 crowns, 5 necklaces,
                            6 fin jewels (the layer's codes 120, 125, 126, 124, 129, 128, as
                            MakeupData.plist gives them). "<k>s" is the chosen look (gold, the icon 2 px lower); the menu also
                            shows it while a plain button is pressed.
"""

import math
import sys

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

import svgkit as k
import seakit as s
from svgkit import fmt, pts
from gen_spatools import doc, shine

W, H = 640, 960
DEEP = k.DEEP


# ---------------------------------------------------------------- the grotto


def rock_arch():
    """The grotto's walls: two pale rock pillars at the sides joined high up by an arch, in far-away
    water tones (no outline, they are background)."""
    d = ("M 0 960 L 0 150 C 40 130 70 150 90 190 C 110 240 96 320 104 420 C 110 520 80 620 96 720 "
         "L 110 960 Z "
         "M 640 960 L 640 150 C 600 128 566 150 550 196 C 532 250 548 330 540 430 C 532 530 560 630 544 730 "
         "L 530 960 Z")
    arch = "M 0 150 C 120 40 520 40 640 150 L 640 96 L 0 96 Z"
    return (f'<path d="{d}" fill="url(#rock)"/>'
            f'<path d="{arch}" fill="url(#rock)"/>'
            f'<path d="M 0 150 C 120 40 520 40 640 150" fill="none" stroke="{k.WATER[0]}" stroke-width="5" '
            f'opacity="0.6"/>')


GARLAND_W, GARLAND_H = 800, 110
GARLAND_LEFT, GARLAND_TOP = -80, 140  # where the picture lies on the backdrop (from its top left)


def garland():
    """A string of pearls hung across the arch, with a shell at each dip: the wardrobe's rail, 80
    wider than the backdrop on each side."""
    out = []
    dips = [(-80, 160), (80, 150), (240, 150), (400, 150), (560, 150), (720, 160)]
    path_pts = []
    for (x0, y0), (x1, y1) in zip(dips, dips[1:]):
        for i in range(9):
            t = i / 9
            x = k.lerp(x0, x1, t)
            y = k.lerp(y0, y1, t) + 46 * math.sin(math.pi * t)
            path_pts.append((x, y))
    path_pts.append(dips[-1])
    out.append(f'<path d="M {" L ".join(pts(p) for p in path_pts)}" fill="none" stroke="{k.PEARL[2]}" '
               f'stroke-width="2.5" stroke-linecap="round"/>')
    for i, (x, y) in enumerate(path_pts[1:-1], 1):
        out.append(s.pearl_bead(x, y, 7 if i % 3 else 9))
    for j in range(len(dips) - 1):
        x, y = path_pts[j * 9 + 4]
        out.append(s.scallop(x, y + 24, 34, angle=180, family=k.CORAL, gradient="g_coral", stroke=3))
    body = f'<g transform="translate({-GARLAND_LEFT} {-GARLAND_TOP})">' + "\n".join(out) + "</g>"
    return k.svg_doc(GARLAND_W, GARLAND_H, body, s.gradients())


def grotto_bg():
    defs = [s.gradients(),
            '<linearGradient id="water" x1="0" y1="0" x2="0" y2="1">'
            f'<stop offset="0" stop-color="{k.WATER[0]}"/><stop offset="0.5" stop-color="{k.WATER[1]}"/>'
            f'<stop offset="1" stop-color="{k.AQUA[2]}"/></linearGradient>',
            k.lgrad("rock", [(0, k.AQUA[0], 0.55), (1, k.AQUA[1], 0.45)]),
            k.lgrad("shaft", [(0, "#FFFFFF", 0.3), (1, "#FFFFFF", 0)]),
            k.rgrad("glow", [(0, k.PEARL[0], 0.5), (0.6, k.PEARL[0], 0.18), (1, k.PEARL[0], 0)],
                    cx=300, cy=500, r=300, units="userSpaceOnUse"),
            k.lgrad("far", [(0, k.WATER[0], 0.0), (0.4, k.WATER[0], 0.4), (1, k.WATER[0], 0.25)])]
    out = ['<rect width="640" height="960" fill="url(#water)"/>',
           '<path d="M 200 0 L 260 0 L 380 960 L 250 960 Z M 330 0 L 370 0 L 470 960 L 400 960 Z" fill="url(#shaft)"/>',
           '<circle cx="300" cy="500" r="300" fill="url(#glow)"/>',
           rock_arch()]
    # far reef hills behind the floor
    d = "M 0 960 L 0 760"
    for i, h in enumerate((50, 90, 40, 70, 100, 60, 80, 40)):
        x = i * 80
        d += f" Q {x + 40} {760 - h} {x + 80} 760"
    out.append(f'<path d="{d} L 640 960 Z" fill="url(#far)"/>')
    # the sand floor (the bottom bar covers it below y 850)
    out.append(s.sand(800, W, H, [-24, 10, -18, 14, -22, 8, -16]))
    for x, y, r in ((150, 850, 5), (420, 830, 4), (300, 870, 6), (520, 860, 4), (80, 880, 4)):
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r * 2}" ry="{r}" fill="{k.PEARL[2]}" opacity="0.35"/>')
    # the reef on the left side of the mermaid
    out.append(s.weed_blade(24, 840, 360, 34, 26, 0.4))
    out.append(s.coral_tree(70, 850, 300, seed=5, width=20))
    out.append(s.fan_coral(40, 700, 80, tilt=-12))
    out.append(s.weed_blade(100, 846, 200, 24, -16, 1.2))
    # and on the right, behind the side bar
    out.append(s.weed_blade(616, 840, 380, 34, -24, 0.9))
    out.append(s.coral_tree(572, 850, 280, family=k.LAVENDER, gradient="g_lavender", seed=11, width=18))
    out.append(s.fan_coral(600, 690, 74, family=k.CORAL, gradient="g_coral", tilt=14))
    out.append(s.weed_blade(530, 846, 210, 24, 18, 2.2))
    return doc(W, H, out, defs)


# What lies on the grotto's sand, laid on it at the average scale: each (centre x, centre y from the
# top, half the picture's side, drawing), DressupScene/Sand/<n> in this order.
SAND_GROTTO = [
    (120, 842, 33, lambda x, y: s.scallop(x, y, 46, angle=-14, pearl=True)),
    (46, 880, 28, lambda x, y: s.starfish(x, y, 24, angle=12)),
    (596, 876, 26, lambda x, y: s.starfish(x, y, 22, angle=-20, family=k.CORAL, gradient="g_coral")),
    (500, 860, 27, lambda x, y: s.scallop(x, y, 38, angle=16, family=k.GOLD, gradient="g_gold")),
]


def light_rays(right):
    """Soft shafts fanning down from the top outer corner, fading to nothing; drawn for the left
    corner and mirrored for the right."""
    w, h = 300, 760
    defs = [k.lgrad("ray", [(0, "#FFFFFF", 0.55), (0.6, "#FFFFFF", 0.18), (1, "#FFFFFF", 0)],
                    x1=0, y1=0, x2=0.55, y2=1)]
    shafts = [(0, 30, 70, 200, 0.9), (40, 30, 190, 140, 0.7), (70, 24, 280, 90, 0.55), (0, 18, -10, 120, 0.5)]
    out = []
    for x0, w0, x1, w1, a in shafts:
        d = f"M {fmt(x0)} 0 L {fmt(x0 + w0)} 0 L {fmt(x1 + w1)} {h} L {fmt(x1)} {h} Z"
        out.append(f'<path d="{d}" fill="url(#ray)" opacity="{fmt(a)}"/>')
    out.append(f'<circle cx="0" cy="0" r="90" fill="#FFFFFF" opacity="0.18"/>')
    body = "\n".join(out)
    if right:
        body = f'<g transform="translate({w} 0) scale(-1 1)">{body}</g>'
    return k.svg_doc(w, h, body, "\n".join(defs))


def clam_shell():
    """A big open clam: the upper valve a ribbed fan rising behind the mermaid, the lower valve a
    shallow dish in front of it with pearls on its rim, the hinge at (230, 290) from the top."""
    w, h = 460, 330
    light, base, deep = k.LAVENDER
    cx, hinge_y = 230, 290
    defs = [s.gradients(),
            k.vgrad("fan", "#F6EEFF", "#D6C4F2", stop=0.75),
            k.vgrad("dish", "#EADFFA", base, stop=0.9),
            k.rgrad("inner", [(0, "#FFFFFF", 0.55), (1, "#FFFFFF", 0)], cx=0.5, cy=0.95, r=0.55)]
    ribs = 11
    ends = []
    for i in range(ribs + 1):
        a = math.radians(180 - i * 180 / ribs)
        ends.append((cx + 222 * math.cos(a), hinge_y - 12 - 270 * math.sin(a)))
    d = f"M {pts((cx - 30, hinge_y))} L {pts(ends[0])}"
    for p, q in zip(ends, ends[1:]):
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        bulge = (mid[0] + (mid[0] - cx) * 0.1, mid[1] + (mid[1] - hinge_y) * 0.1)
        d += f" Q {pts(bulge)} {pts(q)}"
    d += f" L {pts((cx + 30, hinge_y))} Z"
    rib_lines = " ".join(f"M {pts((cx, hinge_y - 8))} L {pts(k.lerp_pt((cx, hinge_y - 8), p, 0.93))}"
                         for p in ends[1:-1])
    out = [f'<ellipse cx="{cx}" cy="{h - 12}" rx="200" ry="11" fill="{DEEP}" opacity="0.25"/>',
           f'<path d="{d}" fill="url(#fan)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>',
           f'<path d="{d}" fill="url(#inner)"/>',
           f'<path d="{rib_lines}" stroke="{deep}" stroke-width="3.5" stroke-linecap="round" opacity="0.45"/>',
           shine(110, 90, 46, 16, -38, 0.4)]
    # the lower valve: a dish whose back rim meets the fan and whose front bulges towards us
    dish = (f"M 10 {hinge_y - 40} C 70 {hinge_y - 8} 390 {hinge_y - 8} 450 {hinge_y - 40} "
            f"C 440 {hinge_y + 8} 360 {hinge_y + 30} {cx} {hinge_y + 30} "
            f"C 100 {hinge_y + 30} 20 {hinge_y + 8} 10 {hinge_y - 40} Z")
    out.append(f'<path d="{dish}" fill="url(#dish)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>')
    scallops = " ".join(f"M {fmt(x)} {fmt(hinge_y - 22 + 0.0004 * (x - cx) ** 2)} Q {fmt(x + 4)} {fmt(hinge_y + 16)} "
                        f"{fmt(x + 2)} {fmt(hinge_y + 22)}" for x in range(60, 420, 40))
    out.append(f'<path d="{scallops}" fill="none" stroke="{deep}" stroke-width="3" stroke-linecap="round" opacity="0.35"/>')
    out.append(f'<path d="M 70 {hinge_y - 12} C 160 {hinge_y + 2} 300 {hinge_y + 2} 390 {hinge_y - 12}" fill="none" '
               f'stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.55"/>')
    for x, y, r in ((34, hinge_y - 36, 13), (426, hinge_y - 36, 13), (62, hinge_y - 24, 8), (398, hinge_y - 24, 8)):
        out.append(s.pearl_bead(x, y, r))
    return doc(w, h, out, defs)


# ---------------------------------------------------------------- bars


def side_bar():
    """A pearl panel hanging from the right edge, rounded on the left, with a lavender rim, a shell
    crest at the top and a pearl string down its left edge."""
    w, h = 180, 630
    light, base, deep = k.LAVENDER
    defs = [s.gradients(), k.vgrad("rim", light, base), k.vgrad("panel", "#F4FCFB", k.AQUA[0], stop=0.8)]
    rim = f"M 200 6 L 44 6 Q 4 6 4 46 L 4 584 Q 4 624 44 624 L 200 624 Z"
    # the panel ends at x 154, so the thumbnails (from x 25) sit in its middle; the rim beyond it
    # runs against the screen's edge
    panel = "M 130 30 L 40 30 Q 16 30 16 54 L 16 576 Q 16 600 40 600 L 130 600 Q 154 600 154 576 L 154 54 Q 154 30 130 30 Z"
    out = [f'<path d="{rim}" fill="url(#rim)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>',
           f'<path d="{panel}" fill="url(#panel)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
           f'<path d="M 20 560 L 20 80" stroke="{k.AQUA[0]}" stroke-width="6" stroke-linecap="round" opacity="0.7"/>',
           shine(52, 16, 26, 5, 0, 0.55)]
    for y in range(70, 580, 34):
        out.append(s.pearl_bead(9, y, 4.5, stroke=1.5))
        out.append(s.pearl_bead(167, y + 17, 5, stroke=1.5))
    out.append(s.scallop(85, 18, 40, family=k.CORAL, gradient="g_coral", pearl=True))
    out.append(s.starfish(85, 614, 14, angle=10))
    return doc(w, h, out, defs)


def bottom_bar():
    """A lavender shelf across the bottom with a scalloped pearl rim on top and rounded upper corners
    (on screens wider than the bar, its ends look meant); the buttons sit on it."""
    w, h = 640, 124
    light, base, deep = k.LAVENDER
    defs = [s.gradients(), k.vgrad("shelf", light, base, stop=0.7)]
    top = 26
    # the sides run just outside the canvas, so the bar's edges are opaque and only its upper
    # corners are rounded
    d = f"M -2 130 L -2 {top + 24} Q -2 {top} 24 {top}"
    step = 592 / 12
    for i in range(12):
        x0 = 24 + i * step
        d += f" Q {fmt(x0 + step / 2)} {top - 12} {fmt(x0 + step)} {top}"
    d += f" Q 642 {top} 642 {top + 24} L 642 130 Z"
    out = [f'<path d="{d}" fill="url(#shelf)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>',
           f'<path d="M 10 {top + 24} Q 10 {top + 7} 28 {top + 6} L 612 {top + 6} Q 630 {top + 7} 630 {top + 24}" '
           f'fill="none" stroke="#FFFFFF" stroke-width="3" opacity="0.5"/>',
           f'<rect x="0" y="112" width="640" height="12" fill="{deep}" opacity="0.25"/>']
    for i in range(13):
        out.append(s.pearl_bead(24 + i * step, top, 5, stroke=1.5))
    return doc(w, h, out, defs)


# ---------------------------------------------------------------- category buttons and their icons
# Each icon is drawn in colour in a 64-unit box centred on (0, 0), y down.


TAIL = ("M -12 -30 C -4 -32 6 -30 12 -28 C 12 -14 8 -2 6 8 C 12 14 24 16 30 26 C 18 30 8 28 0 20 "
        "C -8 28 -20 30 -30 26 C -24 16 -12 12 -6 8 C -12 -4 -14 -18 -12 -30 Z")


def tail(scales_from=-20):
    light, base, deep = k.AQUA
    scales = " ".join(f"M {x - 4} {y} Q {x} {y + 5} {x + 4} {y}" for y in range(scales_from, 1, 10) for x in (-6, 2))
    return (f'<path d="{TAIL}" fill="url(#ic_aqua)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="{scales}" fill="none" stroke="{deep}" stroke-width="2" stroke-linecap="round" opacity="0.6"/>'
            f'<path d="M -20 24 Q -10 20 -2 18 M 20 24 Q 10 20 2 18" fill="none" stroke="{light}" stroke-width="2"/>')


def icon_skirt():
    """A tail with a frilled coral skirt wrapped round its top: the tail skirts."""
    light, base, deep = k.CORAL
    frill = ("M -16 -32 L 16 -32 C 18 -24 20 -18 24 -10 Q 18 -4 13 -9 Q 8 -2 2 -8 Q -4 -1 -9 -8 "
             "Q -15 -2 -20 -9 Q -25 -6 -24 -10 C -20 -18 -18 -24 -16 -32 Z")
    return (tail(0)
            + f'<path d="{frill}" fill="url(#ic_coral)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>'
            + f'<path d="M -8 -28 L -11 -12 M 3 -28 L 4 -11" stroke="{light}" stroke-width="2.5" stroke-linecap="round"/>'
            + f'<path d="M -17 -30 Q 0 -26 17 -30" fill="none" stroke="{k.GOLD[2]}" stroke-width="3" stroke-linecap="round"/>')


def icon_fin_jewels():
    """A tail's fin with a gold cuff, a gem and a pearl drop: the fin jewels."""
    gl, gb, gd = k.GOLD
    return (tail(-20)
            + f'<path d="M -9 2 Q 0 6 9 2 L 8 10 Q 0 14 -8 10 Z" fill="url(#ic_gold)" stroke="{gd}" stroke-width="2.5" '
              f'stroke-linejoin="round"/>'
            + f'<circle cx="0" cy="8" r="3.5" fill="{k.CORAL[1]}" stroke="{k.CORAL[2]}" stroke-width="2"/>'
            + s.pearl_bead(-18, 28, 4.5, stroke=1.5) + s.pearl_bead(18, 28, 4.5, stroke=1.5)
            + "".join(f'<path d="{k.star_path(x, y, r, r * 0.35, 4, rotation=-90, roundness=1)}" fill="#FFFFFF" '
                      f'stroke="{gd}" stroke-width="1.5"/>' for x, y, r in ((20, -22, 6), (-22, -12, 5))))


def icon_hair():
    """Long wavy hair around a little face, a bow on top: a hair style."""
    light, base, deep = k.CORAL
    skin = k.SKIN_A
    hair = ("M 0 -30 C 20 -30 30 -16 28 0 C 27 12 32 20 28 30 C 20 29 15 25 13 18 L 13 -2 "
            "C 13 -10 8 -14 0 -14 C -8 -14 -13 -10 -13 -2 L -13 18 C -15 25 -20 29 -28 30 "
            "C -32 20 -27 12 -28 0 C -30 -16 -20 -30 0 -30 Z")
    fringe = "M -15 -4 C -12 -16 6 -20 15 -4 C 8 -10 -2 -8 -6 -12 C -8 -7 -12 -6 -15 -4 Z"
    bow = ("M 14 -24 C 6 -34 -2 -26 6 -20 C 9 -18 12 -20 14 -24 Z "
           "M 14 -24 C 22 -34 30 -26 22 -20 C 19 -18 16 -20 14 -24 Z")
    return (f'<ellipse cx="0" cy="2" rx="13" ry="15" fill="url(#ic_skin)" stroke="{skin[2]}" stroke-width="2.5"/>'
            f'<circle cx="-5" cy="3" r="1.8" fill="{k.DEEP}"/><circle cx="5" cy="3" r="1.8" fill="{k.DEEP}"/>'
            f'<path d="M -4 9 Q 0 12 4 9" fill="none" stroke="{deep}" stroke-width="2" stroke-linecap="round"/>'
            f'<path d="{hair}" fill="url(#ic_coral)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="{fringe}" fill="url(#ic_coral)" stroke="{deep}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<path d="M -22 -2 C -24 8 -20 16 -22 24 M 22 -2 C 24 8 20 16 22 24" fill="none" stroke="{light}" '
            f'stroke-width="2.5" stroke-linecap="round"/>'
            f'<path d="{bow}" fill="url(#ic_lavender)" stroke="{k.LAVENDER[2]}" stroke-width="2.5" stroke-linejoin="round"/>'
            f'<circle cx="14" cy="-24" r="3.5" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="2"/>')


def icon_crown():
    light, base, deep = k.GOLD
    crown = ("M -28 14 L -30 -14 L -16 0 L -8 -24 L 0 -8 L 8 -24 L 16 0 L 30 -14 L 28 14 Q 0 22 -28 14 Z")
    return (f'<path d="{crown}" fill="url(#ic_gold)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M -27 8 Q 0 16 27 8" fill="none" stroke="{deep}" stroke-width="2" opacity="0.5"/>'
            f'<circle cx="0" cy="6" r="5" fill="{k.CORAL[1]}" stroke="{k.CORAL[2]}" stroke-width="2"/>'
            f'<circle cx="-15" cy="6" r="3.5" fill="{k.AQUA[1]}" stroke="{k.AQUA[2]}" stroke-width="2"/>'
            f'<circle cx="15" cy="6" r="3.5" fill="{k.AQUA[1]}" stroke="{k.AQUA[2]}" stroke-width="2"/>'
            + "".join(s.pearl_bead(x, y, 3.5, stroke=1.5) for x, y in ((-30, -16), (-8, -26), (8, -26), (30, -16)))
            + shine(-14, -4, 3, 6, 20, 0.6))


def icon_necklace():
    out = [f'<path d="M -26 -26 C -28 0 -12 14 0 16 C 12 14 28 0 26 -26" fill="none" stroke="{k.GOLD[2]}" '
           f'stroke-width="2.5"/>']
    for i in range(11):
        t = i / 10
        a = math.pi * t
        x = -26 * math.cos(a)
        y = -26 + 40 * math.sin(a) ** 1.3
        if abs(x) < 4 and y > 10:
            continue
        out.append(s.pearl_bead(x, y, 5, stroke=2))
    out.append(s.scallop(0, 22, 20, family=k.CORAL, gradient="g_coral", stroke=2))
    return "".join(out)


def icon_top():
    deep = k.LAVENDER[2]
    strap = (f'<path d="M -18 -28 L -12 -8 M 18 -28 L 12 -8 M -4 -6 L 4 -6" fill="none" stroke="{deep}" '
             f'stroke-width="3" stroke-linecap="round"/>')
    return (strap + s.scallop(-14, 2, 28, angle=-10, stroke=3) + s.scallop(14, 2, 28, angle=10, stroke=3)
            + s.pearl_bead(0, -4, 4, stroke=1.5))


# The buttons in menu order; the dress-up layer maps them to the item codes 120, 125, 126, 124, 129, 128.
CATEGORIES = [
    ("tops", icon_top),
    ("hair styles", icon_hair),
    ("tail skirts", icon_skirt),
    ("crowns", icon_crown),
    ("necklaces", icon_necklace),
    ("fin jewels", icon_fin_jewels),
]

# 74 px tiles: the row (six tiles, 10 apart in the bar's own points) stays inside the screen on phones
# up to 19.5:9, where the bar's average scale is well above its horizontal one.
BUTTON = 74


def category_button(icon, chosen):
    """A rounded tile with the category's icon on a pearl disc: aqua, or gold when chosen (then the
    icon sits 2 px lower, as a pressed look)."""
    size = BUTTON
    c = size / 2
    light, base, deep = k.GOLD if chosen else k.AQUA
    defs = [s.gradients(), k.vgrad("tile", light, base),
            k.vgrad("ic_aqua", k.AQUA[0], k.AQUA[1]), k.vgrad("ic_coral", k.CORAL[0], k.CORAL[1]),
            k.vgrad("ic_gold", k.GOLD[0], k.GOLD[1]), k.vgrad("ic_lavender", k.LAVENDER[0], k.LAVENDER[1]),
            k.vgrad("ic_skin", k.SKIN_A[0], k.SKIN_A[1]),
            k.rgrad("disc", [(0, "#FFFFFF", 0.95), (1, k.PEARL[1], 0.9)], fx=0.4, fy=0.35)]
    tile = f'x="4" y="4" width="{size - 8}" height="{size - 8}" rx="22"'
    dy = 2 if chosen else 0
    out = [f'<rect {tile} fill="url(#tile)"/>',
           f'<rect x="4" y="{size - 28}" width="{size - 8}" height="24" rx="12" fill="{deep}" opacity="0.2"/>',
           f'<circle cx="{c}" cy="{c + dy}" r="28" fill="url(#disc)" stroke="{deep}" stroke-width="2" opacity="0.95"/>',
           f'<g transform="translate({c} {c + dy}) scale(0.8)">{icon()}</g>',
           f'<rect {tile} fill="none" stroke="{deep}" stroke-width="4"/>',
           shine(18, 12, 9, 3.5, -12, 0.5 if not chosen else 0.7)]
    if chosen:
        # sparkles at two corners: the tile shines while it is the chosen category
        for x, y, r in ((size - 8, 9, 6.5), (9, size - 9, 5)):
            out.append(f'<path d="{k.star_path(x, y, r, r * 0.35, 4, rotation=-90, roundness=1)}" fill="#FFFFFF" '
                       f'stroke="{deep}" stroke-width="1.5"/>')
    return doc(size, size, out, defs)


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("DressupScene/bg.svg", grotto_bg())
    gen.add("DressupScene/garland.svg", garland())
    for n, (x, y, extent, draw) in enumerate(SAND_GROTTO, 1):
        gen.add(f"DressupScene/Sand/{n}.svg", s.round_piece(draw, extent))
    gen.add("DressupScene/light rays left.svg", light_rays(False))
    gen.add("DressupScene/light rays right.svg", light_rays(True))
    gen.add("DressupScene/shell.svg", clam_shell())
    gen.add("DressupScene/sidebar.svg", side_bar())
    gen.add("DressupScene/bottombar.svg", bottom_bar())
    for n, (_, icon) in enumerate(CATEGORIES, 1):
        gen.add(f"DressupScene/items btns/{n}.svg", category_button(icon, False))
        gen.add(f"DressupScene/items btns/{n}s.svg", category_button(icon, True))
    return gen


if __name__ == "__main__":
    k.run(build())
