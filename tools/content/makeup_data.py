#!/usr/bin/env python3
"""Writes the makeup screen's item files, resources/MakeupData.plist and MakeupEraserData.plist,
from the same frames the item pictures are drawn in (gen_makeup.py, gen_dressup.py), so an item's
position always matches its picture.

    tools/content/makeup_data.py            rewrite both files
    tools/content/makeup_data.py --check    fail if either file differs from what this script writes

Coordinates, as the item code reads them:
  - an item on the face (parent 101) is placed by the centre of its picture (anchor 0.5, 0.5) on a
    point of the face picture's own coordinates (origin at its bottom-left, y up), taken as it is
    ("isLocal"); painted items place their canvases' centres there too;
  - an item on the full body (parent 102) likewise on a point of the full-body picture (590 x 700);
  - the face and the full body sit on the screen layer at design points, average-scaled;
  - appliers, bottles, shadows and erasers are on their bar page (640 x 140, origin at the bottom
    left); a painting tool is held with its tip at the mask offset (-x, y) from its centre, and the
    holding offset puts the tool up and to the right of the finger so the tip is not under it.
"""

import argparse
import os
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "art"))

import gen_dressup as dress  # noqa: E402  (the frames the dress-up pictures are drawn in)
from svgkit import fmt  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
RESOURCES = os.path.join(HERE, "..", "..", "resources")

M = "MakeupScene/"
D = "DressupScene/Items/"
TOOLS = M + "Tools/"
SHADOW = {"small": "SpaScene/Tools/shadow1.png", "medium": "SpaScene/Tools/shadow2.png"}
HOLD = (-30, 40)          # the tool's centre from the finger
TIP = (40, 40)            # the tip from the tool's centre: (-40, +40)
SPARKLE = M + "itemsparkle.plist"
MAGIC = M + "dressmagic.plist"


def point(p):
    return "{" + fmt(p[0]) + "," + fmt(p[1]) + "}"


def item(code, name, page, category=None, kind="plain", parent=101, position=(0, 0), z=1, count=0, prefix="",
         thumbs="", applier="", applier_at=(0, 0), changeable=False, bottle=None, shadow=None, optional=False,
         particles=None, mask_size=0, multires="", local=True):
    d = {
        "Name": name, "Item Code": code, "Category Code": category or code, "Anchor Point": "{0.5,0.5}",
        "MultiResType": multires, "Position": point(position), "ZOrder": z, "isLocal": local,
        "Parent Code": parent, "Patch Name": "", "Applier Name": applier, "Applier Position": point(applier_at),
    }
    if kind == "maskable":
        d.update({"Applier Holding Position Offset": point(HOLD), "Applier Holding Rotation": 0.0})
    d["Is Applier Changable"] = changeable
    d["HasBottle"] = bottle is not None
    if bottle:
        d.update({"Bottle Name": bottle[0], "Bottle Position": point(bottle[1])})
    d.update({"Maskable": kind == "maskable", "Removable": kind == "removable", "Optional": optional})
    if kind != "plain":
        d.update({"Mask Image Name": "mask_circle.png", "Mask Image Position Offset": point(TIP if kind == "maskable" else (0, 0)),
                  "Mask Image Rotation": 0.0, "Mask Shape": "circle", "Mask Size": mask_size})
    d["Maks Shape Array"] = []
    d.update({"Subitems Count": count, "Subitems Name Prefix": prefix, "Thumbnails Name Prefix": thumbs,
              "Page Number": page})
    d["HasShadow"] = shadow is not None
    if shadow:
        d.update({"Shadow Name": SHADOW[shadow[0]], "Shadow Position": point(shadow[1])})
    d["Has Paritcles"] = particles is not None
    if particles:
        d.update({"Particles Name": particles[0], "Particles Position": point(particles[1])})
    return d


def painted(code, name, page, folder, frame_centre, z, count, applier_x, mask_size, bottle=None, particles=M + "makeupshimmer.plist"):
    return item(code, name, page, kind="maskable", position=frame_centre, z=z, count=count, prefix=f"{M}{folder}/",
                thumbs=f"{M}{folder}/Thumbs/", applier=f"{M}{folder}/Thumbs/Applier/1.png", applier_at=(applier_x, 76),
                changeable=True, bottle=bottle, shadow=("small", (applier_x, 22)), particles=(particles, (0, 0)),
                mask_size=mask_size)


def dressup(code, name, family, parent, position, z, count, optional, particles_at, applier_at):
    return item(code, name, 8, parent=parent, position=position, z=z, count=count, prefix=f"{D}{family}/",
                thumbs=f"{D}{family}/Thumbs/", applier=f"{D}{family}/Thumbs/2.png", applier_at=applier_at,
                optional=optional, particles=(MAGIC, particles_at))


