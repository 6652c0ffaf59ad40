"""Little jewellery and decoration shapes shared by the makeup and dress-up generators: pearls, stars,
hearts, flowers, shells, gems and bows. Each returns SVG drawn in y-up coordinates (the callers put
them inside a face- or body-coordinate window) in a (light, base, deep) family, outlined in its deep
tone, with the soft white highlight of docs/art.md."""

import math

import svgkit as k
from svgkit import fmt, pts


def _stroke(deep, width):
    return f'stroke="{deep}" stroke-width="{fmt(width)}" stroke-linejoin="round"'


def pearl(x, y, r, family=k.PEARL, width=None):
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.3)
    return (f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r)}" fill="{base}" {_stroke(deep, w)}/>'
            f'<circle cx="{fmt(x - r * 0.3)}" cy="{fmt(y + r * 0.3)}" r="{fmt(r * 0.38)}" fill="#FFFFFF" opacity="0.8"/>')


def star(x, y, r, family=k.GOLD, width=None, rotation=90.0):
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.16)
    return (f'<path d="{k.star_path(x, y, r, r * 0.5, roundness=1, rotation=rotation)}" fill="{base}" {_stroke(deep, w)}/>'
            f'<circle cx="{fmt(x - r * 0.15)}" cy="{fmt(y + r * 0.2)}" r="{fmt(r * 0.22)}" fill="{light}"/>')


def heart_path(x, y, r):
    """A heart of half-width r, its point at the bottom (y up), centred on (x, y)."""
    return (f"M {fmt(x)} {fmt(y - r)} C {fmt(x - r * 0.5)} {fmt(y - r * 0.5)} {fmt(x - r * 1.1)} {fmt(y - r * 0.1)} "
            f"{fmt(x - r)} {fmt(y + r * 0.45)} C {fmt(x - r * 0.9)} {fmt(y + r * 1.05)} {fmt(x - r * 0.2)} "
            f"{fmt(y + r * 1.05)} {fmt(x)} {fmt(y + r * 0.5)} C {fmt(x + r * 0.2)} {fmt(y + r * 1.05)} "
            f"{fmt(x + r * 0.9)} {fmt(y + r * 1.05)} {fmt(x + r)} {fmt(y + r * 0.45)} C {fmt(x + r * 1.1)} "
            f"{fmt(y - r * 0.1)} {fmt(x + r * 0.5)} {fmt(y - r * 0.5)} {fmt(x)} {fmt(y - r)} Z")


def heart(x, y, r, family=k.CORAL, width=None):
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.16)
    return (f'<path d="{heart_path(x, y, r)}" fill="{base}" {_stroke(deep, w)}/>'
            f'<ellipse cx="{fmt(x - r * 0.45)}" cy="{fmt(y + r * 0.5)}" rx="{fmt(r * 0.22)}" ry="{fmt(r * 0.14)}" '
            f'fill="#FFFFFF" opacity="0.6"/>')


def flower(x, y, r, family=k.CORAL, centre=k.GOLD, width=None):
    light, base, deep = family
    w = width if width is not None else max(1.0, r * 0.12)
    out = []
    for j in range(5):
        a = math.radians(90 + j * 72)
        out.append(f'<circle cx="{fmt(x + math.cos(a) * r * 0.55)}" cy="{fmt(y + math.sin(a) * r * 0.55)}" '
                   f'r="{fmt(r * 0.5)}" fill="{light if j % 2 else base}" {_stroke(deep, w)}/>')
    out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 0.32)}" fill="{centre[1]}" {_stroke(centre[2], w)}/>')
    return "".join(out)


