#!/usr/bin/env python3
"""The dress-up stage's items: tops, tail skirts, crowns, necklaces, fin jewellery and the hair's
shine, with their thumbnails, and the page-8 sign of the makeup bar that leads on to dress-up.

In dress-up the face is shown at 0.36 on the full-body picture's (295, 517) (gen_characters.py).
Items on the torso and the crowns are drawn in the face's own coordinates at that scale, so they
fit every mermaid; items on the tail are drawn in the full-body picture's pixels (y up). Each
picture is a window; MakeupData.plist puts its centre on the point given here:
  tops        300 x 200 face units on the face's (187, -100): child of the full body (item 102) at
              the full-body point that face point maps to on its torso, which sits FULL_NECK face
              units lower than the spa body's (gen_characters.py), (295.36, 385.24)
  necklaces   200 x 125 face units on (187, -35): child of 102 at (295.36, 408.64)
  skirts      160 x 170 full-body pixels on (296, 292) of the tail as written: child of 102 at
              (296, 281.72), since the full body draws its tail FULL_TAIL_SQUEEZE as high
  fin         200 x 120 full-body pixels on (210, 56): child of 102 at (210, 54.03)
  crowns      325 x 200 face units on (187, 470): child of the face (item 101), shown at 0.36 x 2.78
  hair shine  the dress-up hair's window (560 x 780 face units on (200, 146), at 0.36): child of 101
"""

import re
import sys

sys.dont_write_bytecode = True

import charmkit as cm
import gen_characters as ch
import makeupkit as mk
import svgkit as k
from svgkit import fmt

S = ch.FULL_SCALE


def to_full(x, y):
    """A face point in the full-body picture's pixels (y up)."""
    return (ch.FACE_IN_FULL[0] + S * (x - 186.0), ch.FACE_IN_FULL[1] + S * (y - 230.0))


def face_window(w, h, cx, cy, content, defs=()):
    """A w by h (face units) window centred on the face point (cx, cy), drawn at the dress-up scale."""
    x0, ytop = cx - w / 2.0, cy + h / 2.0
    body = f'<g transform="scale({fmt(S)})"><g transform="matrix(1 0 0 -1 {fmt(-x0)} {fmt(ytop)})">\n{content}\n</g></g>'
    return k.svg_doc(round(w * S), round(h * S), body, "\n".join(defs))


def full_window(w, h, cx, cy, content, defs=()):
    """A w by h window of full-body pixels centred on (cx, cy), y up, of what lies on the tail as it
    is written: drawn as high as the full body draws its tail, the window's centre with it."""
    x0, ytop = cx - w / 2.0, cy * ch.FULL_TAIL_SQUEEZE + h / 2.0
    body = (f'<g transform="matrix(1 0 0 -1 {fmt(-x0)} {fmt(ytop)}) scale(1 {fmt(ch.FULL_TAIL_SQUEEZE)})">\n'
            f'{content}\n</g>')
    return k.svg_doc(w, h, body, "\n".join(defs))


FRAMES = {  # (w, h, cx, cy, kind) as the docstring says
    "tops": (300, 200, 187, -100, "face"),
    "necklaces": (200, 125, 187, -35, "face"),
    "skirts": (160, 170, 296, 292, "full"),
    "fin": (200, 120, 210, 56, "full"),
    "crowns": (325, 200, 187, 470, "face"),
}


def framed(name, content, defs=()):
    w, h, cx, cy, kind = FRAMES[name]
    return (face_window if kind == "face" else full_window)(w, h, cx, cy, content, defs)


def position(name):
    """Where the picture's centre goes in its parent: the face point itself for children of the face,
    the full-body pixel for children of the full body."""
    w, h, cx, cy, kind = FRAMES[name]
    if name == "crowns":
        return (cx, cy)
    return to_full(cx, cy - ch.FULL_NECK) if kind == "face" else (cx, cy * ch.FULL_TAIL_SQUEEZE)


ROSE = ("#FFD0E8", "#FF80C0", "#C04888")

# ---------------------------------------------------------------------------------------- tops

CUPS = (146.0, 228.0)
TOPS = {1: ("shell", k.PEARL), 2: ("flower", k.CORAL), 3: ("star", k.GOLD), 4: ("heart", ROSE),
        5: ("sequin", k.AQUA), 6: ("ruffle", k.LAVENDER), 7: ("shell", k.GOLD), 8: ("flower", k.AQUA)}


