"""Helpers shared by the makeup and dress-up generators: the bubble thumbnails of the side bars and
the placing of face-coordinate drawings (gen_characters.py) into small pictures."""

import svgkit as k
from svgkit import fmt

THUMB = 100  # thumbnails are 100 by 100; the side bars' cells are 110 and 120 wide
BUBBLE_R = 45


def thumbnail(content, defs="", ground=k.AQUA):
    """A side-bar thumbnail: a glassy bubble holding `content` (drawn in the 100 by 100 box, clipped
    to the bubble), outlined in the ground's deep tone, with the highlight at the upper left."""
    light, base, deep = ground
    all_defs = [k.rgrad("tground", [(0, "#FFFFFF", 1), (0.7, light, 1), (1, base, 1)], cx=0.42, cy=0.36, r=0.7),
                f'<clipPath id="tbubble"><circle cx="50" cy="50" r="{BUBBLE_R}"/></clipPath>']
    if defs:
        all_defs.append(defs)
    body = [f'<circle cx="50" cy="50" r="{BUBBLE_R}" fill="url(#tground)"/>',
            f'<g clip-path="url(#tbubble)">{content}</g>',
            f'<circle cx="50" cy="50" r="{BUBBLE_R}" fill="none" stroke="{deep}" stroke-width="3"/>',
            '<path d="M 16 46 C 16 28 28 16 44 13 C 34 20 26 30 24 46 C 23 52 16 52 16 46 Z" fill="#FFFFFF" '
            'opacity="0.45"/>']
    return k.svg_doc(THUMB, THUMB, "\n".join(body), "\n".join(all_defs))


def none_mark(colour=k.CORAL[2]):
    """The empty choice inside a thumbnail: a soft ring with a bar across it."""
    return (f'<circle cx="50" cy="50" r="22" fill="none" stroke="{colour}" stroke-width="7" opacity="0.8"/>'
            f'<path d="M 35 65 L 65 35" stroke="{colour}" stroke-width="7" stroke-linecap="round" opacity="0.8"/>')


def placed(doc, prefix, frame, scale, origin, at):
    """The face-coordinate picture `doc` (whose frame is (w, h, face x of its left edge, face y of its
    top edge)) scaled by `scale` so that the face point `origin` lands on `at` (y down) of the host."""
    w, h, x0, ytop = frame
    tx = at[0] + scale * (x0 - origin[0])
    ty = at[1] - scale * (ytop - origin[1])
    return (f'<g transform="matrix({fmt(scale)} 0 0 {fmt(scale)} {fmt(tx)} {fmt(ty)})">\n'
            f'{k.inner(doc, prefix)}\n</g>')
