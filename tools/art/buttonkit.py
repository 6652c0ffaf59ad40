"""Round and pill buttons of docs/art.md, each with its pressed look made from the same drawing.

A button is drawn in a 100-unit box (round) or at its own size (pill); the pressed look is the same
picture with a deep overlay over the body, the highlight at half strength and the icon 2 px lower.
"""

import svgkit as k
from svgkit import fmt

OVERLAY = (k.DEEP, 0.18)


def round_button(size, family, icon, pressed=False, off=False):
    """A round button `size` px wide; `icon(stroke_colour, unit)` returns SVG in a 100-unit box
    centred on (50, 50); `unit` is how many box units make one pixel."""
    light, base, deep = family
    unit = 100.0 / size
    sw = 4 * unit
    r = 50 - 2 * unit - sw / 2  # outline inside the canvas with a 2 px margin
    defs = [
        k.vgrad("body", light, base),
        f'<clipPath id="disc"><circle cx="50" cy="50" r="{fmt(r)}"/></clipPath>',
    ]
    b = [f'<circle cx="50" cy="50" r="{fmt(r)}" fill="url(#body)"/>',
         # shade along the lower right edge
         f'<g clip-path="url(#disc)"><circle cx="38" cy="38" r="{fmt(r + 4)}" fill="none" stroke="{deep}" '
         f'stroke-width="{fmt(14)}" opacity="0.22" transform="translate(6 6)"/></g>']
    hl = 0.4 * (0.5 if pressed else 1.0)
    b.append(f'<path d="M 20 44 C 20 28 32 18 46 16 C 38 22 30 32 28 46 C 26 52 20 52 20 44 Z" fill="#FFFFFF" '
             f'opacity="{fmt(hl)}"/>')
    if pressed:
        b.append(f'<circle cx="50" cy="50" r="{fmt(r)}" fill="{OVERLAY[0]}" opacity="{fmt(OVERLAY[1])}"/>')
    b.append(f'<circle cx="50" cy="50" r="{fmt(r)}" fill="none" stroke="{deep}" stroke-width="{fmt(sw)}"/>')
    dy = 2 * unit if pressed else 0
    b.append(f'<g transform="translate(0 {fmt(dy)}) translate(50 50) scale(1.18) translate(-50 -50)">'
             f'{icon(deep, unit / 1.18)}')
    if off:
        # the "off" bar across the icon
        b.append(f'<path d="M 28 72 L 72 28" stroke="#FFFFFF" stroke-width="{fmt(12 * unit)}" stroke-linecap="round"/>'
                 f'<path d="M 28 72 L 72 28" stroke="{k.CORAL[2]}" stroke-width="{fmt(6 * unit)}" '
                 f'stroke-linecap="round"/>')
    b.append('</g>')
    body = f'<g transform="scale({fmt(1 / unit)})">\n' + "\n".join(b) + '\n</g>'
    return k.svg_doc(size, size, body, "\n".join(defs))


def pill_button(width, height, family, label, icon=None, pressed=False, font_size=36):
    """A wide button: a fully rounded rectangle with a label (and an optional icon at its left)."""
    light, base, deep = family
    sw = 4
    m = 2 + sw / 2
    w, h = width - 2 * m, height - 2 * m
    r = h / 2
    defs = [k.vgrad("body", light, base),
            f'<clipPath id="pill"><rect x="{fmt(m)}" y="{fmt(m)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"/>'
            f'</clipPath>']
    rect = f'x="{fmt(m)}" y="{fmt(m)}" width="{fmt(w)}" height="{fmt(h)}" rx="{fmt(r)}"'
    b = [f'<rect {rect} fill="url(#body)"/>',
         f'<g clip-path="url(#pill)"><rect x="{fmt(m - 10)}" y="{fmt(m + h * 0.72)}" width="{fmt(w + 20)}" '
         f'height="{fmt(h)}" rx="{fmt(r)}" fill="{deep}" opacity="0.2"/></g>']
    hl = 0.4 * (0.5 if pressed else 1.0)
    b.append(f'<rect x="{fmt(m + r * 0.6)}" y="{fmt(m + h * 0.12)}" width="{fmt(w - r * 1.2)}" height="{fmt(h * 0.22)}" '
             f'rx="{fmt(h * 0.11)}" fill="#FFFFFF" opacity="{fmt(hl)}"/>')
    if pressed:
        b.append(f'<rect {rect} fill="{OVERLAY[0]}" opacity="{fmt(OVERLAY[1])}"/>')
    b.append(f'<rect {rect} fill="none" stroke="{deep}" stroke-width="{sw}"/>')
    dy = 2 if pressed else 0
    cx = width / 2
    inner = []
    if icon:
        icon_size = h * 0.8
        text_w = 0.68 * font_size * len(label)
        total = icon_size + 4 + text_w
        ix = cx - total / 2
        scale = icon_size / 100.0
        inner.append(f'<g transform="translate({fmt(ix)} {fmt(height / 2 - icon_size / 2)}) scale({fmt(scale)})">'
                     f'{icon(deep, 1 / scale)}</g>')
        cx = ix + icon_size + 4 + text_w / 2
    inner.append(k.text(cx, height / 2 + font_size * 0.36, font_size, label, outline=deep))
    b.append(f'<g transform="translate(0 {dy})">' + "".join(inner) + '</g>')
    return k.svg_doc(width, height, "\n".join(b), "\n".join(defs))


# ---------------------------------------------------------------- icons, in a 100-unit box around (50, 50)

