#!/usr/bin/env python3
"""The title screen's and the character selection's pictures made from shared drawings.

The mermaids are the ones of gen_characters.py, assembled whole (body, face, brows, eyes, hair) as
the dress-up screen shows them:
  MainMenuScene/mermaid: character 1, 663 by 720, the face scaled so both eyes fill 139 px, centred
    on the picture's point (331.5, 579) (from the bottom left), where the screen puts the blink;
  MainMenuScene/Blink/blink1-3: 139 by 50 windows onto that picture around her eyes, drawn with
    the eyes open, half shut and shut, so blink1 over her eyes changes nothing;
  SelectionScene/girl1, girl2: 540 by 700, the dress-up mermaid at its own size, her face's centre
    on (310, 572) (the turning rays behind her head) and her hips on the bench's top (the bench is
    centred on (270, 354)).
The title buttons (round, 80 px in an 81 by 84 picture so the more-games glow centres on (40.5, 42),
and the 150 by 170 play button whose rays turn about (75, 85)) come from buttonkit, each with its
pressed look.
"""


import math

import buttonkit as b
import gen_characters as ch
import gen_sealife as sea
import svgkit as k
from svgkit import fmt

inner = k.inner


def placed(doc, prefix, a, tx, ty):
    """A part scaled by `a` with its top-left corner at (tx, ty)."""
    return f'<g transform="matrix({fmt(a)} 0 0 {fmt(a)} {fmt(tx)} {fmt(ty)})">\n{inner(doc, prefix)}\n</g>'


EYE_CENTRE = (187.0, 231.5)  # the eyes picture's centre, in face coordinates
FULL_FACE_SCALE = ch.FULL_SCALE


def face_part_in_full(name, doc, prefix):
    """A face part placed in the full-body picture's pixels (y down), the face at 0.36 on (295, 517)."""
    w, h, x0, ytop = ch.FRAMES[name]
    s = FULL_FACE_SCALE
    tx = ch.FACE_IN_FULL[0] + s * (x0 - 186.0)
    ty = ch.FULL_H - ch.FACE_IN_FULL[1] - s * (ytop - 230.0)
    return placed(doc, prefix, s, tx, ty)


def whole_mermaid(n, eyes_closed=0.0):
    """Character n in the full-body picture's pixels (590 by 700, y down): the dress-up body with
    the face, brows, sclera, eyes and hair on it, in the order the screens stack them."""
    c = ch.CHARACTERS[n]
    parts = [placed(ch.full_body_svg(c), "fb", 1, 0, 0),
             face_part_in_full("face", ch.face_svg(c), "fc"),
             face_part_in_full("eyebrows", ch.eyebrows_svg(c), "eb"),
             face_part_in_full("sclera", ch.sclera_svg(), "sc"),
             face_part_in_full("eyes", ch.eyes_svg(c, eyes_closed), "ey"),
             face_part_in_full("hair", ch.hair_svg(c, n, neck=ch.FULL_NECK), "hr")]
    return "\n".join(parts)


# --------------------------------------------------------------------------- the title mermaid

MERMAID_W, MERMAID_H = 663, 720
BLINK_W, BLINK_H = 139, 50
BLINK_AT = (331.5, 579.0)  # from the picture's bottom-left corner, y up
EYES_W = 338.0  # the eyes picture's width, in face units
TITLE_SCALE = BLINK_W / EYES_W  # face units to title pixels
BLINK_CLOSED = {1: 0.0, 2: 0.55, 3: 1.0}


def title_mermaid_body(closed=0.0):
    """The full-body mermaid scaled so her eyes' centre lands on BLINK_AT; the tip of the fin runs
    a few pixels past the bottom edge, where the plants and the sand cover it anyway."""
    g = TITLE_SCALE / FULL_FACE_SCALE
    # full-body pixel (u, v) -> title pixel: the face point EYE_CENTRE must land on BLINK_AT
    eye_u = ch.FACE_IN_FULL[0] + FULL_FACE_SCALE * (EYE_CENTRE[0] - 186.0)
    eye_v = ch.FULL_H - ch.FACE_IN_FULL[1] - FULL_FACE_SCALE * (EYE_CENTRE[1] - 230.0)
    tx = BLINK_AT[0] - g * eye_u
    ty = (MERMAID_H - BLINK_AT[1]) - g * eye_v
    return f'<g transform="matrix({fmt(g)} 0 0 {fmt(g)} {fmt(tx)} {fmt(ty)})">\n{whole_mermaid(1, closed)}\n</g>'


def title_mermaid():
    return k.svg_doc(MERMAID_W, MERMAID_H, title_mermaid_body())


def blink_frame(closed):
    """A 139 by 50 window onto the title mermaid drawn with her eyes `closed` (0 open to 1 shut),
    on the same pixel grid as her picture (the window's corner is a whole pixel), so the open frame
    over her eyes changes no pixel and the others change only the eyes."""
    left = BLINK_AT[0] - BLINK_W / 2.0
    top = MERMAID_H - BLINK_AT[1] - BLINK_H / 2.0
    assert left == int(left) and top == int(top)
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{BLINK_W}" height="{BLINK_H}" '
            f'viewBox="{fmt(left)} {fmt(top)} {BLINK_W} {BLINK_H}">\n{title_mermaid_body(closed)}\n</svg>\n')


