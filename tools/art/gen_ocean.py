#!/usr/bin/env python3
"""The ocean clean-up's pictures (OceanCleanScene/): the sea, its dirt, the sewerage pipe with its tap,
the pouring drainage, the pointing hand, eight pieces of garbage and their glows, the message bar with
its two mermaids and texts, the two help boards and the two praise pictures.

The screen fixes the geometry (design points, y up, from a picture's bottom-left corner):
  pipe      330 x 130, anchor (0, 0.5) at (0, 560): the tap's wheel (cork) sits at the pipe's (79, 97),
            on the valve stem; the drainage is centred at the pipe's (276, -25), behind it, under the
            mouth of the pipe's elbow (x 248 to 304 at y 0); the hand's centre is put at the pipe's
            (100, 70), so the hand's fingertip points 21 left and 27 up, at the wheel.
  hand      100 x 100; later centred at (395, 208), the fingertip on piece 3 at (376, 235).
  dirt      640 x 800, centred at (320, 400): from the bottom of the screen to y 800, the plume
            pouring from the pipe's mouth at (276, 470).
  textbar   640 x 220, anchor (0.5, 0) at the bottom of the screen; the text is centred at the bar's
            (457, 100) and the mermaid stands on its bottom-left corner.
  welldone  317 x 65 and goodjob 294 x 65: the rays turn at their centres, (158.5, 32.5) and (147, 32.5).
  bg        stretched per axis; what lies on its sand is Sand/1..5, centred on the points SAND gives,
            and its bubbles are MakeupScene/bgbubble, all laid on it by the screen at the average scale.
  garbage   each glow is its piece's outline grown by a soft gold rim, on a canvas 2 x 18 px larger,
            so the two share their centre (the screen centres the glow on its piece).
"""

import math
import re
import sys

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

import svgkit as k
import seakit as s
import gen_backdrops as backdrops
import gen_characters as characters
from svgkit import fmt, pts

W, H = 640, 960
OUT = "OceanCleanScene/"

# Colours with a reason beyond the palette: the dirty water and the pipe's old metal.
MURK = ("#B5A46A", "#8A7A4A", "#5A4A2A")
METAL = ("#E2EAE8", "#9DB4B1", "#4E6664")
RUST = "#B7811C"
PLUM = "#4A2A44"

# ---------------------------------------------------------------- the sea


def background():
    defs = "\n".join([backdrops.water_defs(), s.gradients(),
                      k.vgrad("rock", k.LAVENDER[0], k.LAVENDER[1]),
                      k.lgrad("rockshade", [(0, k.LAVENDER[2], 0), (1, k.LAVENDER[2], 0.35)], x1=0, y1=0, x2=1, y2=0)])
    out = ['<rect width="640" height="960" fill="url(#water)"/>',
           backdrops.light_shafts([(120, 70, 220, 150), (330, 90, 420, 170), (520, 60, 640, 130)]),
           backdrops.far_reef(790, [50, 90, 40, 80, 60, 100, 45]),
           backdrops.far_reef(830, [30, 60, 25, 55, 35])]
    # The rock wall on the left that the sewerage pipe comes out of (design y 480 to 660).
    rock = ("M 0 280 C 30 276 58 296 62 330 C 66 360 50 380 58 410 C 66 440 84 452 78 490 "
            "C 72 530 44 540 40 570 C 36 600 20 620 0 624 Z")
    out.append(f'<path d="{rock}" fill="url(#rock)" stroke="{k.LAVENDER[2]}" stroke-width="4" stroke-linejoin="round"/>')
    out.append(f'<path d="{rock}" fill="url(#rockshade)"/>')
    out.append(f'<path d="M 10 330 C 24 340 34 356 30 378 M 20 500 C 34 510 44 530 36 552" fill="none" '
               f'stroke="{k.LAVENDER[2]}" stroke-width="3" stroke-linecap="round" opacity="0.45"/>')
    out.append(f'<ellipse cx="22" cy="310" rx="14" ry="6" fill="#FFFFFF" opacity="0.35" transform="rotate(-15 22 310)"/>')
    # pits and barnacles on the rock, and tufts of weed on its ledges
    for x, y, r in ((30, 420, 7), (46, 456, 4), (18, 540, 5), (40, 350, 4)):
        out.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{k.LAVENDER[2]}" opacity="0.35"/>')
    for x, y in ((52, 392), (24, 596)):
        out.append(f'<path d="M {x - 7} {y} Q {x} {y - 12} {x + 7} {y} Z" fill="{k.PEARL[1]}" stroke="{k.PEARL[2]}" '
                   f'stroke-width="2" stroke-linejoin="round"/>')
    out.append(s.weed_blade(60, 336, 46, 10, 6, 0.4))
    out.append(s.weed_blade(70, 488, 40, 9, -5, 1.2))
    # a little coral on the rock's foot and a fan in the middle distance
    out.append(s.fan_coral(470, 850, 58, family=k.LAVENDER, gradient="g_lavender", tilt=8))
    out.append(s.coral_tree(300, 860, 170, family=k.CORAL, gradient="g_coral", seed=14, width=14))
    out.append(s.weed_blade(400, 870, 160, 22, 14, 0.6))
    out.append(s.weed_blade(246, 870, 130, 18, -12, 1.7))
    # the sand and what lies on it
    out.append(s.sand(846, W, H, [-20, 12, -16, 14, -22, 10, -14]))
    return k.svg_doc(W, H, "\n".join(out), defs)