def top(n):
    kind, fam = TOPS[n]
    light, base, deep = fam
    defs = [k.lgrad("tp", [(0, light, 1), (0.6, base, 1)], x1=0, y1=-40, x2=0, y2=-160, units="userSpaceOnUse")]
    b = []
    # a band under the cups, around the ribs
    b.append(f'<path d="M 96 -128 C 140 -146 234 -146 278 -128 L 280 -148 C 236 -166 138 -166 94 -148 Z" '
             f'fill="url(#tp)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>')
    for cx in CUPS:
        if kind == "flower":
            b.append(cm.flower(cx, -98, 56, fam, k.GOLD, width=4))
        elif kind == "star":
            b.append(cm.star(cx, -100, 54, fam, width=4, rotation=90))
        elif kind == "heart":
            b.append(cm.heart(cx, -98, 48, fam, width=4))
        elif kind == "shell":
            b.append(cm.shell(cx, -104, 46, fam, width=4))
        else:
            b.append(f'<path d="M {cx - 44} -140 C {cx - 48} -92 {cx - 24} -56 {cx} -58 C {cx + 24} -56 {cx + 48} -92 '
                     f'{cx + 44} -140 Z" fill="url(#tp)" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>')
            if kind == "sequin":
                for y in range(-130, -66, 14):
                    for x in range(int(cx) - 36, int(cx) + 40, 14):
                        b.append(f'<circle cx="{x + (7 if (y // 14) % 2 else 0)}" cy="{y}" r="5" fill="{light}" '
                                 f'stroke="{deep}" stroke-width="1.5" opacity="0.9"/>')
            else:
                for j in range(3):
                    y = -124 + j * 22
                    b.append(f'<path d="M {cx - 40 + j * 4} {y} Q {cx - 20} {y - 12} {cx} {y} Q {cx + 20} {y - 12} '
                             f'{cx + 40 - j * 4} {y}" fill="none" stroke="{deep}" stroke-width="3" stroke-linecap="round"/>')
    # straps over the shoulders and a pearl at the centre
    for sx in (1, -1):
        x = 187 + sx * 58
        b.append(f'<path d="M {x} -70 C {x + sx * 6} -50 {x + sx * 20} -40 {x + sx * 34} -36" fill="none" '
                 f'stroke="{deep}" stroke-width="7" stroke-linecap="round"/>'
                 f'<path d="M {x} -70 C {x + sx * 6} -50 {x + sx * 20} -40 {x + sx * 34} -36" fill="none" '
                 f'stroke="{light}" stroke-width="3" stroke-linecap="round"/>')
    b.append(cm.pearl(187, -112, 10, width=3))
    return framed("tops", "\n".join(b), defs)


# ---------------------------------------------------------------------------------------- skirts

SKIRTS = {2: k.AQUA, 3: ROSE, 4: k.GOLD, 5: k.LAVENDER, 6: k.SEA_GREEN, 7: k.PEARL, 8: k.CORAL}


def skirt(n):
    fam = SKIRTS[n]
    light, base, deep = fam
    defs = [k.lgrad("sk", [(0, light, 0.95), (1, base, 0.7)], x1=0, y1=372, x2=0, y2=220, units="userSpaceOnUse")]
    hem = []
    x = 228.0
    while x < 364:
        hem.append(f"Q {fmt(x + 8)} 206 {fmt(x + 16)} 226")
        x += 16
    body = [f'<path d="M 262 376 C 250 330 236 280 228 226 {" ".join(hem)} C 356 280 342 330 332 376 Z" fill="url(#sk)" '
            f'stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>']
    for x0 in (262, 282, 302, 322):
        body.append(f'<path d="M {x0 + 6} 370 C {x0 - 4} 320 {x0 - 14} 280 {x0 - 20 + (x0 - 262) * 0.6} 232" fill="none" '
                    f'stroke="{deep}" stroke-width="1.6" opacity="0.45"/>')
    # the waist sash
    body.append(f'<path d="M 258 378 C 280 368 316 368 338 378 L 336 364 C 314 354 282 354 260 364 Z" fill="{base}" '
                f'stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>')
    decor = {2: lambda: [cm.pearl(x, y, 4) for x, y in ((250, 262), (290, 248), (330, 262), (272, 300), (316, 304))],
             3: lambda: [cm.star(x, y, 7, k.GOLD, width=1.6) for x, y in ((250, 258), (296, 244), (340, 258), (276, 304))],
             4: lambda: [cm.bow(332, 370, 14, k.GOLD, width=2)],
             5: lambda: [cm.flower(x, y, 10, k.LAVENDER, k.GOLD, width=1.5) for x, y in ((252, 250), (296, 242), (338, 252))],
             6: lambda: [cm.shell(x, y, 9, k.PEARL, width=1.6) for x, y in ((254, 252), (298, 244), (340, 254))],
             7: lambda: [cm.pearl(x, 236 + (j % 2) * 10, 4.5) for j, x in enumerate(range(236, 362, 14))],
             8: lambda: [cm.heart(x, y, 8, ROSE, width=1.6) for x, y in ((252, 252), (296, 242), (340, 252), (274, 300), (318, 302))]}
    body += decor[n]()
    body.append(cm.sparkle(272, 330, 7))
    return framed("skirts", "\n".join(body), defs)


