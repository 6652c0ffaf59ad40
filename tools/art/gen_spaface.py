#!/usr/bin/env python3
"""The spa's pictures that lie on the mermaid's face: masks, foam, dirt, dark circles, blackheads, the
nose strip and its peeling, pimples, stray eyebrow hairs and the fruit slices for the eyes.

Everything is drawn in the face's own coordinates (gen_characters.py: origin at the bottom-left of the
372 by 460 face picture, y up) and each picture is a window centred on the face point the spa screen
puts it at, so a feature lands where the face has it:
  masks, foam, cream, dirt   372 x 460 at (186, 230): the whole face, less the eyes and the lips
  dark circles               300 x 80 at (186.5, 202.5): under the lower lids
  blackheads                 44 x 28 at (185, 165): on the nose
  nose strip and its peel    48 x 72 at (185, 165): laid over the blackheads
  fruit slices               300 x 130 at (186, 226): a slice on each iris, (108, 225) and (266, 225)
  stray eyebrow hairs        12 x 22, one picture a hair place, under the brows at y 256 to 274
  the remover rectangle      36 x 36, the pimple remover's and tweezers' invisible hit box
Pimples are 50 x 50; their popping frames are shown through the top-left 40 x 40 of their pictures
(the screen shows them through the pimple's scaled size), so they are drawn there.
"""

import math
import re
import sys

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

import svgkit as k
import gen_characters as characters
from svgkit import fmt, pts

MURK = ("#D9C9A0", "#A8936A", "#6E5A3A")
PLUM = characters.PLUM
GREEN = k.SEA_GREEN

# Fruits: (rind, flesh light, flesh base, deep outline)
CUCUMBER = ("#2F7D54", "#E8F8D0", "#B8E39A", "#2F7D54")
ORANGE = ("#F08A24", "#FFE2A8", "#FFB84A", "#B7611C")
KIWI = ("#8A6A3A", "#D8F0A0", "#8CC83C", "#4A7A1C")
STRAWBERRY = ("#E0405A", "#FFD0D6", "#F2647A", "#A82A40")
LEMON = ("#F5D43A", "#FFF6C0", "#FFE66A", "#B79A1C")
FRUITS = [CUCUMBER, ORANGE, KIWI, STRAWBERRY, LEMON]
IRISES = [(108.0, 225.0), (266.0, 225.0)]


def face_window(w, h, cx, cy, content):
    """A w by h picture centred on the face point (cx, cy), drawn in face coordinates (y up)."""
    x0, ytop = cx - w / 2.0, cy + h / 2.0
    return f'<g transform="matrix(1 0 0 -1 {fmt(-x0)} {fmt(ytop)})">\n{content}\n</g>'


NUMBER_PAIR = re.compile(r"(-?\d+(?:\.\d+)?)[ ,]+(-?\d+(?:\.\d+)?)")


def scaled_path(d, sx, sy, cx, cy):
    """Scales every absolute coordinate pair of a path about (cx, cy)."""
    def one(m):
        x, y = float(m.group(1)), float(m.group(2))
        return f"{fmt(cx + (x - cx) * sx)},{fmt(cy + (y - cy) * sy)}"
    return NUMBER_PAIR.sub(one, d)


def mask_region():
    """The face less a rim inside its outline, with holes for both eyes (a little larger than their
    openings, so the lashes stay clear) and the lips: one path, filled even-odd."""
    outline = scaled_path(characters.FACE_OUTLINE, 0.93, 0.94, 187, 226)
    holes = []
    for right in (False, True):
        cx = 266 if right else 108
        holes.append(scaled_path(characters.eye_opening(right), 1.22, 1.45, cx, 228))
    holes.append("M 140 101 C 146 124 228 124 234 101 C 228 74 146 74 140 101 Z")
    return " ".join([outline] + holes)


def mask_picture(fill_defs, fill, texture, stroke, opacity=1.0):
    region = mask_region()
    defs = [fill_defs, f'<clipPath id="region"><path d="{region}" clip-rule="evenodd"/></clipPath>']
    body = [f'<g opacity="{fmt(opacity)}">',
            f'<path d="{region}" fill-rule="evenodd" fill="{fill}"/>',
            f'<g clip-path="url(#region)">{texture}</g>',
            f'<path d="{region}" fill-rule="evenodd" fill="none" stroke="{stroke}" stroke-width="3" '
            f'stroke-linejoin="round" opacity="0.6"/>',
            '</g>']
    return k.svg_doc(372, 460, face_window(372, 460, 186, 230, "\n".join(body)), "\n".join(defs))