# What lies on the sand, as pictures of their own (the backdrop is stretched per axis; the screen lays
# these on it at the average scale): (centre x, centre y from the top, half the picture's side, drawing).
SAND = [
    (420, 906, 30, lambda x, y: s.scallop(x, y, 44, angle=-14, family=k.CORAL, gradient="g_coral")),
    (86, 926, 26, lambda x, y: s.starfish(x, y, 22, angle=12)),
    (600, 930, 24, lambda x, y: s.scallop(x, y, 34, angle=10, pearl=True)),
    (330, 940, 11, lambda x, y: s.pearl_bead(x, y, 8)),
    (250, 944, 18, lambda x, y: s.starfish(x, y, 14, angle=-18, family=k.CORAL, gradient="g_coral", stroke=2)),
]


def blob(gid, cx, cy, rx, ry, colour, opacity):
    """A soft cloud of murk: a radial gradient fading to nothing at its rim (no filter needed)."""
    grad = k.rgrad(gid, [(0, colour, opacity), (0.6, colour, opacity * 0.6), (1, colour, 0)])
    shape = f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="url(#{gid})"/>'
    return grad, shape


def dirt():
    """The dirty water over the sea: a haze over the lower screen and a plume from the pipe's mouth
    (design (276, 470), here (276, 330)) spreading over the sea floor."""
    light, base, deep = MURK
    defs = [k.lgrad("haze", [(0, base, 0), (0.2, base, 0.3), (1, deep, 0.45)])]
    out = ['<rect width="640" height="800" fill="url(#haze)"/>']
    clouds = [  # cx, cy (picture pixels, y down), rx, ry, colour, opacity
        (282, 390, 70, 60, base, 0.75), (300, 470, 110, 80, base, 0.7), (250, 570, 170, 110, deep, 0.55),
        (420, 620, 190, 120, base, 0.55), (130, 660, 170, 110, base, 0.55), (330, 720, 320, 120, deep, 0.5),
        (540, 470, 120, 90, base, 0.4), (110, 470, 100, 80, base, 0.4), (470, 240, 130, 90, base, 0.3),
        (160, 250, 120, 80, base, 0.28), (330, 160, 140, 70, base, 0.22),
    ]
    for i, (cx, cy, rx, ry, colour, opacity) in enumerate(clouds):
        grad, shape = blob(f"murk{i}", cx, cy, rx, ry, colour, opacity)
        defs.append(grad)
        out.append(shape)
    # flecks of muck drifting in it
    rnd = s._Rand(7)
    for _ in range(46):
        x, y = rnd.between(20, 620), rnd.between(300, 790)
        r = rnd.between(2, 5)
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{deep}" opacity="{fmt(rnd.between(0.3, 0.6))}"/>')
    return k.svg_doc(640, 800, "\n".join(out), "\n".join(defs))


# ---------------------------------------------------------------- the pipe, its tap and the drainage

PIPE_W, PIPE_H = 330, 130


def pipe():
    """Drawn in y-up pipe coordinates, flipped into the picture."""
    light, base, deep = METAL
    defs = [k.lgrad("metal", [(0, light, 1), (0.55, base, 1), (1, deep, 1)], x1=0, y1=78, x2=0, y2=8,
                    units="userSpaceOnUse"),
            k.lgrad("metalside", [(0, base, 1), (0.45, light, 1), (1, base, 1)], x1=248, y1=0, x2=304, y2=0,
                    units="userSpaceOnUse")]
    body = "M 0 78 L 248 78 A 56 56 0 0 1 304 22 L 304 8 L 248 8 L 248 22 L 0 22 Z"
    b = [f'<path d="{body}" fill="url(#metal)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>',
         # the downward mouth shaded round, as a tube seen from the side
         f'<rect x="250" y="8" width="52" height="16" fill="url(#metalside)"/>',
         f'<path d="M 248 22 L 304 22" stroke="{deep}" stroke-width="3" opacity="0.5"/>',
         # a light line along the top of the tube and round the bend
         f'<path d="M 6 68 L 244 68 A 46 46 0 0 1 290 30" fill="none" stroke="#FFFFFF" stroke-width="6" '
         f'stroke-linecap="round" opacity="0.45"/>']
    # flanges with bolts, and the lip of the mouth
    for x in (14, 170):
        b.append(f'<rect x="{x}" y="14" width="14" height="72" rx="4" fill="url(#metal)" stroke="{deep}" stroke-width="3"/>')
        for y in (24, 76):
            b.append(f'<circle cx="{x + 7}" cy="{y}" r="3" fill="{deep}"/>')
    b.append(f'<rect x="240" y="0" width="72" height="14" rx="4" fill="url(#metal)" stroke="{deep}" stroke-width="3"/>')
    b.append(f'<ellipse cx="276" cy="2" rx="28" ry="3" fill="{MURK[2]}" opacity="0.8"/>')
    # rust and a dirty drip down the mouth
    for x, y, rx, ry in ((120, 34, 10, 5), (212, 60, 7, 4), (60, 30, 6, 3), (296, 40, 5, 7)):
        b.append(f'<ellipse cx="{x}" cy="{y}" rx="{rx}" ry="{ry}" fill="{RUST}" opacity="0.35"/>')
    # the valve under the tap's wheel: a collar on the pipe and a stem up to the wheel's hub at (79, 97)
    b.append(f'<rect x="64" y="74" width="30" height="10" rx="3" fill="url(#metal)" stroke="{deep}" stroke-width="3"/>')
    b.append(f'<rect x="73" y="82" width="12" height="17" fill="{base}" stroke="{deep}" stroke-width="3"/>')
    content = f'<g transform="matrix(1 0 0 -1 0 {PIPE_H})">\n' + "\n".join(b) + "\n</g>"
    return k.svg_doc(PIPE_W, PIPE_H, content, "\n".join(defs))