# ---------------------------------------------------------------------------------------- crowns

CROWNS = {2: ("tiara", k.GOLD, k.AQUA), 3: ("pearls", k.PEARL, k.PEARL), 4: ("shells", k.LAVENDER, k.PEARL),
          5: ("coral", k.CORAL, k.GOLD), 6: ("stars", k.GOLD, k.GOLD), 7: ("tiara", ("#F4F0FF", "#C8D8F0", "#5C6C98"), k.LAVENDER),
          8: ("tiara", ROSE, k.CORAL)}


def crown(n):
    kind, fam, jewel = CROWNS[n]
    light, base, deep = fam
    defs = [k.vgrad("cr", light, base, y1=0, y2=1)]
    b = []
    if kind in ("tiara", "stars"):
        pts_ = []
        for j in range(9):
            x = 67 + j * 30
            y = 470 + (0 if j % 2 else 30 + (14 if j == 4 else 0)) + (4 - abs(j - 4)) * 6
            pts_.append(f"{x},{y}")
        b.append(f'<path d="M 60 448 L {" L ".join(pts_)} L 314 448 C 260 462 114 462 60 448 Z" fill="url(#cr)" '
                 f'stroke="{deep}" stroke-width="6" stroke-linejoin="round"/>')
        if kind == "stars":
            b += [cm.star(x, y, 16 if x == 187 else 11, k.GOLD, width=3) for x, y in ((127, 520), (187, 548), (247, 520))]
        else:
            b += [cm.gem(187, 496, 18, jewel, width=3), cm.gem(127, 484, 11, jewel, width=3), cm.gem(247, 484, 11, jewel, width=3)]
        b += [cm.pearl(x, 456, 6) for x in range(80, 300, 26)]
    elif kind == "pearls":
        b.append(f'<path d="M 60 450 C 120 466 254 466 314 450" fill="none" stroke="{k.PEARL[2]}" stroke-width="8"/>')
        for j in range(7):
            x = 87 + j * 33
            top = 470 + (3 - abs(j - 3)) * 18
            b.append(f'<path d="M {x} 456 L {x} {top}" stroke="{k.PEARL[2]}" stroke-width="4"/>')
            b.append(cm.pearl(x, top, 12 if j == 3 else 9, width=3))
    elif kind == "shells":
        for j, x in enumerate((97, 142, 187, 232, 277)):
            r = 34 if j == 2 else 24
            b.append(cm.shell(x, 470 + (8 if j == 2 else 0), r, fam if j % 2 else k.PEARL, width=4))
        b.append(f'<path d="M 70 452 C 130 464 244 464 304 452" fill="none" stroke="{deep}" stroke-width="8" stroke-linecap="round"/>')
    else:
        for x, h, lean in ((110, 60, -14), (150, 80, -6), (187, 96, 0), (224, 80, 6), (264, 60, 14)):
            b.append(f'<path d="M {x} 450 L {x + lean} {450 + h}" stroke="{deep}" stroke-width="16" stroke-linecap="round"/>'
                     f'<path d="M {x} 450 L {x + lean} {450 + h}" stroke="{base}" stroke-width="10" stroke-linecap="round"/>'
                     f'<path d="M {x + lean * 0.5} {450 + h * 0.55} l {lean * 0.8 + 14} 14" stroke="{base}" stroke-width="8" '
                     f'stroke-linecap="round"/>')
        b += [cm.pearl(x, 452, 8) for x in (130, 187, 244)]
        b.append(cm.star(187, 560, 14, jewel, width=3))
    b.append(cm.sparkle(250, 540, 14))
    return framed("crowns", "\n".join(b), defs)


