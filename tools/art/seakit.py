"""Sea-floor pieces for backdrops and frames: branching coral, weed blades, scallop shells, starfish,
pearls, bubbles and sand, drawn in the palette and outline rules of docs/art.md.

Every function returns SVG text. Pieces that need a gradient take the id of one the caller puts in its
<defs> (`gradients()` gives the usual set), so a picture defines each gradient once.
"""

import math

import svgkit as k
from svgkit import fmt, pts


def gradients():
    """The top-light fills the pieces use, by family, in each shape's own box."""
    return "\n".join([
        k.vgrad("g_coral", k.CORAL[0], k.CORAL[1]),
        k.vgrad("g_lavender", k.LAVENDER[0], k.LAVENDER[1]),
        k.vgrad("g_gold", k.GOLD[0], k.GOLD[1]),
        k.vgrad("g_green", k.SEA_GREEN[0], k.SEA_GREEN[1]),
        k.vgrad("g_aqua", k.AQUA[0], k.AQUA[1]),
        k.vgrad("g_pearl", k.PEARL[0], k.PEARL[1]),
        k.vgrad("g_shell", k.PEARL[0], k.LAVENDER[0]),
    ])


def _branch_strokes(segments, width, colour, extra=""):
    return "".join(
        f'<path d="M {pts(a)} Q {pts(c)} {pts(b)}" fill="none" stroke="{colour}" stroke-width="{fmt(w * width)}" '
        f'stroke-linecap="round" stroke-linejoin="round"{extra}/>'
        for a, c, b, w in segments)


def coral_tree(x, y, height, family=k.CORAL, spread=1.0, seed=0, width=20, gradient="g_coral"):
    """Finger coral rooted at (x, y), growing up: a little tree of round-ended branches. Drawn twice,
    the deep tone wider under the fill, so the whole tree gets one outline around its outside."""
    rnd = _Rand(seed)
    segments = []

    def grow(p, angle, length, thickness, depth):
        a = math.radians(angle)
        end = (p[0] + length * math.cos(a), p[1] - length * math.sin(a))
        bend = math.radians(angle + rnd.between(-18, 18))
        ctrl = (p[0] + 0.5 * length * math.cos(bend), p[1] - 0.5 * length * math.sin(bend))
        segments.append((p, ctrl, end, thickness))
        if depth == 0:
            return
        for turn in (-1, 1):
            grow(end, angle + turn * rnd.between(22, 38) * spread, length * rnd.between(0.62, 0.78),
                 thickness * 0.82, depth - 1)

    grow((x, y), 90 + rnd.between(-6, 6), height * 0.36, 1.0, 3)
    light, base, deep = family
    out = [_branch_strokes(segments, width + 6, deep),
           _branch_strokes(segments, width, f"url(#{gradient})"),
           # a soft light streak on the upper left of each branch
           _branch_strokes(segments, width * 0.22, "#FFFFFF",
                           f' opacity="0.35" transform="translate({fmt(-width * 0.22)} 0)"')]
    return "\n".join(out)


def fan_coral(x, y, radius, family=k.LAVENDER, gradient="g_lavender", tilt=0):
    """A sea fan standing on (x, y): a wavy-rimmed fan opening upwards from a short stem, with veins
    running out from the stem and a cross thread between them."""
    light, base, deep = family
    stem_top = (x, y - radius * 0.18)
    n = 8
    rim = []
    for i in range(n + 1):
        a = math.radians(160 - i * 140 / n)
        r = radius * (0.94 + 0.06 * math.cos(i * 2.4))
        rim.append((stem_top[0] + r * math.cos(a), stem_top[1] - r * math.sin(a)))
    d = f"M {pts(stem_top)} L {pts(rim[0])}"
    for p, q in zip(rim, rim[1:]):
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        bulge = (mid[0] + (mid[0] - stem_top[0]) * 0.1, mid[1] + (mid[1] - stem_top[1]) * 0.1)
        d += f" Q {pts(bulge)} {pts(q)}"
    d += " Z"
    veins = " ".join(f"M {pts(stem_top)} L {pts(k.lerp_pt(stem_top, p, 0.88))}" for p in rim[1:-1])
    thread = "M " + " L ".join(pts(k.lerp_pt(stem_top, p, 0.6)) for p in rim)
    hx, hy = k.lerp_pt(stem_top, rim[2], 0.7)
    g = f'<g transform="rotate({fmt(tilt)} {fmt(x)} {fmt(y)})">'
    g += (f'<path d="M {fmt(x)} {fmt(y)} L {pts(stem_top)}" stroke="{deep}" stroke-width="12" stroke-linecap="round"/>'
          f'<path d="{d}" fill="url(#{gradient})" stroke="{deep}" stroke-width="4" stroke-linejoin="round"/>'
          f'<path d="{veins} {thread}" fill="none" stroke="{deep}" stroke-width="2.5" stroke-linecap="round" '
          f'stroke-linejoin="round" opacity="0.45"/>'
          f'<ellipse cx="{fmt(hx)}" cy="{fmt(hy)}" rx="{fmt(radius * 0.2)}" ry="{fmt(radius * 0.09)}" fill="#FFFFFF" '
          f'opacity="0.35" transform="rotate(-40 {fmt(hx)} {fmt(hy)})"/>')
    return g + "</g>"


