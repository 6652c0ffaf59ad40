#!/usr/bin/env python3
"""The sea life: five fish and a jellyfish (Fish/1 to Fish/6) and the two weed clumps.

The fish face right: the screens mirror the ones that swim to the left. They are drawn from one
recipe (body, tail, fins, stripes, a big friendly eye and a smile) in different shapes and colours.
The weeds stand on their bottom edge (the left one on its bottom-left corner, the right one on its
bottom-right corner), since the screens sway them by stretching upwards from there.
"""

import svgkit as k
from svgkit import fmt

PLUM = "#4A2A44"


def eye(x, y, r):
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#FFFFFF" stroke="{PLUM}" stroke-width="2.5"/>'
            f'<circle cx="{fmt(x + r * 0.18)}" cy="{fmt(y + r * 0.05)}" r="{fmt(r * 0.62)}" fill="{PLUM}"/>'
            f'<circle cx="{fmt(x - r * 0.1)}" cy="{fmt(y - r * 0.25)}" r="{fmt(r * 0.26)}" fill="#FFFFFF"/>'
            f'<circle cx="{fmt(x + r * 0.42)}" cy="{fmt(y + r * 0.32)}" r="{fmt(r * 0.12)}" fill="#FFFFFF"/>')


def smile(x, y, w, colour):
    return (f'<path d="M {fmt(x - w / 2)} {fmt(y)} Q {fmt(x)} {fmt(y + w * 0.55)} {fmt(x + w / 2)} {fmt(y - w * 0.1)}" '
            f'fill="none" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>')


def fish(w, h, body, tail, fins, family, fin_family, stripes, eye_at, mouth_at, blush_at):
    light, base, deep = family
    fl, fb, fd = fin_family
    defs = [k.vgrad("body", light, base), k.vgrad("fin", fl, fb),
            f'<clipPath id="bodyclip"><path d="{body}"/></clipPath>']
    out = []
    for d in [tail] + fins:
        out.append(f'<path d="{d}" fill="url(#fin)" stroke="{fd}" stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<path d="{body}" fill="url(#body)"/>')
    out.append('<g clip-path="url(#bodyclip)">')
    for d, colour in stripes:
        out.append(f'<path d="{d}" fill="{colour}" stroke="{deep}" stroke-width="2.5"/>')
    # shade along the belly, highlight on the back
    out.append(f'<ellipse cx="{fmt(w * 0.55)}" cy="{fmt(h * 0.95)}" rx="{fmt(w * 0.45)}" ry="{fmt(h * 0.25)}" '
               f'fill="{deep}" opacity="0.22"/>')
    out.append('</g>')
    out.append(f'<path d="{body}" fill="none" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<ellipse cx="{fmt(w * 0.5)}" cy="{fmt(h * 0.3)}" rx="{fmt(w * 0.16)}" ry="{fmt(h * 0.07)}" '
               f'fill="#FFFFFF" opacity="0.4" transform="rotate(-12 {fmt(w * 0.5)} {fmt(h * 0.3)})"/>')
    out.append(f'<ellipse cx="{fmt(blush_at[0])}" cy="{fmt(blush_at[1])}" rx="8" ry="5" fill="{k.CORAL[1]}" '
               f'opacity="0.45"/>')
    out.append(eye(*eye_at))
    out.append(smile(mouth_at[0], mouth_at[1], 12, deep))
    return k.svg_doc(w, h, "\n".join(out), "\n".join(defs))


def fish1():
    """A round coral fish with pearl bands."""
    body = "M 30 55 C 30 26 60 14 88 14 C 122 14 144 34 144 56 C 144 80 120 96 88 96 C 58 96 30 84 30 55 Z"
    tail = "M 40 55 C 28 40 16 24 6 20 C 12 40 12 70 6 90 C 16 86 28 70 40 55 Z"
    fins = ["M 66 18 C 72 4 96 0 112 18 Z", "M 80 92 C 84 104 96 108 106 96 Z"]
    stripes = [("M 62 0 C 74 30 74 80 62 110 L 78 110 C 90 80 90 30 78 0 Z", k.PEARL[0]),
               ("M 104 0 C 114 30 114 80 104 110 L 116 110 C 126 80 126 30 116 0 Z", k.PEARL[0])]
    return fish(150, 110, body, tail, fins, k.CORAL, k.CORAL, stripes, (122, 48, 11), (134, 68), (120, 70))