# ---------------------------------------------------------------------------------------- necklaces

NECKLACES = {2: ("pearl", k.PEARL), 3: ("star", k.GOLD), 4: ("heart", k.CORAL), 5: ("shell", k.LAVENDER),
             6: ("gem", k.AQUA), 7: ("coral", k.CORAL), 8: ("heart", k.LAVENDER)}


def necklace(n):
    kind, fam = NECKLACES[n]
    b = []
    chain = "M 150 4 C 152 -40 222 -40 224 4"
    if kind in ("pearl", "coral"):
        for j in range(13):
            x, y = k.bezier((150, 4), (152, -40), (222, -40), (224, 4), j / 12)
            b.append(cm.pearl(x, y, 6 if kind == "pearl" else 5, k.PEARL if kind == "pearl" else k.CORAL, width=2))
        if kind == "coral":
            b.append(cm.pearl(187, -38, 9, k.GOLD, width=2.5))
    else:
        b.append(f'<path d="{chain}" fill="none" stroke="{k.GOLD[2]}" stroke-width="5" stroke-linecap="round"/>')
        b.append(f'<path d="{chain}" fill="none" stroke="{k.GOLD[0]}" stroke-width="2" stroke-linecap="round"/>')
        b.append(cm.charm(kind, 187, -50, 20, fam, width=4))
    return framed("necklaces", "\n".join(b))


# ---------------------------------------------------------------------------------------- fin jewellery

FINS = {2: "bow", 3: "pearls", 4: "starfish", 5: "flowers", 6: "ribbons", 7: "rings", 8: "hearts"}


def fin(n):
    kind = FINS[n]
    b = []
    if kind == "bow":
        b.append(cm.bow(240, 92, 24, ROSE, width=3))
    elif kind == "pearls":
        for start, end in (((236, 90), (150, 66)), ((238, 86), (196, 34)), ((246, 84), (282, 26))):
            for j in range(8):
                t = j / 7
                b.append(cm.pearl(start[0] + (end[0] - start[0]) * t, start[1] + (end[1] - start[1]) * t + 6 * (t - t * t),
                                  4, width=1.5))
    elif kind == "starfish":
        b += [cm.star(126, 64, 16, k.CORAL, width=3, rotation=70), cm.star(296, 10, 14, k.GOLD, width=3, rotation=100),
              cm.star(242, 94, 10, k.GOLD, width=2.5)]
    elif kind == "flowers":
        b += [cm.flower(238, 92, 18, k.CORAL, k.GOLD, width=2.5), cm.flower(214, 82, 12, k.LAVENDER, k.PEARL, width=2),
              cm.flower(262, 82, 12, k.GOLD, k.CORAL, width=2)]
    elif kind == "hearts":
        b += [cm.heart(238, 92, 16, ROSE, width=2.5), cm.heart(212, 80, 10, k.CORAL, width=2),
              cm.heart(264, 80, 10, k.LAVENDER, width=2)]
    elif kind == "ribbons":
        for dx, fam in ((-8, k.AQUA), (0, ROSE), (8, k.LAVENDER)):
            b.append(f'<path d="M {236 + dx} 92 C {200 + dx} 60 {240 + dx} 40 {200 + dx} 10" fill="none" stroke="{fam[2]}" '
                     f'stroke-width="7" stroke-linecap="round"/><path d="M {236 + dx} 92 C {200 + dx} 60 {240 + dx} 40 '
                     f'{200 + dx} 10" fill="none" stroke="{fam[1]}" stroke-width="4" stroke-linecap="round"/>')
        b.append(cm.pearl(236, 92, 6))
    else:
        for y, w in ((104, 30), (96, 27)):
            b.append(f'<ellipse cx="{240 + (104 - y) * 0.2}" cy="{y}" rx="{w / 2}" ry="5" fill="none" stroke="{k.GOLD[2]}" '
                     f'stroke-width="5"/><ellipse cx="{240 + (104 - y) * 0.2}" cy="{y}" rx="{w / 2}" ry="5" fill="none" '
                     f'stroke="{k.GOLD[0]}" stroke-width="2"/>')
        b.append(cm.gem(240, 86, 6, k.AQUA, width=1.6))
    b.append(cm.sparkle(170, 44, 8))
    return framed("fin", "\n".join(b))


