#!/usr/bin/env python3
"""The spa's tools and bars: the bubble sponge, showers (dry and running), mask brushes, cream spatula,
massager, sparkle wand, pimple remover, tweezers, nose strip, fruit basket, steamer, hint, brow brush,
their shadows, the page-7 board, the bottom bar, the fruit side bar, the page dot, the fruit
thumbnails, the pointing help hand and the particle pictures of the spa's effects.

A tool is placed on its bar page by its centre, and the screen works at fixed offsets from the finger,
which sits at the tool's centre while it is dragged; each tool is drawn so its working end is there
(picture coordinates, y down, from the top-left corner):
  showers      170 x 170: rub at (15, 60) (finger - 70, + 25); spray particles born at (45, 15)
  mask brushes, spatula  120 x 120: the paint lands at the tip (25, 25) (the data's offset {35,35})
  massager     150 x 150: its head at (27, 20); lifted it is flipped upside down and turned 70
               degrees, which brings the head to (finger - 50, + 35), where it rubs
  sparkle wand 120 x 120: the star at (60, 50), where its sparkles are born (finger + (0, 10))
  pimple remover 200 x 90: turned 35 degrees when picked, its loop (14, 10) comes to (finger - 50, + 78)
  tweezers     180 x 60: turned 35 degrees, the tips (9, 19) come to (finger - 60, + 55)
  steamer      200 x 160: the steam rises from its spout, 174 right of and 45 above its bottom-left
  bar          640 x 140 (the pages are frames of its size); side bar 230 x 610, the table at its
               (25, 32) from the bottom-left, 200 x 540, cells 150 x 150: thumbnails 150 x 150
"""

import math
import sys

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

import svgkit as k
import gen_spaface as face
from svgkit import fmt, pts

DEEP = k.DEEP
METAL = ("#F2F8F7", "#BFD6D3", "#4E6664")


def doc(w, h, body, defs=()):
    return k.svg_doc(w, h, "\n".join(body), "\n".join(defs))


def shine(cx, cy, rx, ry, angle=-30, opacity=0.4):
    return (f'<ellipse cx="{fmt(cx)}" cy="{fmt(cy)}" rx="{fmt(rx)}" ry="{fmt(ry)}" fill="#FFFFFF" '
            f'opacity="{fmt(opacity)}" transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})"/>')


def capsule(p0, p1, width, fill, stroke, sw=3):
    """A rounded bar from p0 to p1."""
    return (f'<path d="M {pts(p0)} L {pts(p1)}" stroke="{stroke}" stroke-width="{fmt(width + sw * 2)}" '
            f'stroke-linecap="round"/>'
            f'<path d="M {pts(p0)} L {pts(p1)}" stroke="{fill}" stroke-width="{fmt(width)}" stroke-linecap="round"/>')


# ---------------------------------------------------------------- tools