def fish2():
    """A golden fish with a pointed nose and lavender fins."""
    body = "M 34 56 C 40 24 78 12 104 20 C 124 26 140 42 146 56 C 140 72 124 86 104 92 C 78 100 40 88 34 56 Z"
    tail = "M 44 56 C 30 38 18 26 4 22 C 14 44 14 68 4 90 C 18 86 30 74 44 56 Z"
    fins = ["M 70 22 C 70 6 98 2 118 26 Z", "M 72 90 C 76 104 96 106 110 88 Z", "M 90 60 C 84 70 84 78 96 80 Z"]
    stripes = [("M 56 0 C 50 40 50 70 56 110 L 64 110 C 58 70 58 40 64 0 Z", k.GOLD[2])]
    return fish(150, 110, body, tail, fins, k.GOLD, k.LAVENDER, stripes, (124, 48, 10), (138, 64), (118, 68))


def fish3():
    """A slim aqua fish with long flowing fins and light spots."""
    body = "M 40 46 C 50 24 90 18 112 26 C 126 32 134 40 136 48 C 132 60 120 68 104 72 C 80 78 48 70 40 46 Z"
    tail = "M 48 48 C 30 26 14 14 2 12 C 16 30 14 44 10 48 C 14 54 16 70 2 86 C 16 84 32 70 48 48 Z"
    fins = ["M 70 26 C 76 6 100 4 116 30 Z", "M 70 70 C 66 86 80 92 96 74 Z"]
    spots = [(f"M {x - 5} {y} a 5 5 0 1 0 10 0 a 5 5 0 1 0 -10 0 Z", k.AQUA[0])
             for x, y in ((64, 44), (78, 36), (82, 56), (96, 46), (66, 60))]
    return fish(140, 90, body, tail, fins, k.AQUA, k.LAVENDER, spots, (116, 42, 9), (128, 56), (110, 58))


def fish4():
    """A tall lavender angelfish with long top and bottom fins."""
    body = "M 22 70 C 40 40 70 22 94 30 C 112 38 118 56 118 70 C 118 84 112 102 94 110 C 70 118 40 100 22 70 Z"
    tail = "M 30 70 C 20 58 12 50 2 48 C 8 62 8 78 2 92 C 12 90 20 82 30 70 Z"
    fins = ["M 54 40 C 50 18 64 4 90 2 C 84 14 86 24 92 32 Z", "M 54 100 C 50 122 64 136 90 138 C 84 126 86 116 92 108 Z"]
    stripes = [("M 52 0 C 44 50 44 90 52 140 L 62 140 C 54 90 54 50 62 0 Z", k.LAVENDER[0]),
               ("M 76 0 C 68 50 68 90 76 140 L 84 140 C 76 90 76 50 84 0 Z", k.LAVENDER[0])]
    return fish(122, 140, body, tail, fins, k.LAVENDER, k.CORAL, stripes, (98, 62, 10), (110, 80), (96, 86))


def fish5():
    """A plump sea-green puffer with little spots."""
    body = "M 36 56 C 36 28 60 10 86 10 C 116 10 132 32 132 56 C 132 82 112 100 86 100 C 58 100 36 84 36 56 Z"
    tail = "M 44 56 C 34 44 22 36 10 36 C 16 48 16 64 10 76 C 22 76 34 68 44 56 Z"
    fins = ["M 76 14 C 80 2 96 0 104 14 Z", "M 78 64 C 70 70 70 80 82 80 C 90 78 90 70 84 64 Z"]
    spots = [(f"M {x - 4} {y} a 4 4 0 1 0 8 0 a 4 4 0 1 0 -8 0 Z", k.SEA_GREEN[0])
             for x, y in ((58, 40), (70, 26), (62, 70), (90, 30), (50, 56), (76, 88))]
    return fish(140, 110, body, tail, fins, k.SEA_GREEN, k.GOLD, spots, (108, 46, 13), (122, 68), (104, 72))


