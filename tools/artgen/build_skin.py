#!/usr/bin/env python3
"""Builds one skin folder: SkinSetting.ini, every picture it names, MainForm_Frame.rgn
and the 3D subfolder.

Pictures come from a drawn SVG in the art folder (same stem as the picture) or from the
generated widgets; both are recoloured by the skin's palette.map and rasterised with
rsvg-convert at the size the skin gives the picture.

usage: build_skin.py SKIN_SOURCE_DIR ART_DIR OUT_DIR [--rsvg PATH] [--svg-dir DIR]
"""
import argparse
import os
import shutil
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import encode_text  # noqa: E402
import palette  # noqa: E402
import region  # noqa: E402
import skinini  # noqa: E402
from widgets import WIDGETS  # noqa: E402

WINDOW_RADIUS = 14
LINK_MODE_KEYS = ("D3AlphaIndepImage", "D3AlphaDepImage", "D3AlphaInvImage",
                  "D3BetaIndepImage", "D3BetaDepImage", "D3BetaInvImage")


def picture_svg(stem, width, height, art_dir):
    drawn = os.path.join(art_dir, stem + ".svg")
    if os.path.exists(drawn):
        with open(drawn, encoding="utf-8") as f:
            return f.read()
    if stem in WIDGETS:
        return WIDGETS[stem](width, height)
    raise SystemExit(f"no drawing for picture '{stem}' ({width} x {height})")


def rasterise(rsvg, svg_path, png_path, width, height):
    subprocess.run([rsvg, "-w", str(width), "-h", str(height), "-o", png_path, svg_path],
                   check=True)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("skin")
    parser.add_argument("art")
    parser.add_argument("out")
    parser.add_argument("--rsvg", default="rsvg-convert")
    parser.add_argument("--svg-dir")
    args = parser.parse_args()

    ini_path = os.path.join(args.skin, "SkinSetting.ini")
    sizes = skinini.picture_sizes(skinini.read(ini_path))
    mapping = palette.load_map(os.path.join(args.skin, "palette.map")
                               if os.path.exists(os.path.join(args.skin, "palette.map")) else None)
    svg_dir = args.svg_dir or os.path.join(args.out, ".svg")
    os.makedirs(args.out, exist_ok=True)
    os.makedirs(svg_dir, exist_ok=True)

    for name, (width, height) in sorted(sizes.items()):
        stem, ext = os.path.splitext(name)
        if ext.lower() != ".png":
            raise SystemExit(f"{name}: pictures are drawn as PNG")
        svg = palette.recolour(picture_svg(stem, width, height, args.art), mapping)
        svg_path = os.path.join(svg_dir, stem + ".svg")
        with open(svg_path, "w", encoding="utf-8") as f:
            f.write(svg)
        rasterise(args.rsvg, svg_path, os.path.join(args.out, name), width, height)

    with open(ini_path, encoding="utf-8") as f:
        skin_text = encode_text.encode(f.read())
    with open(os.path.join(args.out, "SkinSetting.ini"), "wb") as f:
        f.write(skin_text)
    region.write_region(os.path.join(args.out, "MainForm_Frame.rgn"), 800, 500, WINDOW_RADIUS)

    folder3d = os.path.join(args.out, "3D")
    os.makedirs(folder3d, exist_ok=True)
    values = skinini.read(ini_path)
    for key in LINK_MODE_KEYS:
        name = skinini.picture_file(values, key)
        shutil.copyfile(os.path.join(args.out, name), os.path.join(folder3d, name))


if __name__ == "__main__":
    main()
