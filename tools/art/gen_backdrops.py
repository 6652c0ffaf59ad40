#!/usr/bin/env python3
"""The shell screens' backdrops: the splash and loading backgrounds and the photo frame.

Both are stretched to the window per axis, so they hold only what stretches well (water, light,
reef, blades, sand); the round things on them (bubbles, shells, starfish, pearls) are pictures of
their own, Splash/Sand/<n> and LoadingScene/Sand/<n> centred on the points SAND_* give and the bubble
MakeupScene/bgbubble, that the screens lay on them at the average scale (BackdropRounds).

Splash/bg: the title under water. The logo bounces in at the centre (320, 480) and bubbles rise from
a band around y 580 (from the top), so the middle stays open water with a soft glow; the reef and the
sand frame it below, the light falls from above.

LoadingScene/bg: the same sea, quieter, in two stretched layers: the water (bg) and, over the big
shell behind the logo (LoadingScene/shell), the reef and the sand (front). The logo stands low at (320, 760) and the "Loading" line
under it at (310, 888), over a pearly glow on the sand; the upper part is open water, since the
screen shows an advertisement there.

FinalScene/frame: laid over the makeup screen when a photo is taken, stretched to the screen. A
gold band round the edge, coral rising from the bottom corners (FinalScene/Frame/front, its bottom
FRAME_FRONT_H rows, a stretched layer over the band's pearls and corner shells); the middle, where
the mermaid is, stays clear. Its round things are pictures of their own in FinalScene/Frame/, laid
on it at the average scale (BackdropRounds): the pearl strung along the band at the points
frame_pearls() gives, the shells in the corners and the starfish and pearls on the band under the
coral (FRAME_BACK, FRAME_FRONT).
"""

import svgkit as k
import seakit as s
from svgkit import fmt

W, H = 640, 960


def water_defs():
    light, base, deep = k.WATER
    return "\n".join([
        f'<linearGradient id="water" x1="0" y1="0" x2="0" y2="1"><stop offset="0" stop-color="{light}"/>'
        f'<stop offset="0.55" stop-color="{base}"/><stop offset="1" stop-color="{k.AQUA[2]}"/></linearGradient>',
        k.lgrad("shaft", [(0, "#FFFFFF", 0.38), (1, "#FFFFFF", 0)]),
        k.lgrad("far", [(0, k.WATER[0], 0.0), (0.35, k.WATER[0], 0.45), (1, k.WATER[0], 0.3)]),
    ])


def light_shafts(shafts):
    d = " ".join(f"M {fmt(x0)} 0 L {fmt(x0 + w0)} 0 L {fmt(x1 + w1)} {H} L {fmt(x1)} {H} Z" for x0, w0, x1, w1 in shafts)
    return f'<path d="{d}" fill="url(#shaft)"/>'


def far_reef(top, bumps):
    """Distant reef: rounded hills in pale water, no outline, for depth."""
    d = f"M 0 {H} L 0 {fmt(top)}"
    step = W / len(bumps)
    x = 0.0
    for h in bumps:
        d += f" Q {fmt(x + step / 2)} {fmt(top - h)} {fmt(x + step)} {fmt(top)}"
        x += step
    d += f" L {W} {H} Z"
    return f'<path d="{d}" fill="url(#far)"/>'


def glow(cx, cy, r, opacity):
    gid = f"glow{int(cx)}_{int(cy)}"
    defs = k.rgrad(gid, [(0, k.PEARL[0], opacity), (0.55, k.PEARL[0], opacity * 0.4), (1, k.PEARL[0], 0)],
                   cx=cx, cy=cy, r=r, units="userSpaceOnUse")
    return defs, f'<circle cx="{fmt(cx)}" cy="{fmt(cy)}" r="{fmt(r)}" fill="url(#{gid})"/>'


BUBBLES_SPLASH = [(46, 120, 12), (78, 82, 7), (60, 220, 5), (586, 150, 14), (560, 104, 8), (600, 260, 6),
                  (112, 330, 6), (530, 340, 9), (36, 560, 8), (604, 600, 10), (150, 96, 4), (470, 70, 5)]