# --------------------------------------------------------------------------- the selection mermaids

GIRL_W, GIRL_H = 540, 700
GIRL_FACE_AT = (310.0, 572.0)  # y up: the rays turn behind her head


def selection_girl(n):
    """The dress-up mermaid at its own size, moved so her face's centre is on GIRL_FACE_AT."""
    dx = GIRL_FACE_AT[0] - ch.FACE_IN_FULL[0]
    dy = GIRL_FACE_AT[1] - ch.FACE_IN_FULL[1]  # up
    body = f'<g transform="translate({fmt(dx)} {fmt(-dy)})">\n{whole_mermaid(n)}\n</g>'
    return k.svg_doc(GIRL_W, GIRL_H, body)


# --------------------------------------------------------------------------- the title's sea life

def friend_fish():
    """The mermaid's friend by the music button: a big golden fish facing her, with a coral fin and
    aqua bands, a little larger than the fish that swim by, blowing two bubbles."""
    body = "M 30 55 C 30 26 60 14 88 14 C 122 14 144 34 144 56 C 144 80 120 96 88 96 C 58 96 30 84 30 55 Z"
    tail = "M 40 55 C 28 40 16 24 6 20 C 12 40 12 70 6 90 C 16 86 28 70 40 55 Z"
    fins = ["M 60 18 C 66 0 100 -2 116 18 Z", "M 80 92 C 84 106 98 110 108 96 Z", "M 84 58 C 76 66 78 76 90 76 Z"]
    stripes = [("M 66 0 C 78 30 78 80 66 110 L 80 110 C 92 80 92 30 80 0 Z", k.AQUA[0]),
               ("M 102 0 C 112 30 112 80 102 110 L 112 110 C 122 80 122 30 112 0 Z", k.AQUA[0])]
    doc = sea.fish(150, 110, body, tail, fins, k.GOLD, k.CORAL, stripes, (122, 48, 12), (134, 68), (118, 70))
    bubbles = "".join(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#D4F6F2" fill-opacity="0.35" stroke="#FFFFFF" '
                      f'stroke-width="2.5"/>' for x, y, r in ((176, 30, 7), (166, 10, 4.5)))
    return k.svg_doc(190, 140, placed(doc, "f", 1.2, 0, 6) + bubbles)


def plants():
    """Sea grass across the bottom of the title screen, 640 by 260, every blade rooted on the bottom
    edge: the grass shader bends the blades more the higher they reach. The outer 24 px stay clear,
    so the bent picture never shows a cut edge."""
    gl, gb, gd = k.SEA_GREEN
    defs = [k.lgrad("blade", [(0, gl, 1), (0.6, gb, 1)], x1=0, y1=0, x2=0, y2=260, units="userSpaceOnUse"),
            k.lgrad("dark", [(0, "#A8E6A0", 1), (0.7, "#4FAE76", 1)], x1=0, y1=0, x2=0, y2=260,
                    units="userSpaceOnUse")]
    out = []
    # (root x, height, lean, width, darker): two clumps at the sides, low tufts between them
    blades = [(36, 170, -18, 22, 1), (58, 236, 14, 26, 0), (84, 196, 30, 22, 1), (110, 150, -10, 20, 0),
              (138, 124, 16, 18, 1), (168, 100, -8, 16, 0), (232, 112, -14, 16, 1), (256, 140, 10, 18, 0),
              (282, 104, 18, 14, 1), (354, 110, -16, 16, 0), (380, 138, 8, 18, 1), (406, 102, 20, 14, 0),
              (470, 116, 12, 16, 1), (498, 150, -20, 20, 0), (526, 200, -30, 22, 1), (556, 240, -8, 26, 0),
              (584, 176, 16, 22, 1), (604, 120, -14, 18, 0)]
    for x, hgt, lean, w, darker in blades:
        top = (x + lean, 260 - hgt)
        c1 = (x - w * 0.2, 260 - hgt * 0.45)
        c2 = (x + lean * 0.4 - w * 0.1, 260 - hgt * 0.8)
        r1 = (x + lean * 0.4 + w * 0.45, 260 - hgt * 0.75)
        r2 = (x + w * 0.9, 260 - hgt * 0.4)
        d = (f"M {fmt(x - w / 2)} 262 C {k.pts(c1, c2, top)} C {k.pts(r1, r2, (x + w / 2, 262))} Z")
        out.append(f'<path d="{d}" fill="url(#{"dark" if darker else "blade"})" stroke="{gd}" stroke-width="3" '
                   f'stroke-linejoin="round"/>')
        mid = k.bezier((x, 262), c1, c2, top, 0.55)
        out.append(f'<path d="M {fmt(x)} 258 Q {fmt(x + lean * 0.1)} {fmt(mid[1] + 20)} {k.pts(mid)}" fill="none" '
                   f'stroke="{gd}" stroke-width="2" stroke-linecap="round" opacity="0.45"/>')
    # little round stones among the roots
    for x, r in ((128, 12), (200, 9), (330, 11), (470, 10)):
        out.append(f'<ellipse cx="{x}" cy="{258 - r * 0.3}" rx="{r}" ry="{fmt(r * 0.65)}" fill="{k.PEARL[1]}" '
                   f'stroke="{k.PEARL[2]}" stroke-width="2.5"/>')
    return k.svg_doc(640, 260, "\n".join(out), "\n".join(defs))


