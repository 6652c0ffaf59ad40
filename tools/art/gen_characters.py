#!/usr/bin/env python3
"""The two mermaids: body, face, sclera, eyes with their blink frames, eyebrows, hair and full body.

Every part is drawn in one coordinate system, the face's own: origin at the bottom-left corner of the
372 by 460 face picture, y upward, as the screens place the face parts. The screens put
  the face's centre (186, 230) at the body's point (251, 521),
  the sclera's centre at the face's (190, 228), the eyes' at (187, 231.5),
  the eyebrows' at (186, 259) and the hair's at (200, 146),
  and, in dress-up, the face at scale 0.36 at the full-body picture's point (295, 517).
Each picture below is a window onto that system (FRAMES), so the parts meet wherever they are shown.
"""

import math
import re

import makeupkit as mk
import svgkit as k
from svgkit import fmt, pts

FACE_W, FACE_H = 372, 460
AXIS = 187.0  # the face's mirror line: eyes, nose, mouth and brows are symmetric about x = 187
BODY_W, BODY_H = 640, 420
FACE_IN_BODY = (251, 521)
FULL_W, FULL_H = 590, 700
FACE_IN_FULL = (295, 517)
FULL_SCALE = 0.36
# The full body's torso sits this many face units lower than the spa body's, under a neck as long:
# at 0.36 the spa body's few units of neck would leave the head resting on the shoulders.
FULL_NECK = 36.0
# The full body's tail (FULL_TAIL, its top at y FULL_TAIL_TOP) is drawn FULL_TAIL_SQUEEZE as high as
# written, from the picture's bottom edge, so its top still meets the lowered waist band.
FULL_TAIL_TOP = 368.0
FULL_TAIL_SQUEEZE = (FULL_TAIL_TOP - FULL_SCALE * FULL_NECK) / FULL_TAIL_TOP


def centred_frame(w, h, cx, cy):
    """A w by h picture whose centre lands on the face's point (cx, cy)."""
    return (w, h, cx - w / 2.0, cy + h / 2.0)


# name -> (width, height, face x at the picture's left edge, face y at its top edge)
FRAMES = {
    "face": (FACE_W, FACE_H, 0.0, float(FACE_H)),
    "sclera": centred_frame(338, 109, 190, 228),
    "eyes": centred_frame(338, 109, 187, 231.5),
    "eyebrows": centred_frame(340, 120, 186, 259),
    "hair": centred_frame(560, 780, 200, 146),
    # the body's bottom-left corner is at face (251 - 186 - 251, 230 - 521): the face centre on (251, 521)
    "body": (BODY_W, BODY_H, 186.0 - FACE_IN_BODY[0], 230.0 - FACE_IN_BODY[1] + BODY_H),
}


def window(name, content):
    """Wraps face-coordinate content for the picture `name`: y flipped, the frame's corner at (0, 0)."""
    w, h, x0, ytop = FRAMES[name]
    return w, h, f'<g transform="matrix(1 0 0 -1 {fmt(-x0)} {fmt(ytop)})">\n{content}\n</g>'


def mirror(p):
    return (2 * AXIS - p[0], p[1])


PLUM = "#4A2A44"  # lashes and pupils: the one dark tone, never pure black

# All four mermaids share one skin tone: the makeup screen keeps the body it was built with while the
# player tries the four faces on it, and dress-up puts any face on either full body, so a face and a
# body of two different mermaids must always meet without a seam. They differ in hair, eyes, lips,
# brows and tail.
CHARACTERS = {
    1: dict(
        skin=k.SKIN_A, blush="#FF7F8E", blush_opacity=0.32,
        lips=("#FFB0B8", "#F47C8C", "#C4475C"),
        hair=k.CORAL, hair_streak="#FFC2C8", brow="#C4475C", style=1,
        iris=("#B9F0E8", "#3FB5B8", "#0E5A6E"),
        tail=k.AQUA, tail_fin=("#E4F9F6", "#A8E6E0", "#2A8C94"), scale_line="#2A8C94",
        top=k.LAVENDER, accessory=k.PEARL, freckles=False,
    ),
    2: dict(
        skin=k.SKIN_A, blush="#F0708A", blush_opacity=0.36,
        lips=("#F4A8C0", "#E0648C", "#A83A62"),
        hair=k.LAVENDER, hair_streak="#E4D8F8", brow="#6E52A8", style=2,
        iris=("#FFE9A8", "#D9952A", "#7A4A12"),
        tail=("#FF9AA6", "#FF7F8E", "#C4475C"), tail_fin=("#FFE9A8", "#F5C04A", "#B7811C"),
        scale_line="#C4475C",
        top=k.AQUA, accessory=k.GOLD, freckles=False,
    ),
    3: dict(
        skin=k.SKIN_A, blush="#FF8A70", blush_opacity=0.34,
        lips=("#FFC0A8", "#F88A78", "#C45A48"),
        hair=k.GOLD, hair_streak="#FFF6D8", brow="#B7811C", style=3,
        iris=("#E4D8F8", "#8C6CD0", "#4A2F88"),
        tail=k.SEA_GREEN, tail_fin=("#E4F9D8", "#A8E6B8", "#2F7D54"), scale_line="#2F7D54",
        top=k.CORAL, accessory=k.AQUA, freckles=True,
    ),
    4: dict(
        skin=k.SKIN_A, blush="#FF7F8E", blush_opacity=0.3,
        lips=("#FFB8C8", "#F0789A", "#B84470"),
        hair=k.WATER, hair_streak="#D4F6F2", brow="#2A8C94", style=4,
        iris=("#C8F0B8", "#4DAA6E", "#1F5E3A"),
        tail=k.LAVENDER, tail_fin=("#F4EEFF", "#D4C4F0", "#6E52A8"), scale_line="#6E52A8",
        top=k.GOLD, accessory=k.CORAL, freckles=False,
    ),
}

# ---------------------------------------------------------------- face shapes (face coordinates)

FACE_OUTLINE = ("M 20 240 C 18 100 96 12 187 12 C 278 12 356 100 354 240 "
                "C 356 372 286 432 187 432 C 88 432 18 372 20 240 Z")

# Left eye: outer corner O, inner corner I, upper lid controls U1 U2, lower lid controls L1 L2 (O to I).
EYE_O, EYE_I = (50.0, 232.0), (166.0, 222.0)
EYE_U1, EYE_U2 = (60.0, 276.0), (150.0, 276.0)
EYE_L1, EYE_L2 = (66.0, 180.0), (150.0, 184.0)
IRIS_R = 33.0
IRIS_Y = 225.0


def eye_points(right):
    p = [EYE_O, EYE_U1, EYE_U2, EYE_I, EYE_L1, EYE_L2]
    return [mirror(q) for q in p] if right else p


def eye_opening(right):
    o, u1, u2, i, l1, l2 = eye_points(right)
    return f"M {pts(o)} C {pts(u1, u2, i)} C {pts(l2, l1, o)} Z"


def lid_controls(right, closed):
    o, u1, u2, i, l1, l2 = eye_points(right)
    return k.lerp_pt(u1, l1, closed), k.lerp_pt(u2, l2, closed)


def eye_visible(right, closed):
    o, u1, u2, i, l1, l2 = eye_points(right)
    c1, c2 = lid_controls(right, closed)
    return f"M {pts(o)} C {pts(c1, c2, i)} C {pts(l2, l1, o)} Z"


