#!/usr/bin/env python3
"""Assembles each mermaid the way the spa and dress-up screens do, into PNGs to look at.

  compose_check.py [--out DIR] [--resources DIR]

For character c it writes DIR/mermaid<c>.png (the spa screen: background, body at (0, 40), the face at
the body's (251, 521), eyebrows, sclera, eyes and hair at their face points), DIR/blink<c>.png (the
face with each blink frame and the closed eyes) and DIR/fullbody<c>.png (the full-body picture with
the face at 0.36 on its (295, 517), as in dress-up). From MakeupData.plist it then puts every item
on her where the data places it, each character in other variants: DIR/makeup<c>.png (the makeup
screen, every painted item fully painted) and DIR/dressup<c>.png (dress-up: the full body with its
clothes, the face at 0.36 with its makeup, the dress-up hair and crown). Needs rsvg-convert and
ImageMagick's convert.
"""

import argparse
import glob
import os
import plistlib
import re
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")
SCREEN_W, SCREEN_H = 640, 960

# face parts: (file in the character's folder, or a shared path, face point, drawing order)
FACE_PARTS = [
    ("eyebrows.png", (186, 259)),
    ("@MakeupScene/sclera.png", (190, 228)),
    ("eyes.png", (187, 231.5)),
    ("hair.png", (200, 146)),
]


def render(svg, png, zoom=1.0):
    subprocess.run(["rsvg-convert", "-z", str(zoom), "-o", png, svg], check=True)


def size_of(png):
    out = subprocess.run(["identify", "-format", "%w %h", png], check=True, capture_output=True, text=True)
    w, h = out.stdout.split()
    return int(w), int(h)


class Canvas:
    """A y-up canvas of the design size; pictures are placed by their centre or bottom-left corner."""

    def __init__(self, w, h, background):
        self.w, self.h = w, h
        self.args = ["convert"] + background

    def place(self, png, x, y, anchor=(0.5, 0.5)):
        w, h = size_of(png)
        left = x - anchor[0] * w
        top = self.h - (y + (1 - anchor[1]) * h)
        self.args += [png, "-geometry", f"{left:+.0f}{top:+.0f}", "-composite"]
        return left, self.h - top - h  # bottom-left corner, y up

    def save(self, path):
        subprocess.run(self.args + [path], check=True)


