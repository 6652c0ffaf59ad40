#!/usr/bin/env python3
"""The makeup screen's items: what is painted or put on the mermaid's face, their thumbnails, their
appliers (in every colour where the applier follows the choice), bottles and the erasers.

Every face item is drawn in the face's own coordinates (gen_characters.py: origin at the bottom-left
of the 372 by 460 face picture, y up) through a window of its own, and MakeupData.plist places the
window's centre on that face point (the item's "Position", in the face picture, "isLocal"):
  lips       110 x 56 on (187, 101)      lipstick, painted
  cheeks     340 x 120 on (187, 150)     blush, painted
  lids       338 x 100 on (187, 262)     eye shadow, painted, never inside the eye openings
  face       372 x 460 on (186, 230)     glitter (painted) and the face gems (rubbed off)
  eyes       338 x 109 on (187, 231.5)   mascara, the same window as the eyes
  glasses    380 x 150 on (187, 236)     the two-state heart glasses
  jewellery  440 x 420 on (187, 50)      earrings and their pendant: the screen's sparkles at the
                                         picture's (80, 360) and (360, 360) fall by the earrings and
                                         its (220, 110) on the pendant
  crown band 420 x 170 on (187, 430)     the hair accessories, over every hairstyle's crown

Tools are drawn as they are held (no holding rotation): a painting tool's tip is at the upper left,
(tip x, tip y) from the picture's centre, which MakeupData.plist gives as the mask offset (-x, y).
"""

import sys

sys.dont_write_bytecode = True

import charmkit as ch_
import gen_characters as ch
import makeupkit as mk
import svgkit as k
from svgkit import fmt, pts

# name -> (width, height, face x of the left edge, face y of the top edge)
FRAMES = {
    "lips": ch.centred_frame(110, 56, 187, 101),
    "cheeks": ch.centred_frame(340, 120, 187, 150),
    "lids": ch.centred_frame(338, 100, 187, 262),
    "face": ch.FRAMES["face"],
    "eyes": ch.FRAMES["eyes"],
    "glasses": ch.centred_frame(380, 150, 187, 236),
    "jewellery": ch.centred_frame(440, 420, 187, 50),
    "band": ch.centred_frame(420, 170, 187, 430),
}


def window(name, content, defs=()):
    w, h, x0, ytop = FRAMES[name]
    body = f'<g transform="matrix(1 0 0 -1 {fmt(-x0)} {fmt(ytop)})">\n{content}\n</g>'
    return k.svg_doc(w, h, body, "\n".join(defs))


def empty(name):
    """The empty choice of an optional item: nothing drawn, in the item's own window."""
    return window(name, "")


# ------------------------------------------------------------------------------------ palettes

LIPSTICKS = [("#FFB0B8", "#FF7F8E", "#C4475C"), ("#FF9AA8", "#E8405E", "#A82440"), ("#E8A0C8", "#B8407E", "#7A2052"),
             ("#FFD0B0", "#FF9A70", "#C4603C"), ("#E4C8F8", "#B080E0", "#6E40A8"), ("#FFD0E8", "#FF80C0", "#C04888"),
             ("#FFF0B8", "#F5C04A", "#B7811C"), ("#C8F6F0", "#40C8C0", "#1E8088")]
BLUSHES = [("#FFC2D0", "#FF7FA0", "#C4476C"), ("#FFC8B8", "#FF8A70", "#C4573C"), ("#FFE0C0", "#FFA878", "#C47040"),
           ("#F8B8C8", "#E8607E", "#A83050"), ("#E8D0F8", "#C090E8", "#7A50B0"), ("#F0B0D0", "#D0508C", "#902060")]
SHADOWS = [k.LAVENDER, k.AQUA, k.GOLD, k.CORAL, k.SEA_GREEN, ("#FFD0E8", "#FF80C0", "#C04888"),
           ("#D8EEFF", "#5AA8E8", "#1E5A9A"), ("#E8C8E0", "#9A4A88", "#5A2050")]
GLITTERS = [("star", k.GOLD), ("heart", k.CORAL), ("sparkle", k.AQUA), ("pearl", k.PEARL), ("star", k.LAVENDER),
            ("rainbow", None)]
MASCARAS = ["#4A2A44", "#2A3A7A", "#6E40A8", "#1E7A80", "#A82458", "#6A3A20"]
RAINBOW = [k.CORAL, k.GOLD, k.SEA_GREEN, k.AQUA, k.LAVENDER]

# ------------------------------------------------------------------------------------ lipstick


def lips_shapes():
    upper = ("M 149 112 C 160 118 174 122 180 117 Q 187 113 194 117 C 200 122 214 118 225 112 "
             "Q 187 88 149 112 Z")
    lower = "M 149 112 Q 187 88 225 112 C 218 92 202 81 187 81 C 172 81 156 92 149 112 Z"
    return upper, lower


def lipstick(family):
    light, base, deep = family
    upper, lower = lips_shapes()
    defs = [k.lgrad("lip", [(0, light, 1), (0.65, base, 1)], x1=0, y1=118, x2=0, y2=80, units="userSpaceOnUse")]
    body = [f'<path d="{lower}" fill="url(#lip)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
            f'<path d="{upper}" fill="{base}" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
            f'<path d="M 149 112 Q 187 88 225 112" fill="none" stroke="{deep}" stroke-width="3.5" stroke-linecap="round"/>',
            '<ellipse cx="195" cy="89" rx="11" ry="3.5" fill="#FFFFFF" opacity="0.55"/>',
            '<ellipse cx="168" cy="114" rx="6" ry="2" fill="#FFFFFF" opacity="0.4"/>']
    return window("lips", "\n".join(body), defs)


# ------------------------------------------------------------------------------------ blush