def weed_blade(x, y, height, width, sway, phase=0.0, gradient="g_green", deep=k.SEA_GREEN[2]):
    """One tapering blade of weed rooted at (x, y), swaying sideways by `sway` px."""
    steps = 14
    left, right = [], []
    for i in range(steps + 1):
        t = i / steps
        cx = x + sway * math.sin(phase + t * math.pi * 1.4) * t
        cy = y - height * t
        half = width / 2 * (1 - t) ** 0.6 + 1.0
        left.append((cx - half, cy))
        right.append((cx + half, cy))
    outline = left + right[::-1]
    d = "M " + pts(outline[0]) + "".join(
        f" Q {pts(outline[i])} {pts(((outline[i][0] + outline[i + 1][0]) / 2, (outline[i][1] + outline[i + 1][1]) / 2))}"
        for i in range(1, len(outline) - 1)) + f" L {pts(outline[-1])} Z"
    return f'<path d="{d}" fill="url(#{gradient})" stroke="{deep}" stroke-width="3" stroke-linejoin="round"/>'


def scallop(cx, cy, size, angle=0, family=k.LAVENDER, gradient="g_shell", pearl=False, stroke=3):
    """A scallop shell, hinge at the bottom, `size` px wide, turned by `angle` degrees about its centre.
    With `pearl`, a pearl sits on its hinge."""
    light, base, deep = family
    w = size
    h = size * 0.9
    x0, y0 = cx, cy + h * 0.45  # hinge
    n = 7
    top = []
    for i in range(n + 1):
        a = math.radians(200 - i * 220 / n)
        top.append((x0 + w * 0.5 * math.cos(a), y0 - h * 0.2 - h * 0.78 * max(math.sin(a), 0.0) - h * 0.1))
    d = f"M {pts((x0 - w * 0.12, y0))} L {pts(top[0])}"
    for i in range(1, len(top)):
        p, q = top[i - 1], top[i]
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        bulge = (mid[0] + (mid[0] - x0) * 0.12, mid[1] + (mid[1] - y0) * 0.12)
        d += f" Q {pts(bulge)} {pts(q)}"
    d += f" L {pts((x0 + w * 0.12, y0))} Z"
    ribs = " ".join(f"M {pts((x0, y0 - h * 0.04))} L {pts(((x0 * 0.12 + (p[0] + q[0]) / 2 * 0.88), (y0 * 0.12 + (p[1] + q[1]) / 2 * 0.88)))}"
                    for p, q in zip(top[1:-2], top[2:-1]))
    ear = (f"M {pts((x0 - w * 0.2, y0 + h * 0.02))} L {pts((x0 - w * 0.12, y0 - h * 0.14))} "
           f"L {pts((x0 + w * 0.12, y0 - h * 0.14))} L {pts((x0 + w * 0.2, y0 + h * 0.02))} Z")
    out = [f'<g transform="rotate({fmt(angle)} {fmt(cx)} {fmt(cy)})">',
           f'<path d="{d}" fill="url(#{gradient})" stroke="{deep}" stroke-width="{fmt(stroke)}" stroke-linejoin="round"/>',
           f'<path d="{ribs}" fill="none" stroke="{deep}" stroke-width="{fmt(stroke * 0.7)}" stroke-linecap="round" '
           f'opacity="0.5"/>',
           f'<path d="{ear}" fill="url(#{gradient})" stroke="{deep}" stroke-width="{fmt(stroke)}" stroke-linejoin="round"/>',
           f'<ellipse cx="{fmt(cx - w * 0.2)}" cy="{fmt(cy - h * 0.28)}" rx="{fmt(w * 0.12)}" ry="{fmt(h * 0.06)}" '
           f'fill="#FFFFFF" opacity="0.45" transform="rotate(-30 {fmt(cx - w * 0.2)} {fmt(cy - h * 0.28)})"/>']
    if pearl:
        out.append(pearl_bead(x0, y0 - h * 0.2, size * 0.13))
    out.append("</g>")
    return "\n".join(out)