def cork():
    """The tap's wheel, 64 x 64, turned half round when it is tapped: a coral ring with grips, three
    spokes to a gold hub, and one gold knob on the rim, so the turn shows."""
    light, base, deep = k.CORAL
    gl, gb, gd = k.GOLD
    defs = [k.vgrad("wheel", light, base), k.vgrad("hub", gl, gb)]
    c = 32
    b = []
    for a in (0, 120, 240):
        b.append(f'<rect x="{c - 4}" y="{c - 22}" width="8" height="22" rx="4" fill="url(#wheel)" stroke="{deep}" '
                 f'stroke-width="2.5" transform="rotate({a} {c} {c})"/>')
    # grips round the rim
    for i in range(10):
        a = math.radians(i * 36 + 18)
        b.append(f'<circle cx="{fmt(c + 24 * math.cos(a))}" cy="{fmt(c + 24 * math.sin(a))}" r="5" fill="{base}" '
                 f'stroke="{deep}" stroke-width="2.5"/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="21" fill="none" stroke="{deep}" stroke-width="11"/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="21" fill="none" stroke="url(#wheel)" stroke-width="6"/>')
    b.append(f'<path d="M 15 22 A 19 19 0 0 1 28 12" fill="none" stroke="#FFFFFF" stroke-width="3" '
             f'stroke-linecap="round" opacity="0.65"/>')
    b.append(f'<circle cx="{c}" cy="{c}" r="8" fill="url(#hub)" stroke="{gd}" stroke-width="3"/>')
    b.append(f'<circle cx="{c - 2.5}" cy="{c - 2.5}" r="2.5" fill="#FFFFFF" opacity="0.7"/>')
    b.append(f'<circle cx="{c}" cy="{c + 21}" r="5.5" fill="url(#hub)" stroke="{gd}" stroke-width="2.5"/>')
    return k.svg_doc(64, 64, "\n".join(b), "\n".join(defs))


DRAIN_W, DRAIN_H = 90, 110


def drainage(frame):
    """The dirty water pouring from the pipe's mouth, centred on the pipe's (276, -25): the mouth's
    bottom (pipe y 0, x 248 to 304) is at this picture's (17 to 73, 30). The top 30 px hide behind
    the pipe. The stream falls, thins into two tongues and breaks into drops; the two frames wobble
    its edges and move the drops."""
    light, base, deep = MURK
    phase = 0.0 if frame == 1 else math.pi
    defs = [k.lgrad("pour", [(0, base, 0.95), (0.45, base, 0.85), (1, base, 0)]),
            k.lgrad("sheen", [(0, light, 0.8), (1, light, 0)])]
    b = []
    # the main stream: as wide as the mouth, a little wider as it falls, its edges rippling
    left, right = [], []
    steps = 12
    for i in range(steps + 1):
        t = i / steps
        y = 8 + t * 84
        half = 24 + 8 * t
        left.append((45 - half + 3.5 * math.sin(phase + t * 8), y))
        right.append((45 + half + 3.5 * math.sin(phase + 1.3 + t * 7), y))
    # the bottom edge breaks into two tongues (listed right to left)
    bottom = [(45 + 22, 100), (52, 88), (45, 96 + 6 * math.sin(phase)), (38, 86), (45 - 22, 102)]
    d = ("M " + " L ".join(pts(p) for p in left) + " L " + " L ".join(pts(p) for p in reversed(bottom))
         + " L " + " L ".join(pts(p) for p in reversed(right)) + " Z")
    b.append(f'<path d="{d}" fill="url(#pour)" stroke-linejoin="round"/>')
    # light streaks down the stream
    for x, w in ((30, 4), (44, 3), (58, 4)):
        wob = 4 * math.sin(phase + x)
        b.append(f'<path d="M {x} 28 Q {fmt(x + wob)} 56 {fmt(x + (x - 45) * 0.35 - wob * 0.5)} 84" fill="none" '
                 f'stroke="url(#sheen)" stroke-width="{w}" stroke-linecap="round"/>')
    drops = [(16, 90, 4), (76, 84, 3.5), (26, 104, 3), (66, 102, 3.5), (10, 72, 2.5), (84, 70, 2.5)]
    if frame == 2:
        drops = [(12, 98, 3.5), (80, 94, 4), (22, 80, 3), (64, 106, 3), (86, 76, 2.5), (40, 106, 2.5)]
    for x, y, r in drops:
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{base}" opacity="0.8"/>')
    return k.svg_doc(DRAIN_W, DRAIN_H, "\n".join(b), "\n".join(defs))


