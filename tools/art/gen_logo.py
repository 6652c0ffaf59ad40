#!/usr/bin/env python3
"""The game's name as a logo, and the loading screen's "Loading" line.

The logo is one drawing at two sizes: Splash/logo (520 px wide, bouncing in at the centre of the
splash) and LoadingScene/logo (420 px wide, low on the loading screen). "Coral" in coral and
"Parlour" in gold, each letter a bold round candy: a water-deep outline round the whole word, a
pearl band inside it, the letter's own fill with its gloss, and the letters tipped and hopping a
little along a gentle arch. A shell with a pearl, a starfish and bubbles dress it.

LoadingScene/loading1-3: "Loading" with one, two and three bubbles after it, the word in the same
place in every frame, so the frames swap in place.
"""

import svgkit as k
import seakit as s
from svgkit import fmt

# Advance widths of DejaVu Sans Bold, in em (its hmtx table), for the letters drawn here: the letters
# are placed one by one so that each can tip and hop.
ADVANCE = {"C": 0.7339, "o": 0.687, "r": 0.4932, "a": 0.6748, "l": 0.3428, "P": 0.7329, "u": 0.7119,
           "L": 0.6372, "d": 0.7158, "i": 0.3428, "n": 0.7119, "g": 0.7158}
CAP = 0.729  # cap height in em

LOGO_W, LOGO_H = 520, 312


def word_width(word, size, tracking):
    return sum(ADVANCE[c] for c in word) * size + tracking * (len(word) - 1)


def letters(word, cx, baseline, size, tracking, arch, tilts, hops):
    """(letter, x centre, baseline, angle) for each letter, the word centred on cx along an arch."""
    width = word_width(word, size, tracking)
    x = cx - width / 2
    placed = []
    for i, c in enumerate(word):
        adv = ADVANCE[c] * size
        mid = x + adv / 2
        t = (mid - cx) / (width / 2)
        y = baseline - arch * (1 - t * t) + hops[i % len(hops)]
        placed.append((c, mid, y, tilts[i % len(tilts)]))
        x += adv + tracking
    return placed


def glyph(c, x, y, angle, size, attrs):
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" {k.FONT} font-size="{fmt(size)}" text-anchor="middle" '
            f'transform="rotate({fmt(angle)} {fmt(x)} {fmt(y - size * CAP / 2)})" {attrs}>{c}</text>')


def candy_word(placed, size, family, gid, outline=18, band=11):
    """The layers of one word, from the back: flat shadow, deep outline, pearl band, fill, gloss."""
    light, base, deep = family
    layers = []

    def layer(attrs, dy=0.0):
        return "".join(glyph(c, x, y + dy, a, size, attrs) for c, x, y, a in placed)

    layers.append(layer(f'fill="{k.DEEP}" stroke="{k.DEEP}" stroke-width="{outline}" stroke-linejoin="round" '
                        f'opacity="0.25"', dy=7))
    layers.append(layer(f'fill="{k.DEEP}" stroke="{k.DEEP}" stroke-width="{outline}" stroke-linejoin="round"'))
    layers.append(layer(f'fill="{k.PEARL[0]}" stroke="{k.PEARL[0]}" stroke-width="{band}" stroke-linejoin="round"'))
    layers.append(layer(f'fill="url(#{gid})" stroke="{deep}" stroke-width="3" stroke-linejoin="round"'))
    # the gloss: the upper part of each letter again, in white, cut by a clip in the letter's own frame
    gloss = []
    for c, x, y, a in placed:
        top = y - size * CAP
        gloss.append(f'<g transform="rotate({fmt(a)} {fmt(x)} {fmt(y - size * CAP / 2)})">'
                     f'<clipPath id="gl{gid}{len(gloss)}"><rect x="{fmt(x - size)}" y="{fmt(top - size * 0.1)}" '
                     f'width="{fmt(size * 2)}" height="{fmt(size * CAP * 0.36 + size * 0.1)}"/></clipPath>'
                     f'<text x="{fmt(x)}" y="{fmt(y)}" {k.FONT} font-size="{fmt(size)}" text-anchor="middle" '
                     f'fill="#FFFFFF" opacity="0.4" clip-path="url(#gl{gid}{len(gloss)})">{c}</text></g>')
    layers.append("".join(gloss))
    return "\n".join(layers)