def scatter(seed, count, box, rmin, rmax):
    """Deterministic points in a box: (x, y, r)."""
    x0, y0, x1, y1 = box
    out = []
    state = seed
    for _ in range(count):
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        a = state / 0x7FFFFFFF
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        b = state / 0x7FFFFFFF
        state = (state * 1103515245 + 12345) & 0x7FFFFFFF
        c = state / 0x7FFFFFFF
        out.append((x0 + (x1 - x0) * a, y0 + (y1 - y0) * b, rmin + (rmax - rmin) * c))
    return out


def foam():
    defs = k.lgrad("foam", [(0, "#FFFFFF", 1), (0.7, "#EAF8F6", 1)], x1=0, y1=440, x2=0, y2=20,
                   units="userSpaceOnUse")
    bubbles = []
    for x, y, r in scatter(7, 90, (20, 10, 354, 430), 6, 17):
        bubbles.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#FFFFFF" stroke="{k.AQUA[1]}" '
                       f'stroke-width="1.6" opacity="0.9"/>'
                       f'<circle cx="{fmt(x - r * 0.35)}" cy="{fmt(y + r * 0.35)}" r="{fmt(r * 0.28)}" '
                       f'fill="{k.AQUA[0]}" opacity="0.9"/>')
    return mask_picture(defs, "url(#foam)", "\n".join(bubbles), k.AQUA[1], 0.96)


def clay():
    light, base, deep = GREEN
    defs = k.lgrad("clay", [(0, "#D8F2C6", 1), (0.6, "#9ED49A", 1)], x1=0, y1=440, x2=0, y2=20,
                   units="userSpaceOnUse")
    specks = [f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{deep}" opacity="0.28"/>'
              for x, y, r in scatter(11, 140, (20, 10, 354, 430), 1.2, 3.2)]
    # the brush's strokes, pressed into the clay
    strokes = []
    for i in range(9):
        y = 40 + i * 44
        strokes.append(f'<path d="M 20 {fmt(y)} C 120 {fmt(y + 18)} 250 {fmt(y - 18)} 360 {fmt(y + 6)}" fill="none" '
                       f'stroke="#FFFFFF" stroke-width="7" stroke-linecap="round" opacity="0.22"/>')
    return mask_picture(defs, "url(#clay)", "\n".join(strokes + specks), deep, 0.97)


def rose():
    light, base, deep = k.CORAL
    defs = k.lgrad("rose", [(0, "#FFE0E4", 1), (0.6, "#FFB3BE", 1)], x1=0, y1=440, x2=0, y2=20,
                   units="userSpaceOnUse")
    petals = []
    for x, y, r in scatter(23, 26, (30, 20, 344, 420), 9, 15):
        a = (x * 7 + y * 3) % 360
        petals.append(f'<path d="M {fmt(x)} {fmt(y - r)} C {fmt(x + r)} {fmt(y - r * 0.2)} {fmt(x + r * 0.6)} '
                      f'{fmt(y + r)} {fmt(x)} {fmt(y + r * 0.5)} C {fmt(x - r * 0.6)} {fmt(y + r)} '
                      f'{fmt(x - r)} {fmt(y - r * 0.2)} {fmt(x)} {fmt(y - r)} Z" fill="{base}" opacity="0.45" '
                      f'transform="rotate({fmt(a)} {fmt(x)} {fmt(y)})"/>')
    dots = [f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="#FFFFFF" opacity="0.55"/>'
            for x, y, r in scatter(5, 60, (20, 10, 354, 430), 1.5, 3)]
    return mask_picture(defs, "url(#rose)", "\n".join(petals + dots), deep, 0.95)


