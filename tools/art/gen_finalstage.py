#!/usr/bin/env python3
"""The final stage's floating menu: like, rate, camera and more games, each with its pressed look.

The menu stands at (320, 60) with its four buttons in a row 20 apart: 110 px round buttons give a row
of 500 px (x 70-570, y 5-115), clear of the screen's edges and of the settings button at (50, 793).
The photo frame (FinalScene/frame) comes from gen_backdrops.py; the sheet, the close button and the
flash are the shared Dialogs/sheet, btns/crossbtn and MakeupScene/blackbg.
"""

import sys

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

import buttonkit as b
import svgkit as k

SIZE = 110

# name -> (family, icon), in the menu's order
BUTTONS = {
    "fblike": (k.GOLD, b.icon_heart),
    "rate": (k.GOLD, b.icon_star),
    "camera": (k.AQUA, b.icon_camera),
    "moregames": (k.CORAL, b.icon_shells),
}


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    for name, (family, icon) in BUTTONS.items():
        gen.add(f"FinalScene/{name}.svg", b.round_button(SIZE, family, icon))
        gen.add(f"FinalScene/{name}s.svg", b.round_button(SIZE, family, icon, pressed=True))
    return gen


if __name__ == "__main__":
    k.run(build())
