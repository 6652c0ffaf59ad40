#!/usr/bin/env python3
"""The dialog pictures under Dialogs/: the sheet, the six title boards with their questions, and the
yes, rate and no buttons with their pressed looks.

The sheet is stretched over the whole screen to catch taps, so it is a 640 by 960 veil. A title board
is centred at (320, 580) and the buttons' row at (320, 320), 100 px apart: the 200 px wide buttons
stand just under the 560 by 420 board.
"""

import buttonkit as b
import svgkit as k
from svgkit import fmt

BOARD_W, BOARD_H = 560, 420

# file -> (badge family, badge icon, heading, question lines)
TITLES = {
    "exitdialog": (k.CORAL, b.icon_door, "Leaving already?", ["Do you want to", "exit the game?"]),
    "ratedialog": (k.GOLD, b.icon_star, "Having fun?", ["Please rate us", "with five stars!"]),
    "restartdialog": (k.LAVENDER, b.icon_restart, "Start again?", ["Do you want to restart", "the makeover?"]),
    "mainmenudialog": (k.LAVENDER, b.icon_house, "Main menu?", ["Do you want to go", "back to the main menu?"]),
    "fbdialog": (k.GOLD, b.icon_heart, "Like us?", ["Do you like this game?", "Give us a like!"]),
    "moreappsdialog": (k.AQUA, b.icon_shells, "More games?", ["Do you want to see", "more fun games?"]),
}


def sheet():
    defs = k.rgrad("veil", [(0, k.DEEP, 0.45), (1, k.DEEP, 0.72)], cx=0.5, cy=0.45, r=0.75)
    return k.svg_doc(640, 960, '<rect width="640" height="960" fill="url(#veil)"/>', defs)


def title_board(family, icon, heading, lines, stars=False):
    lav_light, lav, lav_deep = k.LAVENDER
    p_light, p_base, p_deep = k.PEARL
    light, base, deep = family
    defs = [k.vgrad("frame", lav_light, lav), k.vgrad("paper", p_light, p_base),
            k.vgrad("badge", light, base)]
    top, left, right, bottom = 58, 6, BOARD_W - 6, BOARD_H - 6
    out = []
    # the frame and the paper inside it
    out.append(f'<rect x="{left}" y="{top}" width="{right - left}" height="{bottom - top}" rx="48" fill="url(#frame)" '
               f'stroke="{lav_deep}" stroke-width="4"/>')
    out.append(f'<rect x="{left + 18}" y="{top + 18}" width="{right - left - 36}" height="{bottom - top - 36}" rx="34" '
               f'fill="url(#paper)" stroke="{lav_deep}" stroke-width="3"/>')
    out.append(f'<rect x="{left + 40}" y="{top + 26}" width="{right - left - 80}" height="16" rx="8" fill="#FFFFFF" '
               f'opacity="0.6"/>')
    # pearls in the corners of the frame
    for x, y in ((left + 9, top + 40), (right - 9, top + 40), (left + 9, bottom - 40), (right - 9, bottom - 40)):
        out.append(f'<circle cx="{x}" cy="{y}" r="7" fill="{p_light}" stroke="{p_deep}" stroke-width="2"/>')
    # the badge over the top edge
    cx, cy, r = BOARD_W / 2, 56, 50
    out.append(f'<circle cx="{fmt(cx)}" cy="{cy}" r="{r}" fill="url(#badge)" stroke="{deep}" stroke-width="4"/>')
    out.append(f'<ellipse cx="{fmt(cx - 18)}" cy="{cy - 22}" rx="16" ry="9" fill="#FFFFFF" opacity="0.4"/>')
    scale = 0.9
    out.append(f'<g transform="translate({fmt(cx - 50 * scale)} {fmt(cy - 50 * scale)}) scale({scale})">'
               f'{icon(deep, 1 / scale)}</g>')
    # the words
    out.append(k.text(cx, 192, 44, heading, fill=k.CORAL[2], outline=None))
    y = 262
    for line in lines:
        out.append(k.text(cx, y, 34, line, fill=k.DEEP, outline=None))
        y += 50
    if stars:
        for i in range(5):
            sx = cx + (i - 2) * 54
            out.append(f'<path d="{k.star_path(sx, 364, 22, 10)}" fill="{k.GOLD[1]}" stroke="{k.GOLD[2]}" '
                       f'stroke-width="3" stroke-linejoin="round"/>')
    return k.svg_doc(BOARD_W, BOARD_H, "\n".join(out), "\n".join(defs))


YES_GREEN = k.SEA_GREEN  # a go-ahead colour children read at once
BUTTONS = {
    "yes": (YES_GREEN, "YES", b.icon_check),
    "rate": (k.GOLD, "RATE", b.icon_star),
    "no": (k.CORAL, "NO", b.icon_cross),
}


def build():
    gen = k.Generator(__doc__.splitlines()[0])
    gen.add("Dialogs/sheet.svg", sheet())
    for name, (family, icon, heading, lines) in TITLES.items():
        gen.add(f"Dialogs/{name}.svg", title_board(family, icon, heading, lines, stars=(name == "ratedialog")))
    for name, (family, label, icon) in BUTTONS.items():
        gen.add(f"Dialogs/{name}.svg", b.pill_button(200, 100, family, label, icon))
        gen.add(f"Dialogs/{name}s.svg", b.pill_button(200, 100, family, label, icon, pressed=True))
    return gen


if __name__ == "__main__":
    k.run(build())