def cream():
    light, base, deep = k.PEARL
    defs = k.lgrad("cream", [(0, "#FFFFFF", 1), (0.7, "#FFF1E2", 1)], x1=0, y1=440, x2=0, y2=20,
                   units="userSpaceOnUse")
    swirls = []
    for x, y, r in scatter(31, 22, (40, 30, 334, 410), 14, 26):
        swirls.append(f'<path d="M {fmt(x - r)} {fmt(y)} C {fmt(x - r)} {fmt(y + r)} {fmt(x + r)} {fmt(y + r)} '
                      f'{fmt(x + r)} {fmt(y)} C {fmt(x + r)} {fmt(y - r * 0.6)} {fmt(x - r * 0.3)} '
                      f'{fmt(y - r * 0.6)} {fmt(x - r * 0.2)} {fmt(y)}" fill="none" stroke="{deep}" '
                      f'stroke-width="2.5" stroke-linecap="round" opacity="0.45"/>')
    shine = [f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="{fmt(r * 1.6)}" ry="{fmt(r * 0.7)}" fill="#FFFFFF" '
             f'opacity="0.7"/>' for x, y, r in scatter(3, 16, (40, 30, 334, 410), 3, 6)]
    return mask_picture(defs, "url(#cream)", "\n".join(swirls + shine), deep, 0.93)