# --------------------------------------------------------------------------- buttons

def icon_play(deep, unit):
    return b._white("M 38 27 Q 36 24 39 25 L 75 47 Q 78 50 75 53 L 39 75 Q 36 76 38 73 Z", deep, unit)


def column_button(family, icon, pressed=False, off=False):
    """An 80 px round button in an 81 by 84 picture, on a flat shadow, centred on (40.5, 42)."""
    doc = b.round_button(80, family, icon, pressed=pressed, off=off)
    shadow = f'<ellipse cx="40.5" cy="78" rx="26" ry="5" fill="{k.DEEP}" opacity="0.25"/>'
    return k.svg_doc(81, 84, shadow + "\n" + placed(doc, "b", 1, 0.5, 2))


def more_games_glow():
    """A golden halo with four sparkles around the more-games button; it fades in and out over it."""
    defs = k.rgrad("halo", [(0, k.GOLD[0], 0), (0.78, k.GOLD[0], 0), (0.88, "#FFFFFF", 0.95), (1, k.GOLD[1], 0)])
    body = ['<circle cx="40.5" cy="42" r="40.5" fill="url(#halo)"/>']
    for x, y, r in ((12, 14, 8), (70, 18, 6), (72, 66, 8), (10, 68, 5)):
        body.append(f'<path d="{k.star_path(x, y, r, r * 0.35, points=4, rotation=-90, roundness=1)}" '
                    f'fill="#FFFFFF" stroke="{k.GOLD[2]}" stroke-width="1.5" stroke-linejoin="round"/>')
    return k.svg_doc(81, 84, "\n".join(body), defs)


def play_button(pressed=False):
    """The big coral play button in a 150 by 170 picture, centred on (75, 85), with a gold ribbon."""
    doc = b.round_button(140, k.CORAL, icon_play, pressed=pressed)
    dy = 2 if pressed else 0
    gl, gb, gd = k.GOLD
    defs = k.vgrad("ribbon", gl, gb)
    ribbon = (f'<g transform="translate(0 {dy})">'
              f'<path d="M 4 126 L 20 118 L 130 118 L 146 126 L 136 136 L 146 146 L 130 154 L 20 154 L 4 146 '
              f'L 14 136 Z" fill="url(#ribbon)" stroke="{gd}" stroke-width="3" stroke-linejoin="round"/>'
              + k.text(75, 146, 28, "PLAY", outline=gd, outline_width=5) + '</g>')
    overlay = ""
    if pressed:
        overlay = (f'<path d="M 4 126 L 20 118 L 130 118 L 146 126 L 136 136 L 146 146 L 130 154 L 20 154 L 4 146 '
                   f'L 14 136 Z" fill="{b.OVERLAY[0]}" opacity="{fmt(b.OVERLAY[1])}" transform="translate(0 {dy})"/>')
    return k.svg_doc(150, 170, placed(doc, "b", 1, 5, 15) + "\n" + ribbon + overlay, defs)


def privacy_button(pressed=False):
    return b.pill_button(210, 60, k.AQUA, "Privacy Policy", pressed=pressed, font_size=22)


COLUMN = {
    "mfx": (k.AQUA, b.icon_note, False),
    "mfx-off": (k.AQUA, b.icon_note, True),
    "sfx": (k.AQUA, b.icon_speaker, False),
    "sfx-off": (k.AQUA, b.icon_speaker, True),
    "rate": (k.GOLD, b.icon_star, False),
}


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("MainMenuScene/mermaid.svg", title_mermaid())
    for frame, closed in BLINK_CLOSED.items():
        gen.add(f"MainMenuScene/Blink/blink{frame}.svg", blink_frame(closed))
    for n in (1, 2):
        gen.add(f"SelectionScene/girl{n}.svg", selection_girl(n))
    for name, (family, icon, off) in COLUMN.items():
        gen.add(f"MainMenuScene/{name}.svg", column_button(family, icon, off=off))
        gen.add(f"MainMenuScene/{name}s.svg", column_button(family, icon, pressed=True, off=off))
    gen.add("MainMenuScene/moregames.svg", column_button(k.CORAL, b.icon_shells))
    gen.add("MainMenuScene/moregamess.svg", more_games_glow())
    gen.add("MainMenuScene/play.svg", play_button())
    gen.add("MainMenuScene/plays.svg", play_button(pressed=True))
    gen.add("MainMenuScene/fish.svg", friend_fish())
    gen.add("MainMenuScene/plants.svg", plants())
    gen.add("MainMenuScene/pp.svg", privacy_button())
    gen.add("MainMenuScene/pps.svg", privacy_button(pressed=True))
    return gen


if __name__ == "__main__":
    k.run(build())