def shell_fan(cx, cy, radius, ribs=10, squash=0.8, pearls=True, stroke=4):
    """A big open scallop seen from the front, its hinge at (cx, cy) and its scalloped rim a half
    ellipse above it, with pearls at the ends of the ribs: the stage of the makeup backdrop."""
    deep = k.LAVENDER[1]
    ends = []
    for i in range(ribs + 1):
        a = math.radians(180 - i * 180 / ribs)
        ends.append((cx + radius * math.cos(a), cy - radius * squash * math.sin(a)))
    d = f"M {pts((cx, cy))} L {pts(ends[0])}"
    for p, q in zip(ends, ends[1:]):
        mid = ((p[0] + q[0]) / 2, (p[1] + q[1]) / 2)
        bulge = (mid[0] + (mid[0] - cx) * 0.16, mid[1] + (mid[1] - cy) * 0.16)
        d += f" Q {pts(bulge)} {pts(q)}"
    d += " Z"
    lines = " ".join(f"M {pts((cx, cy))} L {pts(p)}" for p in ends[1:-1])
    out = [f'<path d="{d}" fill="url(#g_shell)" stroke="{deep}" stroke-width="{fmt(stroke)}" stroke-linejoin="round"/>',
           f'<path d="{lines}" stroke="{deep}" stroke-width="{fmt(stroke * 0.75)}" stroke-linecap="round" opacity="0.55"/>']
    if pearls:
        out.extend(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(stroke * 2)}" fill="{k.PEARL[0]}" stroke="{k.PEARL[2]}" '
                   f'stroke-width="2.5"/>' for x, y in ends[1:-1])
    return "\n".join(out)


def starfish(cx, cy, radius, angle=0, family=k.GOLD, gradient="g_gold", stroke=3):
    """A plump five-armed starfish with a row of dots down each arm."""
    light, base, deep = family
    d = k.star_path(cx, cy, radius, radius * 0.5, 5, rotation=-90 + angle, roundness=1)
    dots = []
    for i in range(5):
        a = math.radians(-90 + angle + i * 72)
        for f in (0.35, 0.62):
            dots.append(f'<circle cx="{fmt(cx + radius * f * math.cos(a))}" cy="{fmt(cy + radius * f * math.sin(a))}" '
                        f'r="{fmt(max(radius * 0.07, 1.2))}" fill="{light}"/>')
    return (f'<path d="{d}" fill="url(#{gradient})" stroke="{deep}" stroke-width="{fmt(stroke)}" stroke-linejoin="round"/>'
            + "".join(dots)
            + f'<ellipse cx="{fmt(cx - radius * 0.22)}" cy="{fmt(cy - radius * 0.3)}" rx="{fmt(radius * 0.18)}" '
              f'ry="{fmt(radius * 0.09)}" fill="#FFFFFF" opacity="0.4" transform="rotate(-30 {fmt(cx - radius * 0.22)} '
              f'{fmt(cy - radius * 0.3)})"/>')


def pearl_bead(cx, cy, r, stroke=None):
    """A pearl: pearl gradient, its deep outline and a glint at the upper left."""
    sw = stroke if stroke is not None else (2 if r < 12 else 3)
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#g_pearl)" stroke="{k.PEARL[2]}" '
            f'stroke-width="{fmt(sw)}"/>'
            f'<circle cx="{fmt(cx - r * 0.35)}" cy="{fmt(cy - r * 0.35)}" r="{fmt(r * 0.32)}" fill="#FFFFFF" opacity="0.9"/>')


def round_piece(draw, extent):
    """One round thing of a stretched backdrop as a picture of its own (the screen lays it on the
    backdrop at the average scale): `draw(cx, cy)` drawn at the centre of a square 2 * extent wide."""
    return k.svg_doc(2 * extent, 2 * extent, draw(extent, extent), gradients())


def bubble(cx, cy, r):
    """A clear bubble drifting in the water, as on the other backdrops."""
    return (f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="{k.AQUA[0]}" fill-opacity="0.35" '
            f'stroke="#FFFFFF" stroke-width="2" stroke-opacity="0.8"/>'
            f'<circle cx="{fmt(cx - r * 0.35)}" cy="{fmt(cy - r * 0.35)}" r="{fmt(r * 0.25)}" fill="#FFFFFF" opacity="0.9"/>')


def sand(top_y, width, height, waves, gradient="g_pearl"):
    """The sand floor from a wavy line near `top_y` down to the bottom edge; `waves` is a list of
    (x, dy) control offsets along the line."""
    d = f"M 0 {fmt(top_y)}"
    step = width / len(waves)
    x = 0.0
    for dy in waves:
        d += f" Q {fmt(x + step / 2)} {fmt(top_y + dy)} {fmt(x + step)} {fmt(top_y)}"
        x += step
    d += f" L {fmt(width)} {fmt(height)} L 0 {fmt(height)} Z"
    return (f'<path d="{d}" fill="url(#{gradient})" stroke="{k.PEARL[2]}" stroke-width="4" stroke-linejoin="round"/>')


class _Rand:
    """A tiny fixed random stream, so the same seed always draws the same coral."""

    def __init__(self, seed):
        self.state = (seed * 2654435761 + 12345) & 0xFFFFFFFF

    def next(self):
        self.state = (self.state * 1103515245 + 12345) & 0x7FFFFFFF
        return self.state / 0x7FFFFFFF

    def between(self, a, b):
        return a + (b - a) * self.next()