def hand():
    """A pointing hand, 100 x 100, its index fingertip 21 left of and 27 above its centre."""
    light, base, deep = k.SKIN_A
    al, ab, ad = k.AQUA
    defs = [k.vgrad("skin", light, base), k.vgrad("cuff", al, ab)]
    # drawn pointing straight up, the fingertip at (0, -34) from the centre, then turned up-left
    angle = -math.degrees(math.atan2(21, 27))
    outline = ("M -7 -27 C -7 -37 7 -37 7 -27 L 7 -8 C 7 -14 17 -14 17 -7 C 17 -12 26 -12 26 -4 "
               "C 26 -8 33 -7 33 0 L 33 14 C 33 26 24 32 14 32 L 0 32 C -10 32 -14 26 -18 20 "
               "L -26 6 C -30 0 -24 -6 -18 -2 L -7 6 Z")
    b = [f'<g transform="translate(50 50) rotate({fmt(angle)})">',
         f'<rect x="-6" y="29" width="36" height="13" rx="5" fill="url(#cuff)" stroke="{ad}" stroke-width="3"/>',
         f'<path d="{outline}" fill="url(#skin)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
         # the folded fingers and the thumb's crease
         f'<path d="M 7 -8 L 7 3 M 17 -7 L 17 3 M 26 -4 L 26 4 M -7 6 L -2 14" fill="none" stroke="{deep}" '
         f'stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>',
         f'<path d="M -4 -30 C -4 -26 4 -26 4 -30" fill="none" stroke="{deep}" stroke-width="2" opacity="0.6"/>',
         f'<ellipse cx="-2.5" cy="-16" rx="2.5" ry="7" fill="#FFFFFF" opacity="0.5"/>',
         '</g>']
    return k.svg_doc(100, 100, "\n".join(b), "\n".join(defs))


# ---------------------------------------------------------------- garbage

GLOW_MARGIN = 18


class Piece:
    """A piece of garbage: its canvas size, its drawing and the outline shapes its glow follows."""

    def __init__(self, w, h, defs, body, outline, transform=""):
        self.w, self.h = w, h
        self.defs, self.body, self.outline, self.transform = defs, body, outline, transform

    def svg(self):
        content = f'<g transform="{self.transform}">\n{self.body}\n</g>' if self.transform else self.body
        return k.svg_doc(self.w, self.h, content, self.defs)

    def glow_svg(self):
        """Gold rims of falling strength around the outline: a soft halo without a filter."""
        gl, gb, gd = k.GOLD
        rings = [(34, gl, 0.25), (24, gl, 0.35), (14, gb, 0.5), (6, "#FFFFFF", 0.75)]
        shapes = []
        for width, colour, opacity in rings:
            shapes.append(f'<g fill="{colour}" stroke="{colour}" stroke-width="{width}" stroke-linejoin="round" '
                          f'opacity="{fmt(opacity)}">{self.outline}</g>')
        inner = f'<g transform="{self.transform}">' + "".join(shapes) + "</g>" if self.transform else "".join(shapes)
        m = GLOW_MARGIN
        return k.svg_doc(self.w + 2 * m, self.h + 2 * m, f'<g transform="translate({m} {m})">{inner}</g>')


def garbage_bottle():
    al, ab, ad = k.AQUA
    cl, cb, cd = k.CORAL
    outline_d = ("M 34 12 L 46 12 L 46 26 C 46 32 60 36 60 46 L 60 88 C 60 94 56 96 50 96 L 30 96 "
                 "C 24 96 20 94 20 88 L 20 46 C 20 36 34 32 34 26 Z")
    defs = "\n".join([k.lgrad("glass", [(0, al, 0.95), (1, ab, 0.9)], x1=0, y1=0, x2=1, y2=0), k.vgrad("cap", cl, cb)])
    body = "\n".join([
        f'<path d="{outline_d}" fill="url(#glass)" stroke="{ad}" stroke-width="3" stroke-linejoin="round"/>',
        f'<rect x="20" y="56" width="40" height="18" fill="{k.PEARL[0]}" stroke="{ad}" stroke-width="2.5" opacity="0.95"/>',
        f'<path d="M 28 61 L 52 61 M 28 68 L 44 68" stroke="{cb}" stroke-width="3" stroke-linecap="round"/>',
        f'<rect x="32" y="4" width="16" height="12" rx="3" fill="url(#cap)" stroke="{cd}" stroke-width="3"/>',
        f'<path d="M 27 44 L 27 86" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.55"/>',
    ])
    outline = f'<path d="{outline_d}"/><rect x="32" y="4" width="16" height="12" rx="3"/>'
    return Piece(90, 100, defs, body, outline, "rotate(28 45 50) translate(5 0)")


