#!/usr/bin/env python3
"""The shared buttons under btns/, each with its pressed look ("<name>s.svg") where the game names one.

The settings drop-down lays its buttons 75 px apart (and the next button 68 px under the settings
button), so that family is 72 px wide; skip and the photo's close button stand alone and are 100 px.
"""

import buttonkit as b
import svgkit as k

SMALL = 72
LARGE = 100

# name -> (size, family, icon, has a pressed picture, off bar)
BUTTONS = {
    "settings": (SMALL, k.AQUA, b.icon_gear, True, False),
    "mfx": (SMALL, k.AQUA, b.icon_note, False, False),
    "mfx-off": (SMALL, k.AQUA, b.icon_note, False, True),
    "sfx": (SMALL, k.AQUA, b.icon_speaker, False, False),
    "sfx-off": (SMALL, k.AQUA, b.icon_speaker, False, True),
    "home": (SMALL, k.LAVENDER, b.icon_house, True, False),
    "rate": (SMALL, k.GOLD, b.icon_star, True, False),
    "camera": (SMALL, k.AQUA, b.icon_camera, True, False),
    "fblike": (SMALL, k.GOLD, b.icon_heart, True, False),
    "next": (SMALL, k.CORAL, b.icon_arrow_right, True, False),
    "back": (SMALL, k.CORAL, b.icon_arrow_left, True, False),
    "restart": (SMALL, k.LAVENDER, b.icon_restart, True, False),
    "skip": (LARGE, k.CORAL, b.icon_skip, True, False),
    "crossbtn": (LARGE, ("#FF9AA6", k.CORAL[2], "#8A2F40"), b.icon_cross, True, False),
}


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    for name, (size, family, icon, pressed, off) in BUTTONS.items():
        gen.add(f"btns/{name}.svg", b.round_button(size, family, icon, off=off))
        if pressed:
            gen.add(f"btns/{name}s.svg", b.round_button(size, family, icon, pressed=True, off=off))
    return gen


if __name__ == "__main__":
    k.run(build())