def main():
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default="/tmp/coral-art-check")
    ap.add_argument("--resources", default=RESOURCES)
    args = ap.parse_args()
    os.makedirs(args.out, exist_ok=True)
    res = os.path.abspath(args.resources)
    tmp = tempfile.mkdtemp(prefix="coral-compose-")
    generated = os.path.join(tmp, "generated")
    for gen in sorted(glob.glob(os.path.join(HERE, "gen_*.py"))):
        subprocess.run([sys.executable, gen, "--out", generated], check=True)

    def svg_of(rel):
        for root in (generated, res):
            path = os.path.join(root, rel[:-4] + ".svg")
            if os.path.exists(path):
                return path
        return None

    def png_of(rel, zoom=1.0):
        svg = svg_of(rel)
        out = os.path.join(tmp, rel.replace("/", "_").replace(" ", "_")[:-4] + f"_{zoom}.png")
        if not os.path.exists(out):
            render(svg, out, zoom)
        return out

    if svg_of("MakeupScene/bg.png"):
        background = [png_of("MakeupScene/bg.png")]
    else:
        background = ["-size", f"{SCREEN_W}x{SCREEN_H}", "xc:#3FB5B8"]

    for c in (1, 2, 3, 4):
        folder = f"MakeupScene/Characters/{c}/"

        def part(name):
            return name[1:] if name.startswith("@") else folder + name

        # the spa screen
        canvas = Canvas(SCREEN_W, SCREEN_H, background)
        body_left, body_bottom = canvas.place(png_of(folder + "body.png"), 0, 40, anchor=(0, 0))
        face_png = png_of(folder + "face.png")
        fw, fh = size_of(face_png)
        face_x, face_y = body_left + 251, body_bottom + 521
        canvas.place(face_png, face_x, face_y)
        fl, fb = face_x - fw / 2, face_y - fh / 2
        for name, (px, py) in FACE_PARTS:
            canvas.place(png_of(part(name)), fl + px, fb + py)
        canvas.save(os.path.join(args.out, f"mermaid{c}.png"))

        # the blink: face with each frame, cropped around the eyes
        frames = []
        for name in ("eyes1.png", "eyes2.png", "eyes3.png", "eyesclosed.png"):
            canvas = Canvas(fw, fh, [face_png])
            canvas.place(png_of(part("eyebrows.png")), 186, 259)
            canvas.place(png_of("MakeupScene/sclera.png"), 190, 228)
            # the spa keeps the open eyes under the blinking ones and under the closed eyes
            canvas.place(png_of(part("eyes.png")), 187, 231.5)
            canvas.place(png_of(part(name)), 187, 231.5)
            frame = os.path.join(tmp, f"blink{c}_{name}")
            canvas.save(frame)
            crop = frame + ".crop.png"
            subprocess.run(["convert", frame, "-crop", f"{fw}x170+0+{fh - 320}", "+repage", crop], check=True)
            frames.append(crop)
        subprocess.run(["convert"] + frames + ["-append", os.path.join(args.out, f"blink{c}.png")], check=True)

        # dress-up: the full body with the face at 0.36 on its (295, 517)
        full_png = png_of(folder + f"full body{c}.png")
        w, h = size_of(full_png)
        canvas = Canvas(w, h, ["-size", f"{w}x{h}", "xc:#A8E6E0"])
        canvas.place(full_png, w / 2, h / 2)
        s = 0.36
        small_face = png_of(folder + "face.png", s)
        canvas.place(small_face, 295, 517)
        fl, fb = 295 - s * fw / 2, 517 - s * fh / 2
        for name, (px, py) in FACE_PARTS:
            canvas.place(png_of(part(name), s), fl + s * px, fb + s * py)
        canvas.save(os.path.join(args.out, f"fullbody{c}.png"))
    dress_items(args.out, res, png_of, background)
    bar_pages(args.out, res, png_of)
    print(args.out)


def bar_pages(out, res, png_of):
    """The eight pages of the makeup bar with their tools, bottles, shadows and erasers, one above the
    other, into DIR/pages.png."""
    with open(os.path.join(res, "MakeupData.plist"), "rb") as f:
        items = plistlib.load(f)
    with open(os.path.join(res, "MakeupEraserData.plist"), "rb") as f:
        erasers = plistlib.load(f)
    bar = png_of("MakeupScene/bottombar.png")
    w, h = size_of(bar)
    rows = []
    for page in range(1, 9):
        canvas = Canvas(w, h, [bar])
        pieces = []  # (z, order, picture, point)
        for order, item in enumerate(items):
            if item.get("Page Number") != page:
                continue
            if item.get("HasShadow"):
                pieces.append((0, order, item["Shadow Name"], item.get("Shadow Position")))
            if item.get("HasBottle"):
                pieces.append((1, order, item["Bottle Name"], item.get("Bottle Position")))
            pieces.append((2, order, item["Applier Name"], item.get("Applier Position")))
        for order, eraser in enumerate(erasers):
            if eraser.get("Page Number") != page:
                continue
            if eraser.get("HasBottle"):
                pieces.append((0, 100 + order, eraser["Bottle Name"], eraser.get("Bottle Position")))
            pieces.append((1, 100 + order, eraser["Image Name"], eraser.get("Position")))
        for z, _, picture, at in sorted(pieces, key=lambda e: (e[0], e[1])):
            canvas.place(png_of(picture), *point(at))
        row = os.path.join(os.path.dirname(bar), f"page{page}.png")
        canvas.save(row)
        rows.append(row)
    subprocess.run(["convert"] + rows + ["-append", os.path.join(out, "pages.png")], check=True)


def point(text):
    match = re.fullmatch(r"\{(-?[\d.]+),(-?[\d.]+)\}", text or "")
    return (float(match.group(1)), float(match.group(2))) if match else (0.0, 0.0)


# what the makeup screen hides, and what only dress-up shows (and at which scale in the face)
HIDDEN_IN_MAKEUP = {102, 103, 124, 125, 127}
HIDDEN_IN_DRESSUP = {117, 118, 119}
SHOWN_AT_FULL_SCALE = {124, 125, 127}