def garbage_can():
    ml, mb, md = METAL
    gl, gb, gd = k.GOLD
    defs = "\n".join([k.lgrad("tin", [(0, mb, 1), (0.4, ml, 1), (1, mb, 1)], x1=0, y1=0, x2=1, y2=0),
                      k.vgrad("label", gl, gb)])
    body = "\n".join([
        f'<path d="M 12 18 L 12 74 C 12 82 58 82 58 74 L 58 18 Z" fill="url(#tin)" stroke="{md}" stroke-width="3" '
        f'stroke-linejoin="round"/>',
        f'<path d="M 12 32 L 58 32 L 58 62 C 46 66 24 66 12 62 Z" fill="url(#label)" stroke="{gd}" stroke-width="2.5"/>',
        f'<path d="{k.star_path(35, 47, 9, 4.5, roundness=1)}" fill="#FFFFFF" opacity="0.85"/>',
        f'<ellipse cx="35" cy="18" rx="23" ry="7" fill="{ml}" stroke="{md}" stroke-width="3"/>',
        # the lid torn open and standing up
        f'<path d="M 16 16 C 14 2 32 -2 44 6 L 40 17 Z" fill="{mb}" stroke="{md}" stroke-width="2.5" '
        f'stroke-linejoin="round" transform="translate(0 4)"/>',
        f'<path d="M 22 40 L 22 72" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.5"/>',
        # a dent
        f'<path d="M 50 66 Q 44 70 48 76" fill="none" stroke="{md}" stroke-width="2.5" stroke-linecap="round"/>',
    ])
    outline = ('<path d="M 12 18 L 12 74 C 12 82 58 82 58 74 L 58 18 Z"/><ellipse cx="35" cy="18" rx="23" ry="7"/>'
               '<path d="M 16 20 C 14 6 32 2 44 10 L 40 21 Z"/>')
    return Piece(70, 86, defs, body, outline, "rotate(-14 35 43)")


def garbage_bag():
    ll, lb, ld = k.LAVENDER
    outline_d = ("M 14 34 C 10 60 12 84 30 92 C 46 98 64 98 78 90 C 92 80 90 56 84 34 "
                 "C 80 28 74 30 70 34 C 62 40 34 40 26 34 C 22 30 16 30 14 34 Z")
    handles = "M 26 34 C 20 10 44 6 44 26 M 70 34 C 76 10 52 6 52 26"
    defs = k.lgrad("plastic", [(0, k.PEARL[0], 0.92), (1, ll, 0.88)], x1=0, y1=0, x2=0, y2=1)
    body = "\n".join([
        f'<path d="{handles}" fill="none" stroke="{ld}" stroke-width="9" stroke-linecap="round"/>',
        f'<path d="{handles}" fill="none" stroke="{ll}" stroke-width="4" stroke-linecap="round"/>',
        f'<path d="{outline_d}" fill="url(#plastic)" stroke="{ld}" stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="M 32 46 C 30 60 34 74 40 84 M 60 48 C 64 62 62 76 56 86" fill="none" stroke="{lb}" '
        f'stroke-width="2.5" stroke-linecap="round" opacity="0.7"/>',
        f'<path d="M 22 46 C 20 58 22 70 26 78" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" '
        f'opacity="0.6"/>',
    ])
    outline = f'<path d="{outline_d}"/><path d="{handles}" fill="none" stroke-linecap="round"/>'
    return Piece(96, 100, defs, body, outline, "rotate(10 48 50)")


def garbage_boot():
    bl, bb, bd = k.SKIN_B
    outline_d = ("M 26 6 L 56 6 L 58 50 C 70 52 90 56 96 66 C 100 74 96 80 88 80 L 18 80 C 12 80 10 74 12 66 "
                 "L 20 40 Z")
    defs = k.vgrad("leather", bl, bb)
    body = "\n".join([
        f'<path d="{outline_d}" fill="url(#leather)" stroke="{bd}" stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="M 12 70 L 96 70 C 98 74 96 80 88 80 L 18 80 C 12 80 10 76 12 70 Z" fill="{bd}" opacity="0.85"/>',
        f'<path d="M 26 6 L 56 6 L 56 14 L 25 14 Z" fill="{bb}" stroke="{bd}" stroke-width="2.5"/>',
        # laces
        f'<path d="M 40 22 L 52 28 M 40 32 L 54 38 M 42 42 L 56 48 M 52 22 L 40 28 M 54 32 L 40 38" '
        f'stroke="{k.PEARL[1]}" stroke-width="3" stroke-linecap="round"/>',
        # a hole in the toe, worn through
        f'<ellipse cx="80" cy="62" rx="6" ry="4" fill="{PLUM}" opacity="0.7"/>',
        f'<path d="M 30 20 C 28 34 24 46 20 58" fill="none" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
        f'opacity="0.4"/>',
    ])
    return Piece(104, 86, defs, body, f'<path d="{outline_d}"/>', "rotate(-8 52 43)")