def eye_lid(right, closed):
    o, u1, u2, i, l1, l2 = eye_points(right)
    c1, c2 = lid_controls(right, closed)
    return f"M {pts(o)} C {pts(u1, u2, i)} C {pts(c2, c1, o)} Z"


def lid_patch(right, closed):
    """The skin over a closing eye: from the lid line up past the open eye's crease, and out past the
    open eye's corner lashes (not as far as the face's outline and its shade)."""
    o, u1, u2, i, l1, l2 = eye_points(right)
    c1, c2 = lid_controls(right, closed)
    s = -1.0 if right else 1.0  # outward is -x for the left eye
    corner_low = (o[0] - s * 4, o[1] - 5)
    corner_out = (o[0] - s * 18, o[1] + 2)
    top1 = (u1[0] - s * 14, u1[1] + 18)
    top2 = (u2[0], u2[1] + 18)
    inner_top = (i[0] + s * 8, i[1] + 16)
    inner_low = (i[0] + s * 6, i[1] - 3)
    return (f"M {pts(o)} L {pts(corner_low)} L {pts(corner_out)} C {pts(top1, top2, inner_top)} "
            f"L {pts(inner_low)} L {pts(i)} C {pts(c2, c1, o)} Z")


def face_skin_gradient(c, gid):
    skin_light, skin, skin_deep = c["skin"]
    return k.lgrad(gid, [(0, skin_light, 1), (0.35, skin, 1)], x1=0, y1=432, x2=0, y2=8, units="userSpaceOnUse")


def tapered_band(curve, widths, samples=24):
    """A filled band along a cubic, its width going through `widths` (list over t in [0, 1])."""
    p0, p1, p2, p3 = curve
    left, right = [], []
    for n in range(samples + 1):
        t = n / samples
        x, y = k.bezier(p0, p1, p2, p3, t)
        tx, ty = k.bezier_tangent(p0, p1, p2, p3, t)
        seg = t * (len(widths) - 1)
        j = min(int(seg), len(widths) - 2)
        w = k.lerp(widths[j], widths[j + 1], seg - j) / 2.0
        left.append((x - ty * w, y + tx * w))
        right.append((x + ty * w, y - tx * w))
    ring = left + right[::-1]
    return "M " + " L ".join(pts(q) for q in ring) + " Z"


def lash(base, angle_deg, length, width, bend):
    """One curled lash: a thin curved wedge from `base` in direction `angle_deg`."""
    a = math.radians(angle_deg)
    dx, dy = math.cos(a), math.sin(a)
    nx, ny = -dy, dx
    tip = (base[0] + dx * length + nx * bend, base[1] + dy * length + ny * bend)
    mid = (base[0] + dx * length * 0.55 + nx * bend * 0.2, base[1] + dy * length * 0.55 + ny * bend * 0.2)
    b1 = (base[0] - nx * width / 2, base[1] - ny * width / 2)
    b2 = (base[0] + nx * width / 2, base[1] + ny * width / 2)
    m1 = (mid[0] - nx * width * 0.3, mid[1] - ny * width * 0.3)
    m2 = (mid[0] + nx * width * 0.3, mid[1] + ny * width * 0.3)
    return f"M {pts(b1)} Q {pts(m1, tip)} Q {pts(m2, b2)} Z"


def pupil(shape, cx, cy):
    """The pupil: round for the mermaids' own eyes; coloured lenses may carry a star or a heart."""
    if shape == "star":
        return f'<path d="{k.star_path(cx, cy, 19, 9, roundness=1)}" fill="{PLUM}"/>'
    if shape == "heart":
        return (f'<path d="M {fmt(cx)} {fmt(cy - 15)} C {fmt(cx - 8)} {fmt(cy - 6)} {fmt(cx - 20)} {fmt(cy)} '
                f'{fmt(cx - 18)} {fmt(cy + 9)} C {fmt(cx - 16)} {fmt(cy + 18)} {fmt(cx - 4)} {fmt(cy + 18)} '
                f'{fmt(cx)} {fmt(cy + 9)} C {fmt(cx + 4)} {fmt(cy + 18)} {fmt(cx + 16)} {fmt(cy + 18)} '
                f'{fmt(cx + 18)} {fmt(cy + 9)} C {fmt(cx + 20)} {fmt(cy)} {fmt(cx + 8)} {fmt(cy - 6)} '
                f'{fmt(cx)} {fmt(cy - 15)} Z" fill="{PLUM}"/>')
    return f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="15" ry="16" fill="{PLUM}"/>'


def eye_drawing(c, right, closed, ids):
    """One eye, `closed` from 0 (open) to 1 (shut): iris under the lid line, skin lid above it."""
    skin_light, skin, skin_deep = c["skin"]
    o, u1, u2, i, l1, l2 = eye_points(right)
    c1, c2 = lid_controls(right, closed)
    cx = 2 * AXIS - 108.0 if right else 108.0
    side = "r" if right else "l"
    clip_id = f"vis{side}"
    out = []
    defs = [f'<clipPath id="{clip_id}"><path d="{eye_visible(right, closed)}"/></clipPath>']
    if closed < 0.999:
        iris_light, iris, iris_deep = c["iris"]
        defs.append(k.lgrad(f"iris{side}", [(0, iris_deep, 1), (0.45, iris, 1), (1, iris_light, 1)],
                            x1=0, y1=IRIS_Y + IRIS_R, x2=0, y2=IRIS_Y - IRIS_R, units="userSpaceOnUse"))
        lid_y = k.bezier(o, c1, c2, i, 0.5)[1]
        defs.append(k.lgrad(f"lidshade{side}", [(0, PLUM, 0.32), (1, PLUM, 0)],
                            x1=0, y1=lid_y, x2=0, y2=lid_y - 26, units="userSpaceOnUse"))
        out.append(f'<g clip-path="url(#{clip_id})">')
        out.append(f'<circle cx="{fmt(cx)}" cy="{fmt(IRIS_Y)}" r="{fmt(IRIS_R)}" fill="url(#iris{side})" '
                   f'stroke="{iris_deep}" stroke-width="3"/>')
        out.append(pupil(c.get("pupil", "round"), cx, IRIS_Y + 1))
        out.append(f'<ellipse cx="{fmt(cx)}" cy="{fmt(IRIS_Y - 16)}" rx="20" ry="9" fill="{iris_light}" '
                   f'opacity="0.45"/>')
        # light from the upper left on both eyes: the big catch-light is not mirrored
        out.append(f'<ellipse cx="{fmt(cx - 12)}" cy="{fmt(IRIS_Y + 11)}" rx="10" ry="11" fill="#FFFFFF"/>')
        out.append(f'<circle cx="{fmt(cx + 13)}" cy="{fmt(IRIS_Y - 11)}" r="5" fill="#FFFFFF"/>')
        out.append(f'<circle cx="{fmt(cx + 3)}" cy="{fmt(IRIS_Y - 20)}" r="2.5" fill="#FFFFFF" opacity="0.8"/>')
        out.append(f'<rect x="{fmt(cx - 70)}" y="{fmt(lid_y - 30)}" width="140" height="34" '
                   f'fill="url(#lidshade{side})"/>')
        out.append('</g>')
    # the lower lid: a soft line along the whole lower edge (it also hides the sclera's edge)
    out.append(f'<path d="M {pts(o)} C {pts(l1, l2, i)}" fill="none" stroke="{skin_deep}" stroke-width="2.5" '
               f'stroke-linecap="round" opacity="0.9"/>')
    if closed > 0.001:
        # The open eyes stay on screen under a blink frame or the closed eyes, so the lid is an opaque
        # patch of the face's own skin over the opening above the lid line and over the open eye's
        # lash line, lashes and crease.
        defs.append(face_skin_gradient(c, f"lidskin{side}"))
        out.append(f'<path d="{lid_patch(right, closed)}" fill="url(#lidskin{side})"/>')
        lid_mid = k.bezier(o, c1, c2, i, 0.5)
        defs.append(k.lgrad(f"lidtint{side}", [(0, skin_deep, 0.0), (1, skin_deep, 0.28)],
                            x1=0, y1=270, x2=0, y2=lid_mid[1], units="userSpaceOnUse"))
        out.append(f'<path d="{eye_lid(right, closed)}" fill="url(#lidtint{side})"/>')
    # crease above the upper lid, the skin's own fold
    crease = [(q[0], q[1] + 11) for q in (o, u1, u2, i)]
    crease[0] = (crease[0][0] + 6, crease[0][1] - 4)
    crease[3] = (crease[3][0], crease[3][1] + 2)
    out.append(f'<path d="{tapered_band(crease, [0.5, 2.6, 2.6, 0.5])}" fill="{skin_deep}" opacity="0.55"/>')
    # lash line along the lid, thick at the outer corner
    lid_curve = (o, c1, c2, i)
    out.append(f'<path d="{tapered_band(lid_curve, [7.5, 6.5, 4.5, 1.5])}" fill="{PLUM}"/>')
    # three curled lashes at the outer corner: up and out when open, down and out when shut
    outward = 0.0 if right else 180.0
    flip = -1.0 if right else 1.0
    for t, length, tilt in ((0.02, 19, 36), (0.12, 16, 52), (0.24, 12, 66)):
        base = k.bezier(o, c1, c2, i, t)
        up = outward - flip * tilt
        down = outward + flip * tilt
        ang = k.lerp(up, down, closed)
        bend = 5.0 * (1 - 2 * closed) * (-flip)
        out.append(f'<path d="{lash(base, ang, length, 5.5, bend)}" fill="{PLUM}"/>')
    return defs, out