def items():
    face_centre = (186, 230)
    lens_box = (169, 54.5)
    wardrobe = TOOLS + "wardrobe.png"
    return [
        # the mermaid: her face, her full body for dress-up and its shine
        ("Page 1: the face, the eyes and the hair (chosen from the side bar)",
         item(101, "Face", 1, parent=0, position=(251, 561), z=3, count=4, prefix=M + "Faces/", thumbs=M + "Faces/Thumbs/",
              applier=TOOLS + "mirror.png", applier_at=(110, 76), shadow=("small", (110, 20)), multires="Average",
              local=False)),
        ("Dress-up: the full body (item pictures on it are placed in its pixels); page 8 is the way to dress-up",
         item(102, "Full Body", 8, parent=0, position=(320, 470), z=2, count=2, prefix=M + "FullBody/", applier=wardrobe,
              applier_at=(320, 72), multires="Average", local=False)),
        (None, item(103, "Full Body Shine", 8, parent=102, position=(295, 350), z=1, count=2, prefix=M + "FullBody/Shine/",
                    applier=wardrobe, applier_at=(320, 72))),
        (None, item(104, "Lenses", 1, category=123, position=(187, 231.5), z=4, count=10, prefix=M + "Lenses/Images/",
                    thumbs=M + "Lenses/Thumbs/", applier=TOOLS + "lenscase.png", applier_at=(320, 72),
                    shadow=("medium", (320, 20)), particles=(SPARKLE, lens_box))),
        (None, item(117, "Hair", 1, position=(200, 146), z=6, count=10, prefix=M + "Hair/Images/", thumbs=M + "Hair/Thumbs/",
                    applier=TOOLS + "hairbrush.png", applier_at=(530, 76), shadow=("medium", (530, 20)),
                    particles=(SPARKLE, (280, 660)))),
        ("Page 2: lipstick and its remover",
         painted(105, "Lipstick", 2, "Lipstick", (187, 101), 3, 8, 190, 7)),
        ("Page 3: blush",
         painted(106, "Blush", 3, "Blush", (187, 150), 3, 6, 120, 16, bottle=(TOOLS + "blushcompact.png", (250, 56)))),
        ("Page 4: eye shadow",
         painted(107, "Eye Shadow", 4, "Eyeshadow", (187, 262), 3, 8, 120, 9,
                 bottle=(TOOLS + "eyeshadowpalette.png", (255, 56)))),
        ("Page 5: mascara (two styles in folders 1 and 2, chosen by the \"Mascara\" setting) and the heart glasses",
         item(110, "Mascara", 5, position=(187, 231.5), z=5, count=7, prefix=M + "Mascara/", thumbs=M + "Mascara/Thumbs/",
              applier=M + "Mascara/Thumbs/Applier/1.png", applier_at=(130, 76), changeable=True,
              bottle=(TOOLS + "mascaratube.png", (225, 66)), shadow=("small", (130, 20)), optional=True,
              particles=(SPARKLE, (169, 70)))),
        (None, item(108, "Heart Glasses", 5, category=121, position=(187, 236), z=8, prefix=M + "Glasses/",
                    applier=TOOLS + "glasses.png", applier_at=(440, 72), shadow=("medium", (440, 22)))),
        ("Page 6: glitter",
         painted(109, "Glitter", 6, "Glitter", face_centre, 4, 6, 140, 14, bottle=(TOOLS + "glitterjar.png", (260, 60)),
                 particles=M + "glitterdust.plist")),
        ("Page 7: face gems (rubbed off with the sponge), earrings and hair bands",
         item(111, "Face Gems", 7, kind="removable", position=face_centre, z=4, count=7, prefix=M + "Gems/",
              thumbs=M + "Gems/Thumbs/", applier=TOOLS + "gembox.png", applier_at=(90, 70), shadow=("medium", (90, 20)),
              optional=True)),
        (None, item(118, "Earrings", 7, position=(187, 50), z=7, count=7, prefix=M + "Jewellery/",
                    thumbs=M + "Jewellery/Thumbs/", applier=TOOLS + "jewelbox.png", applier_at=(370, 70),
                    shadow=("medium", (370, 18)), optional=True, particles=(SPARKLE, (220, 110)))),
        (None, item(119, "Hair Bands", 7, position=(187, 430), z=7, count=7, prefix=M + "Hairband/",
                    thumbs=M + "Hairband/Thumbs/", applier=TOOLS + "hairclip.png", applier_at=(540, 72),
                    shadow=("medium", (540, 26)), optional=True, particles=(SPARKLE, (210, 120)))),
        ("Dress-up (its six buttons choose 120, 125, 126, 124, 129 and 128); their tools rest on page 8",
         dressup(120, "Tops", "Tops", 102, dress.position("tops"), 3, 8, False, (54, 36), (60, 72))),
        (None, dressup(125, "Dress-up Hair", None, 101, (200, 146), 6, 10, False, (101, 240), (150, 72))),
        (None, dressup(126, "Skirts", "Skirts", 102, dress.position("skirts"), 2, 8, True, (80, 85), (240, 72))),
        (None, dressup(124, "Crowns", "Crowns", 101, dress.position("crowns"), 9, 8, True, (58, 36), (400, 72))),
        (None, dressup(129, "Necklaces", "Necklaces", 102, dress.position("necklaces"), 4, 8, True, (36, 22), (490, 72))),
        (None, dressup(128, "Fin Jewels", "Fin", 102, dress.position("fin"), 3, 8, True, (115, 64), (580, 72))),
        (None, item(127, "Hair Shine", 8, position=(200, 146), z=7, count=1, prefix=D + "Shine/", applier=wardrobe,
                    applier_at=(320, 72))),
    ]