def garbage_soda():
    cl, cb, cd = k.CORAL
    ml, mb, md = METAL
    # a can crushed in the middle
    outline_d = ("M 14 10 L 44 10 L 46 26 L 36 34 L 48 44 L 46 62 L 12 62 L 10 44 L 22 34 L 12 26 Z")
    defs = k.vgrad("red", cl, cb)
    body = "\n".join([
        f'<path d="{outline_d}" fill="url(#red)" stroke="{cd}" stroke-width="3" stroke-linejoin="round"/>',
        f'<path d="M 12 26 L 22 34 L 10 44 M 46 26 L 36 34 L 48 44" fill="none" stroke="{cd}" stroke-width="2.5" '
        f'stroke-linejoin="round" opacity="0.7"/>',
        f'<path d="M 14 10 L 44 10 L 42 4 L 16 4 Z" fill="{ml}" stroke="{md}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M 12 62 L 46 62 L 44 68 L 14 68 Z" fill="{mb}" stroke="{md}" stroke-width="2.5" stroke-linejoin="round"/>',
        f'<path d="M 20 46 Q 29 40 38 46" fill="none" stroke="#FFFFFF" stroke-width="3.5" stroke-linecap="round"/>',
        f'<path d="M 18 14 L 18 24" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" opacity="0.55"/>',
    ])
    outline = f'<path d="{outline_d}"/><path d="M 14 10 L 44 10 L 42 4 L 16 4 Z M 12 62 L 46 62 L 44 68 L 14 68 Z"/>'
    return Piece(76, 72, defs, body, outline, "translate(9 0) rotate(-60 29 36)")


def garbage_rings():
    pl, pb, pd = k.PEARL
    holes = []
    for row in range(2):
        for col in range(3):
            holes.append((22 + col * 28, 22 + row * 26))
    frame = "M 6 10 C 6 4 10 2 16 2 L 90 2 C 96 2 100 4 100 10 L 100 58 C 100 64 96 66 90 66 L 16 66 C 10 66 6 64 6 58 Z"
    hole_d = " ".join(f"M {x - 11} {y} A 11 9 0 1 0 {x + 11} {y} A 11 9 0 1 0 {x - 11} {y} Z" for x, y in holes)
    defs = k.vgrad("ring", pl, pb)
    body = "\n".join([
        f'<path d="{frame} {hole_d}" fill="url(#ring)" fill-rule="evenodd" stroke="{pd}" stroke-width="3" '
        f'stroke-linejoin="round"/>',
        f'<path d="M 14 8 L 60 8" stroke="#FFFFFF" stroke-width="3" stroke-linecap="round" opacity="0.8"/>',
    ])
    outline = f'<path d="{frame} {hole_d}" fill-rule="evenodd"/>'
    return Piece(106, 84, defs, body, outline, "translate(0 8) rotate(12 53 34)")


def garbage_peel():
    gl, gb, gd = k.GOLD
    # the peel's three flaps hanging from the stalk
    flaps = ["M 40 20 C 24 28 10 50 8 74 C 16 70 22 60 30 50 C 34 40 38 30 42 24 Z",
             "M 42 22 C 40 42 38 62 42 84 C 48 72 50 52 48 34 Z",
             "M 44 20 C 60 26 76 44 82 70 C 72 66 64 56 56 46 C 50 36 46 28 44 22 Z"]
    stalk = "M 38 22 L 36 8 C 36 4 44 4 46 8 L 46 22 Z"
    defs = k.vgrad("peel", gl, gb)
    body = [f'<path d="{stalk}" fill="{k.SKIN_B[1]}" stroke="{k.SKIN_B[2]}" stroke-width="3" stroke-linejoin="round"/>']
    for d in flaps:
        body.append(f'<path d="{d}" fill="url(#peel)" stroke="{gd}" stroke-width="3" stroke-linejoin="round"/>')
    for x, y in ((18, 60), (44, 60), (68, 56), (30, 44)):
        body.append(f'<circle cx="{x}" cy="{y}" r="2.5" fill="{k.SKIN_B[2]}" opacity="0.7"/>')
    body.append(f'<path d="M 28 40 C 22 50 18 60 16 68" fill="none" stroke="#FFFFFF" stroke-width="3" '
                f'stroke-linecap="round" opacity="0.5"/>')
    outline = "".join(f'<path d="{d}"/>' for d in flaps + [stalk])
    return Piece(90, 92, defs, "\n".join(body), outline, "rotate(-20 45 46)")