# ---------------------------------------------------------------------------------------- hair shine

def hair_shine():
    """Sparkles scattered over the dress-up hair (its window), where any hairdo has hair."""
    b = []
    for x, y, r in ((70, 400, 18), (300, 420, 14), (20, 250, 12), (360, 270, 16), (0, 60, 10), (380, 40, 12),
                    (120, 470, 10), (250, 470, 12), (-20, -80, 10), (400, -100, 12)):
        b.append(cm.sparkle(x, y, r * 1.4, "#FFFFFF", 0.95))
        b.append(cm.sparkle(x, y, r * 0.6, k.GOLD[0], 0.95))
    return ch.dressup_hair_window("\n".join(b))


def wardrobe():
    """110 x 110: the sign on the makeup bar's last page, the way on to dress-up: a hanger with a
    little shell top and a skirt in a bubble."""
    hanger = (f'<path d="M 50 22 C 50 14 60 14 60 20 C 60 26 54 26 54 32" fill="none" stroke="{k.GOLD[2]}" '
              f'stroke-width="4" stroke-linecap="round"/>'
              f'<path d="M 54 32 L 22 50 L 86 50 Z" fill="none" stroke="{k.GOLD[2]}" stroke-width="5" stroke-linejoin="round"/>')
    outfit = [cm.shell(42, 100 - 60, 12, k.CORAL, width=2), cm.shell(66, 100 - 60, 12, k.CORAL, width=2),
              f'<path d="M 36 70 L 72 70 L 82 94 Q 54 100 26 94 Z" transform="matrix(1 0 0 -1 0 164)" fill="{k.AQUA[1]}" '
              f'stroke="{k.AQUA[2]}" stroke-width="2.5" stroke-linejoin="round"/>']
    content = hanger + f'<g transform="matrix(1 0 0 -1 0 100)">{"".join(outfit)}</g>' + cm.sparkle(78, 30, 7, k.GOLD[0])
    return mk.thumbnail(content, ground=k.GOLD)


# ---------------------------------------------------------------------------------------- thumbnails

def item_thumb(doc, focus, scale):
    """The item picture, `focus` (its own pixels, y down) on the bubble's centre, scaled."""
    content = k.inner(doc, "t")
    return mk.thumbnail(f'<g transform="translate(50 50) scale({fmt(scale)}) translate({fmt(-focus[0])} {fmt(-focus[1])})">'
                        f'{content}</g>')


def centre_of(doc):
    w, h = re.search(r'width="([\d.]+)" height="([\d.]+)"', doc).groups()
    return float(w) / 2, float(h) / 2


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    d = "DressupScene/Items/"
    for n in TOPS:
        gen.add(f"{d}Tops/{n}.svg", top(n))
        gen.add(f"{d}Tops/Thumbs/{n}.svg", item_thumb(top(n), centre_of(top(n)), 0.85))
    for family, frame, draw, names, scale in (("Skirts", "skirts", skirt, SKIRTS, 0.55),
                                              ("Crowns", "crowns", crown, CROWNS, 1.3),
                                              ("Necklaces", "necklaces", necklace, NECKLACES, 1.7),
                                              ("Fin", "fin", fin, FINS, 0.75)):
        # 1 is the empty choice, a picture of the same window with nothing on it
        gen.add(f"{d}{family}/1.svg", framed(frame, ""))
        gen.add(f"{d}{family}/Thumbs/1.svg", mk.thumbnail(mk.none_mark()))
        for n in names:
            pic = draw(n)
            gen.add(f"{d}{family}/{n}.svg", pic)
            focus = (115, 50) if frame == "fin" else centre_of(pic)  # the fin's jewellery sits at its joint
            gen.add(f"{d}{family}/Thumbs/{n}.svg", item_thumb(pic, focus, scale))
    gen.add(f"{d}Shine/1.svg", hair_shine())
    gen.add("MakeupScene/Tools/wardrobe.svg", wardrobe())
    return gen


if __name__ == "__main__":
    k.run(build())