def variant_picture(item, n):
    prefix = item.get("Subitems Name Prefix", "")
    if item["Item Code"] == 110 and n >= 2:
        return f"{prefix}1/{n - 1}.png"
    return f"{prefix}{n}.png"


def dress_items(out, res, png_of, background):
    """The mermaids wearing the items of MakeupData.plist, as the makeup screen and dress-up place them."""
    with open(os.path.join(res, "MakeupData.plist"), "rb") as f:
        items = plistlib.load(f)
    children = {}
    for order, item in enumerate(items):
        children.setdefault(item.get("Parent Code", 0), []).append((item.get("ZOrder", 0), order, item))
    for code in children:
        children[code].sort(key=lambda e: (e[0], e[1]))

    def chosen(item, c):
        count = max(1, item.get("Subitems Count", 0))
        n = (c * 2 + item["Item Code"]) % count + 1
        if item.get("Optional") and n == 1 and count > 1:
            n = 2
        if item["Item Code"] == 108:
            n = 2 if c == 2 else 1  # the glasses on one mermaid only, so the eyes show on the others
        if item["Item Code"] == 101:
            n = c
        return n

    for c in (1, 2, 3, 4):
        folder = f"MakeupScene/Characters/{c}/"
        # the makeup screen
        canvas = Canvas(SCREEN_W, SCREEN_H, background)
        left, bottom = canvas.place(png_of(folder + "body.png"), 0, 40, anchor=(0, 0))
        face_png = png_of(folder + "face.png")
        fw, fh = size_of(face_png)
        fx, fy = left + 251, bottom + 521
        canvas.place(face_png, fx, fy)
        fl, fb = fx - fw / 2, fy - fh / 2
        extras = [(2, "MakeupScene/sclera.png", (190, 228)), (3, folder + "eyebrows.png", (186, 259))]
        layers = [(z, order, item) for z, order, item in children.get(101, [])
                  if item["Item Code"] not in HIDDEN_IN_MAKEUP]
        for z, _, pic, at in sorted([(z, o, variant_picture(i, chosen(i, c)), point(i.get("Position")))
                                      for z, o, i in layers] + [(z, 1000 + j, p, at) for j, (z, p, at) in enumerate(extras)]):
            canvas.place(png_of(pic), fl + at[0], fb + at[1])
        canvas.save(os.path.join(out, f"makeup{c}.png"))

        # dress-up
        canvas = Canvas(SCREEN_W, SCREEN_H, ["-size", f"{SCREEN_W}x{SCREEN_H}", "xc:#A8E6E0"])
        body_item = next(i for i in items if i["Item Code"] == 102)
        full_png = png_of(folder + f"full body{c}.png")
        bw, bh = size_of(full_png)
        bx, by = point(body_item.get("Position"))
        canvas.place(full_png, bx, by)
        bl, bb = bx - bw / 2, by - bh / 2
        for z, _, item in children.get(102, []):
            if item["Item Code"] == 103:
                continue  # transparent
            at = point(item.get("Position"))
            canvas.place(png_of(variant_picture(item, chosen(item, c))), bl + at[0], bb + at[1])
        s = 0.36
        small_face = png_of(folder + "face.png", s)
        face_at = (bl + 295, bb + 517)
        canvas.place(small_face, *face_at)
        fl, fb = face_at[0] - s * fw / 2, face_at[1] - s * fh / 2
        layers = [(z, order, item) for z, order, item in children.get(101, []) if item["Item Code"] not in HIDDEN_IN_DRESSUP]
        entries = [(z, o, variant_picture(i, chosen(i, c)), point(i.get("Position")),
                    1.0 if i["Item Code"] in SHOWN_AT_FULL_SCALE else s) for z, o, i in layers]
        entries += [(z, 1000 + j, p, at, s) for j, (z, p, at) in enumerate(extras)]
        for z, _, pic, at, zoom in sorted(entries):
            canvas.place(png_of(pic, zoom), fl + s * at[0], fb + s * at[1])
        canvas.save(os.path.join(out, f"dressup{c}.png"))


if __name__ == "__main__":
    main()