def garbage_jar():
    al, ab, ad = k.AQUA
    ll, lb, ld = k.LAVENDER
    outline_d = "M 18 20 L 52 20 C 60 24 62 32 62 40 L 62 78 C 62 86 56 90 48 90 L 22 90 C 14 90 8 86 8 78 L 8 40 C 8 32 10 24 18 20 Z"
    defs = "\n".join([k.lgrad("jar", [(0, al, 0.9), (1, ab, 0.85)], x1=0, y1=0, x2=1, y2=0), k.vgrad("lid", ll, lb)])
    body = "\n".join([
        f'<path d="{outline_d}" fill="url(#jar)" stroke="{ad}" stroke-width="3" stroke-linejoin="round"/>',
        f'<rect x="14" y="6" width="42" height="16" rx="4" fill="url(#lid)" stroke="{ld}" stroke-width="3"/>',
        f'<path d="M 20 10 L 20 18 M 28 10 L 28 18 M 36 10 L 36 18 M 44 10 L 44 18 M 52 10 L 52 18" stroke="{ld}" '
        f'stroke-width="2" opacity="0.6"/>',
        f'<rect x="8" y="48" width="54" height="22" fill="{k.PEARL[0]}" stroke="{ad}" stroke-width="2.5"/>',
        f'<path d="M 18 59 L 50 59" stroke="{lb}" stroke-width="4" stroke-linecap="round"/>',
        f'<path d="M 16 32 L 16 44 M 16 74 L 16 82" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.6"/>',
        # murky water left inside
        f'<path d="M 10 80 C 24 76 46 84 60 78 L 60 80 C 60 86 56 88 48 88 L 22 88 C 14 88 10 86 10 80 Z" '
        f'fill="{MURK[1]}" opacity="0.6"/>',
    ])
    outline = f'<path d="{outline_d}"/><rect x="14" y="6" width="42" height="16" rx="4"/>'
    return Piece(70, 96, defs, body, outline, "rotate(16 35 48)")


GARBAGE = [garbage_bottle, garbage_can, garbage_bag, garbage_boot, garbage_soda, garbage_rings, garbage_peel,
           garbage_jar]

# ---------------------------------------------------------------- the message bar

BAR_W, BAR_H = 640, 220


def textbar():
    pl, pb, pd = k.PEARL
    ll, lb, ld = k.LAVENDER
    defs = "\n".join([k.vgrad("board", pl, pb), k.vgrad("trim", ll, lb)])
    top = 34
    board = (f"M 0 {BAR_H} L 0 {top + 30} C 0 {top + 10} 12 {top} 32 {top} L {BAR_W - 32} {top} "
             f"C {BAR_W - 12} {top} {BAR_W} {top + 10} {BAR_W} {top + 30} L {BAR_W} {BAR_H} Z")
    b = [f'<path d="{board}" fill="url(#trim)" stroke="{ld}" stroke-width="4" stroke-linejoin="round"/>',
         f'<rect x="14" y="{top + 14}" width="{BAR_W - 28}" height="{BAR_H - top - 14}" rx="22" fill="url(#board)" '
         f'stroke="{pd}" stroke-width="3"/>',
         f'<path d="M 40 {top + 7} L {BAR_W - 40} {top + 7}" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
         f'opacity="0.45"/>']
    # pearls along the trim, shells at the top corners
    for i in range(1, 16):
        b.append(s.pearl_bead(BAR_W * i / 16, top + 1, 5))
    b.append(s.scallop(30, top + 4, 40, angle=-20, family=k.CORAL, gradient="g_coral"))
    b.append(s.scallop(BAR_W - 30, top + 4, 40, angle=20, family=k.CORAL, gradient="g_coral"))
    defs += "\n" + s.gradients()
    return k.svg_doc(BAR_W, BAR_H, "\n".join(b), defs)


MESSAGE_W, MESSAGE_H = 330, 170
MESSAGES = {
    1: ["Help! The sea", "is so dirty.", "Please help me", "clean it!"],
    2: ["Thank you!", "The sea is clean", "and sparkly", "again!"],
}


def message(n):
    """The words the bar's voice says, water-deep on the bar's pearl ground, centred on the bar's
    (457, 100)."""
    lines = MESSAGES[n]
    size = 30
    gap = 38
    y0 = MESSAGE_H / 2 - gap * (len(lines) - 1) / 2 + size * 0.36
    b = [k.text(MESSAGE_W / 2, y0 + i * gap, size, line, fill=k.DEEP, outline=None) for i, line in enumerate(lines)]
    # the first line, a call, in coral
    b[0] = k.text(MESSAGE_W / 2, y0, size, lines[0], fill=k.CORAL[2], outline=None)
    return k.svg_doc(MESSAGE_W, MESSAGE_H, "\n".join(b))


# The mermaid over the bar's left end: the character's parts composed as the spa screen places them,
# cut at the chest. A window of face coordinates (x from BUST_X0, y from BUST_Y1 down to BUST_Y0).
BUST_X0, BUST_X1 = -84.0, 480.0
BUST_Y0, BUST_Y1 = -150.0, 540.0
BUST_SCALE = 0.5
BODY_CLIP_X = 420.0  # face x beyond which the body picture holds only tail
BUST_PARTS = ["body", "face", "eyebrows", "sclera", "eyes", "hair"]


def _prefixed(svg, prefix):
    """A part's SVG with its ids made unique, so several parts can share one document."""
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", svg)