def fix_dressup_hair(entries):
    """The dress-up hair's pictures live beside the makeup hair's."""
    for _, d in entries:
        if d["Item Code"] == 125:
            d.update({"Subitems Name Prefix": M + "Hair/Images/Dressup/", "Thumbnails Name Prefix": M + "Hair/Thumbs/Dressup/",
                      "Applier Name": M + "Hair/Thumbs/Dressup/2.png"})
    return entries


def erasers():
    pad, remover, sponge = TOOLS + "cottonpad.png", TOOLS + "remover.png", TOOLS + "sponge.png"

    def eraser(category, page, size, image=pad, at=(430, 70), bottle=(remover, (540, 66))):
        d = {"Image Name": image, "Category Code": category, "Page Number": page, "Position": point(at),
             "Hold Position Offset": "{0,0}", "Size": size, "HasBottle": bottle is not None}
        if bottle:
            d.update({"Bottle Name": bottle[0], "Bottle Position": point(bottle[1])})
        return d

    return [("Lipstick, page 2", eraser(105, 2, 12)), ("Blush, page 3", eraser(106, 3, 22)),
            ("Eye shadow, page 4", eraser(107, 4, 14)), ("Glitter, page 6", eraser(109, 6, 20)),
            ("Face gems, page 7: the sponge", eraser(111, 7, 24, sponge, (220, 70), None))]


# ---------------------------------------------------------------------------------------- writing

def value_xml(v, indent):
    pad = "\t" * indent
    if isinstance(v, bool):
        return f"{pad}<{'true' if v else 'false'}/>"
    if isinstance(v, int):
        return f"{pad}<integer>{v}</integer>"
    if isinstance(v, float):
        return f"{pad}<real>{fmt(v)}</real>"
    if isinstance(v, list):
        return f"{pad}<array/>"
    text = str(v).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
    return f"{pad}<string>{text}</string>"


def plist(header, entries):
    out = ['<?xml version="1.0" encoding="UTF-8"?>',
           '<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">',
           f"<!-- {header} -->", '<plist version="1.0">', "<array>"]
    for comment, d in entries:
        if comment:
            out.append(f"\t<!-- {comment} -->")
        out.append("\t<dict>")
        for key, v in d.items():
            out.append(f"\t\t<key>{key}</key>")
            out.append(value_xml(v, 2))
        out.append("\t</dict>")
    out += ["</array>", "</plist>", ""]
    return "\n".join(out)


FILES = {
    "MakeupData.plist": lambda: plist(
        "The makeup and dress-up items, parents before their children. Written by tools/content/makeup_data.py "
        "from the frames the pictures are drawn in; edit the script, not this file.", fix_dressup_hair(items())),
    "MakeupEraserData.plist": lambda: plist(
        "One eraser for every painted or rubbed-off category, on the page of its items. Written by "
        "tools/content/makeup_data.py; edit the script, not this file.", erasers()),
}


def main(argv=None):
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--check", action="store_true", help="fail if a file is not what this script writes")
    ap.add_argument("--resources", default=RESOURCES)
    args = ap.parse_args(argv)
    stale = []
    for name, make in FILES.items():
        path = os.path.join(args.resources, name)
        text = make()
        old = open(path, encoding="utf-8").read() if os.path.exists(path) else None
        if args.check:
            if old != text:
                stale.append(name)
        elif old != text:
            with open(path, "w", encoding="utf-8") as f:
                f.write(text)
    for name in stale:
        print(f"resources/{name} is not what tools/art/makeup_data.py writes; run it", file=sys.stderr)
    return 1 if stale else 0


if __name__ == "__main__":
    sys.exit(main())