def shell(x, y, r, family=k.PEARL, width=None, angle=0.0):
    """A scallop shell, its hinge at the bottom."""
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.14)
    d = (f"M 0 {fmt(-r * 0.8)} L {fmt(-r)} {fmt(r * 0.05)} C {fmt(-r * 1.05)} {fmt(r * 0.6)} {fmt(-r * 0.5)} "
         f"{fmt(r * 0.95)} 0 {fmt(r * 0.9)} C {fmt(r * 0.5)} {fmt(r * 0.95)} {fmt(r * 1.05)} {fmt(r * 0.6)} "
         f"{fmt(r)} {fmt(r * 0.05)} Z")
    ribs = "".join(f'<path d="M 0 {fmt(-r * 0.7)} L {fmt(dx * r)} {fmt(r * 0.75)}" stroke="{deep}" '
                   f'stroke-width="{fmt(w * 0.6)}" stroke-linecap="round" opacity="0.6"/>' for dx in (-0.55, -0.2, 0.2, 0.55))
    return (f'<g transform="translate({fmt(x)} {fmt(y)}) rotate({fmt(angle)})">'
            f'<path d="{d}" fill="{base}" {_stroke(deep, w)}/>{ribs}'
            f'<ellipse cx="{fmt(-r * 0.4)}" cy="{fmt(r * 0.45)}" rx="{fmt(r * 0.2)}" ry="{fmt(r * 0.12)}" fill="#FFFFFF" '
            f'opacity="0.55"/></g>')


def gem(x, y, r, family=k.AQUA, width=None):
    """A cut gem seen from the front: a rounded diamond with its facets."""
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.14)
    top, bottom = (x, y + r), (x, y - r)
    left, right = (x - r * 0.8, y), (x + r * 0.8, y)
    return (f'<path d="M {pts(top)} L {pts(right)} L {pts(bottom)} L {pts(left)} Z" fill="{base}" {_stroke(deep, w)}/>'
            f'<path d="M {pts(left)} L {fmt(x)} {fmt(y + r * 0.3)} L {pts(right)} M {fmt(x)} {fmt(y + r * 0.3)} '
            f'L {pts(bottom)}" fill="none" stroke="{deep}" stroke-width="{fmt(w * 0.5)}" opacity="0.6"/>'
            f'<path d="M {pts(top)} L {fmt(x - r * 0.5)} {fmt(y + r * 0.12)} L {fmt(x)} {fmt(y + r * 0.3)} Z" '
            f'fill="{light}" opacity="0.9"/>')


def bow(x, y, r, family=k.CORAL, width=None):
    light, base, deep = family
    w = width if width is not None else max(1.2, r * 0.14)
    out = []
    for s in (-1, 1):
        out.append(f'<path d="M {fmt(x)} {fmt(y)} C {fmt(x + s * r * 0.6)} {fmt(y + r * 0.9)} {fmt(x + s * r * 1.3)} '
                   f'{fmt(y + r * 0.6)} {fmt(x + s * r * 1.2)} {fmt(y)} C {fmt(x + s * r * 1.3)} {fmt(y - r * 0.6)} '
                   f'{fmt(x + s * r * 0.6)} {fmt(y - r * 0.9)} {fmt(x)} {fmt(y)} Z" fill="{base}" {_stroke(deep, w)}/>')
        out.append(f'<path d="M {fmt(x)} {fmt(y)} L {fmt(x + s * r * 0.5)} {fmt(y - r * 1.1)} L {fmt(x + s * r * 0.1)} '
                   f'{fmt(y - r * 1.0)} Z" fill="{base}" {_stroke(deep, w)}/>')
    out.append(f'<circle cx="{fmt(x)}" cy="{fmt(y)}" r="{fmt(r * 0.3)}" fill="{light}" {_stroke(deep, w)}/>')
    return "".join(out)


def sparkle(x, y, r, colour="#FFFFFF", opacity=0.9):
    """A four-pointed twinkle, no outline."""
    return (f'<path d="M {fmt(x)} {fmt(y + r)} Q {fmt(x + r * 0.15)} {fmt(y + r * 0.15)} {fmt(x + r)} {fmt(y)} '
            f'Q {fmt(x + r * 0.15)} {fmt(y - r * 0.15)} {fmt(x)} {fmt(y - r)} Q {fmt(x - r * 0.15)} {fmt(y - r * 0.15)} '
            f'{fmt(x - r)} {fmt(y)} Q {fmt(x - r * 0.15)} {fmt(y + r * 0.15)} {fmt(x)} {fmt(y + r)} Z" fill="{colour}" '
            f'opacity="{fmt(opacity)}"/>')


CHARMS = {"pearl": pearl, "star": star, "heart": heart, "flower": flower, "shell": shell, "gem": gem, "bow": bow}


def charm(kind, x, y, r, family, width=None):
    return CHARMS[kind](x, y, r, family, width=width)