def dirt():
    light, base, deep = MURK
    defs = [k.rgrad("smudge", [(0, base, 0.75), (0.6, base, 0.5), (1, base, 0)]),
            k.rgrad("smudgedark", [(0, deep, 0.6), (1, deep, 0)])]
    blobs = [  # (cx, cy, rx, ry, gradient): forehead, cheeks, chin, nose side; clear of eyes and lips
        (150, 300, 70, 24, "smudge"), (240, 312, 50, 20, "smudge"),
        (78, 148, 40, 30, "smudge"), (300, 140, 44, 34, "smudge"),
        (187, 40, 42, 20, "smudge"), (222, 178, 16, 12, "smudgedark"),
        (98, 110, 18, 12, "smudgedark"), (272, 96, 20, 12, "smudgedark"),
    ]
    b = [f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="url(#{g})"/>' for cx, cy, rx, ry, g in blobs]
    specks = [f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{deep}" opacity="0.45"/>'
              for x, y, r in scatter(41, 26, (60, 30, 320, 150), 1.2, 2.6)
              if not (140 < x < 234 and 74 < y < 124)]
    content = face_window(372, 460, 186, 230, "\n".join(b + specks))
    return k.svg_doc(372, 460, content, "\n".join(defs))


def dark_circles():
    defs = [k.lgrad("shadow", [(0, k.LAVENDER[2], 0.5), (1, k.LAVENDER[2], 0)], x1=0, y1=205, x2=0, y2=164,
                    units="userSpaceOnUse")]
    b = []
    for right in (False, True):
        left_part = "M 58 214 C 72 170 146 172 162 210 C 148 160 74 158 58 214 Z"
        if right:
            left_part = "M 316 214 C 302 170 228 172 212 210 C 226 160 300 158 316 214 Z"
        b.append(f'<path d="{left_part}" fill="url(#shadow)"/>')
    content = face_window(300, 80, 186.5, 202.5, "\n".join(b))
    return k.svg_doc(300, 80, content, "\n".join(defs))


BLACKHEADS = [(172, 162), (177, 169), (181, 158), (186, 164), (190, 171), (194, 159), (198, 166), (202, 160),
              (175, 156), (188, 155), (197, 173), (183, 173)]


def blackheads():
    b = [f'<circle cx="{x}" cy="{y}" r="{fmt(1.6 + (i % 3) * 0.35)}" fill="{PLUM}" opacity="0.8"/>'
         for i, (x, y) in enumerate(BLACKHEADS)]
    return k.svg_doc(44, 28, face_window(44, 28, 185, 165, "\n".join(b)))


STRIP_SHAPE = ("M 166 196 C 166 186 176 180 177 168 C 176 156 166 150 166 138 C 166 130 204 130 204 138 "
               "C 204 150 194 156 193 168 C 194 180 204 186 204 196 C 204 202 166 202 166 196 Z")


def strip_layer(lift=0.0, dots_on_underside=False):
    """The strip, its lower half folded up by `lift` (0 flat on the nose, 1 folded right over)."""
    light, base, deep = k.PEARL
    coral = k.CORAL[2]
    if lift <= 0:
        return (f'<path d="{STRIP_SHAPE}" fill="url(#strip)" stroke="{coral}" stroke-width="2"/>'
                + "".join(f'<circle cx="{x}" cy="{y}" r="1.3" fill="{deep}" opacity="0.6"/>'
                          for x, y in ((174, 190), (196, 190), (185, 182), (180, 146), (190, 146), (185, 154))))
    # the top half stays; the bottom half flips about the waist (y 168) and shortens as it lifts
    top = ("M 166 196 C 166 186 176 180 177 168 L 193 168 C 194 180 204 186 204 196 C 204 202 166 202 166 196 Z")
    reach = 168 + 28 * (1 - lift) * 0.3 + 30 * lift
    flap = (f"M 177 168 C 172 {fmt(reach - 8)} 168 {fmt(reach)} 172 {fmt(reach + 6)} "
            f"C 178 {fmt(reach + 10)} 192 {fmt(reach + 10)} 198 {fmt(reach + 6)} "
            f"C 202 {fmt(reach)} 198 {fmt(reach - 8)} 193 168 Z")
    out = [f'<path d="{top}" fill="url(#strip)" stroke="{coral}" stroke-width="2"/>',
           f'<path d="{flap}" fill="#F4E4D4" stroke="{coral}" stroke-width="2"/>']
    if dots_on_underside:
        for i, (x, y) in enumerate(BLACKHEADS[:8]):
            fy = reach + 3 - (y - 156) * 0.25
            out.append(f'<circle cx="{fmt(174 + (x - 172) * 0.85)}" cy="{fmt(fy)}" r="1.4" fill="{PLUM}" opacity="0.85"/>')
    return "\n".join(out)


def strip_picture(lift, dots):
    defs = k.lgrad("strip", [(0, "#FFFFFF", 1), (0.7, k.PEARL[1], 1)], x1=0, y1=200, x2=0, y2=130,
                   units="userSpaceOnUse")
    return k.svg_doc(48, 72, face_window(48, 72, 185, 165, strip_layer(lift, dots)), defs)


def strip_peeled():
    """The last frame: the strip off the nose, curled, its blackheads on the underside."""
    coral = k.CORAL[2]
    body = [f'<path d="M 170 200 C 166 186 178 176 184 170 C 190 176 202 186 198 200 C 194 206 174 206 170 200 Z" '
            f'fill="url(#strip)" stroke="{coral}" stroke-width="2"/>',
            f'<path d="M 184 170 C 176 160 174 150 180 144 C 186 140 194 146 192 156 C 191 162 188 166 184 170 Z" '
            f'fill="#F4E4D4" stroke="{coral}" stroke-width="2"/>']
    for x, y in ((181, 150), (186, 148), (184, 155), (188, 153), (183, 160)):
        body.append(f'<circle cx="{x}" cy="{y}" r="1.4" fill="{PLUM}" opacity="0.85"/>')
    defs = k.lgrad("strip", [(0, "#FFFFFF", 1), (0.7, k.PEARL[1], 1)], x1=0, y1=206, x2=0, y2=140,
                   units="userSpaceOnUse")
    return k.svg_doc(48, 72, face_window(48, 72, 185, 165, "\n".join(body)), defs)


def pimple(stage):
    """stage 0: the pimple (50 x 50, centred; the screen shows it at 0.8, so its red dome is about 22
    face points across, big enough for a child to see and aim at); 1: squeezed, 2: gone to a faint
    mark (both drawn in the top-left 40 x 40, centred on (20, 20))."""
    defs = [k.rgrad("bump", [(0, "#FFB0A8", 1), (0.55, "#F47C7C", 1), (1, "#E0606A", 0)], fx=0.4, fy=0.4)]
    if stage == 0:
        b = ['<circle cx="25" cy="25" r="21" fill="url(#bump)"/>',
             '<circle cx="25" cy="25" r="13" fill="#F47C7C" stroke="#E0606A" stroke-width="1.5"/>',
             '<circle cx="23.5" cy="22.5" r="6" fill="#FFF4D8"/>',
             '<circle cx="21.5" cy="20.5" r="2.2" fill="#FFFFFF" opacity="0.9"/>']
    elif stage == 1:
        b = ['<circle cx="20" cy="20" r="17" fill="url(#bump)"/>',
             '<ellipse cx="20" cy="21" rx="11" ry="7.5" fill="#F47C7C"/>']
        for a in range(0, 360, 60):
            x = 20 + 15 * math.cos(math.radians(a))
            y = 20 + 15 * math.sin(math.radians(a))
            b.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.2" fill="#FFF4D8"/>')
    else:
        b = ['<circle cx="20" cy="20" r="13" fill="url(#bump)" opacity="0.5"/>']
    return k.svg_doc(50, 50, "\n".join(b), "\n".join(defs))


def remover_rect():
    """The pimple remover's and tweezers' invisible hit box (the screen shows it at opacity 0)."""
    return k.svg_doc(36, 36, f'<rect x="1" y="1" width="34" height="34" rx="6" fill="{k.CORAL[1]}" opacity="0.5"/>')


def eyebrow_hair(colour, n):
    """One stray hair of the left brow (the screen flips it for the right one): rooted at the hair
    place (the picture's centre), it slants up and outwards the way brow hairs grow, towards the
    brow and away from the eyelid, a little flatter towards the brow's tail."""
    lean = [-4.0, -4.5, -5.0, -5.5, -6.0][n - 1]
    rise = [10.0, 9.5, 9.0, 8.5, 8.0][n - 1]
    root = (8.0, 11.5)
    tip = (root[0] + lean, root[1] - rise)
    bend = (root[0] + lean * 0.2, root[1] - rise * 0.6)
    d = f"M {pts(root)} Q {pts(bend)} {pts(tip)}"
    return k.svg_doc(12, 22, f'<path d="{d}" fill="none" stroke="{colour}" stroke-width="1.8" stroke-linecap="round"/>')


def citrus_slice(cx, cy, r, fruit):
    rind, light, base, deep = fruit
    out = [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{rind}" stroke="{deep}" stroke-width="3"/>',
           f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 5)}" fill="#FFFDF0"/>']
    for i in range(10):
        a0 = math.radians(i * 36 + 3)
        a1 = math.radians(i * 36 + 33)
        rr = r - 10
        p0 = (cx + 4 * math.cos((a0 + a1) / 2), cy + 4 * math.sin((a0 + a1) / 2))
        p1 = (cx + rr * math.cos(a0), cy + rr * math.sin(a0))
        p2 = (cx + rr * math.cos(a1), cy + rr * math.sin(a1))
        out.append(f'<path d="M {pts(p0)} L {pts(p1)} A {fmt(rr)} {fmt(rr)} 0 0 1 {pts(p2)} Z" fill="url(#flesh)"/>')
    return "\n".join(out)