def jellyfish():
    """A pink-lavender jellyfish with a round bell, a sleepy smile and wavy ribbons."""
    w, h = 120, 170
    light, base, deep = k.LAVENDER
    cl, cb, cd = k.CORAL
    defs = [k.lgrad("bell", [(0, k.CORAL[0], 1), (0.7, base, 1)]), k.vgrad("ribbon", cl, cb)]
    out = []
    for i, x in enumerate((30, 48, 66, 84)):
        sway = 8 if i % 2 else -8
        d = (f"M {x} 70 C {x + sway} 92 {x - sway} 110 {x} 128 C {x + sway} 144 {x - sway} 156 {x + sway / 2} 166")
        out.append(f'<path d="{d}" fill="none" stroke="{cd}" stroke-width="9" stroke-linecap="round"/>')
        out.append(f'<path d="{d}" fill="none" stroke="url(#ribbon)" stroke-width="5" stroke-linecap="round"/>')
    bell = ("M 10 70 C 10 30 34 6 60 6 C 86 6 110 30 110 70 C 102 76 96 72 90 78 C 84 72 76 76 70 80 "
            "C 64 74 56 74 50 80 C 44 76 36 72 30 78 C 24 72 18 76 10 70 Z")
    out.append(f'<path d="{bell}" fill="url(#bell)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
    out.append('<ellipse cx="40" cy="26" rx="16" ry="8" fill="#FFFFFF" opacity="0.45" transform="rotate(-24 40 26)"/>')
    for x in (42, 78):
        out.append(f'<path d="M {x - 8} 46 Q {x} 54 {x + 8} 46" fill="none" stroke="{PLUM}" stroke-width="3.5" '
                   f'stroke-linecap="round"/>')
        out.append(f'<ellipse cx="{x + (-6 if x < 60 else 6)}" cy="58" rx="7" ry="4" fill="{cb}" opacity="0.5"/>')
    out.append(smile(60, 58, 12, deep))
    return k.svg_doc(w, h, "\n".join(out), "\n".join(defs))


def weed(mirrored):
    """A clump of sea-green blades and a little coral branch, 220 by 420, rooted on its bottom edge."""
    w, h = 220, 420
    gl, gb, gd = k.SEA_GREEN
    defs = [k.vgrad("blade", gl, gb), k.vgrad("blade2", "#A8E6A0", "#4FAE76"), k.vgrad("coral", k.CORAL[0], k.CORAL[1])]
    blades = [
        ("M 20 420 C 10 330 40 250 20 160 C 12 120 30 70 56 40 C 52 90 44 130 54 170 C 70 250 44 330 56 420 Z", "blade2"),
        ("M 60 420 C 54 300 100 220 84 120 C 80 80 96 30 120 8 C 120 60 108 100 114 140 C 126 230 90 320 98 420 Z", "blade"),
        ("M 104 420 C 110 340 150 290 140 220 C 136 190 150 150 176 130 C 172 170 166 200 172 230 "
         "C 180 300 140 360 140 420 Z", "blade2"),
    ]
    out = []
    # a coral branch behind the blades
    coral = ("M 150 420 C 150 380 146 350 132 330 C 124 318 128 304 138 310 C 148 318 154 340 160 360 "
             "C 164 330 166 300 180 282 C 190 270 200 280 192 292 C 182 310 178 340 176 370 "
             "C 184 350 196 336 208 334 C 216 334 216 344 208 350 C 194 362 186 390 186 420 Z")
    out.append(f'<path d="{coral}" fill="url(#coral)" stroke="{k.CORAL[2]}" stroke-width="3" stroke-linejoin="round"/>')
    for d, g in blades:
        out.append(f'<path d="{d}" fill="url(#{g})" stroke="{gd}" stroke-width="3" stroke-linejoin="round"/>')
    for d in ("M 38 400 C 30 320 50 250 40 170", "M 80 400 C 76 300 106 220 98 130",
              "M 122 400 C 126 340 152 290 152 230"):
        out.append(f'<path d="{d}" fill="none" stroke="{gd}" stroke-width="2" stroke-linecap="round" opacity="0.5"/>')
    # pebbles where it grows
    for x, y, r in ((30, 414, 14), (92, 418, 12), (170, 416, 16)):
        out.append(f'<ellipse cx="{x}" cy="{y}" rx="{r}" ry="{r * 0.6}" fill="{k.PEARL[1]}" stroke="{k.PEARL[2]}" '
                   f'stroke-width="2.5"/>')
    body = "\n".join(out)
    if mirrored:
        body = f'<g transform="matrix(-1 0 0 1 {w} 0)">\n{body}\n</g>'
    return k.svg_doc(w, h, body, "\n".join(defs))


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    for n, make in enumerate((fish1, fish2, fish3, fish4, fish5, jellyfish), start=1):
        gen.add(f"Fish/{n}.svg", make())
    gen.add("MainMenuScene/leftweed.svg", weed(False))
    gen.add("MainMenuScene/rightweed.svg", weed(True))
    return gen


if __name__ == "__main__":
    k.run(build())