def sponge():
    light, base, deep = k.CORAL
    defs = [k.vgrad("sponge", "#FFE0E4", "#FFA8B4")]
    blob = ("M 18 50 C 10 30 30 14 50 18 C 66 8 90 20 86 40 C 96 56 84 80 62 76 C 46 86 20 80 18 64 "
            "C 10 60 12 54 18 50 Z")
    b = [f'<ellipse cx="52" cy="84" rx="34" ry="4" fill="{DEEP}" opacity="0.0"/>',
         f'<path d="{blob}" fill="url(#sponge)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>']
    for x, y, r in ((34, 40, 4), (50, 34, 3), (64, 44, 4.5), (44, 56, 3.5), (60, 62, 3), (74, 56, 3),
                    (30, 60, 2.5), (70, 32, 2.5)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="{deep}" opacity="0.3"/>')
    b.append(shine(36, 28, 12, 5))
    # soap bubbles on top
    for x, y, r in ((60, 16, 9), (76, 12, 6), (44, 12, 5)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" fill-opacity="0.55" stroke="{k.AQUA[2]}" '
                 f'stroke-width="1.5"/>' + shine(x - r * 0.3, y - r * 0.35, r * 0.35, r * 0.2, 0, 0.9))
    return doc(100, 90, b, defs)


def shower(running):
    light, base, deep = k.AQUA
    defs = [k.vgrad("chrome", METAL[0], METAL[1]), k.vgrad("head", light, base),
            k.lgrad("water", [(0, "#FFFFFF", 0.9), (1, "#A8E6E0", 0.2)], x1=0, y1=0, x2=-1, y2=1)]
    b = []
    if running:
        # streams from the head's face down and to the left, onto the point the shower rubs
        for i, (dx, dy) in enumerate(((-26, 40), (-34, 32), (-40, 22), (-44, 10), (-18, 46), (-46, -2))):
            x0, y0 = 34 + i * 3, 36 - i * 2
            b.append(f'<path d="M {fmt(x0)} {fmt(y0)} Q {fmt(x0 + dx * 0.5)} {fmt(y0 + dy * 0.4)} '
                     f'{fmt(x0 + dx)} {fmt(y0 + dy + 20)}" fill="none" stroke="{k.AQUA[1]}" stroke-width="6.5" '
                     f'stroke-linecap="round" opacity="0.55"/>'
                     f'<path d="M {fmt(x0)} {fmt(y0)} Q {fmt(x0 + dx * 0.5)} {fmt(y0 + dy * 0.4)} '
                     f'{fmt(x0 + dx)} {fmt(y0 + dy + 20)}" fill="none" stroke="#FFFFFF" stroke-width="3" '
                     f'stroke-linecap="round" opacity="0.95"/>')
        for x, y, r in ((8, 64, 4.5), (18, 74, 3.5), (5, 50, 3.5), (26, 84, 3), (12, 88, 3.5), (34, 90, 2.5)):
            b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" stroke="{k.AQUA[1]}" stroke-width="1.5"/>')
    # the handle runs from the lower right up to the head
    b.append(capsule((118, 124), (66, 48), 22, "url(#chrome)", METAL[2]))
    b.append(shine(96, 88, 20, 4, -56, 0.5))
    # the head: a disc facing down-left
    b.append(f'<g transform="rotate(40 46 26)"><ellipse cx="46" cy="26" rx="34" ry="20" fill="url(#head)" '
             f'stroke="{deep}" stroke-width="4"/>'
             f'<ellipse cx="46" cy="30" rx="24" ry="11" fill="{METAL[0]}" stroke="{deep}" stroke-width="2"/>')
    for x in (32, 40, 48, 56):
        for y in (27, 33):
            b.append(f'<circle cx="{x + (2 if y == 33 else 0)}" cy="{y}" r="1.8" fill="{deep}" opacity="0.7"/>')
    b.append('</g>')
    b.append(shine(34, 14, 10, 4, 40, 0.55))
    return doc(170, 170, b, defs)


def brush(bristles):
    """A round mask brush: the bristles' tip at (25, 25), gold ferrule, lavender handle to the lower right."""
    light, base, deep = bristles
    defs = [k.vgrad("bristle", light, base), k.vgrad("handle", k.LAVENDER[0], k.LAVENDER[1]),
            k.vgrad("ferrule", k.GOLD[0], k.GOLD[1])]
    b = [capsule((60, 60), (104, 104), 16, "url(#handle)", k.LAVENDER[2]),
         shine(84, 80, 16, 3, 45, 0.45),
         f'<g transform="rotate(45 50 50)"><rect x="38" y="42" width="24" height="20" rx="4" fill="url(#ferrule)" '
         f'stroke="{k.GOLD[2]}" stroke-width="3"/></g>',
         # the bristles, dipped in the mask
         f'<path d="M 14 26 C 10 12 26 8 34 14 C 44 22 54 34 54 42 C 50 50 40 54 32 50 C 22 44 16 36 14 26 Z" '
         f'fill="url(#bristle)" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="M 22 22 C 28 28 36 36 44 44" stroke="{deep}" stroke-width="1.5" opacity="0.5" fill="none"/>',
         shine(24, 20, 6, 3, 45, 0.6)]
    return doc(120, 120, b, defs)


def spatula():
    """The cream spatula with a dollop of pearl cream at its tip (25, 25)."""
    defs = [k.vgrad("handle", k.AQUA[0], k.AQUA[1]), k.vgrad("cream", "#FFFFFF", k.PEARL[1])]
    b = [capsule((58, 58), (104, 104), 14, "url(#handle)", k.AQUA[2]),
         f'<g transform="rotate(45 40 40)"><rect x="26" y="14" width="28" height="52" rx="14" fill="url(#handle)" '
         f'stroke="{k.AQUA[2]}" stroke-width="3"/></g>',
         f'<path d="M 10 30 C 8 16 20 8 32 12 C 42 14 44 26 38 32 C 32 40 14 42 10 30 Z" fill="url(#cream)" '
         f'stroke="{k.PEARL[2]}" stroke-width="2.5"/>',
         f'<path d="M 18 22 C 22 18 30 18 32 24" fill="none" stroke="{k.PEARL[2]}" stroke-width="2" opacity="0.7"/>',
         shine(70, 70, 14, 3, 45, 0.45)]
    return doc(120, 120, b, defs)


def massager():
    """A face massager: a round nubbly head at (27, 20) on a curved neck, the grip to the lower right."""
    defs = [k.vgrad("grip", k.AQUA[0], k.AQUA[1]), k.vgrad("headg", k.LAVENDER[0], k.LAVENDER[1])]
    b = [capsule((84, 86), (128, 132), 28, "url(#grip)", k.AQUA[2]),
         shine(104, 104, 18, 5, 45, 0.45),
         f'<path d="M 40 34 C 52 50 64 64 84 84" stroke="{k.LAVENDER[2]}" stroke-width="18" stroke-linecap="round" fill="none"/>',
         f'<path d="M 40 34 C 52 50 64 64 84 84" stroke="{k.PEARL[1]}" stroke-width="12" stroke-linecap="round" fill="none"/>',
         f'<circle cx="27" cy="20" r="17" fill="url(#headg)" stroke="{k.LAVENDER[2]}" stroke-width="3"/>']
    for a in range(0, 360, 45):
        x, y = 27 + 11 * math.cos(math.radians(a)), 20 + 11 * math.sin(math.radians(a))
        b.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="2.4" fill="{k.LAVENDER[2]}" opacity="0.55"/>')
    b.append('<circle cx="27" cy="20" r="3" fill="#FFFFFF" opacity="0.8"/>')
    # a power button and two buzz marks
    b.append(f'<circle cx="112" cy="116" r="6" fill="{k.CORAL[1]}" stroke="{k.CORAL[2]}" stroke-width="2"/>')
    b.append(f'<path d="M 52 14 Q 58 20 54 28 M 58 8 Q 68 18 62 32" fill="none" stroke="{k.GOLD[2]}" '
             f'stroke-width="2.5" stroke-linecap="round"/>')
    return doc(150, 150, b, defs)


def sparkle_wand():
    defs = [k.vgrad("star", k.GOLD[0], k.GOLD[1]), k.vgrad("stick", k.LAVENDER[0], k.LAVENDER[1])]
    b = [capsule((70, 64), (104, 110), 10, "url(#stick)", k.LAVENDER[2]),
         f'<path d="{k.star_path(60, 50, 30, 14, roundness=1)}" fill="url(#star)" stroke="{k.GOLD[2]}" '
         f'stroke-width="3" stroke-linejoin="round"/>',
         shine(52, 40, 8, 4, -30, 0.6)]
    for x, y, r in ((22, 26, 7), (98, 30, 5), (26, 84, 5), (94, 70, 4)):
        b.append(f'<path d="{k.star_path(x, y, r, r * 0.35, points=4, rotation=0)}" fill="#FFFFFF" '
                 f'stroke="{k.GOLD[1]}" stroke-width="1.5"/>')
    return doc(120, 120, b, defs)


def pimple_remover():
    """A slim metal extractor lying across the bar, the loop at its upper left."""
    defs = [k.vgrad("metal", METAL[0], METAL[1]), k.vgrad("gripg", k.CORAL[0], k.CORAL[1])]
    tip = (14, 10)
    end = (186, 72)
    b = [capsule((34, 18), end, 7, "url(#metal)", METAL[2], 2.5),
         capsule((110, 44), (176, 68), 16, "url(#gripg)", k.CORAL[2], 3),
         f'<ellipse cx="{tip[0] + 2}" cy="{tip[1] + 2}" rx="10" ry="7" fill="none" stroke="{METAL[2]}" stroke-width="6" '
         f'transform="rotate(20 {tip[0] + 2} {tip[1] + 2})"/>',
         f'<ellipse cx="{tip[0] + 2}" cy="{tip[1] + 2}" rx="10" ry="7" fill="none" stroke="{METAL[1]}" stroke-width="3" '
         f'transform="rotate(20 {tip[0] + 2} {tip[1] + 2})"/>',
         shine(140, 52, 18, 3, 20, 0.5)]
    for x in (126, 140, 154):
        b.append(f'<path d="M {x} {fmt(44 + (x - 110) * 0.36 - 6)} l 4 12" stroke="{k.CORAL[2]}" stroke-width="2" opacity="0.5"/>')
    return doc(200, 90, b, defs)


def tweezers():
    defs = [k.lgrad("tw", [(0, k.GOLD[0], 1), (1, k.GOLD[1], 1)], x1=0, y1=0, x2=0, y2=1)]
    upper = "M 172 20 C 120 16 60 14 10 17 L 9 20 C 60 22 120 26 172 30 Z"
    lower = "M 172 44 C 120 40 60 30 10 21 L 10 24 C 60 36 120 48 172 52 Z"
    b = [f'<path d="{lower}" fill="url(#tw)" stroke="{k.GOLD[2]}" stroke-width="2.5" stroke-linejoin="round"/>',
         f'<path d="{upper}" fill="url(#tw)" stroke="{k.GOLD[2]}" stroke-width="2.5" stroke-linejoin="round"/>',
         f'<rect x="150" y="18" width="26" height="36" rx="8" fill="{k.CORAL[1]}" stroke="{k.CORAL[2]}" stroke-width="3"/>',
         shine(100, 19, 40, 1.5, 0, 0.7)]
    for x in (118, 132):
        b.append(f'<path d="M {x} 28 l 6 0 M {x} 38 l 6 0" stroke="{k.GOLD[2]}" stroke-width="2" opacity="0.6"/>')
    return doc(180, 60, b, defs)


def nose_strip():
    defs = [k.vgrad("strip", "#FFFFFF", k.PEARL[1])]
    shape = ("M 10 18 C 10 8 30 6 40 16 C 48 24 62 24 70 16 C 80 6 100 8 100 18 L 100 44 C 100 54 80 56 70 46 "
             "C 62 38 48 38 40 46 C 30 56 10 54 10 44 Z")
    b = [f'<path d="{shape}" fill="url(#strip)" stroke="{k.CORAL[2]}" stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="M 16 22 L 26 22 M 16 40 L 26 40 M 84 22 L 94 22 M 84 40 L 94 40" stroke="{k.CORAL[1]}" '
         f'stroke-width="2.5" stroke-linecap="round"/>',
         f'<path d="{k.star_path(55, 31, 9, 4)}" fill="{k.CORAL[1]}" opacity="0.8"/>',
         shine(30, 14, 10, 3, -10, 0.7)]
    return doc(110, 64, b, defs)


def fruit_basket():
    defs = [k.vgrad("weave", k.GOLD[0], "#E0A848"),
            k.rgrad("orange", [(0, "#FFE2A8", 1), (1, "#F08A24", 1)], fx=0.35, fy=0.35),
            k.rgrad("kiwi", [(0, "#D8F0A0", 1), (1, "#8A6A3A", 1)], fx=0.35, fy=0.35),
            k.rgrad("berry", [(0, "#FFB0BC", 1), (1, "#E0405A", 1)], fx=0.35, fy=0.35)]
    b = [
        # fruit peeking out of the basket
        f'<ellipse cx="48" cy="44" rx="16" ry="34" fill="#6CC48A" stroke="#2F7D54" stroke-width="3" transform="rotate(-25 48 44)"/>',
        f'<circle cx="76" cy="38" r="20" fill="url(#orange)" stroke="#B7611C" stroke-width="3"/>',
        f'<circle cx="104" cy="46" r="16" fill="url(#kiwi)" stroke="#5A4A2A" stroke-width="3"/>',
        f'<path d="M 120 34 C 134 30 140 44 132 56 C 126 64 118 60 114 52 C 110 42 112 36 120 34 Z" fill="url(#berry)" '
        f'stroke="#A82A40" stroke-width="3"/>',
        f'<path d="M 118 34 l 4 -8 l 4 8" fill="#6CC48A" stroke="#2F7D54" stroke-width="2"/>',
        shine(70, 30, 6, 3, -30, 0.6),
        # the basket
        f'<path d="M 14 58 L 136 58 L 124 100 C 122 104 28 104 26 100 Z" fill="url(#weave)" stroke="{k.GOLD[2]}" '
        f'stroke-width="4" stroke-linejoin="round"/>',
        f'<rect x="8" y="52" width="134" height="12" rx="6" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="3"/>',
    ]
    for y in (74, 88):
        b.append(f'<path d="M 22 {y} L 128 {y}" stroke="{k.GOLD[2]}" stroke-width="2" opacity="0.5"/>')
    for x in range(34, 130, 16):
        b.append(f'<path d="M {x} 66 L {x - 2} 100" stroke="{k.GOLD[2]}" stroke-width="2" opacity="0.5"/>')
    return doc(150, 110, b, defs)


def steamer():
    """A round facial steamer on a gold foot; its spout on the right, 174 across and 45 up."""
    defs = [k.vgrad("pot", k.AQUA[0], k.AQUA[1]), k.vgrad("foot", k.GOLD[0], k.GOLD[1])]
    b = [f'<ellipse cx="88" cy="148" rx="60" ry="8" fill="{DEEP}" opacity="0.25"/>',
         f'<path d="M 40 142 L 136 142 L 128 126 L 48 126 Z" fill="url(#foot)" stroke="{k.GOLD[2]}" stroke-width="3" '
         f'stroke-linejoin="round"/>',
         # the spout, from the pot's side up to the nozzle at (174, 115)
         f'<path d="M 136 104 C 152 104 162 112 168 118" stroke="{k.AQUA[2]}" stroke-width="20" stroke-linecap="round" fill="none"/>',
         f'<path d="M 136 104 C 152 104 162 112 168 118" stroke="{k.AQUA[1]}" stroke-width="13" stroke-linecap="round" fill="none"/>',
         f'<ellipse cx="174" cy="114" rx="9" ry="12" fill="{k.PEARL[1]}" stroke="{k.AQUA[2]}" stroke-width="3" '
         f'transform="rotate(40 174 114)"/>',
         f'<ellipse cx="88" cy="84" rx="62" ry="48" fill="url(#pot)" stroke="{k.AQUA[2]}" stroke-width="4"/>',
         f'<path d="M 34 70 C 50 60 126 60 142 70" fill="none" stroke="{k.AQUA[2]}" stroke-width="3" opacity="0.6"/>',
         f'<path d="M 40 40 C 60 28 116 28 136 40 C 120 50 56 50 40 40 Z" fill="{k.PEARL[1]}" stroke="{k.AQUA[2]}" '
         f'stroke-width="3"/>',
         f'<circle cx="88" cy="30" r="9" fill="{k.CORAL[1]}" stroke="{k.CORAL[2]}" stroke-width="3"/>',
         # a water window and a dial
         f'<rect x="58" y="84" width="20" height="30" rx="8" fill="#D4F6F2" stroke="{k.AQUA[2]}" stroke-width="2.5"/>',
         f'<rect x="60" y="100" width="16" height="12" rx="5" fill="#7ED8D2"/>',
         f'<circle cx="112" cy="98" r="10" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="3"/>',
         f'<path d="M 112 98 l 4 -6" stroke="{k.GOLD[2]}" stroke-width="3" stroke-linecap="round"/>',
         shine(58, 58, 18, 7, -20, 0.45)]
    # a curl of steam over the spout, so it reads as a steamer even when it rests
    b.append(f'<path d="M 178 98 C 170 88 186 82 178 72" fill="none" stroke="#FFFFFF" stroke-width="4" '
             f'stroke-linecap="round" opacity="0.8"/>')
    return doc(200, 160, b, defs)


def hint():
    """A gold bubble with a glowing light bulb, the sign of a good idea: tap it and the fruit basket
    beside it hops. No arrow, which would read as "back"."""
    defs = [k.rgrad("glow", [(0, "#FFFFFF", 0.9), (0.6, k.GOLD[0], 0.7), (1, k.GOLD[0], 0)]),
            k.vgrad("ball", k.GOLD[0], k.GOLD[1])]
    bulb = "M 45 22 C 34 22 27 30 27 39 C 27 46 31 50 35 54 C 37 56 38 58 38 61 L 52 61 C 52 58 53 56 55 54 " \
           "C 59 50 63 46 63 39 C 63 30 56 22 45 22 Z"
    b = ['<circle cx="45" cy="45" r="44" fill="url(#glow)"/>',
         f'<circle cx="45" cy="45" r="30" fill="url(#ball)" stroke="{k.GOLD[2]}" stroke-width="4"/>',
         # rays round the bulb
         *(f'<path d="M {fmt(45 + 31 * math.cos(a))} {fmt(39 + 31 * math.sin(a))} '
           f'L {fmt(45 + 37 * math.cos(a))} {fmt(39 + 37 * math.sin(a))}" stroke="{k.GOLD[2]}" stroke-width="3" '
           f'stroke-linecap="round"/>' for a in (math.radians(d) for d in (-150, -115, -90, -65, -30))),
         f'<path d="{bulb}" fill="#FFFDF8" stroke="{k.GOLD[2]}" stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="M 40 52 L 43 42 L 47 42 L 50 52" fill="none" stroke="{k.GOLD[1]}" stroke-width="2.5" '
         f'stroke-linecap="round" stroke-linejoin="round"/>',
         f'<rect x="38" y="61" width="14" height="9" rx="3" fill="{k.AQUA[1]}" stroke="{k.AQUA[2]}" stroke-width="2.5"/>',
         f'<path d="M 39 65.5 L 51 65.5" stroke="{k.AQUA[2]}" stroke-width="2"/>',
         shine(38, 31, 5, 3, -30, 0.8)]
    return doc(90, 90, b, defs)


def brow_brush():
    defs = [k.vgrad("handle", k.LAVENDER[0], k.LAVENDER[1])]
    b = [capsule((70, 22), (132, 22), 14, "url(#handle)", k.LAVENDER[2]),
         f'<rect x="56" y="16" width="18" height="12" rx="3" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="2.5"/>',
         f'<path d="M 8 22 L 56 22" stroke="{k.PEARL[2]}" stroke-width="2.5"/>']
    for i in range(12):
        x = 10 + i * 4
        h = 9 + 3 * math.sin(i * 0.9)
        b.append(f'<path d="M {x} {fmt(22 - h)} L {x + 3} {fmt(22 + h)}" stroke="{face.PLUM}" stroke-width="2" '
                 f'stroke-linecap="round"/>')
    b.append(shine(100, 18, 22, 2.5, 0, 0.5))
    return doc(140, 44, b, defs)


def shadow(w, h):
    return doc(w, h, [f'<ellipse cx="{fmt(w / 2)}" cy="{fmt(h / 2)}" rx="{fmt(w / 2 - 1)}" ry="{fmt(h / 2 - 1)}" '
                      f'fill="{DEEP}" opacity="0.25"/>'])


def done_board():
    """Page 7: the spa is done and the makeup comes next."""
    defs = [k.vgrad("pill", k.PEARL[0], k.PEARL[1])]
    b = [f'<rect x="4" y="8" width="352" height="88" rx="44" fill="url(#pill)" stroke="{k.CORAL[2]}" stroke-width="4"/>',
         k.text(180, 64, 30, "Makeup next!", fill=DEEP, outline=None),
         f'<path d="{k.star_path(34, 52, 15, 6.5)}" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="2.5"/>',
         f'<path d="{k.star_path(326, 52, 15, 6.5)}" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" stroke-width="2.5"/>',
         shine(90, 22, 40, 6, 0, 0.6)]
    return doc(360, 104, b, defs)


# ---------------------------------------------------------------- bars, dots, thumbnails, hand


def bottom_bar():
    light, base, deep = k.WATER
    defs = [k.lgrad("bar", [(0, k.AQUA[0], 1), (0.25, k.AQUA[1], 1), (1, base, 1)], x1=0, y1=0, x2=0, y2=1)]
    wave = "M 0 14 C 80 2 160 2 240 10 C 320 18 400 18 480 10 C 540 4 600 4 640 12"
    b = ['<rect width="640" height="140" fill="url(#bar)"/>',
         f'<path d="{wave} L 640 0 L 0 0 Z" fill="{k.AQUA[0]}"/>',
         f'<path d="{wave}" fill="none" stroke="#FFFFFF" stroke-width="4" opacity="0.8"/>',
         f'<path d="M 0 138 L 640 138" stroke="{deep}" stroke-width="4" opacity="0.5"/>']
    for x, y, r in ((40, 110, 5), (96, 124, 3), (590, 104, 6), (612, 124, 3), (560, 126, 2.5), (20, 60, 3)):
        b.append(f'<circle cx="{x}" cy="{y}" r="{r}" fill="#FFFFFF" opacity="0.35"/>')
    return doc(640, 140, b, defs)


def side_bar():
    defs = [k.vgrad("panel", k.LAVENDER[0], "#CDBCEC"), k.vgrad("rim", k.AQUA[0], k.AQUA[1])]
    b = [f'<rect x="12" y="8" width="176" height="594" rx="40" fill="url(#rim)" stroke="{k.AQUA[2]}" stroke-width="4"/>',
         f'<rect x="22" y="22" width="156" height="566" rx="32" fill="url(#panel)" stroke="{k.LAVENDER[2]}" '
         f'stroke-width="3" opacity="0.95"/>',
         shine(60, 40, 30, 8, -10, 0.5)]
    for y in (30, 580):
        b.append(f'<circle cx="100" cy="{y}" r="6" fill="{k.PEARL[0]}" stroke="{k.PEARL[2]}" stroke-width="2"/>')
    return doc(230, 610, b, defs)


def page_dot():
    return doc(22, 22, [f'<circle cx="11" cy="11" r="8.5" fill="#FFFFFF" stroke="{k.AQUA[0]}" stroke-width="2.5"/>',
                        shine(8, 7, 3, 1.6, -30, 0.9)])


def thumbnail(n):
    fruit = face.FRUITS[n - 1]
    rind, light, base, deep = fruit
    defs = [k.vgrad("tile", k.PEARL[0], k.AQUA[0]), k.rgrad("flesh", [(0, light, 1), (0.8, base, 1)], fx=0.4, fy=0.4)]
    b = [f'<rect x="9" y="9" width="132" height="132" rx="30" fill="url(#tile)" stroke="{k.AQUA[2]}" stroke-width="4"/>',
         # the slice is drawn in y-up coordinates like the eye pictures, so flip it into the tile
         f'<g transform="matrix(1 0 0 -1 0 150)">{face.SLICERS[n - 1](75, 75, 46, fruit)}</g>',
         shine(44, 40, 12, 6, -30, 0.5)]
    return doc(150, 150, b, defs)


def help_hand():
    """A friendly hand pointing up and to the left, its fingertip at (12, 12)."""
    light, base, deep = k.SKIN_A
    defs = [k.vgrad("skin", light, base), k.vgrad("cuff", k.AQUA[0], k.AQUA[1])]
    b = [f'<g transform="rotate(-45 50 50)">',
         f'<rect x="42" y="-2" width="16" height="52" rx="8" fill="url(#skin)" stroke="{deep}" stroke-width="3"/>',
         f'<path d="M 30 46 C 30 38 70 38 72 46 L 74 80 C 74 92 30 92 28 80 Z" fill="url(#skin)" stroke="{deep}" '
         f'stroke-width="3" stroke-linejoin="round"/>',
         f'<path d="M 58 52 C 64 50 66 56 62 60 M 60 62 C 66 60 68 66 64 70" fill="none" stroke="{deep}" stroke-width="2.5"/>',
         f'<rect x="28" y="84" width="48" height="16" rx="6" fill="url(#cuff)" stroke="{k.AQUA[2]}" stroke-width="3"/>',
         f'<ellipse cx="47" cy="6" rx="4" ry="2.5" fill="#FFFFFF" opacity="0.6"/>',
         '</g>']
    return doc(100, 100, b, defs)


def particle_bubble():
    return doc(32, 32, ['<circle cx="16" cy="16" r="14" fill="#FFFFFF" fill-opacity="0.25" stroke="#FFFFFF" '
                        'stroke-width="2.5"/>', shine(11, 10, 5, 2.5, -30, 0.95)])


def particle_drop():
    return doc(16, 24, ['<path d="M 8 2 C 12 10 14 14 14 17 C 14 21 11 23 8 23 C 5 23 2 21 2 17 C 2 14 4 10 8 2 Z" '
                        'fill="#FFFFFF" fill-opacity="0.85"/>', shine(6, 15, 2, 3, 0, 0.9)])


def particle_steam():
    defs = [k.rgrad("puff", [(0, "#FFFFFF", 0.8), (0.5, "#FFFFFF", 0.45), (1, "#FFFFFF", 0)])]
    return doc(64, 64, ['<circle cx="32" cy="32" r="32" fill="url(#puff)"/>'], defs)


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    t = "SpaScene/Tools/"
    gen.add(t + "sponge.svg", sponge())
    gen.add("SpaScene/shower.svg", shower(False))
    gen.add("SpaScene/shower2.svg", shower(True))
    gen.add(t + "claybrush.svg", brush(("#D8F2C6", "#8CCB86", k.SEA_GREEN[2])))
    gen.add(t + "rosebrush.svg", brush(("#FFE0E4", "#FF9AA8", k.CORAL[2])))
    gen.add(t + "spatula.svg", spatula())
    gen.add(t + "massager.svg", massager())
    gen.add(t + "sparklewand.svg", sparkle_wand())
    gen.add(t + "pimpleremover.svg", pimple_remover())
    gen.add(t + "tweezers.svg", tweezers())
    gen.add(t + "nosestrip.svg", nose_strip())
    gen.add(t + "fruitbasket.svg", fruit_basket())
    gen.add(t + "steamer.svg", steamer())
    gen.add(t + "hint.svg", hint())
    gen.add(t + "browbrush.svg", brow_brush())
    gen.add(t + "done.svg", done_board())
    for name, (w, h) in {"shadow1": (90, 20), "shadow2": (130, 24), "shadow3": (180, 28)}.items():
        gen.add(t + name + ".svg", shadow(w, h))
    gen.add("MakeupScene/bottombar.svg", bottom_bar())
    gen.add("MakeupScene/sidebar.svg", side_bar())
    gen.add("MakeupScene/circle.svg", page_dot())
    for n in range(1, 6):
        gen.add(f"SpaScene/IcyMask/fruitsoneye/thumbs/{n}.svg", thumbnail(n))
    gen.add("SpaScene/helphand.svg", help_hand())
    gen.add("SpaScene/Particles/bubble.svg", particle_bubble())
    gen.add("MakeupScene/Particles/waterdrop.svg", particle_drop())
    gen.add("MakeupScene/Particles/steampuff.svg", particle_steam())
    return gen


if __name__ == "__main__":
    k.run(build())