def cucumber_slice(cx, cy, r, fruit):
    rind, light, base, deep = fruit
    out = [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{rind}" stroke="{deep}" stroke-width="3"/>',
           f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 5)}" fill="url(#flesh)"/>',
           f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r * 0.42)}" fill="#D8F0B8"/>']
    for i in range(9):
        a = math.radians(i * 40)
        out.append(f'<ellipse cx="{fmt(cx + r * 0.3 * math.cos(a))}" cy="{fmt(cy + r * 0.3 * math.sin(a))}" rx="4" ry="2" '
                   f'fill="#F4FCE8" stroke="#9ACB7A" stroke-width="1" transform="rotate({fmt(i * 40)} '
                   f'{fmt(cx + r * 0.3 * math.cos(a))} {fmt(cy + r * 0.3 * math.sin(a))})"/>')
    return "\n".join(out)


def kiwi_slice(cx, cy, r, fruit):
    rind, light, base, deep = fruit
    out = [f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{rind}" stroke="{deep}" stroke-width="3"/>',
           f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r - 4)}" fill="url(#flesh)"/>',
           f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(r * 0.26)}" ry="{fmt(r * 0.2)}" fill="#F6FCE0"/>']
    for i in range(16):
        a = math.radians(i * 22.5)
        x, y = cx + r * 0.4 * math.cos(a), cy + r * 0.4 * math.sin(a)
        out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="2.6" ry="1.4" fill="{PLUM}" '
                   f'transform="rotate({fmt(i * 22.5)} {fmt(x)} {fmt(y)})"/>')
        x2, y2 = cx + r * 0.62 * math.cos(a + 0.2), cy + r * 0.62 * math.sin(a + 0.2)
        out.append(f'<path d="M {pts((cx + r * 0.3 * math.cos(a + 0.2), cy + r * 0.3 * math.sin(a + 0.2)))} '
                   f'L {pts((x2, y2))}" stroke="#F6FCE0" stroke-width="1.4" opacity="0.7"/>')
    return "\n".join(out)