def mermaid(n):
    c = characters.CHARACTERS[n]
    drawings = {
        "body": characters.body_svg(c),
        "face": characters.face_svg(c),
        "eyebrows": characters.eyebrows_svg(c),
        "sclera": characters.sclera_svg(),
        "eyes": characters.eyes_svg(c, 0.0),
        "hair": characters.hair_svg(c, n),
    }
    w = (BUST_X1 - BUST_X0) * BUST_SCALE
    h = (BUST_Y1 - BUST_Y0) * BUST_SCALE
    nested = []
    for name in BUST_PARTS:
        pw, ph, x0, ytop = characters.FRAMES[name]
        part = _prefixed(drawings[name], f"{name}_")
        # the part's top-left corner is at face (x0, ytop); the window's at (BUST_X0, BUST_Y1)
        part = part.replace("<svg ", f'<svg x="{fmt(x0 - BUST_X0)}" y="{fmt(BUST_Y1 - ytop)}" ', 1)
        if name == "body":
            # the tail curls off to the right; only the torso comes up over the bar
            part = f'<g clip-path="url(#torso)">{part}</g>'
        nested.append(part)
    content = (f'<clipPath id="bust"><rect width="{fmt(w)}" height="{fmt(h)}"/></clipPath>\n'
               f'<clipPath id="torso"><rect width="{fmt(BODY_CLIP_X - BUST_X0)}" height="{fmt(BUST_Y1 - BUST_Y0)}"/>'
               f'</clipPath>\n'
               f'<g clip-path="url(#bust)"><g transform="scale({fmt(BUST_SCALE)})">\n' + "\n".join(nested) + "\n</g></g>")
    return k.svg_doc(w, h, content)


# ---------------------------------------------------------------- help boards and praise

HELP_W, HELP_H = 540, 170
HELPS = {
    "trurnofftaptext": ["Turn off the tap to stop", "the dirty water!"],
    "garbagetext": ["Now tap the garbage", "to clean up the sea!"],
}


# The boards are average-scaled at the centre: their drawing keeps HELP_MARGIN clear at each side, so
# that on a 20:9 phone (the average factor 1.4 times the width's) the frame stays on the screen.
HELP_MARGIN = 22


def help_board(lines):
    pl, pb, pd = k.PEARL
    ll, lb, ld = k.LAVENDER
    m = HELP_MARGIN
    defs = "\n".join([k.vgrad("board", pl, pb), k.vgrad("frame", ll, lb)])
    b = [f'<rect x="{4 + m}" y="4" width="{HELP_W - 8 - 2 * m}" height="{HELP_H - 8}" rx="40" fill="url(#frame)" '
         f'stroke="{ld}" stroke-width="4"/>',
         f'<rect x="{18 + m}" y="18" width="{HELP_W - 36 - 2 * m}" height="{HELP_H - 36}" rx="28" fill="url(#board)" '
         f'stroke="{pd}" stroke-width="3"/>',
         f'<path d="M {52 + m} 11 L {HELP_W - 52 - m} 11" stroke="#FFFFFF" stroke-width="4" stroke-linecap="round" '
         f'opacity="0.5"/>']
    size, gap = 32, 46
    y0 = HELP_H / 2 - gap * (len(lines) - 1) / 2 + size * 0.36
    for i, line in enumerate(lines):
        b.append(k.text(HELP_W / 2, y0 + i * gap, size, line, fill=k.DEEP, outline=None))
    return k.svg_doc(HELP_W, HELP_H, "\n".join(b), defs)


def praise(w, h, words):
    """Gold words over a deep outline, sized to fill the picture; the rays turn behind its centre."""
    gl, gb, gd = k.GOLD
    defs = k.lgrad("goldtext", [(0, "#FFFFFF", 1), (0.35, gl, 1), (1, gb, 1)], x1=0, y1=6, x2=0, y2=52,
                   units="userSpaceOnUse")
    b = [k.text(w / 2, 49, 50, words, fill="url(#goldtext)", outline=k.DEEP, outline_width=7,
                extra=f' textLength="{fmt(w - 16)}" lengthAdjust="spacingAndGlyphs"')]
    return k.svg_doc(w, h, "\n".join(b), defs)


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add(OUT + "bg.svg", background())
    for n, (x, y, extent, draw) in enumerate(SAND, 1):
        gen.add(OUT + f"Sand/{n}.svg", s.round_piece(draw, extent))
    gen.add(OUT + "dirt.svg", dirt())
    gen.add(OUT + "pipe.svg", pipe())
    gen.add(OUT + "cork.svg", cork())
    for frame in (1, 2):
        gen.add(OUT + f"drainage{frame}.svg", drainage(frame))
    gen.add(OUT + "hand.svg", hand())
    for i, make in enumerate(GARBAGE, start=1):
        piece = make()
        gen.add(OUT + f"Garbage/{i}.svg", piece.svg())
        gen.add(OUT + f"Garbage/Glow/{i}.svg", piece.glow_svg())
    gen.add(OUT + "textbar.svg", textbar())
    for n in (1, 2):
        gen.add(OUT + f"message{n}.svg", message(n))
        gen.add(OUT + f"mermaid{n}.svg", mermaid(n))
    for name, lines in HELPS.items():
        gen.add(OUT + f"{name}.svg", help_board(lines))
    gen.add(OUT + "welldone.svg", praise(317, 65, "Well done!"))
    gen.add(OUT + "goodjob.svg", praise(294, 65, "Good job!"))
    return gen


if __name__ == "__main__":
    k.run(build())
