#!/usr/bin/env python3
"""Assembles the makeup screen, the dress-up stage, the final stage and its photo sheet at 640 x 960
the way the screens place their pictures, into PNGs to look at.

  compose_stages.py [--out DIR] [--resources DIR] [--character C]

Writes DIR/makeup.png (page strip at rest, side bar out), DIR/dressup.png (side bar out, category 1
chosen), DIR/final.png (the stage with its menu), DIR/capture.png (what the camera draws: the frame,
no menus) and DIR/photo.png (the sheet with the photo and its close button). The mermaid comes from
gen_characters.py; the full-body picture stands where "MakeupData.plist" puts item 102 (when the
file has it, otherwise at FULL_BODY). Needs rsvg-convert and ImageMagick.
"""

import argparse
import glob
import math
import os
import plistlib
import re
import subprocess
import sys
import tempfile

sys.dont_write_bytecode = True  # the generators it imports leave no caches in the source tree

from compose_check import FACE_PARTS, Canvas, render, size_of
import gen_backdrops as backdrops
import gen_dressupstage as stage

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
W, H = 640, 960
FULL_BODY = (320, 470)  # item 102's place in dress-up when the item file does not say


class Art:
    """Finds a picture's source (a generator's output or a hand-written SVG) and renders it, scaled,
    turned or tinted, into a scratch folder."""

    def __init__(self, resources, scratch):
        self.res = resources
        self.tmp = scratch
        self.generated = os.path.join(scratch, "generated")
        for gen in sorted(glob.glob(os.path.join(HERE, "gen_*.py"))):
            subprocess.run([sys.executable, gen, "--out", self.generated], check=True)

    def exists(self, rel):
        return self._svg(rel) is not None

    def _svg(self, rel):
        for root in (self.generated, self.res):
            path = os.path.join(root, rel[:-4] + ".svg")
            if os.path.exists(path):
                return path
        return None

    def png(self, rel, zoom=1.0, rotate=0.0, grey=False):
        key = re.sub(r"[^A-Za-z0-9]+", "_", rel) + f"_{zoom}_{rotate}_{grey}.png"
        out = os.path.join(self.tmp, key)
        if not os.path.exists(out):
            render(self._svg(rel), out, zoom)
            if rotate or grey:
                args = ["convert", out, "-background", "none"]
                if rotate:
                    args += ["-rotate", str(rotate)]  # clockwise, as the engine turns a node
                if grey:
                    args += ["-channel", "RGB", "-evaluate", "multiply", "0.65", "+channel"]
                subprocess.run(args + [out], check=True)
        return out


def full_body_position(resources):
    path = os.path.join(resources, "MakeupData.plist")
    if os.path.exists(path):
        with open(path, "rb") as f:
            for item in plistlib.load(f):
                if isinstance(item, dict) and item.get("Item Code") == 102:
                    m = re.fullmatch(r"\{\s*([-\d.]+)\s*,\s*([-\d.]+)\s*\}", str(item.get("Position", "")))
                    if m:
                        return float(m.group(1)), float(m.group(2))
    return FULL_BODY


def row(centre_x, widths, gap):
    """Centres of menu items aligned in a row with `gap` between them, the row centred on centre_x."""
    total = sum(widths) + gap * (len(widths) - 1)
    x = centre_x - total / 2
    out = []
    for w in widths:
        out.append(x + w / 2)
        x += w + gap
    return out


def face_parts(c):
    """The pictures placed on the face, with their face points, in drawing order."""
    folder = f"MakeupScene/Characters/{c}/"
    return [(name[1:] if name.startswith("@") else folder + name, point) for name, point in FACE_PARTS]