def logo_drawing():
    defs = [s.gradients(),
            k.vgrad("w_coral", k.CORAL[0], k.CORAL[1]),
            k.vgrad("w_gold", k.GOLD[0], k.GOLD[1])]
    coral = letters("Coral", 244, 168, 128, 4, 14, [-7, 4, -3, 5, -5], [0, -4, 3, -3, 2])
    parlour = letters("Parlour", 280, 284, 96, 3, -8, [-4, 3, -4, 4, -3, 5, -4], [0, 3, -3, 2, -2, 3, 0])
    out = []
    # behind the name: a shell with a pearl above the "Coral" and a little wreath of bubbles
    out.append(s.scallop(448, 70, 88, angle=18, pearl=True))
    out.append(candy_word(coral, 128, k.CORAL, "w_coral"))
    out.append(candy_word(parlour, 96, k.GOLD, "w_gold"))
    out.append(s.starfish(36, 230, 25, angle=-14))
    for x, y, r in ((40, 120, 13), (66, 86, 8), (30, 60, 6), (490, 196, 10), (504, 160, 6)):
        out.append(s.bubble(x, y, r).replace('fill-opacity="0.35"', 'fill-opacity="0.6"')
                   .replace('stroke="#FFFFFF"', f'stroke="{k.AQUA[2]}"', 1))
    return "\n".join(out), "\n".join(defs)


def logo(width, top=0, bottom=LOGO_H):
    """The logo drawn at `width` px wide, showing the drawing's rows `top` to `bottom`: the 520-px
    drawing, scaled. The loading screen's copy is cut close above and below, since the "Loading" line
    stands 128 px under its centre."""
    body, defs = logo_drawing()
    height = (bottom - top) * width / LOGO_W
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 {fmt(top)} {LOGO_W} {fmt(bottom - top)}">\n<defs>\n{defs}\n</defs>\n{body}\n</svg>\n')


# The word's top is on the picture's centre line: both it and the logo above are average-scaled while
# the gap between their centres follows the height, so on a 4:3 tablet the gap shrinks against them.
LOADING_W, LOADING_H = 300, 84
DOT_FAMILIES = (k.CORAL, k.GOLD, k.AQUA)


def loading(frame):
    """"Loading" and `frame` bubbles; the word is left of centre so the three bubbles fit after it."""
    size = 36
    word_x = 22 + word_width("Loading", size, 0) / 2
    out = [k.text(word_x, 73, size, "Loading")]
    defs = [k.vgrad(f"dot{i}", f[0], f[1]) for i, f in enumerate(DOT_FAMILIES)]
    for i in range(frame):
        light, base, deep = DOT_FAMILIES[i]
        cx, cy, r = 206 + i * 28, 63, 10
        out.append(f'<circle cx="{cx}" cy="{cy}" r="{r + 2}" fill="{k.DEEP}"/>'
                   f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="url(#dot{i})" stroke="{deep}" stroke-width="2"/>'
                   f'<circle cx="{fmt(cx - r * 0.35)}" cy="{fmt(cy - r * 0.38)}" r="{fmt(r * 0.3)}" fill="#FFFFFF" '
                   f'opacity="0.85"/>')
    return k.svg_doc(LOADING_W, LOADING_H, "\n".join(out), "\n".join(defs))


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("Splash/logo.svg", logo(520))
    gen.add("LoadingScene/logo.svg", logo(400, 16, 300))
    for frame in (1, 2, 3):
        gen.add(f"LoadingScene/loading{frame}.svg", loading(frame))
    return gen


if __name__ == "__main__":
    k.run(build())