def blush(family):
    light, base, deep = family
    defs = [k.rgrad("bl", [(0, base, 0.55), (0.6, base, 0.3), (1, base, 0)])]
    body = []
    for cx in (84, 290):
        body.append(f'<ellipse cx="{cx}" cy="150" rx="54" ry="36" fill="url(#bl)"/>')
        body.append(f'<ellipse cx="{cx - 14}" cy="162" rx="10" ry="5" fill="#FFFFFF" opacity="0.35"/>')
    return window("cheeks", "\n".join(body), defs)


# ------------------------------------------------------------------------------------ eye shadow

def lid_region(right):
    """The lid above one eye: from the lash line up past the crease, with a little wing outward."""
    o, u1, u2, i, l1, l2 = ch.eye_points(right)
    s = -1.0 if right else 1.0
    wing = (o[0] - s * 22, o[1] + 14)
    top_out = (o[0] - s * 6, o[1] + 50)
    top_mid = ((o[0] + i[0]) / 2, 300)
    top_in = (i[0] + s * 6, i[1] + 40)
    return (f"M {pts(o)} C {pts(u1, u2, i)} C {pts((i[0] + s * 10, i[1] + 20), top_in, top_in)} "
            f"C {pts((top_in[0] - s * 20, 304), (top_mid[0] + s * 20, 306), top_mid)} "
            f"C {pts((top_mid[0] - s * 30, 298), top_out, top_out)} C {pts(wing, wing, o)} Z")


def eye_shadow(family):
    light, base, deep = family
    defs = [k.lgrad("sh", [(0, base, 0.95), (0.45, base, 0.7), (1, light, 0)], x1=0, y1=236, x2=0, y2=306,
                    units="userSpaceOnUse"),
            f'<clipPath id="noteyes"><path clip-rule="evenodd" d="M -10 150 H 400 V 400 H -10 Z '
            f'{ch.eye_opening(False)} {ch.eye_opening(True)}"/></clipPath>']
    body = ['<g clip-path="url(#noteyes)">']
    for right in (False, True):
        body.append(f'<path d="{lid_region(right)}" fill="url(#sh)"/>')
    # a little shimmer on each lid
    for x, y, r in ((96, 262, 3), (120, 268, 2), (76, 256, 2)):
        for fx in (x, 2 * ch.AXIS - x):
            body.append(ch_.sparkle(fx, y, r * 2, light, 0.85))
    body.append('</g>')
    return window("lids", "\n".join(body), defs)


# ------------------------------------------------------------------------------------ glitter