def eyes_svg(c, closed):
    defs, body = [], []
    for right in (False, True):
        d, b = eye_drawing(c, right, closed, None)
        defs += d
        body += b
    w, h, content = window("eyes", "\n".join(body))
    return k.svg_doc(w, h, content, "\n".join(defs))


def sclera_svg():
    defs = [k.lgrad("white", [(0, "#E4D8F8", 1), (0.35, "#FFFDF8", 1), (1, "#FFFFFF", 1)],
                    x1=0, y1=276, x2=0, y2=182, units="userSpaceOnUse")]
    body = [f'<path d="{eye_opening(r)}" fill="url(#white)"/>' for r in (False, True)]
    w, h, content = window("sclera", "\n".join(body))
    return k.svg_doc(w, h, content, "\n".join(defs))


BROW_CURVE = ((156.0, 290.0), (132.0, 306.0), (86.0, 314.0), (52.0, 297.0))


def brow_shape(right):
    # inner end thick, arching up, thin tail; it sits above the stray hairs the tweezers pluck
    curve = BROW_CURVE if not right else tuple(mirror(q) for q in BROW_CURVE)
    return tapered_band(curve, [10.0, 9.0, 6.0, 2.5])


def eyebrows_svg(c):
    body = [f'<path d="{brow_shape(r)}" fill="{c["brow"]}" stroke="{c["brow"]}" stroke-width="2" '
            f'stroke-linejoin="round"/>' for r in (False, True)]
    w, h, content = window("eyebrows", "\n".join(body))
    return k.svg_doc(w, h, content)


def face_svg(c):
    skin_light, skin, skin_deep = c["skin"]
    lips_light, lips, lips_deep = c["lips"]
    defs = [
        face_skin_gradient(c, "skin"),
        k.rgrad("blush", [(0, c["blush"], c["blush_opacity"]), (1, c["blush"], 0)]),
        k.lgrad("lips", [(0, lips_light, 1), (0.6, lips, 1)], x1=0, y1=112, x2=0, y2=80, units="userSpaceOnUse"),
        f'<clipPath id="faceclip"><path d="{FACE_OUTLINE}"/></clipPath>',
    ]
    b = []
    b.append(f'<path d="{FACE_OUTLINE}" fill="url(#skin)"/>')
    # soft shade along the lower right jaw, inside the outline: a crescent whose inner edge runs out
    # into the outline at both ends, so it starts and ends with no edge of its own
    b.append(f'<g clip-path="url(#faceclip)"><path d="M 354 240 C 356 100 278 12 187 12 '
             f'C 262 30 322 86 338 156 C 348 196 353 220 354 240 Z" fill="{skin_deep}" opacity="0.15"/></g>')
    # cheeks
    b.append('<ellipse cx="84" cy="150" rx="44" ry="28" fill="url(#blush)"/>')
    b.append('<ellipse cx="290" cy="150" rx="44" ry="28" fill="url(#blush)"/>')
    b.append('<ellipse cx="70" cy="160" rx="9" ry="5" fill="#FFFFFF" opacity="0.45"/>')
    b.append('<ellipse cx="276" cy="160" rx="9" ry="5" fill="#FFFFFF" opacity="0.45"/>')
    if c["freckles"]:
        for x, y in ((66, 178), (80, 170), (94, 180), (74, 160), (102, 166), (88, 188)):
            for fx in (x, 2 * AXIS - x):
                b.append(f'<circle cx="{fmt(fx)}" cy="{y}" r="2.6" fill="{skin_deep}" opacity="0.55"/>')
    # small button nose
    b.append(f'<path d="M 177 174 Q 187 160 197 174" fill="none" stroke="{skin_deep}" stroke-width="4" '
             f'stroke-linecap="round"/>')
    b.append(f'<ellipse cx="183" cy="178" rx="5" ry="3.5" fill="#FFFFFF" opacity="0.5"/>')
    # a closed, cheerful smile: a thin upper lip over an upturned mouth line, a small full lower lip
    line = "M 153 112 Q 187 86 221 112"
    upper = ("M 153 112 C 163 116 174 119 180 115 Q 187 111 194 115 C 200 119 211 116 221 112 "
             "Q 187 86 153 112 Z")
    lower = "M 153 112 Q 187 86 221 112 C 214 94 200 84 187 84 C 174 84 160 94 153 112 Z"
    b.append(f'<path d="{lower}" fill="url(#lips)" stroke="{lips_deep}" stroke-width="3" stroke-linejoin="round"/>')
    b.append(f'<path d="{upper}" fill="{lips}" stroke="{lips_deep}" stroke-width="3" stroke-linejoin="round"/>')
    b.append(f'<path d="{line}" fill="none" stroke="{lips_deep}" stroke-width="3.5" stroke-linecap="round"/>')
    for x0, x1 in ((153, 147), (221, 227)):
        b.append(f'<path d="M {x0} 112 Q {x1} 113 {x1 + (1 if x1 > 187 else -1)} 118" fill="none" '
                 f'stroke="{lips_deep}" stroke-width="3" stroke-linecap="round"/>')
    b.append('<ellipse cx="194" cy="90" rx="9" ry="3" fill="#FFFFFF" opacity="0.5"/>')
    b.append(f'<path d="{FACE_OUTLINE}" fill="none" stroke="{skin_deep}" stroke-width="4"/>')
    w, h, content = window("face", "\n".join(b))
    return k.svg_doc(w, h, content, "\n".join(defs))