def strawberry_slice(cx, cy, r, fruit):
    rind, light, base, deep = fruit
    heart = (f"M {fmt(cx)} {fmt(cy - r)} C {fmt(cx - r * 1.1)} {fmt(cy - r * 0.2)} {fmt(cx - r * 1.05)} "
             f"{fmt(cy + r * 0.95)} {fmt(cx - r * 0.4)} {fmt(cy + r * 0.95)} C {fmt(cx - r * 0.1)} {fmt(cy + r * 0.95)} "
             f"{fmt(cx)} {fmt(cy + r * 0.8)} {fmt(cx)} {fmt(cy + r * 0.7)} C {fmt(cx)} {fmt(cy + r * 0.8)} "
             f"{fmt(cx + r * 0.1)} {fmt(cy + r * 0.95)} {fmt(cx + r * 0.4)} {fmt(cy + r * 0.95)} "
             f"C {fmt(cx + r * 1.05)} {fmt(cy + r * 0.95)} {fmt(cx + r * 1.1)} {fmt(cy - r * 0.2)} {fmt(cx)} {fmt(cy - r)} Z")
    out = [f'<path d="{heart}" fill="{rind}" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
           f'<path d="{heart}" fill="url(#flesh)" transform="translate({fmt(cx)} {fmt(cy)}) scale(0.72) '
           f'translate({fmt(-cx)} {fmt(-cy)})"/>']
    for i in range(12):
        a = math.radians(i * 30 + 15)
        x, y = cx + r * 0.78 * math.cos(a) * 0.9, cy + r * 0.7 * math.sin(a) * 0.85 + r * 0.1
        out.append(f'<ellipse cx="{fmt(x)}" cy="{fmt(y)}" rx="1.6" ry="2.4" fill="#FFF3A8"/>')
    return "\n".join(out)


SLICERS = [cucumber_slice, citrus_slice, kiwi_slice, strawberry_slice, citrus_slice]
FRUIT_W, FRUIT_H = 300, 130


def fruit_slices(n):
    if n == 0:
        # No fruit: an empty picture of the same size, so the eye fruit keeps its place.
        return k.svg_doc(FRUIT_W, FRUIT_H, "")
    fruit = FRUITS[n - 1]
    rind, light, base, deep = fruit
    defs = [k.rgrad("flesh", [(0, light, 1), (0.8, base, 1)], fx=0.4, fy=0.6)]
    b = []
    for (x, y) in IRISES:
        # each slice sits on its eye, a little turned, with a cool shine
        b.append(f'<g transform="rotate({fmt(-12 if x < 187 else 12)} {fmt(x)} {fmt(y)})">')
        b.append(SLICERS[n - 1](x, y, 57, fruit))
        b.append('</g>')
        b.append(f'<ellipse cx="{fmt(x - 22)}" cy="{fmt(y + 26)}" rx="14" ry="7" fill="#FFFFFF" opacity="0.45" '
                 f'transform="rotate(-30 {fmt(x - 22)} {fmt(y + 26)})"/>')
    return k.svg_doc(FRUIT_W, FRUIT_H, face_window(FRUIT_W, FRUIT_H, 186, 226, "\n".join(b)), "\n".join(defs))


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    f = "SpaScene/Facial/"
    gen.add(f + "foam.svg", foam())
    gen.add(f + "Masks/clay.svg", clay())
    gen.add(f + "Masks/rose.svg", rose())
    gen.add(f + "cream.svg", cream())
    gen.add(f + "dirt.svg", dirt())
    gen.add(f + "Dark Circles/1.svg", dark_circles())
    gen.add(f + "on nose/blackheads.svg", blackheads())
    gen.add(f + "stripdown.svg", strip_picture(0.0, False))
    gen.add(f + "on nose/bremover0.svg", strip_picture(0.0, False))
    gen.add(f + "on nose/bremover1.svg", strip_picture(0.6, True))
    gen.add(f + "on nose/bremover2.svg", strip_peeled())
    gen.add(f + "pimple.svg", pimple(0))
    gen.add(f + "pimple1.svg", pimple(1))
    gen.add(f + "pimple2.svg", pimple(2))
    gen.add(f + "removerrect.svg", remover_rect())
    for c, look in characters.CHARACTERS.items():
        for n in range(1, 6):
            gen.add(f"SpaScene/PuffnPluck/Eyebrows/{c}/{n}.svg", eyebrow_hair(look["brow"], n))
    for n in range(0, 6):
        gen.add(f"SpaScene/IcyMask/fruitsoneye/{n}.svg", fruit_slices(n))
    return gen


if __name__ == "__main__":
    k.run(build())
