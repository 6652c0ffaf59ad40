"""Small helpers shared by the picture generators in tools/art.

The generators write plain SVG text: shapes, linear and radial gradients, clip paths and text, no filters
and no external references, so every picture renders the same way with rsvg-convert.
"""

import argparse
import math
import os
import re
import sys

REPO_ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
RESOURCES = os.path.join(REPO_ROOT, "resources")

# Palette of docs/art.md: (light, base, deep) per family.
WATER = ("#A8E6E0", "#3FB5B8", "#0E5A6E")
AQUA = ("#D4F6F2", "#7ED8D2", "#2A8C94")
CORAL = ("#FFC2C8", "#FF7F8E", "#C4475C")
LAVENDER = ("#E4D8F8", "#B69DE0", "#6E52A8")
PEARL = ("#FFFDF8", "#FFF3E6", "#CDB8A6")
GOLD = ("#FFE9A8", "#F5C04A", "#B7811C")
SEA_GREEN = ("#C8F0B8", "#6CC48A", "#2F7D54")
SKIN_A = ("#FFE6D8", "#FFD0B8", "#D98F72")
SKIN_B = ("#E8B894", "#C98E6A", "#8A5538")
DEEP = WATER[2]
FONT = 'font-family="DejaVu Sans" font-weight="bold"'


def fmt(v):
    """Numbers with at most two decimals, no trailing zeros."""
    s = f"{v:.2f}".rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


def pts(*coords):
    return " ".join(f"{fmt(x)},{fmt(y)}" for x, y in coords)


def svg_doc(width, height, body, defs=""):
    defs_block = f"<defs>\n{defs}\n</defs>\n" if defs else ""
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{fmt(width)}" height="{fmt(height)}" '
            f'viewBox="0 0 {fmt(width)} {fmt(height)}">\n{defs_block}{body}\n</svg>\n')


def vgrad(gid, light, base, stop=0.6, x1=0, y1=0, x2=0, y2=1, units=None):
    """Vertical top-light gradient of docs/art.md: light at the top, base from `stop` on."""
    u = f' gradientUnits="{units}"' if units else ""
    return (f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}>'
            f'<stop offset="0" stop-color="{light}"/><stop offset="{fmt(stop)}" stop-color="{base}"/>'
            f'</linearGradient>')


def lgrad(gid, stops, x1=0, y1=0, x2=0, y2=1, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<linearGradient id="{gid}" x1="{fmt(x1)}" y1="{fmt(y1)}" x2="{fmt(x2)}" y2="{fmt(y2)}"{u}>{s}</linearGradient>'


def rgrad(gid, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
    u = f' gradientUnits="{units}"' if units else ""
    f = ""
    if fx is not None:
        f = f' fx="{fmt(fx)}" fy="{fmt(fy)}"'
    s = "".join(f'<stop offset="{fmt(o)}" stop-color="{c}" stop-opacity="{fmt(a)}"/>' for o, c, a in stops)
    return f'<radialGradient id="{gid}" cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}"{f}{u}>{s}</radialGradient>'


def text(x, y, size, content, fill="#FFFFFF", outline=DEEP, outline_width=6, anchor="middle", extra=""):
    """Button and title text: white fill over a deep outline drawn under it."""
    stroke = ""
    if outline:
        stroke = (f' stroke="{outline}" stroke-width="{fmt(outline_width)}" stroke-linejoin="round" '
                  f'paint-order="stroke"')
    return (f'<text x="{fmt(x)}" y="{fmt(y)}" {FONT} font-size="{fmt(size)}" text-anchor="{anchor}" '
            f'fill="{fill}"{stroke}{extra}>{content}</text>')


_ROOT = re.compile(r"^<svg[^>]*>\n?|\n?</svg>\n?$")


def inner(doc, prefix):
    """The content of an SVG document with its ids made unique by `prefix`, for nesting."""
    body = _ROOT.sub("", doc.strip())
    body = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', body)
    return re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", body)


def lerp(a, b, t):
    return a + (b - a) * t


def lerp_pt(p, q, t):
    return (lerp(p[0], q[0], t), lerp(p[1], q[1], t))


def bezier(p0, p1, p2, p3, t):
    u = 1 - t
    return (u * u * u * p0[0] + 3 * u * u * t * p1[0] + 3 * u * t * t * p2[0] + t * t * t * p3[0],
            u * u * u * p0[1] + 3 * u * u * t * p1[1] + 3 * u * t * t * p2[1] + t * t * t * p3[1])


def bezier_tangent(p0, p1, p2, p3, t):
    u = 1 - t
    dx = 3 * u * u * (p1[0] - p0[0]) + 6 * u * t * (p2[0] - p1[0]) + 3 * t * t * (p3[0] - p2[0])
    dy = 3 * u * u * (p1[1] - p0[1]) + 6 * u * t * (p2[1] - p1[1]) + 3 * t * t * (p3[1] - p2[1])
    n = math.hypot(dx, dy) or 1.0
    return (dx / n, dy / n)


def circle_path(cx, cy, r):
    return (f"M {fmt(cx - r)} {fmt(cy)} A {fmt(r)} {fmt(r)} 0 1 0 {fmt(cx + r)} {fmt(cy)} "
            f"A {fmt(r)} {fmt(r)} 0 1 0 {fmt(cx - r)} {fmt(cy)} Z")


def star_path(cx, cy, r_out, r_in, points=5, rotation=-90.0, roundness=0.0):
    """A star; with roundness > 0 the tips are joined by quadratic curves through the inner points."""
    coords = []
    for i in range(points * 2):
        r = r_out if i % 2 == 0 else r_in
        a = math.radians(rotation + i * 180.0 / points)
        coords.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    if roundness <= 0:
        return "M " + " L ".join(pts(c) for c in coords) + " Z"
    d = f"M {pts(coords[0])}"
    for i in range(1, len(coords), 2):
        inner = coords[i]
        tip = coords[(i + 1) % len(coords)]
        d += f" Q {pts(inner)} {pts(tip)}"
    return d + " Z"


class Generator:
    """The command-line contract every generator follows: --list prints the .svg paths it makes
    (relative to resources/), --out DIR writes them under DIR (default: the repository's resources/)."""

    def __init__(self, description):
        self.description = description
        self.files = {}

    def add(self, relpath, content):
        if relpath in self.files:
            raise ValueError(f"{relpath} generated twice")
        self.files[relpath] = content

    def main(self, argv=None):
        parser = argparse.ArgumentParser(description=self.description)
        parser.add_argument("--list", action="store_true", help="print the generated paths and exit")
        parser.add_argument("--out", help="folder to write the SVGs into, under their resources/ paths")
        args = parser.parse_args(argv)
        if not args.list and not args.out:
            parser.error("give --list or --out DIR (the build renders the output; it is not committed)")
        if args.list:
            for rel in sorted(self.files):
                print(rel)
            return 0
        for rel, content in sorted(self.files.items()):
            path = os.path.join(args.out, rel)
            os.makedirs(os.path.dirname(path), exist_ok=True)
            old = None
            if os.path.exists(path):
                with open(path, encoding="utf-8") as f:
                    old = f.read()
            if old != content:
                with open(path, "w", encoding="utf-8") as f:
                    f.write(content)
        return 0


def run(generator):
    sys.exit(generator.main())