def _white(d, deep, unit, extra=""):
    return (f'<path d="{d}" fill="#FFFFFF" stroke="{deep}" stroke-width="{fmt(3 * unit)}" stroke-linejoin="round" '
            f'stroke-linecap="round"{extra}/>')


def icon_gear(deep, unit):
    import math
    teeth = 8
    d = ""
    for i in range(teeth * 2):
        a0 = math.radians(i * 180.0 / teeth - 11)
        a1 = math.radians(i * 180.0 / teeth + 11)
        r = 27 if i % 2 == 0 else 20
        for a in (a0, a1):
            x, y = 50 + r * math.cos(a), 50 + r * math.sin(a)
            d += ("M" if not d else "L") + f" {fmt(x)} {fmt(y)} "
    d += "Z " + k.circle_path(50, 50, 8)
    return _white(d, deep, unit, ' fill-rule="evenodd"')


def icon_note(deep, unit):
    d = ("M 36 68 C 36 60 46 58 50 60 L 50 30 L 72 24 L 72 62 C 72 70 62 72 58 70 C 54 68 54 62 60 60 "
         "C 64 58 66 59 66 59 L 66 38 L 56 41 L 56 66 C 56 74 46 76 42 74 C 38 72 36 70 36 68 Z")
    return _white(d, deep, unit)


def icon_speaker(deep, unit):
    d = "M 26 42 L 38 42 L 52 28 L 52 72 L 38 58 L 26 58 Z"
    waves = (f'<path d="M 60 40 Q 66 50 60 60 M 67 32 Q 78 50 67 68" fill="none" stroke="{deep}" '
             f'stroke-width="{fmt(9 * unit)}" stroke-linecap="round"/>'
             f'<path d="M 60 40 Q 66 50 60 60 M 67 32 Q 78 50 67 68" fill="none" stroke="#FFFFFF" '
             f'stroke-width="{fmt(4 * unit)}" stroke-linecap="round"/>')
    return _white(d, deep, unit) + waves


def icon_house(deep, unit):
    d = ("M 50 24 L 76 48 L 68 48 L 68 74 L 56 74 L 56 60 L 44 60 L 44 74 L 32 74 L 32 48 L 24 48 Z")
    return _white(d, deep, unit)


def icon_star(deep, unit):
    return _white(k.star_path(50, 52, 28, 13, roundness=0), deep, unit)


def icon_heart(deep, unit):
    d = "M 50 74 C 30 60 22 50 24 38 C 26 26 42 22 50 34 C 58 22 74 26 76 38 C 78 50 70 60 50 74 Z"
    return _white(d, deep, unit)


def icon_camera(deep, unit):
    body = ("M 26 38 Q 26 34 30 34 L 40 34 L 44 28 L 56 28 L 60 34 L 70 34 Q 74 34 74 38 L 74 66 Q 74 70 70 70 "
            "L 30 70 Q 26 70 26 66 Z " + k.circle_path(50, 52, 10))
    return _white(body, deep, unit, ' fill-rule="evenodd"') + \
        f'<circle cx="50" cy="52" r="5" fill="{deep}" opacity="0.5"/>'


def icon_arrow_right(deep, unit):
    d = "M 28 44 L 50 44 L 50 30 L 74 50 L 50 70 L 50 56 L 28 56 Z"
    return _white(d, deep, unit)


def icon_arrow_left(deep, unit):
    d = "M 72 44 L 50 44 L 50 30 L 26 50 L 50 70 L 50 56 L 72 56 Z"
    return _white(d, deep, unit)


def icon_skip(deep, unit):
    d = "M 26 32 L 48 50 L 26 68 Z M 48 32 L 70 50 L 48 68 Z"
    bar = "M 72 32 L 78 32 L 78 68 L 72 68 Z"
    return _white(d, deep, unit) + _white(bar, deep, unit)


def icon_cross(deep, unit):
    d = ("M 34 28 L 50 44 L 66 28 L 72 34 L 56 50 L 72 66 L 66 72 L 50 56 L 34 72 L 28 66 L 44 50 L 28 34 Z")
    return _white(d, deep, unit)


def icon_check(deep, unit):
    d = "M 24 50 L 34 40 L 46 52 L 68 28 L 78 38 L 46 72 Z"
    return _white(d, deep, unit)


def icon_restart(deep, unit):
    d = ("M 50 26 C 64 26 75 37 75 50 C 75 64 64 75 50 75 C 36 75 25 64 25 50 L 35 50 C 35 58 42 65 50 65 "
         "C 58 65 65 58 65 50 C 65 42 58 36 50 36 L 50 44 L 36 31 L 50 18 Z")
    return _white(d, deep, unit)


def icon_door(deep, unit):
    door = "M 30 24 L 58 24 L 58 76 L 30 76 Z"
    arrow = "M 50 44 L 64 44 L 64 34 L 80 50 L 64 66 L 64 56 L 50 56 Z"
    knob = f'<circle cx="36" cy="52" r="{fmt(3.5)}" fill="{deep}"/>'
    return _white(door, deep, unit) + knob + _white(arrow, deep, unit)


def icon_shells(deep, unit):
    """Four little tiles: more games."""
    d = ""
    for x, y in ((26, 26), (52, 26), (26, 52), (52, 52)):
        d += f"M {x + 5} {y} L {x + 17} {y} Q {x + 22} {y} {x + 22} {y + 5} L {x + 22} {y + 17} " \
             f"Q {x + 22} {y + 22} {x + 17} {y + 22} L {x + 5} {y + 22} Q {x} {y + 22} {x} {y + 17} " \
             f"L {x} {y + 5} Q {x} {y} {x + 5} {y} Z "
    return _white(d, deep, unit)