def splash_bg():
    gdefs, glow_shape = glow(320, 470, 330, 0.6)
    defs = "\n".join([water_defs(), s.gradients(), gdefs])
    out = ['<rect width="640" height="960" fill="url(#water)"/>',
           light_shafts([(40, 90, 170, 160), (250, 60, 330, 110), (420, 80, 560, 170), (590, 40, 700, 90)]),
           glow_shape,
           far_reef(800, [40, 90, 30, 70, 110, 50, 80]),
           far_reef(850, [60, 30, 80, 40, 70, 20])]
    # the reef on the left: a coral tree, a sea fan and blades
    out.append(s.fan_coral(150, 880, 90, tilt=-8))
    out.append(s.weed_blade(30, 900, 300, 34, 24, 0.3))
    out.append(s.weed_blade(66, 900, 220, 28, -18, 1.4))
    out.append(s.coral_tree(96, 905, 260, seed=3, width=20))
    # the reef on the right
    out.append(s.weed_blade(600, 900, 330, 34, -26, 0.8))
    out.append(s.weed_blade(568, 900, 240, 26, 20, 2.0))
    out.append(s.fan_coral(496, 890, 70, family=k.CORAL, gradient="g_coral", tilt=10))
    out.append(s.coral_tree(548, 905, 230, family=k.LAVENDER, gradient="g_lavender", seed=8, width=18))
    # the sand and what lies on it
    out.append(s.sand(890, W, H, [-22, 14, -18, 10, -24, 16]))
    return k.svg_doc(W, H, "\n".join(out), defs)


# What lies on the sand, each (centre x, centre y from the top, half the picture's side, drawing).
SAND_SPLASH = [
    (250, 908, 36, lambda x, y: s.scallop(x, y, 54, angle=-12, family=k.CORAL, gradient="g_coral")),
    (400, 918, 30, lambda x, y: s.starfish(x, y, 26, angle=14)),
    (330, 926, 28, lambda x, y: s.scallop(x, y, 40, angle=8, pearl=True)),
    (184, 930, 12, lambda x, y: s.pearl_bead(x, y, 9)),
    (470, 938, 10, lambda x, y: s.pearl_bead(x, y, 7)),
    (590, 940, 20, lambda x, y: s.starfish(x, y, 16, angle=-20, family=k.CORAL, gradient="g_coral", stroke=2)),
]


BUBBLES_LOADING = [(60, 140, 10), (90, 100, 6), (580, 200, 12), (556, 160, 7), (110, 420, 5), (540, 460, 8),
                   (40, 330, 7), (610, 380, 5), (300, 60, 4), (380, 110, 6)]


def loading_bg():
    gdefs, glow_shape = glow(320, 740, 360, 0.7)
    defs = "\n".join([water_defs(), s.gradients(), gdefs])
    out = ['<rect width="640" height="960" fill="url(#water)"/>',
           light_shafts([(90, 70, 200, 140), (300, 90, 380, 170), (500, 60, 620, 120)]),
           far_reef(760, [70, 40, 100, 60, 90]),
           glow_shape]
    return k.svg_doc(W, H, "\n".join(out), defs)


FRONT_H = 400  # the loading screen's front: the bottom 400 of the backdrop


def loading_front():
    """The reef and the sand of the loading screen, in front of its big shell: the backdrop's bottom
    FRONT_H rows, stretched like it, transparent above the reef."""
    out = [s.weed_blade(28, 930, 360, 36, 26, 0.2)]
    out.append(s.weed_blade(70, 930, 250, 28, -20, 1.1))
    out.append(s.weed_blade(70, 930, 250, 28, -20, 1.1))
    out.append(s.coral_tree(44, 935, 300, seed=11, width=20))
    out.append(s.weed_blade(612, 930, 340, 36, -24, 0.6))
    out.append(s.coral_tree(596, 935, 260, family=k.LAVENDER, gradient="g_lavender", seed=5, width=18))
    out.append(s.weed_blade(570, 930, 230, 26, 18, 2.2))
    out.append(s.sand(900, W, H, [-16, 12, -20, 14, -12]))
    body = f'<g transform="translate(0 {FRONT_H - H})">' + "\n".join(out) + "</g>"
    return k.svg_doc(W, FRONT_H, body, s.gradients())


SAND_LOADING = [
    (90, 936, 24, lambda x, y: s.starfish(x, y, 20, angle=-10)),
    (560, 934, 26, lambda x, y: s.scallop(x, y, 36, angle=14, family=k.CORAL, gradient="g_coral")),
    (520, 944, 10, lambda x, y: s.pearl_bead(x, y, 7)),
]

SHELL_W, SHELL_H = 700, 340


def loading_shell():
    """The big open shell behind the loading screen's logo, its hinge at the middle of the bottom edge
    (the screen stands it on the backdrop's (320, 55) from the bottom), between the backdrop and
    its front (the reef and the sand), which hides its foot."""
    body = f'<g opacity="0.8">{s.shell_fan(SHELL_W / 2, SHELL_H - 6, 300, ribs=10, squash=0.9)}</g>'
    return k.svg_doc(SHELL_W, SHELL_H, body, s.gradients())


BAND = 30         # width of the gold band round the edge
INNER_RADIUS = 44  # its inner corners
FRAME_FRONT_H = 300
FRAME_PEARL = 8