def glitter_spots():
    """Glitter pieces close enough together that any stroke of the brush shows some: a staggered
    grid over the face, each piece nudged by a fixed pseudo-random amount (the same on every build)."""
    spots = []
    for row, y in enumerate(range(18, 430, 22)):
        for col, x in enumerate(range(24 + (11 if row % 2 else 0), 356, 22)):
            h = (row * 73 + col * 151) % 97
            spots.append((x + h % 9 - 4, y + (h // 9) % 9 - 4, h))
    return spots


def glitter(kind, family):
    body = [f'<clipPath id="faceonly"><path clip-rule="evenodd" d="{ch.FACE_OUTLINE} '
            f'{ch.eye_opening(False)} {ch.eye_opening(True)} M 145 84 H 229 V 120 H 145 Z"/></clipPath>',
            '<g clip-path="url(#faceonly)">']
    for j, (x, y, h) in enumerate(glitter_spots()):
        fam = RAINBOW[h % len(RAINBOW)] if kind == "rainbow" else family
        r = 4.5 + h % 4
        if kind == "star" or (kind == "rainbow" and h % 2 == 0):
            body.append(ch_.star(x, y, r, fam, width=1.2, rotation=90 + h * 7))
        elif kind in ("heart", "rainbow"):
            body.append(ch_.heart(x, y, r * 0.8, fam, width=1.2))
        elif kind == "pearl":
            body.append(ch_.pearl(x, y, r * 0.55, fam, width=1.1))
        else:
            body.append(ch_.sparkle(x, y, r * 1.4, fam[1], 0.95))
            body.append(ch_.sparkle(x, y, r * 0.6, "#FFFFFF", 0.9))
        # fine glitter dust between the pieces
        body.append(f'<circle cx="{x + 10}" cy="{y + 6}" r="1.6" fill="{(fam or k.GOLD)[0]}" opacity="0.9"/>')
    body.append('</g>')
    return window("face", "\n".join(body))


# ------------------------------------------------------------------------------------ mascara

def lashes(colour, style, right):
    """A thicker lash line and a fan of curled lashes along one upper lid; style 2 is the doll look:
    longer, more lashes, and a few under the eye."""
    o, u1, u2, i, l1, l2 = ch.eye_points(right)
    lid = (o, u1, u2, i)
    out = [f'<path d="{ch.tapered_band(lid, [9.5, 8, 6, 2.5])}" fill="{colour}"/>']
    outward = 0.0 if right else 180.0
    flip = -1.0 if right else 1.0
    count = 9 if style == 1 else 13
    for j in range(count):
        t = 0.02 + 0.9 * j / (count - 1)
        base = k.bezier(*lid, t)
        tilt = k.lerp(30, 88, t)
        length = (k.lerp(22, 12, t) if style == 1 else k.lerp(30, 16, t))
        ang = outward - flip * tilt
        out.append(f'<path d="{ch.lash(base, ang, length, 5.0 if style == 1 else 5.5, 5 * -flip)}" fill="{colour}"/>')
    if style == 2:
        low = (o, l1, l2, i)
        for t in (0.12, 0.3, 0.5, 0.7):
            base = k.bezier(*low, t)
            ang = outward + flip * k.lerp(40, 80, t)
            out.append(f'<path d="{ch.lash(base, ang, 9, 3.2, 2 * flip)}" fill="{colour}" opacity="0.85"/>')
    return out


def mascara(colour, style):
    body = lashes(colour, style, False) + lashes(colour, style, True)
    return window("eyes", "\n".join(body))


# ------------------------------------------------------------------------------------ face gems (rubbed off)

def gems(n):
    g = []
    if n == 2:   # star stickers at the outer corners of the eyes
        for x, y, r in ((40, 262, 12), (28, 236, 8), (46, 212, 6)):
            g += [ch_.star(x, y, r, k.GOLD), ch_.star(2 * ch.AXIS - x, y, r, k.GOLD)]
    elif n == 3:  # a heart on one cheek and a little one on the other
        g += [ch_.heart(296, 152, 18, k.CORAL), ch_.heart(82, 148, 10, k.CORAL)]
    elif n == 4:  # pearls under the eyes
        for j in range(5):
            x = 62 + j * 22
            y = 190 - abs(j - 2) * 3
            g += [ch_.pearl(x, y, 5), ch_.pearl(2 * ch.AXIS - x, y, 5)]
    elif n == 5:  # a rainbow arc on the cheek
        for j, fam in enumerate(RAINBOW):
            r = 30 - j * 5
            g.append(f'<path d="M {292 - r} 140 A {r} {r} 0 0 1 {292 + r} 140" fill="none" stroke="{fam[1]}" '
                     f'stroke-width="5" stroke-linecap="round"/>')
        g += [ch_.sparkle(252, 152, 8, "#FFFFFF"), ch_.sparkle(332, 152, 8, "#FFFFFF")]
    elif n == 6:  # a little fish on the cheek
        g.append(f'<path d="M 270 150 C 280 166 304 166 314 150 C 304 134 280 134 270 150 Z" fill="{k.AQUA[1]}" '
                 f'stroke="{k.AQUA[2]}" stroke-width="2.5" stroke-linejoin="round"/>'
                 f'<path d="M 270 150 L 256 162 L 258 138 Z" fill="{k.AQUA[0]}" stroke="{k.AQUA[2]}" stroke-width="2.5" '
                 f'stroke-linejoin="round"/><circle cx="303" cy="153" r="2.5" fill="{ch.PLUM}"/>')
        g += [ch_.pearl(320, 172, 3.5, k.AQUA), ch_.pearl(328, 184, 2.5, k.AQUA)]
    else:        # a moon and stars at the temple, gems along the brow
        g.append(f'<path d="M 342 300 A 22 22 0 1 1 318 270 A 16 16 0 1 0 342 300 Z" fill="{k.GOLD[1]}" '
                 f'stroke="{k.GOLD[2]}" stroke-width="2.5" stroke-linejoin="round"/>')
        g += [ch_.star(312, 316, 7, k.GOLD), ch_.gem(236, 322, 6, k.LAVENDER), ch_.gem(138, 322, 6, k.LAVENDER)]
    return window("face", "\n".join(g))


# where each design sits, for its thumbnail's close-up
GEM_FOCUS = {2: (40, 238), 3: (290, 150), 4: (84, 190), 5: (292, 146), 6: (290, 158), 7: (318, 298)}

# ------------------------------------------------------------------------------------ glasses (two states)

def heart_glasses():
    lens_defs = [k.lgrad("lens", [(0, "#FFC2D8", 0.55), (1, "#FF7FA0", 0.45)], x1=0, y1=280, x2=0, y2=180,
                         units="userSpaceOnUse")]
    body = []
    for cx in (108, 266):
        path = ch_.heart_path(cx, 220, 56).replace("Z", "Z")
        body.append(f'<path d="{path}" fill="url(#lens)" stroke="{k.CORAL[2]}" stroke-width="9" stroke-linejoin="round"/>')
        body.append(f'<path d="{path}" fill="none" stroke="{k.CORAL[1]}" stroke-width="4" stroke-linejoin="round"/>')
        body.append(f'<path d="M {cx - 34} 258 Q {cx - 20} 270 {cx - 4} 262" fill="none" stroke="#FFFFFF" '
                    f'stroke-width="4" stroke-linecap="round" opacity="0.7"/>')
    body.append(f'<path d="M 160 246 Q 187 262 214 246" fill="none" stroke="{k.CORAL[2]}" stroke-width="8" '
                f'stroke-linecap="round"/>')
    for x in (10, 364):
        body.append(f'<path d="M {x} 250 L {x + (-6 if x < 100 else 6)} 256" stroke="{k.CORAL[2]}" stroke-width="8" '
                    f'stroke-linecap="round"/>')
    body.append(ch_.star(44, 272, 8, k.GOLD))
    body.append(ch_.star(330, 272, 8, k.GOLD))
    return window("glasses", "\n".join(body), lens_defs)


# ------------------------------------------------------------------------------------ earrings and pendant

EARRINGS = {
    2: ("pearl", k.PEARL), 3: ("star", k.GOLD), 4: ("heart", k.CORAL),
    5: ("shell", k.LAVENDER), 6: ("gem", k.AQUA), 7: ("flower", k.CORAL),
}
EARLOBES = ((24.0, 196.0), (350.0, 196.0))


def earrings(n):
    kind, fam = EARRINGS[n]
    gold = k.GOLD
    body = []
    for x, y in EARLOBES:
        body.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="6" fill="{gold[1]}" stroke="{gold[2]}" stroke-width="2.5"/>')
        body.append(f'<path d="M {fmt(x)} {fmt(y - 6)} L {fmt(x)} {fmt(y - 30)}" stroke="{gold[2]}" stroke-width="3" '
                    f'stroke-linecap="round"/>')
        body.append(ch_.charm(kind, x, y - 48, 18, fam, width=3))
        body.append(ch_.sparkle(x + 14, y - 34, 7))
    # the matching pendant on a fine chain under the chin
    body.append(f'<path d="M 150 0 Q 187 -40 224 0" fill="none" stroke="{gold[2]}" stroke-width="3" stroke-linecap="round"/>')
    body.append(f'<path d="M 150 0 Q 187 -40 224 0" fill="none" stroke="{gold[1]}" stroke-width="1.5" stroke-linecap="round"/>')
    body.append(ch_.charm(kind, 187, -40, 15, fam, width=2.5))
    return window("jewellery", "\n".join(body))


# ------------------------------------------------------------------------------------ hair accessories

BANDS = {2: "pearls", 3: "flowers", 4: "starfish", 5: "shells", 6: "bow", 7: "coral"}
BAND_ARC = ((20.0, 372.0), (70.0, 470.0), (304.0, 470.0), (354.0, 372.0))


def band_points(count, t0=0.04, t1=0.96):
    return [k.bezier(*BAND_ARC, t0 + (t1 - t0) * j / (count - 1)) for j in range(count)]


def headband(n):
    kind = BANDS[n]
    b = []
    if kind in ("pearls", "flowers", "shells", "coral"):
        fam = {"pearls": k.PEARL, "flowers": k.CORAL, "shells": k.LAVENDER, "coral": k.CORAL}[kind]
        b.append(f'<path d="M {pts(BAND_ARC[0])} C {pts(*BAND_ARC[1:])}" fill="none" stroke="{fam[2]}" stroke-width="10" '
                 f'stroke-linecap="round"/>')
        b.append(f'<path d="M {pts(BAND_ARC[0])} C {pts(*BAND_ARC[1:])}" fill="none" stroke="{fam[0]}" stroke-width="5" '
                 f'stroke-linecap="round"/>')
        if kind == "pearls":
            b += [ch_.pearl(x, y, 9) for x, y in band_points(13)]
        elif kind == "flowers":
            fams = [k.CORAL, k.GOLD, k.LAVENDER]
            b += [ch_.flower(x, y, 20 if j % 2 == 0 else 15, fams[j % 3], k.GOLD if j % 3 else k.PEARL)
                  for j, (x, y) in enumerate(band_points(7))]
        elif kind == "shells":
            b += [ch_.shell(x, y, 16 if j % 2 else 22, k.LAVENDER if j % 2 else k.PEARL, angle=(j - 2) * 12)
                  for j, (x, y) in enumerate(band_points(5))]
        else:
            for j, (x, y) in enumerate(band_points(6)):
                for dx, dy, r in ((0, 10, 9), (-10, 0, 7), (10, 0, 7)):
                    b.append(f'<circle cx="{fmt(x + dx)}" cy="{fmt(y + dy)}" r="{r}" fill="{k.CORAL[1]}" '
                             f'stroke="{k.CORAL[2]}" stroke-width="2.5"/>')
                b.append(ch_.pearl(x, y + 2, 4))
    elif kind == "starfish":
        for x, y, r, a in ((74, 420, 24, 80), (300, 420, 24, 100), (110, 446, 14, 60), (264, 446, 14, 120)):
            b.append(ch_.star(x, y, r, k.GOLD, width=3, rotation=a))
    else:
        b.append(ch_.bow(290, 430, 34, ("#FFD0E8", "#FF80C0", "#C04888"), width=3.5))
        b.append(ch_.pearl(290, 430, 7))
    return window("band", "\n".join(b))


# ------------------------------------------------------------------------------------ tools

def doc(w, h, body, defs=()):
    return k.svg_doc(w, h, "\n".join(body), "\n".join(defs))


def shine(cx, cy, rx, ry, angle=-30, opacity=0.45):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#FFFFFF" '
            f'opacity="{fmt(opacity)}" transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})"/>')


def along(angle, body):
    """Body drawn along the x axis from (0, 0), turned about the centre of a 120 x 120 tool picture so
    its tip ends near the upper left."""
    return f'<g transform="translate(60 60) rotate({fmt(angle)})">{body}</g>'


def lipstick_tube(family):
    """120 x 120, held with the bullet's tip at (22, 22) (the centre's (-38, 38))."""
    light, base, deep = family
    gold = k.GOLD
    defs = [k.vgrad("case", "#FFE9F0", "#F5A0B8"), k.vgrad("gold", gold[0], gold[1]), k.vgrad("bullet", light, base)]
    # the tube along its own axis (x to the right = towards the tip), turned by -135 degrees
    body = (f'<rect x="-52" y="-15" width="50" height="30" rx="6" fill="url(#case)" stroke="{k.CORAL[2]}" stroke-width="3"/>'
            f'<rect x="-4" y="-12" width="16" height="24" rx="3" fill="url(#gold)" stroke="{gold[2]}" stroke-width="3"/>'
            f'<path d="M 12 -10 L 34 -10 C 44 -10 52 -2 54 8 L 56 10 L 12 10 Z" fill="url(#bullet)" stroke="{deep}" '
            f'stroke-width="3" stroke-linejoin="round"/>'
            f'<rect x="-46" y="-10" width="36" height="5" rx="2.5" fill="#FFFFFF" opacity="0.5"/>')
    return doc(120, 120, [along(-135, body)], defs)


def brush(family, head="round"):
    """120 x 120: a fluffy brush (round) or a sponge applicator (sponge), its tip at (22, 22)."""
    light, base, deep = family
    defs = [k.vgrad("handle", "#FFFDF8", "#E4D8F8"), k.vgrad("ferrule", "#F2F8F7", "#BFD6D3"),
            k.rgrad("bristle", [(0, light, 1), (0.7, base, 1)], cx=0.7, cy=0.4, r=0.6)]
    handle = (f'<path d="M -58 -5 L -8 -7 L -8 7 L -58 5 C -62 5 -62 -5 -58 -5 Z" fill="url(#handle)" '
              f'stroke="{k.LAVENDER[2]}" stroke-width="3" stroke-linejoin="round"/>'
              f'<rect x="-8" y="-9" width="20" height="18" rx="3" fill="url(#ferrule)" stroke="#4E6664" stroke-width="3"/>')
    if head == "round":
        tip = (f'<path d="M 12 -9 C 22 -20 52 -18 58 0 C 52 18 22 20 12 9 Z" fill="url(#bristle)" stroke="{deep}" '
               f'stroke-width="3" stroke-linejoin="round"/>'
               f'<path d="M 20 -4 Q 40 -6 52 -2 M 20 4 Q 40 6 50 4" fill="none" stroke="{deep}" stroke-width="1.5" opacity="0.5"/>')
    else:
        tip = (f'<path d="M 12 -6 L 30 -6 C 44 -10 56 -4 58 0 C 56 4 44 10 30 6 L 12 6 Z" fill="url(#bristle)" '
               f'stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
    return doc(120, 120, [along(-135, handle + tip + shine_axis())], defs)


def shine_axis():
    return '<rect x="-52" y="-3.5" width="40" height="3" rx="1.5" fill="#FFFFFF" opacity="0.55"/>'


def mascara_wand(colour):
    """120 x 120: the wand with its brush at the upper left, tip at (22, 22)."""
    defs = [k.vgrad("cap", k.LAVENDER[0], k.LAVENDER[1])]
    bristles = "".join(f'<path d="M {x} -8 L {x} 8" stroke="{colour}" stroke-width="3" stroke-linecap="round"/>'
                       for x in range(16, 56, 5))
    body = (f'<path d="M -58 -8 L -14 -8 L -14 8 L -58 8 C -62 8 -62 -8 -58 -8 Z" fill="url(#cap)" '
            f'stroke="{k.LAVENDER[2]}" stroke-width="3" stroke-linejoin="round"/>'
            f'<path d="M -14 -2 L 16 -2 L 16 2 L -14 2 Z" fill="#BFD6D3" stroke="#4E6664" stroke-width="2"/>'
            f'<rect x="14" y="-6" width="44" height="12" rx="6" fill="{colour}"/>{bristles}' + shine_axis())
    return doc(120, 120, [along(-135, body)], defs)


def mirror_tool():
    """110 x 120: a hand mirror with a pearl frame, the face choice's tool."""
    gold = k.GOLD
    defs = [k.vgrad("frame", gold[0], gold[1]), k.lgrad("glass", [(0, "#FFFFFF", 1), (1, "#A8E6E0", 1)], x1=0, y1=0, x2=1, y2=1)]
    b = [f'<rect x="47" y="74" width="16" height="42" rx="8" fill="url(#frame)" stroke="{gold[2]}" stroke-width="3"/>',
         f'<ellipse cx="55" cy="44" rx="40" ry="40" fill="url(#frame)" stroke="{gold[2]}" stroke-width="4"/>',
         f'<ellipse cx="55" cy="44" rx="30" ry="30" fill="url(#glass)" stroke="{gold[2]}" stroke-width="2.5"/>',
         '<path d="M 36 40 Q 40 24 56 20" fill="none" stroke="#FFFFFF" stroke-width="5" stroke-linecap="round" opacity="0.9"/>',
         ch_.heart(68, 54, 8, k.CORAL, width=2)]
    b += [ch_.pearl(55 + 36 * x, 44 + 36 * y, 4) for x, y in ((0, -1), (0.87, -0.5), (-0.87, -0.5), (0.87, 0.5), (-0.87, 0.5))]
    return doc(110, 120, b, defs)


def lens_case():
    """120 x 80: an open case with a lens in each cup."""
    defs = [k.vgrad("case", k.AQUA[0], k.AQUA[1])]
    b = [f'<rect x="6" y="30" width="108" height="40" rx="20" fill="url(#case)" stroke="{k.AQUA[2]}" stroke-width="3"/>']
    for cx, fam in ((34, ("#FFD0DC", "#F06C96", "#A8305C")), (86, ("#D8EEFF", "#5AA8E8", "#1E5A9A"))):
        b.append(f'<circle cx="{cx}" cy="38" r="24" fill="#FFFDF8" stroke="{k.AQUA[2]}" stroke-width="3"/>')
        b.append(f'<circle cx="{cx}" cy="38" r="14" fill="{fam[1]}" opacity="0.85" stroke="{fam[2]}" stroke-width="2"/>')
        b.append(f'<circle cx="{cx - 5}" cy="33" r="4" fill="#FFFFFF" opacity="0.9"/>')
    b.append(shine(30, 60, 16, 3, 0))
    return doc(120, 80, b, defs)


def hairbrush():
    """120 x 100: an oval hairbrush with pearly bristles, the hair choice's tool."""
    defs = [k.vgrad("back", k.CORAL[0], k.CORAL[1])]
    b = [f'<path d="M 64 62 L 112 92 C 116 96 110 102 104 98 L 56 70 Z" fill="url(#back)" stroke="{k.CORAL[2]}" '
         f'stroke-width="3" stroke-linejoin="round"/>',
         f'<ellipse cx="42" cy="42" rx="36" ry="30" transform="rotate(-30 42 42)" fill="url(#back)" stroke="{k.CORAL[2]}" '
         f'stroke-width="4"/>',
         f'<ellipse cx="42" cy="42" rx="26" ry="20" transform="rotate(-30 42 42)" fill="{k.PEARL[1]}" stroke="{k.CORAL[2]}" '
         f'stroke-width="2"/>']
    for x in range(24, 62, 8):
        for y in range(32, 56, 8):
            b.append(f'<circle cx="{x}" cy="{y - (x - 42) * 0.5}" r="2.2" fill="{k.CORAL[2]}" opacity="0.7"/>')
    b.append(shine(30, 22, 12, 4, -30))
    return doc(120, 100, b, defs)


def compact(families, w=120, h=80, round_pans=True):
    """A makeup palette: a pearl case with a pan of each colour (blush, eye shadow)."""
    defs = [k.vgrad("case", k.PEARL[0], k.LAVENDER[0])]
    b = [f'<rect x="4" y="6" width="{w - 8}" height="{h - 12}" rx="16" fill="url(#case)" stroke="{k.LAVENDER[2]}" '
         f'stroke-width="3"/>']
    cols = (len(families) + 1) // 2
    pw = (w - 24) / cols
    for j, fam in enumerate(families):
        x = 12 + pw * (j % cols) + pw / 2
        y = 26 + (j // cols) * ((h - 36) / 1.6)
        r = min(pw, (h - 30) / 2) * 0.42
        b.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{fam[1]}" stroke="{fam[2]}" stroke-width="2"/>')
        b.append(f'<circle cx="{fmt(x - r * 0.3)}" cy="{fmt(y - r * 0.3)}" r="{fmt(r * 0.3)}" fill="#FFFFFF" opacity="0.5"/>')
    b.append(shine(26, 14, 14, 3, 0))
    return doc(w, h, b, defs)


def jar(family, kind):
    """80 x 90: a glass jar of glitter with a gold lid."""
    light, base, deep = family
    defs = [k.vgrad("lid", k.GOLD[0], k.GOLD[1])]
    b = [f'<rect x="10" y="28" width="60" height="56" rx="14" fill="#D4F6F2" fill-opacity="0.7" stroke="{k.AQUA[2]}" '
         f'stroke-width="3"/>']
    for j, (x, y) in enumerate(((24, 48), (44, 42), (58, 58), (30, 68), (50, 72), (40, 56))):
        fam = RAINBOW[j % len(RAINBOW)]
        b.append(ch_.star(x, 112 - y, 6, fam, width=1.5))
    b.append(f'<rect x="6" y="12" width="68" height="20" rx="6" fill="url(#lid)" stroke="{k.GOLD[2]}" stroke-width="3"/>')
    b.append(shine(24, 44, 4, 12, 0))
    return doc(80, 90, b, defs)


def mascara_tube():
    """50 x 120: the mascara's tube, standing."""
    defs = [k.vgrad("tube", k.LAVENDER[0], k.LAVENDER[1]), k.vgrad("cap", k.GOLD[0], k.GOLD[1])]
    b = [f'<rect x="9" y="34" width="32" height="80" rx="10" fill="url(#tube)" stroke="{k.LAVENDER[2]}" stroke-width="3"/>',
         f'<rect x="12" y="6" width="26" height="32" rx="6" fill="url(#cap)" stroke="{k.GOLD[2]}" stroke-width="3"/>',
         ch_.star(25, 120 - 74, 7, k.PEARL, width=1.5), shine(17, 70, 3, 16, 0)]
    return doc(50, 120, b, defs)


def gem_box():
    """120 x 90: an open shell box full of face gems, the removable gems' tool."""
    defs = [k.vgrad("box", k.LAVENDER[0], k.LAVENDER[1])]
    b = [ch_.shell(60, 44, 40, k.LAVENDER, width=3).replace('translate(60 44)', 'translate(60 44) scale(1.25 -1)'),
         f'<path d="M 8 58 C 8 84 112 84 112 58 Z" fill="url(#box)" stroke="{k.LAVENDER[2]}" stroke-width="3" '
         f'stroke-linejoin="round"/>']
    g = [ch_.heart(34, 90 - 54, 9, k.CORAL, width=2), ch_.star(60, 90 - 50, 10, k.GOLD, width=2),
         ch_.gem(86, 90 - 54, 9, k.AQUA, width=2)]
    b.append(f'<g transform="matrix(1 0 0 -1 0 90)">{"".join(g)}</g>')
    return doc(120, 90, b, defs)


def glasses_tool():
    """120 x 70: the folded heart glasses."""
    b = [f'<g transform="translate(2 4) scale(0.305)">{k.inner(heart_glasses(), "g")}</g>']
    return doc(120, 52, b)


def jewel_box():
    """120 x 90: an open jewellery box with earrings on its cushion."""
    defs = [k.vgrad("box", k.CORAL[0], k.CORAL[1]), k.vgrad("lid", k.CORAL[0], k.CORAL[1])]
    b = [f'<path d="M 12 40 L 20 8 L 100 8 L 108 40 Z" fill="url(#lid)" stroke="{k.CORAL[2]}" stroke-width="3" '
         f'stroke-linejoin="round"/>',
         f'<rect x="8" y="40" width="104" height="44" rx="10" fill="url(#box)" stroke="{k.CORAL[2]}" stroke-width="3"/>',
         f'<rect x="18" y="44" width="84" height="16" rx="8" fill="{k.LAVENDER[0]}" stroke="{k.CORAL[2]}" stroke-width="2"/>']
    g = [ch_.pearl(40, 90 - 48, 7), ch_.pearl(80, 90 - 48, 7), ch_.gem(60, 90 - 24, 8, k.AQUA, width=2)]
    b.append(f'<g transform="matrix(1 0 0 -1 0 90)">{"".join(g)}</g>')
    b.append(ch_.sparkle(104, 14, 8, k.GOLD[0]))
    return doc(120, 90, b, defs)


def clip_tool():
    """110 x 70: a flower hair clip, the hair accessories' tool."""
    b = [f'<rect x="14" y="40" width="82" height="12" rx="6" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="3"/>']
    g = [ch_.flower(36, 70 - 30, 22, k.CORAL, k.GOLD, width=2.5), ch_.flower(74, 70 - 34, 16, k.LAVENDER, k.PEARL, width=2.5)]
    b.append(f'<g transform="matrix(1 0 0 -1 0 70)">{"".join(g)}</g>')
    return doc(110, 70, b)


def cotton_pad():
    """90 x 90: a round cotton pad, the eraser of painted makeup; it rubs under its centre."""
    defs = [k.rgrad("cotton", [(0, "#FFFFFF", 1), (0.8, "#FFF3E6", 1), (1, "#F0E4D8", 1)])]
    b = [f'<circle cx="45" cy="45" r="38" fill="url(#cotton)" stroke="{k.PEARL[2]}" stroke-width="3"/>',
         f'<circle cx="45" cy="45" r="28" fill="none" stroke="{k.PEARL[2]}" stroke-width="1.5" stroke-dasharray="3 5" opacity="0.8"/>',
         shine(32, 30, 12, 6)]
    return doc(90, 90, b, defs)


def remover_bottle():
    """60 x 120: the bottle of makeup remover standing beside the cotton pad."""
    defs = [k.vgrad("liquid", k.AQUA[0], k.AQUA[1]), k.vgrad("pump", k.LAVENDER[0], k.LAVENDER[1])]
    b = [f'<rect x="26" y="4" width="8" height="20" rx="3" fill="url(#pump)" stroke="{k.LAVENDER[2]}" stroke-width="2.5"/>',
         f'<path d="M 30 8 L 46 8" stroke="{k.LAVENDER[2]}" stroke-width="5" stroke-linecap="round"/>',
         f'<rect x="18" y="22" width="24" height="14" rx="4" fill="url(#pump)" stroke="{k.LAVENDER[2]}" stroke-width="2.5"/>',
         f'<rect x="8" y="36" width="44" height="80" rx="14" fill="url(#liquid)" stroke="{k.AQUA[2]}" stroke-width="3"/>',
         f'<g transform="matrix(1 0 0 -1 0 120)">{ch_.heart(30, 44, 9, k.CORAL, width=2)}</g>',
         shine(18, 66, 4, 16, 0)]
    return doc(60, 120, b, defs)


def sponge():
    """100 x 80: a soft sponge, the eraser that lifts the face gems off."""
    defs = [k.vgrad("sp", "#FFE0EC", "#FF9AB8")]
    b = [f'<path d="M 10 40 C 8 16 30 8 50 10 C 74 8 94 18 90 42 C 94 66 70 74 50 70 C 28 74 10 64 10 40 Z" '
         f'fill="url(#sp)" stroke="{k.CORAL[2]}" stroke-width="3"/>']
    for x, y, r in ((30, 30, 4), (52, 24, 3), (70, 36, 4), (40, 52, 3), (62, 56, 4), (24, 46, 2.5)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{k.CORAL[2]}" opacity="0.35"/>')
    b.append(shine(30, 20, 12, 4, -10))
    return doc(100, 80, b, defs)


# ------------------------------------------------------------------------------------ thumbnails

def swatch_thumb(fam, kind):
    light, base, deep = fam
    if kind == "lips":
        # the lipstick picture itself, its centre on the bubble's
        return mk.thumbnail(f'<g transform="translate(50 50) scale(0.72) translate(-55 -28)">{k.inner(lipstick(fam), "l")}</g>')
    if kind == "blush":
        return mk.thumbnail(f'<circle cx="50" cy="54" r="26" fill="{base}" opacity="0.8"/>'
                            f'<circle cx="50" cy="54" r="32" fill="{base}" opacity="0.3"/>'
                            f'<ellipse cx="42" cy="46" rx="8" ry="4" fill="#FFFFFF" opacity="0.6"/>')
    # an eye shadow pan
    return mk.thumbnail(f'<circle cx="50" cy="52" r="28" fill="{k.PEARL[1]}" stroke="{k.PEARL[2]}" stroke-width="3"/>'
                        f'<circle cx="50" cy="52" r="21" fill="{base}" stroke="{deep}" stroke-width="2"/>'
                        + ch_.sparkle(42, 44, 6, light) + ch_.sparkle(58, 58, 4, light))


def glitter_thumb(kind, fam):
    body = []
    for j, (x, y) in enumerate(((36, 38), (62, 34), (50, 58), (30, 64), (68, 62), (50, 28))):
        f = RAINBOW[j % len(RAINBOW)] if kind == "rainbow" else fam
        y = 100 - y
        if kind in ("star", "rainbow"):
            body.append(ch_.star(x, y, 10 if j < 3 else 7, f, width=2))
        elif kind == "heart":
            body.append(ch_.heart(x, y, 9 if j < 3 else 6, f, width=2))
        elif kind == "pearl":
            body.append(ch_.pearl(x, y, 7 if j < 3 else 5, f, width=1.6))
        else:
            body.append(ch_.sparkle(x, y, 12 if j < 3 else 8, f[1]) + ch_.sparkle(x, y, 5, "#FFFFFF"))
    return mk.thumbnail(f'<g transform="matrix(1 0 0 -1 0 100)">{"".join(body)}</g>')


def mascara_thumb(colour, style):
    eye = mascara(colour, style)
    lid = ch.eyes_svg(ch.CHARACTERS[1], 0.0)
    parts = mk.placed(lid, "e", ch.FRAMES["eyes"], 0.62, (108, 240), (50, 50))
    parts += mk.placed(eye, "m", ch.FRAMES["eyes"], 0.62, (108, 240), (50, 50))
    return mk.thumbnail(parts)


def face_item_thumb(doc, frame, origin, scale, y=52):
    return mk.thumbnail(mk.placed(doc, "i", frame, scale, origin, (50, y)))


def own_hair_thumb():
    """The hair's first choice, each mermaid's own hair: her hand mirror with a heart."""
    return mk.thumbnail(f'<g transform="translate(14.5 11) scale(0.65)">{k.inner(mirror_tool(), "m")}</g>'
                        + ch_.sparkle(72, 30, 8, k.GOLD[0]), ground=k.CORAL)


def none_thumb():
    return mk.thumbnail(mk.none_mark())


# ------------------------------------------------------------------------------------ the generator

def build():
    gen = k.Generator(__doc__.splitlines()[0])
    m = "MakeupScene/"
    for n, fam in enumerate(LIPSTICKS, 1):
        gen.add(f"{m}Lipstick/{n}.svg", lipstick(fam))
        gen.add(f"{m}Lipstick/Thumbs/{n}.svg", swatch_thumb(fam, "lips"))
        gen.add(f"{m}Lipstick/Thumbs/Applier/{n}.svg", lipstick_tube(fam))
    for n, fam in enumerate(BLUSHES, 1):
        gen.add(f"{m}Blush/{n}.svg", blush(fam))
        gen.add(f"{m}Blush/Thumbs/{n}.svg", swatch_thumb(fam, "blush"))
        gen.add(f"{m}Blush/Thumbs/Applier/{n}.svg", brush(fam, "round"))
    for n, fam in enumerate(SHADOWS, 1):
        gen.add(f"{m}Eyeshadow/{n}.svg", eye_shadow(fam))
        gen.add(f"{m}Eyeshadow/Thumbs/{n}.svg", swatch_thumb(fam, "shadow"))
        gen.add(f"{m}Eyeshadow/Thumbs/Applier/{n}.svg", brush(fam, "sponge"))
    for n, (kind, fam) in enumerate(GLITTERS, 1):
        gen.add(f"{m}Glitter/{n}.svg", glitter(kind, fam))
        gen.add(f"{m}Glitter/Thumbs/{n}.svg", glitter_thumb(kind, fam))
        gen.add(f"{m}Glitter/Thumbs/Applier/{n}.svg", brush(fam or k.LAVENDER, "round"))
    # mascara: 1 is none; 2 onwards come from the style folder the "Mascara" setting picks
    gen.add(f"{m}Mascara/1.svg", empty("eyes"))
    gen.add(f"{m}Mascara/Thumbs/1.svg", none_thumb())
    gen.add(f"{m}Mascara/Thumbs/Applier/1.svg", mascara_wand(k.LAVENDER[1]))
    for n, colour in enumerate(MASCARAS, 2):
        for style in (1, 2):
            gen.add(f"{m}Mascara/{style}/{n - 1}.svg", mascara(colour, style))
        gen.add(f"{m}Mascara/Thumbs/{n}.svg", mascara_thumb(colour, 1))
        gen.add(f"{m}Mascara/Thumbs/Applier/{n}.svg", mascara_wand(colour))
    # face gems: 1 is none, the others are laid on top of each other and rubbed off with the sponge
    gen.add(f"{m}Gems/1.svg", empty("face"))
    gen.add(f"{m}Gems/Thumbs/1.svg", none_thumb())
    for n, focus in GEM_FOCUS.items():
        gen.add(f"{m}Gems/{n}.svg", gems(n))
        gen.add(f"{m}Gems/Thumbs/{n}.svg", face_item_thumb(gems(n), FRAMES["face"], focus, 1.0, 50))
    gen.add(f"{m}Glasses/1.svg", empty("glasses"))
    gen.add(f"{m}Glasses/2.svg", heart_glasses())
    gen.add(f"{m}Jewellery/1.svg", empty("jewellery"))
    gen.add(f"{m}Jewellery/Thumbs/1.svg", none_thumb())
    for n in EARRINGS:
        gen.add(f"{m}Jewellery/{n}.svg", earrings(n))
        gen.add(f"{m}Jewellery/Thumbs/{n}.svg", face_item_thumb(earrings(n), FRAMES["jewellery"], (24, 168), 1.1, 50))
    gen.add(f"{m}Hairband/1.svg", empty("band"))
    gen.add(f"{m}Hairband/Thumbs/1.svg", none_thumb())
    for n in BANDS:
        gen.add(f"{m}Hairband/{n}.svg", headband(n))
        gen.add(f"{m}Hairband/Thumbs/{n}.svg", face_item_thumb(headband(n), FRAMES["band"], (187, 430), 0.25, 50))
    gen.add(f"{m}Hair/Thumbs/1.svg", own_hair_thumb())
    t = f"{m}Tools/"
    gen.add(t + "mirror.svg", mirror_tool())
    gen.add(t + "lenscase.svg", lens_case())
    gen.add(t + "hairbrush.svg", hairbrush())
    gen.add(t + "blushcompact.svg", compact(BLUSHES, 120, 80))
    gen.add(t + "eyeshadowpalette.svg", compact(SHADOWS, 130, 80))
    gen.add(t + "glitterjar.svg", jar(k.GOLD, "star"))
    gen.add(t + "mascaratube.svg", mascara_tube())
    gen.add(t + "gembox.svg", gem_box())
    gen.add(t + "glasses.svg", glasses_tool())
    gen.add(t + "jewelbox.svg", jewel_box())
    gen.add(t + "hairclip.svg", clip_tool())
    gen.add(t + "cottonpad.svg", cotton_pad())
    gen.add(t + "remover.svg", remover_bottle())
    gen.add(t + "sponge.svg", sponge())
    return gen


if __name__ == "__main__":
    k.run(build())