# ---------------------------------------------------------------- hair (face coordinates)

# back hair around the head, ending at the nape (styles 2 and 3)
# The second mermaid's bun, drawn round (187, 470) with radius 58, pressed down onto the crown (its
# top at face y 480), and the starfish pin that sits on it.
BUN_TRANSFORM = "translate(187 444) scale(1.2 0.62) translate(-187 -470)"
PIN_TRANSFORM = "translate(226 460) scale(0.75) translate(-232 -498)"
NAPE_HAIR = ('<path d="M 187 472 C 310 472 400 400 400 280 C 400 220 396 170 384 130 '
             'C 396 100 380 66 350 76 C 336 50 300 50 290 76 L 84 76 C 74 50 38 50 24 76 '
             'C -6 66 -22 100 -10 130 C -22 170 -26 220 -26 280 C -26 400 64 472 187 472 Z" '
             'fill="url(#hairback)" {stroke}/>')
# crown and rounded bangs: three soft scallops that stay above the brows (styles 2 and 3)
BANGS = ("M 16 300 C 10 380 80 446 187 446 C 294 446 364 380 358 300 "
         "C 350 330 330 340 306 336 C 300 354 272 362 250 350 C 236 364 206 368 187 354 "
         "C 168 368 138 364 124 350 C 102 362 74 354 68 336 C 44 340 24 330 16 300 Z")