def mermaid(canvas, art, c, body_xy, scale):
    """The full-body mermaid at `scale` with the face at scale * 0.36 on its (295, 517), as dress-up
    and the final stage place them, the dress-up hair (item 125) in place of the makeup screen's."""
    folder = f"MakeupScene/Characters/{c}/"
    full = art.png(folder + f"full body{c}.png", scale)
    fw, fh = size_of(full)
    left, bottom = canvas.place(full, body_xy[0], body_xy[1])
    fs = 0.36 * scale
    face = art.png(folder + "face.png", fs)
    gw, gh = size_of(art.png(folder + "face.png"))
    fx, fy = left + 295 * scale, bottom + 517 * scale
    canvas.place(face, fx, fy)
    fl, fb = fx - fs * gw / 2, fy - fs * gh / 2
    for rel, (px, py) in face_parts(c):
        if not rel.endswith("/hair.png"):
            canvas.place(art.png(rel, fs), fl + fs * px, fb + fs * py)
    # the dress-up hair is drawn at the dress-up scale and shown at 2.78 on the face scaled 0.36,
    # so it keeps its own size (times the stage's scale)
    hair = f"MakeupScene/Hair/Images/Dressup/{1 if c == 1 else 10}.png"
    if art.exists(hair):
        canvas.place(art.png(hair, scale), fl + fs * 200, fb + fs * 146)


def grotto(canvas, art):
    """The round things laid on the stretched grotto: its garland and what lies on its sand."""
    canvas.place(art.png("DressupScene/garland.png"), 320, 820, anchor=(0.5, 1))
    for n, (x, y, _, _) in enumerate(stage.SAND_GROTTO, 1):
        canvas.place(art.png(f"DressupScene/Sand/{n}.png"), x, H - y)


def photo_frame(canvas, art):
    """The photo's frame as the cameras lay it: the band, its pearls and corner shells, the coral
    over them, and the shells, starfish and pearls over the coral."""
    canvas.place(art.png("FinalScene/frame.png"), 320, 480)
    for x, y in backdrops.frame_pearls():
        canvas.place(art.png("FinalScene/Frame/pearl.png"), x, H - y)
    for name, x, y, _, _ in backdrops.FRAME_BACK:
        canvas.place(art.png(f"FinalScene/Frame/{name}.png"), x, H - y)
    canvas.place(art.png("FinalScene/Frame/front.png"), 320, 0, anchor=(0.5, 0))
    for name, x, y, _, _ in backdrops.FRAME_FRONT:
        canvas.place(art.png(f"FinalScene/Frame/{name}.png"), x, H - y)


def chrome(canvas, art):
    """The banner strip and the settings button, on every stage."""
    canvas.place(art.png("banner.png"), 320, 960, anchor=(0.5, 1))
    canvas.place(art.png("btns/settings.png"), 50, 793)


def makeup(art, c, path):
    canvas = Canvas(W, H, [art.png("MakeupScene/bg.png")])
    folder = f"MakeupScene/Characters/{c}/"
    left, bottom = canvas.place(art.png(folder + "body.png"), 0, 40, anchor=(0, 0))
    face = art.png(folder + "face.png")
    fw, fh = size_of(face)
    fx, fy = left + 251, bottom + 521
    canvas.place(face, fx, fy)
    fl, fb = fx - fw / 2, fy - fh / 2
    for rel, (px, py) in face_parts(c):
        canvas.place(art.png(rel), fl + px, fb + py)
    canvas.place(art.png("MakeupScene/bottombar.png"), 0, 0, anchor=(0, 0))
    canvas.place(art.png("MakeupScene/sidebar.png"), 640, 520, anchor=(1, 0.5))
    for k in range(1, 9):
        canvas.place(art.png("MakeupScene/circle.png", grey=k != 1), 197.5 + 35 * (k - 1), 15)
    chrome(canvas, art)
    canvas.place(art.png("btns/next.png"), 50, 725)
    canvas.save(path)