def frame():
    gl, gb, gd = k.GOLD
    defs = "\n".join([s.gradients(), k.vgrad("band", gl, gb, units="userSpaceOnUse", y1=0, y2=H * 0.6)])
    x0, y0, x1, y1 = BAND, BAND, W - BAND, H - BAND
    r = INNER_RADIUS
    inner = (f"M {x0 + r} {y0} L {x1 - r} {y0} Q {x1} {y0} {x1} {y0 + r} L {x1} {y1 - r} Q {x1} {y1} {x1 - r} {y1} "
             f"L {x0 + r} {y1} Q {x0} {y1} {x0} {y1 - r} L {x0} {y0 + r} Q {x0} {y0} {x0 + r} {y0} Z")
    out = [f'<path d="M 0 0 L {W} 0 L {W} {H} L 0 {H} Z {inner}" fill="url(#band)" fill-rule="evenodd"/>',
           # a lavender lip inside the band, then the band's outline
           f'<path d="{inner}" fill="none" stroke="{k.LAVENDER[1]}" stroke-width="10"/>',
           f'<path d="{inner}" fill="none" stroke="{k.LAVENDER[2]}" stroke-width="3" transform="translate(0 0)"/>',
           f'<rect x="2" y="2" width="{W - 4}" height="{H - 4}" rx="6" fill="none" stroke="{gd}" stroke-width="4"/>']
    return k.svg_doc(W, H, "\n".join(out), defs)


def frame_pearls():
    """The pearls strung along the middle of the band, (x, y from the top)."""
    mid = BAND / 2 - 1
    n_x, n_y = 15, 23
    beads = []
    for i in range(1, n_x):
        x = W * i / n_x
        beads += [(x, mid), (x, H - mid)]
    for i in range(1, n_y):
        y = H * i / n_y
        beads += [(mid, y), (W - mid, y)]
    return beads


def frame_front():
    """The coral and weed growing up the bottom corners, over the band and its pearls."""
    out = [s.weed_blade(58, H - 20, 230, 26, 16, 0.4),
           s.coral_tree(40, H - 14, 250, seed=21, width=18, spread=0.8),
           s.weed_blade(W - 58, H - 20, 230, 26, -16, 1.0),
           s.coral_tree(W - 40, H - 14, 230, family=k.LAVENDER, gradient="g_lavender", seed=4, width=16, spread=0.8)]
    body = f'<g transform="translate(0 {FRAME_FRONT_H - H})">' + "\n".join(out) + "</g>"
    return k.svg_doc(W, FRAME_FRONT_H, body, s.gradients())


# The frame's round things other than the band's pearls, each (name, centre x, centre y from the
# top, half the picture's side, drawing): under the coral (the corner shells) and over it.
FRAME_BACK = [
    ("shell1", 64, 64, 72, lambda x, y: s.scallop(x, y, 104, angle=135, pearl=True)),
    ("shell2", W - 64, 64, 72, lambda x, y: s.scallop(x, y, 104, angle=-135, pearl=True)),
]
FRAME_FRONT = [
    ("shell3", 92, H - 50, 60, lambda x, y: s.scallop(x, y, 86, angle=10, family=k.CORAL, gradient="g_coral")),
    ("shell4", W - 92, H - 50, 60, lambda x, y: s.scallop(x, y, 86, angle=-10, family=k.CORAL, gradient="g_coral")),
    ("starfish1", W / 2, 30, 38, lambda x, y: s.starfish(x, y, 34, angle=0)),
    ("starfish2", W / 2, H - 32, 34, lambda x, y: s.starfish(x, y, 30, angle=36, family=k.CORAL, gradient="g_coral")),
    ("bead", W / 2 - 62, H - 22, 14, lambda x, y: s.pearl_bead(x, y, 11)),
    ("bead", W / 2 + 62, H - 22, 14, lambda x, y: s.pearl_bead(x, y, 11)),
]


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("Splash/bg.svg", splash_bg())
    gen.add("LoadingScene/bg.svg", loading_bg())
    gen.add("LoadingScene/shell.svg", loading_shell())
    gen.add("LoadingScene/front.svg", loading_front())
    for folder, things in (("Splash", SAND_SPLASH), ("LoadingScene", SAND_LOADING)):
        for n, (x, y, extent, draw) in enumerate(things, 1):
            gen.add(f"{folder}/Sand/{n}.svg", s.round_piece(draw, extent))
    gen.add("FinalScene/frame.svg", frame())
    gen.add("FinalScene/Frame/front.svg", frame_front())
    gen.add("FinalScene/Frame/pearl.svg", s.round_piece(lambda x, y: s.pearl_bead(x, y, FRAME_PEARL), FRAME_PEARL + 3))
    pieces = {name: (draw, extent) for name, x, y, extent, draw in FRAME_BACK + FRAME_FRONT}
    for name, (draw, extent) in pieces.items():
        gen.add(f"FinalScene/Frame/{name}.svg", s.round_piece(draw, extent))
    return gen


if __name__ == "__main__":
    k.run(build())