def braid(right, stroke, strand, accessory):
    """A plait from the temple down over the shoulder: lobes leaning left and right in turn along a
    gentle curve, narrowing to a ribbon and a tuft."""
    sx = (lambda x: 2 * AXIS - x) if right else (lambda x: x)
    curve = ((14.0, 300.0), (-16.0, 200.0), (-2.0, 40.0), (20.0, -150.0))
    out = []
    lobes = 11
    for j in range(lobes):
        t = j / (lobes - 1) * 0.92
        x, y = k.bezier(*curve, t)
        w = k.lerp(30, 20, t)
        lean = 28 if j % 2 else -28
        out.append(f'<ellipse cx="{fmt(sx(x))}" cy="{fmt(y)}" rx="{fmt(w)}" ry="{fmt(w * 0.62)}" '
                   f'transform="rotate({fmt(lean if not right else -lean)} {fmt(sx(x))} {fmt(y)})" '
                   f'fill="url(#hairfront)" {stroke}/>')
    tx, ty = k.bezier(*curve, 1.0)
    out.append(f'<path d="M {fmt(sx(tx - 14))} {fmt(ty + 8)} C {fmt(sx(tx - 24))} {fmt(ty - 20)} '
               f'{fmt(sx(tx - 6))} {fmt(ty - 44)} {fmt(sx(tx + 2))} {fmt(ty - 50)} C {fmt(sx(tx + 8))} {fmt(ty - 36)} '
               f'{fmt(sx(tx + 26))} {fmt(ty - 20)} {fmt(sx(tx + 14))} {fmt(ty + 8)} Z" fill="url(#hairfront)" {stroke}/>')
    light, base, deep = accessory
    bx, by = k.bezier(*curve, 0.95)
    for side in (-1, 1):
        out.append(f'<path d="M {fmt(sx(bx))} {fmt(by)} C {fmt(sx(bx + side * 26))} {fmt(by + 18)} '
                   f'{fmt(sx(bx + side * 30))} {fmt(by - 16)} {fmt(sx(bx))} {fmt(by)} Z" fill="{base}" '
                   f'stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
    out.append(f'<circle cx="{fmt(sx(bx))}" cy="{fmt(by)}" r="6" fill="{light}" stroke="{deep}" stroke-width="2.5"/>')
    return out


MIRROR = f"matrix(-1 0 0 1 {fmt(2 * AXIS)} 0)"


def hair_parts(c, style):
    """(back, front) hair drawings of one of the four styles: 1 long waves parted on the right,
    2 a high bun with ringlets, 3 two braids under rounded bangs, 4 the waves parted on the left.
    The back is clipped away where the face, neck and torso are."""
    if style == 4:
        back, front = hair_parts(c, 1)
        return ([f'<g transform="{MIRROR}">'] + back + ['</g>'],
                [f'<g transform="{MIRROR}">'] + front + ['</g>'])
    light, base, deep = c["hair"]
    streak = c["hair_streak"]
    acc_light, acc, acc_deep = c["accessory"]
    back, front = [], []
    stroke = f'stroke="{deep}" stroke-width="4" stroke-linejoin="round"'
    strand = f'fill="none" stroke="{deep}" stroke-width="2.5" stroke-linecap="round" opacity="0.55"'
    shine = f'fill="none" stroke="{streak}" stroke-width="7" stroke-linecap="round" opacity="0.85"'
    if style == 1:
        back.append(f'<path d="M 187 500 C 300 500 414 440 424 300 C 432 200 398 130 426 40 '
                    f'C 448 -40 416 -120 440 -196 C 430 -228 398 -236 382 -212 C 368 -234 338 -230 330 -206 '
                    f'L 50 -206 C 40 -232 8 -236 -4 -212 C -22 -232 -56 -226 -64 -196 C -44 -130 -74 -50 -52 30 '
                    f'C -28 120 -58 200 -50 300 C -40 440 74 500 187 500 Z" fill="url(#hairback)" {stroke}/>')
        # left lock: from the temple, down outside the cheek, over the shoulder in waves
        front.append(f'<path d="M 40 400 C 0 360 -6 300 14 250 C 28 210 20 170 8 130 '
                     f'C -6 80 30 40 44 -10 C 58 -60 30 -110 46 -160 C 56 -190 80 -204 96 -214 '
                     f'C 60 -210 30 -200 10 -176 C -16 -140 -4 -90 -14 -40 C -24 10 -52 60 -42 120 '
                     f'C -34 170 -10 200 -22 260 C -34 330 -10 380 40 400 Z" fill="url(#hairfront)" {stroke}/>')
        # right lock, fuller: the hair is parted on the right
        front.append(f'<path d="M 330 420 C 372 380 372 310 358 250 C 350 210 366 170 376 130 '
                     f'C 390 80 352 40 344 -10 C 334 -60 366 -110 346 -160 C 336 -190 312 -204 292 -214 '
                     f'C 330 -214 366 -204 388 -174 C 414 -140 398 -90 410 -40 C 420 10 446 60 432 120 '
                     f'C 422 170 402 200 414 260 C 426 340 400 400 330 420 Z" fill="url(#hairfront)" {stroke}/>')
        # side-swept fringe from the parting at (270, 445) down to the left temple
        front.append(f'<path d="M 272 448 C 200 470 80 450 30 380 C 8 350 4 300 18 262 '
                     f'C 30 300 44 320 62 330 C 70 312 86 306 104 312 C 110 326 124 334 140 334 '
                     f'C 150 322 170 318 190 322 C 200 334 222 340 244 336 C 262 332 290 344 310 360 '
                     f'C 330 376 350 396 356 420 C 340 440 306 450 272 448 Z" fill="url(#hairfront)" {stroke}/>')
        front.append(f'<path d="M 300 360 C 330 392 350 410 360 432 C 372 400 366 330 352 290 '
                     f'C 346 320 330 350 300 360 Z" fill="url(#hairfront)" {stroke}/>')
        for d in ("M 262 444 C 200 430 120 400 70 340", "M 230 446 C 180 420 150 380 128 336",
                  "M 20 330 C 0 260 24 200 6 130", "M 384 330 C 400 260 370 200 392 130",
                  "M 0 60 C 20 0 -10 -60 12 -140", "M 400 60 C 380 0 410 -60 388 -140"):
            front.append(f'<path d="{d}" {strand}/>')
        front.append(f'<path d="M 210 452 C 150 446 96 420 70 388" {shine}/>')
        front.append(f'<path d="M 392 240 C 400 180 384 140 396 90" {shine}/>')
        # a pearl-and-shell clip at the parting
        front.append(f'<g transform="translate(318 410) rotate(-20)">'
                     f'<path d="M -26 -6 C -24 18 24 18 26 -6 L 0 -14 Z" fill="{acc}" stroke="{acc_deep}" '
                     f'stroke-width="3" stroke-linejoin="round"/>'
                     f'<path d="M 0 -12 L -16 8 M 0 -12 L 0 12 M 0 -12 L 16 8" stroke="{acc_deep}" '
                     f'stroke-width="2" stroke-linecap="round"/>'
                     f'<circle cx="0" cy="-16" r="7" fill="{acc_light}" stroke="{acc_deep}" stroke-width="2.5"/>'
                     f'</g>')
    elif style == 2:
        # back hair around the head, ending in soft curls at the nape
        back.append(NAPE_HAIR.format(stroke=stroke))
        # the tail of curls from the bun, cascading behind the head and over the right shoulder
        back.append(f'<path d="M 226 466 C 330 486 430 450 452 380 C 470 300 430 250 450 190 '
                    f'C 468 130 480 80 456 30 C 436 -10 470 -60 452 -110 C 440 -150 410 -170 380 -176 '
                    f'C 396 -150 404 -124 396 -100 C 384 -60 404 -30 400 10 C 396 60 420 110 404 160 '
                    f'C 390 210 408 260 390 320 C 376 370 330 410 270 430 Z" fill="url(#hairback)" {stroke}/>')
        for x, y, r, turn in ((420, -150, 30, 1), (448, 10, 26, -1), (440, 180, 24, 1)):
            # spiral curl ends along the cascade
            back.append(f'<path d="M {x - r} {y} C {x - r} {y + r * 1.2} {x + r} {y + r * 1.2} {x + r} {y} '
                        f'C {x + r} {y - r * 0.9} {x - r * 0.4} {y - r * 0.9} {x - r * 0.4} {y - r * 0.1} '
                        f'C {x - r * 0.4} {y + r * 0.5} {x + r * 0.5} {y + r * 0.4} {x + r * 0.3} {y - r * 0.2}" '
                        f'fill="url(#hairfront)" {stroke}/>')
        for d in ("M 300 470 C 400 450 430 380 420 300", "M 430 250 C 420 180 450 120 430 60",
                  "M 428 0 C 420 -50 440 -90 420 -130"):
            back.append(f'<path d="{d}" {strand}/>')
        back.append(f'<path d="M 330 476 C 390 460 424 420 432 370" {shine}/>')
        # the high bun with its swirl, kept low on the crown (its top at face y 480): the screens
        # average-scale the mermaid from her tail up, and on a 4:3 tablet a taller bun would reach
        # under the top strip
        front.append(f'<g transform="{BUN_TRANSFORM}">'
                     f'<circle cx="187" cy="470" r="58" fill="url(#hairfront)" {stroke}/>'
                     f'<path d="M 150 480 C 150 520 220 524 226 482 C 230 450 186 440 176 466" {strand}/>'
                     f'<path d="M 160 500 C 176 516 204 516 214 500" {shine}/></g>')
        # crown and rounded bangs: three soft scallops that stay above the brows
        front.append(f'<path d="{BANGS}" fill="url(#hairfront)" {stroke}/>')
        for d in ("M 187 440 C 184 410 186 380 187 356", "M 120 432 C 112 400 118 370 124 350",
                  "M 254 432 C 262 400 256 370 250 350", "M 60 400 C 50 380 60 350 68 336",
                  "M 314 400 C 324 380 314 350 306 336"):
            front.append(f'<path d="{d}" {strand}/>')
        front.append(f'<path d="M 80 410 C 110 432 150 440 180 440" {shine}/>')
        # ringlets framing the face, in front of the ears
        for side in (False, True):
            sx = (lambda x: 2 * AXIS - x) if side else (lambda x: x)
            d = (f"M {sx(28)} 320 C {sx(-10)} 280 {sx(-4)} 240 {sx(14)} 210 C {sx(30)} 180 {sx(-8)} 160 {sx(0)} 130 "
                 f"C {sx(8)} 100 {sx(34)} 96 {sx(26)} 70 C {sx(20)} 50 {sx(0)} 44 {sx(-6)} 60 "
                 f"C {sx(-26)} 90 {sx(-30)} 130 {sx(-28)} 170 C {sx(-28)} 210 {sx(-42)} 250 {sx(-30)} 290 "
                 f"C {sx(-20)} 320 {sx(0)} 330 {sx(28)} 320 Z")
            front.append(f'<path d="{d}" fill="url(#hairfront)" {stroke}/>')
            front.append(f'<path d="M {sx(-14)} 280 C {sx(-20)} 230 {sx(6)} 200 {sx(-10)} 150" {strand}/>')
        # a starfish pin in the bun
        front.append(f'<g transform="{PIN_TRANSFORM}">'
                     f'<path d="{k.star_path(232, 498, 26, 12, roundness=1, rotation=-80)}" fill="{acc}" '
                     f'stroke="{acc_deep}" stroke-width="3" stroke-linejoin="round"/>'
                     f'<circle cx="232" cy="498" r="4" fill="{acc_light}"/></g>')
    else:
        back.append(NAPE_HAIR.format(stroke=stroke))
        front.append(f'<path d="{BANGS}" fill="url(#hairfront)" {stroke}/>')
        for d in ("M 187 440 C 184 410 186 380 187 356", "M 120 432 C 112 400 118 370 124 350",
                  "M 254 432 C 262 400 256 370 250 350"):
            front.append(f'<path d="{d}" {strand}/>')
        front.append(f'<path d="M 80 410 C 110 432 150 440 180 440" {shine}/>')
        for right in (False, True):
            front += braid(right, stroke, strand, c["accessory"])
    return back, front


def hair_svg(c, n=None, neck=0.0):
    """The hair of `c` (its own style), its back clipped away from a torso with a neck `neck` face
    units longer than the spa body's (FULL_NECK on the full body); `n`, the character's number, is
    not needed."""
    light, base, deep = c["hair"]
    defs = [
        k.lgrad("hairfront", [(0, light, 1), (0.55, base, 1)], x1=0, y1=520, x2=0, y2=-200, units="userSpaceOnUse"),
        k.lgrad("hairback", [(0, base, 1), (1, deep, 1)], x1=0, y1=500, x2=0, y2=-214, units="userSpaceOnUse"),
        # back hair shows only outside the face, the neck and the torso
        f'<clipPath id="notface"><path clip-rule="evenodd" d="M -200 -400 H 700 V 700 H -200 Z {FACE_OUTLINE}"/>'
        f'</clipPath>',
        f'<clipPath id="notbody"><path clip-rule="evenodd" d="M -200 -400 H 700 V 700 H -200 Z {torso_outline(neck)}"/>'
        f'</clipPath>',
    ]
    back, front = hair_parts(c, c["style"])
    body = ('<g clip-path="url(#notface)"><g clip-path="url(#notbody)">\n' + "\n".join(back) + '\n</g></g>\n'
            + "\n".join(front))
    w, h, content = window("hair", body)
    return k.svg_doc(w, h, content, "\n".join(defs))


# ---------------------------------------------------------------- body (face coordinates)

# neck, shoulders and torso down past the hips (the tail covers it from the waist band down)
SPA_TORSO = ("M 164 60 L 164 0 C 162 -22 128 -34 92 -40 C 62 -45 46 -62 48 -86 "
             "L 62 -140 C 70 -160 96 -176 110 -196 C 104 -220 96 -250 94 -300 "
             "L 280 -300 C 278 -250 270 -220 264 -196 C 278 -176 304 -160 312 -140 "
             "L 326 -86 C 328 -62 312 -45 282 -40 C 246 -34 212 -22 210 0 L 210 60 Z")


def torso_outline(neck=0.0):
    """The torso with its shoulders `neck` face units lower and the neck down to them: the neck's
    top (y 60, under the chin) stays, every point below the chin moves."""
    numbers = iter(re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", SPA_TORSO))
    out = []
    for token in numbers:
        if token.isalpha():
            out.append(token)
        else:
            y = float(next(numbers))
            out += [token, fmt(y if y > 0 else y - neck)]
    return " ".join(out)


# the left arm, relaxed, the hand resting on the hip; the right arm is its mirror image
LEFT_ARM = ("M 92 -40 C 56 -44 36 -66 34 -100 L 30 -170 C 28 -200 54 -222 92 -226 "
            "C 110 -228 122 -216 116 -204 C 110 -196 96 -198 84 -196 C 66 -194 60 -184 62 -168 "
            "L 66 -104 C 68 -84 76 -62 92 -40 Z")

WAIST_Y = -200.0  # where skin meets tail, under the waist band


def shell_top(c):
    light, base, deep = c["top"]
    out = []
    for cx in (146.0, 228.0):
        # a scallop shell: a fan with ribs, its hinge at the bottom
        d = (f"M {fmt(cx)} -136 L {fmt(cx - 40)} -106 C {fmt(cx - 46)} -80 {fmt(cx - 30)} -62 {fmt(cx - 20)} -60 "
             f"Q {fmt(cx - 10)} -52 {fmt(cx)} -58 Q {fmt(cx + 10)} -52 {fmt(cx + 20)} -60 "
             f"C {fmt(cx + 30)} -62 {fmt(cx + 46)} -80 {fmt(cx + 40)} -106 Z")
        out.append(f'<path d="{d}" fill="url(#top)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>')
        for dx in (-24, -8, 8, 24):
            out.append(f'<path d="M {fmt(cx)} -130 L {fmt(cx + dx)} -66" stroke="{deep}" stroke-width="2.5" '
                       f'stroke-linecap="round" opacity="0.7"/>')
        out.append(f'<path d="M {fmt(cx - 14)} -132 L {fmt(cx + 14)} -132 L {fmt(cx)} -142 Z" fill="{base}" '
                   f'stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
        out.append(f'<ellipse cx="{fmt(cx - 18)}" cy="-76" rx="10" ry="6" fill="#FFFFFF" opacity="0.4"/>')
    # a string of pearls from shell to shell and up around the neck
    pearl = k.PEARL
    beads = [(187, -84)] + [(172 - 3 * j, -66 + 15 * j) for j in range(4)] + [(202 + 3 * j, -66 + 15 * j) for j in range(4)]
    for x, y in beads:
        out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="4.5" fill="{pearl[0]}" stroke="{pearl[2]}" '
                   f'stroke-width="2"/>')
    return out


def waist_band(c):
    """A band of pearly scales at the hips where skin meets tail."""
    fl, fb, fd = c["tail_fin"]
    td = c["tail"][2]
    out = [f'<path d="M 104 -188 C 150 -204 224 -204 270 -188 L 274 -214 C 226 -230 148 -230 100 -214 Z" '
           f'fill="{fb}" stroke="{fd}" stroke-width="4" stroke-linejoin="round"/>']
    for x in range(118, 262, 18):
        out.append(f'<circle cx="{x}" cy="{fmt(-203 - 4 * math.cos((x - 187) / 60.0))}" r="4" fill="{fl}" '
                   f'stroke="{fd}" stroke-width="1.5"/>')
    return out


def scales(clip_id, x0, x1, y0, y1, step, line, opacity=0.55, width=2.5):
    out = [f'<g clip-path="url(#{clip_id})" fill="none" stroke="{line}" stroke-width="{fmt(width)}" '
           f'opacity="{fmt(opacity)}">']
    row = 0
    y = y1
    while y > y0:
        off = (step / 2.0) if row % 2 else 0.0
        x = x0 - step + off
        while x < x1 + step:
            out.append(f'<path d="M {fmt(x)} {fmt(y)} Q {fmt(x + step / 2)} {fmt(y - step * 0.7)} {fmt(x + step)} {fmt(y)}"/>')
            x += step
        y -= step * 0.55
        row += 1
    out.append('</g>')
    return out


def torso_skin(c, sw, neck=0.0):
    skin_light, skin, skin_deep = c["skin"]
    return [f'<path d="{torso_outline(neck)}" fill="url(#bodyskin)" stroke="{skin_deep}" stroke-width="{fmt(sw)}" '
            f'stroke-linejoin="round"/>',
            # shade under the chin
            f'<path d="M 164 60 L 164 0 C 176 14 198 14 210 0 L 210 60 Z" fill="{skin_deep}" opacity="0.25"/>']


def arms_and_top(c, sw):
    skin_light, skin, skin_deep = c["skin"]
    out = []
    for transform in ("", f' transform="matrix(-1 0 0 1 {fmt(2 * AXIS)} 0)"'):
        out.append(f'<path d="{LEFT_ARM}"{transform} fill="url(#bodyskin)" stroke="{skin_deep}" '
                   f'stroke-width="{fmt(sw)}" stroke-linejoin="round"/>')
    return out + shell_top(c)


def body_defs(c):
    skin_light, skin, skin_deep = c["skin"]
    tl, tb, td = c["tail"]
    fl, fb, fd = c["tail_fin"]
    tl2, tb2, td2 = c["top"]
    return [
        k.lgrad("bodyskin", [(0, skin_light, 1), (0.45, skin, 1)], x1=0, y1=60, x2=0, y2=-230, units="userSpaceOnUse"),
        k.vgrad("top", tl2, tb2),
        k.lgrad("tail", [(0, tl, 1), (0.6, tb, 1)], x1=0, y1=0, x2=0, y2=1),
        k.lgrad("fin", [(0, fl, 1), (0.7, fb, 1)], x1=0, y1=0, x2=1, y2=1),
    ]


def fin_drawing(c, path, ribs, sw):
    fl, fb, fd = c["tail_fin"]
    out = [f'<path d="{path}" fill="url(#fin)" stroke="{fd}" stroke-width="{fmt(sw)}" stroke-linejoin="round"/>']
    for d in ribs:
        out.append(f'<path d="{d}" fill="none" stroke="{fd}" stroke-width="{fmt(sw * 0.6)}" stroke-linecap="round" '
                   f'opacity="0.55"/>')
    return out


# the tail on the spa and makeup screens: it curls to the right behind the bottom bar, its fin peeks up
BODY_TAIL = ("M 100 -190 C 90 -250 104 -290 170 -291 L 420 -291 C 452 -282 470 -252 476 -214 "
             "L 440 -196 C 410 -214 360 -220 300 -214 C 286 -208 278 -200 274 -190 Z")
BODY_FIN = ("M 448 -222 C 470 -180 486 -110 520 -50 C 532 -96 534 -150 516 -192 "
            "C 544 -176 576 -172 606 -182 C 584 -216 544 -242 500 -238 C 480 -236 462 -232 448 -222 Z")
BODY_FIN_RIBS = ("M 470 -222 C 490 -170 502 -120 518 -66", "M 482 -228 C 520 -216 558 -198 592 -184",
                 "M 476 -224 C 500 -200 508 -190 514 -192")


def body_svg(c):
    td = c["tail"][2]
    defs = body_defs(c) + [f'<clipPath id="tailclip"><path d="{BODY_TAIL}"/></clipPath>']
    # the tail and fin are drawn a little narrower than written so the fin's tip stays inside the picture
    squeeze = 'transform="matrix(0.92 0 0 1 8 0)"'
    b = [f'<g {squeeze}>'] + fin_drawing(c, BODY_FIN, BODY_FIN_RIBS, 4) + ['</g>']
    b += torso_skin(c, 4)
    b.append(f'<g {squeeze}>')
    b.append(f'<path d="{BODY_TAIL}" fill="url(#tail)" stroke="{td}" stroke-width="4" stroke-linejoin="round"/>')
    b += scales("tailclip", 90, 480, -291, -200, 26, c["scale_line"])
    b.append('</g>')
    b += waist_band(c)
    b += arms_and_top(c, 4)
    w, h, content = window("body", "\n".join(b))
    return k.svg_doc(w, h, content, "\n".join(defs))


# the long tail of the full-body picture, in its own pixels with y up; it starts at the waist band
FULL_TAIL = ("M 262 368 C 254 320 260 280 270 240 C 280 200 274 160 248 126 C 238 112 230 104 224 96 "
             "L 250 84 C 266 98 288 118 302 142 C 328 184 328 222 320 260 C 312 300 322 336 331 368 Z")
FULL_FIN = ("M 236 96 C 206 98 158 92 118 62 C 146 58 174 44 188 20 C 200 40 218 58 236 70 "
            "C 244 46 262 18 300 4 C 306 36 296 70 256 90 Z")
FULL_FIN_RIBS = ("M 228 88 C 196 86 164 76 140 64", "M 232 80 C 216 66 204 50 194 32",
                 "M 244 80 C 256 58 272 36 290 18")


def full_body_svg(c):
    """The whole mermaid for dress-up and the final stage: the torso of the body picture at the dress-up
    scale of the face, over a long tail that sweeps down to a wide fin."""
    td = c["tail"][2]
    s = FULL_SCALE
    # face coordinates -> full picture pixels, y down
    tx = FACE_IN_FULL[0] - s * 186.0
    ty = FULL_H - (FACE_IN_FULL[1] - s * 230.0)
    defs = body_defs(c)
    defs.append(f'<clipPath id="tailclip"><path d="{FULL_TAIL}"/></clipPath>')
    tail = [f'<g transform="scale(1 {fmt(FULL_TAIL_SQUEEZE)})">'] + fin_drawing(c, FULL_FIN, FULL_FIN_RIBS, 3)
    tail.append(f'<path d="{FULL_TAIL}" fill="url(#tail)" stroke="{td}" stroke-width="3" stroke-linejoin="round"/>')
    tail += scales("tailclip", 220, 340, 80, 368, 13, c["scale_line"], 0.5, 1.5)
    tail.append(f'<path d="M 270 350 C 266 310 272 280 280 250" fill="none" stroke="#FFFFFF" stroke-width="5" '
                f'stroke-linecap="round" opacity="0.35"/>')
    tail.append('</g>')

    def face_group(parts, drop=0.0):
        return (f'<g transform="matrix({fmt(s)} 0 0 {fmt(-s)} {fmt(tx)} {fmt(ty)}) translate(0 {fmt(-drop)})">\n'
                + "\n".join(parts) + '\n</g>')

    # The long tail is narrower than the body picture's hips: the torso ends inside the waist band, so
    # no skin shows beside the tail under it.
    defs.append(f'<clipPath id="abovewaist"><rect x="-200" y="{fmt(-212 - FULL_NECK)}" width="800" height="400"/>'
                '</clipPath>')
    body = "\n".join([
        face_group(['<g clip-path="url(#abovewaist)">'] + torso_skin(c, 6, FULL_NECK) + ['</g>']),
        f'<g transform="matrix(1 0 0 -1 0 {fmt(FULL_H)})">\n' + "\n".join(tail) + '\n</g>',
        face_group(waist_band(c) + arms_and_top(c, 6), FULL_NECK),
    ])
    return k.svg_doc(FULL_W, FULL_H, body, "\n".join(defs))


BLINK = {1: 0.0, 2: 0.5, 3: 0.85}


def tail_shine(c):
    """A glow over the full body's tail, in its own pixels: light streaks along the scales and
    twinkles on the fin, in the fin's light tone."""
    fl = c["tail_fin"][0]
    b = [f'<path d="M 276 344 C 270 300 280 270 290 236 C 298 204 290 170 270 140" fill="none" stroke="{fl}" '
         f'stroke-width="7" stroke-linecap="round" opacity="0.6"/>',
         f'<path d="M 312 330 C 306 300 312 270 312 250" fill="none" stroke="#FFFFFF" stroke-width="4" '
         f'stroke-linecap="round" opacity="0.5"/>']
    for x, y, r in ((160, 70, 9), (210, 40, 7), (280, 30, 8), (300, 200, 6), (284, 300, 7)):
        b.append(f'<path d="M {x} {y - r} Q {x + r * 0.15} {y - r * 0.15} {x + r} {y} Q {x + r * 0.15} {y + r * 0.15} '
                 f'{x} {y + r} Q {x - r * 0.15} {y + r * 0.15} {x - r} {y} Q {x - r * 0.15} {y - r * 0.15} {x} {y - r} Z" '
                 f'fill="#FFFFFF" opacity="0.9"/>')
    body = (f'<g transform="matrix(1 0 0 -1 0 {fmt(FULL_H)}) scale(1 {fmt(FULL_TAIL_SQUEEZE)})">\n' + "\n".join(b)
            + '\n</g>')
    return k.svg_doc(FULL_W, FULL_H, body)

# ---------------------------------------------------------------- the makeup screen's families

ROSE = ("#FFD6E4", "#F59AB8", "#B8507A")  # a pink for dyed hair
# Lenses: 1-4 are the mermaids' own eyes (the face choice sets lens n), 5-10 coloured lenses;
# (light, base, deep) of the iris and the pupil's shape.
LENSES = {n: (c["iris"], "round") for n, c in CHARACTERS.items()}
LENSES.update({
    5: (("#FFD0DC", "#F06C96", "#A8305C"), "round"),
    6: (("#D8EEFF", "#5AA8E8", "#1E5A9A"), "round"),
    7: (("#FFF2B8", "#E8B030", "#8A5A10"), "star"),
    8: (("#F4F0FF", "#B0A8D8", "#5C5488"), "round"),
    9: (("#FFD8C8", "#FF8A6A", "#B84A30"), "heart"),
    10: (("#C8D8FF", "#4A5AC8", "#1E2A6E"), "star"),
})
# Hair choices of the makeup screen (style, colour family): choice 1 gives each mermaid her own hair
# (the screen shows 2 for the first, 5 for the others), so its picture is only seen while the screen
# is built; 2 and 5 are the first two mermaids' own hair, 4 and 7 those of the other two.
HAIR_CHOICES = {1: (1, k.LAVENDER), 2: (1, k.CORAL), 3: (1, k.GOLD), 4: (3, k.GOLD), 5: (2, k.LAVENDER),
                6: (2, k.CORAL), 7: (4, k.WATER), 8: (3, ROSE), 9: (4, k.SEA_GREEN), 10: (2, k.AQUA)}
# Dress-up hairdos (style, colour, the pin's colour): 1 and 10 for the first and the second mermaid.
DRESSUP_HAIR = {1: (1, k.CORAL, k.PEARL), 2: (2, k.GOLD, k.CORAL), 3: (3, ROSE, k.GOLD), 4: (4, k.WATER, k.CORAL),
                5: (1, k.LAVENDER, k.GOLD), 6: (2, ROSE, k.PEARL), 7: (3, k.LAVENDER, k.AQUA),
                8: (4, k.SEA_GREEN, k.GOLD), 9: (1, k.GOLD, k.AQUA), 10: (2, k.LAVENDER, k.GOLD)}
# The two full bodies the face choice switches between: the first for faces 1, 2 and 4, the
# second for face 3 (the makeup screen's rule), each with the tail of a mermaid it belongs to.
FULL_BODIES = {1: 1, 2: 3}


def recoloured(c, **changes):
    d = dict(c)
    d.update(changes)
    return d


def hair_look(style, family, accessory=None):
    base = CHARACTERS[style]  # each style is one mermaid's
    return recoloured(base, hair=family, hair_streak=family[0], style=style,
                      accessory=accessory or base["accessory"])


def lens_look(n):
    iris, pupil = LENSES[n]
    return recoloured(CHARACTERS[1], iris=iris, pupil=pupil)


def at_dressup_scale(hair_doc):
    """A picture of the hair's window redrawn for dress-up, where the face is shown at 0.36 and the
    hair at 0.36 x 2.78 = 1: the window drawn at 0.36, so its centre lands on the same face point
    (200, 146)."""
    w, h = 202, 281
    return hair_doc.replace('width="560" height="780" viewBox="0 0 560 780"',
                            f'width="{w}" height="{h}" viewBox="0 0 {fmt(w / FULL_SCALE)} {fmt(h / FULL_SCALE)}"', 1)


def dressup_hair_svg(look):
    return at_dressup_scale(hair_svg(look, neck=FULL_NECK))


def dressup_hair_window(content):
    """Face-coordinate `content` in the dress-up hair's window (for what lies on the hair)."""
    w, h, body = window("hair", content)
    return at_dressup_scale(k.svg_doc(w, h, body))


def portrait(look, eyes_look=None):
    """A head for a thumbnail: face, brows, eyes and hair of `look`, the face's centre high in the bubble."""
    parts = [("face", face_svg(look)), ("eyebrows", eyebrows_svg(look)), ("sclera", sclera_svg()),
             ("eyes", eyes_svg(eyes_look or look, 0.0)), ("hair", hair_svg(look))]
    body = [mk.placed(doc, f"p{j}", FRAMES[name], 0.2, (187, 230), (50, 56)) for j, (name, doc) in enumerate(parts)]
    return mk.thumbnail("\n".join(body))


def lens_thumbnail(n):
    doc = eyes_svg(lens_look(n), 0.0)
    return mk.thumbnail(mk.placed(doc, "e", FRAMES["eyes"], 0.68, (108, 232), (50, 52)))


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("MakeupScene/sclera.svg", sclera_svg())
    for n, c in CHARACTERS.items():
        base = f"MakeupScene/Characters/{n}/"
        gen.add(base + "body.svg", body_svg(c))
        gen.add(base + "face.svg", face_svg(c))
        gen.add(base + "eyes.svg", eyes_svg(c, 0.0))
        for frame, closed in BLINK.items():
            gen.add(base + f"eyes{frame}.svg", eyes_svg(c, closed))
        gen.add(base + "eyesclosed.svg", eyes_svg(c, 1.0))
        gen.add(base + "eyebrows.svg", eyebrows_svg(c))
        gen.add(base + "hair.svg", hair_svg(c))
        gen.add(base + f"full body{n}.svg", full_body_svg(c))
        # the face choice of the makeup screen, and what follows it
        gen.add(f"MakeupScene/Faces/{n}.svg", face_svg(c))
        gen.add(f"MakeupScene/Faces/Thumbs/{n}.svg", portrait(c))
        gen.add(f"MakeupScene/Body/Hair/{n}.svg", hair_svg(c))
        gen.add(f"MakeupScene/Eyebrows/{n}.svg", eyebrows_svg(c))
    for n in LENSES:
        gen.add(f"MakeupScene/Lenses/Images/{n}.svg", eyes_svg(lens_look(n), 0.0))
        gen.add(f"MakeupScene/Lenses/Thumbs/{n}.svg", lens_thumbnail(n))
    for n, (style, family) in HAIR_CHOICES.items():
        look = hair_look(style, family)
        gen.add(f"MakeupScene/Hair/Images/{n}.svg", hair_svg(look))
        if n > 1:  # choice 1 is each mermaid's own hair; gen_makeup.py draws its thumbnail
            gen.add(f"MakeupScene/Hair/Thumbs/{n}.svg", portrait(look, CHARACTERS[1]))
    for n, (style, family, pin) in DRESSUP_HAIR.items():
        look = hair_look(style, family, pin)
        gen.add(f"MakeupScene/Hair/Images/Dressup/{n}.svg", dressup_hair_svg(look))
        gen.add(f"MakeupScene/Hair/Thumbs/Dressup/{n}.svg", portrait(look, CHARACTERS[1]))
    for n, c in FULL_BODIES.items():
        gen.add(f"MakeupScene/FullBody/{n}.svg", full_body_svg(CHARACTERS[c]))
        gen.add(f"MakeupScene/FullBody/Shine/{n}.svg", tail_shine(CHARACTERS[c]))
    return gen


if __name__ == "__main__":
    k.run(build())