def dressup(art, c, body_xy, path):
    canvas = Canvas(W, H, [art.png("DressupScene/bg.png")])
    grotto(canvas, art)
    canvas.place(art.png("DressupScene/light rays right.png"), 640, 960, anchor=(1, 1))
    canvas.place(art.png("DressupScene/light rays left.png"), 0, 960, anchor=(0, 1))
    canvas.place(art.png("DressupScene/shell.png"), 360, 344)
    mermaid(canvas, art, c, body_xy, 1.0)
    canvas.place(art.png("MainMenuScene/bubbles2.png"), 45, 0, anchor=(0.5, 0))
    canvas.place(art.png("MainMenuScene/bubbles2.png"), 595, 20, anchor=(0.5, 0))
    canvas.place(art.png("MainMenuScene/rightweed.png"), 640, 0, anchor=(1, 0))
    canvas.place(art.png("MainMenuScene/leftweed.png"), 0, 0, anchor=(0, 0))
    bar_left, _ = canvas.place(art.png("DressupScene/bottombar.png"), 320, 0, anchor=(0.5, 0))
    names = [f"DressupScene/items btns/{n}{'s' if n == 1 else ''}.png" for n in range(1, 7)]
    pngs = [art.png(n) for n in names]
    for png, x in zip(pngs, row(320, [size_of(p)[0] for p in pngs], 10)):
        canvas.place(png, bar_left + x, 43)
    canvas.place(art.png("DressupScene/sidebar.png"), 640, 435, anchor=(1, 0.5))
    chrome(canvas, art)
    nav = [art.png("btns/back.png"), art.png("btns/next.png")]
    for png, x in zip(nav, row(550, [size_of(p)[0] for p in nav], 20)):
        canvas.place(png, x, 793)
    canvas.save(path)


def final(art, c, body_xy, path, menus=True, frame=False):
    canvas = Canvas(W, H, [art.png("DressupScene/bg.png")])
    grotto(canvas, art)
    canvas.place(art.png("DressupScene/shell.png", 0.9), 360, 354)
    mermaid(canvas, art, c, (body_xy[0], 450), 0.9)
    canvas.place(art.png("MainMenuScene/bubbles2.png"), 45, 0, anchor=(0.5, 0))
    canvas.place(art.png("MainMenuScene/bubbles2.png"), 595, 20, anchor=(0.5, 0))
    canvas.place(art.png("MainMenuScene/rightweed.png"), 640, 0, anchor=(1, 0))
    canvas.place(art.png("MainMenuScene/leftweed.png"), 0, 0, anchor=(0, 0))
    canvas.place(art.png("banner.png"), 320, 960, anchor=(0.5, 1))
    if menus:
        canvas.place(art.png("btns/settings.png"), 50, 793)
        buttons = [art.png(f"FinalScene/{n}.png") for n in ("fblike", "rate", "camera", "moregames")]
        for png, x in zip(buttons, row(320, [size_of(p)[0] for p in buttons], 20)):
            canvas.place(png, x, 60)
    if frame:
        photo_frame(canvas, art)
    canvas.save(path)


def photo(art, final_png, capture_png, path):
    """The sheet over the final stage, the photo at (320, 450) turned 4 degrees and scaled 0.85, its
    close button at the photo's own (600, 920) turned 5 more degrees."""
    canvas = Canvas(W, H, [final_png])
    canvas.place(art.png("Dialogs/sheet.png"), 320, 480)
    shot = os.path.join(art.tmp, "shot.png")
    subprocess.run(["convert", capture_png, "-resize", "85%", "-background", "none", "-rotate", "4", shot], check=True)
    canvas.place(shot, 320, 450)
    a = math.radians(4)
    dx, dy = (600 - 320) * 0.85, (920 - 480) * 0.85
    bx = 320 + dx * math.cos(a) + dy * math.sin(a)
    by = 450 - dx * math.sin(a) + dy * math.cos(a)
    canvas.place(art.png("btns/crossbtn.png", 0.85, rotate=9), bx, by)
    canvas.save(path)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="/tmp/coral-stages")
    ap.add_argument("--resources", default=RESOURCES)
    ap.add_argument("--character", type=int, default=1, choices=(1, 2))
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    res = os.path.abspath(args.resources)
    art = Art(res, tempfile.mkdtemp(prefix="coral-stages-"))
    c = args.character
    body_xy = full_body_position(res)
    out = lambda name: os.path.join(args.out, name)
    makeup(art, c, out("makeup.png"))
    dressup(art, c, body_xy, out("dressup.png"))
    final(art, c, body_xy, out("final.png"))
    final(art, c, body_xy, out("capture.png"), menus=False, frame=True)
    photo(art, out("final.png"), out("capture.png"), out("photo.png"))
    print(args.out)


if __name__ == "__main__":
    main()
