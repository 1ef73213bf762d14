#!/usr/bin/env python3
"""Draws the title screen's wordmark: content/Assets/Textures/UI/Logo.png ("Frostline") and its
Chinese variant Logo_cn.png, which the title's ImageSetter shows on Chinese devices at its own size.

A frosty gradient fill inside a thick dark-blue outline, over a soft drop shadow, cropped to the
drawing. Needs ImageMagick's convert and the DejaVu and WenQuanYi Micro Hei fonts (the same faces
the game draws Latin and Chinese labels with). Run from anywhere: python3 tools/make_logos.py
"""
import os
import subprocess
import tempfile

OUT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content", "Assets", "Textures", "UI")
LATIN = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
CHINESE = "/usr/share/fonts/truetype/wqy/wqy-microhei.ttc"
OUTLINE = "#173A6B"
SHADOW = "#0A1E3A"
FILL = "#FFFFFF-#7CC8F8"  # top to bottom

WORDMARKS = [
    # file, text, font, point size, extra stroke on the fill (a bolder face where the font has none)
    ("Logo.png", "Frostline", LATIN, 118, 0),
    ("Logo_cn.png", "冰雪滑行", CHINESE, 124, 3),
]


def convert(*args):
    subprocess.run(["convert", *args], check=True)


def wordmark(name, text, font, size, bold, tmp):
    w, h = 760, 240
    canvas = ["-size", "%dx%d" % (w, h), "xc:none", "-font", font, "-pointsize", str(size), "-gravity", "center"]
    outline, mask, fill, body = (os.path.join(tmp, n + ".png") for n in ("outline", "mask", "fill", "body"))
    convert(*canvas, "-fill", OUTLINE, "-stroke", OUTLINE, "-strokewidth", str(20 + bold), "-annotate", "+0+0", text,
            "PNG32:" + outline)
    stroke = ["-stroke", "white", "-strokewidth", str(bold)] if bold else []
    convert(*canvas, "-fill", "white", *stroke, "-annotate", "+0+0", text, "PNG32:" + mask)
    convert("-size", "%dx%d" % (w, h), "gradient:" + FILL, mask, "-alpha", "on", "-compose", "DstIn", "-composite",
            "PNG32:" + fill)
    convert(outline, fill, "-compose", "Over", "-composite", "PNG32:" + body)
    convert(body, "(", "+clone", "-background", SHADOW, "-shadow", "50x3+0+5", ")", "+swap", "-background", "none",
            "-layers", "merge", "+repage", "-trim", "+repage", "-bordercolor", "none", "-border", "4",
            "-strip", "PNG32:" + os.path.join(OUT, name))


def main():
    with tempfile.TemporaryDirectory() as tmp:
        for mark in WORDMARKS:
            wordmark(*mark, tmp)


if __name__ == "__main__":
    main()
