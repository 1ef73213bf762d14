#!/usr/bin/env python3
"""Gives the interface's panels and buttons rounded corners: their Image components get the
rounded-rectangle sprite drawn sliced (corners kept at their size). Rerun after adding screens;
it edits the named objects of the listed prefabs in place and leaves everything else alone."""
import json
import re
import sys
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent / "content"
PANEL = "Assets/Textures/UI/Panel.png"  # 256 x 128, corner radius 30
PILL = "Assets/Textures/UI/Pill.png"    # 256 x 64, fully round ends
CIRCLE = "Assets/Textures/UI/Circle.png"  # 128 x 128 (no border: drawn whole)

# prefab -> {object name: (sprite, border px, pixels per unit)}
ROUNDED = {
    "Assets/Prefabs/UI/Screens/Top.prefab": {"TapHint": (PILL, 31, 1.0), "ShopButton": (PANEL, 32, 1.6),
                                             "Face": (PANEL, 32, 1.8)},
    "Assets/Prefabs/UI/Screens/Result.prefab": {"Frame": (PANEL, 32, 0.8), "Panel": (PANEL, 32, 0.9),
                                                "Header": (PANEL, 32, 0.9),
                                                "Map": (PANEL, 32, 1.2), "GetMoney": (PILL, 31, 0.75),
                                                "Icon": (PANEL, 32, 2.4), "NextButton": (PANEL, 32, 1.1),
                                                "Face": (PANEL, 32, 1.3)},
    "Assets/Prefabs/UI/Screens/Review.prefab": {"Frame": (PANEL, 32, 0.8), "Panel": (PANEL, 32, 0.9),
                                                "ReviewCancelButton": (PANEL, 32, 1.3),
                                                "ReviewDecideButton": (PANEL, 32, 1.3)},
    "Assets/Prefabs/UI/Screens/Failed.prefab": {"TapHint": (PILL, 31, 0.65)},
    "Assets/Prefabs/UI/NewCostume.prefab": {"Ribbon": (PANEL, 32, 1.0), "Plate": (PANEL, 32, 1.0),
                                            "NextButton": (PANEL, 32, 1.1), "VideoButton": (PANEL, 32, 1.1),
                                            "LaterButton": (PILL, 31, 1.0)},
    "Assets/Prefabs/UI/BonusStart.prefab": {"TryItButton": (PANEL, 32, 1.0)},
    "Assets/Prefabs/UI/MessagePopup.prefab": {"Panel": (PANEL, 32, 0.9), "Left": (PANEL, 32, 1.3),
                                              "Right": (PANEL, 32, 1.3), "Center": (PANEL, 32, 1.3)},
    "Assets/Prefabs/UI/SliderPanel.prefab": {"Cursor": (CIRCLE, 0, 1.0), "Handle": (PILL, 31, 1.8),
                                             "Bar": (PILL, 31, 1.0)},
    "Assets/Prefabs/UI/CoinOverlay.prefab": {"Panel": (PILL, 31, 1.1), "Icon": (CIRCLE, 0, 1.0)},
}


def edit(text, names):
    """Sets the sprite fields of the Image components on the named objects, keeping the file's
    own layout: each object's "Name" line is followed to its first Image component."""
    count = 0
    for name, (sprite, border, ppu) in names.items():
        pos = 0
        while True:
            m = re.compile(r'"Name":\s*"%s"' % re.escape(name)).search(text, pos)
            if not m:
                break
            pos = m.end()
            img = re.compile(r'\{\s*"Type":\s*"Image",\s*"Fields":\s*\{')
            hit = img.search(text, m.end())
            nxt = re.compile(r'"Name":\s*"').search(text, m.end())
            if not hit or (nxt and nxt.start() < hit.start()):
                continue
            start = hit.end()
            depth, i = 1, start
            while depth:
                depth += {"{": 1, "}": -1}.get(text[i], 0)
                i += 1
            fields = text[start:i - 1]
            fields = re.sub(r',?\s*"(sprite|type|border|pixelsPerUnitMultiplier)":\s*(\[[^\]]*\]|"[^"]*"|[\d.]+)', "", fields)
            fields = fields.strip().lstrip(",").strip()
            add = '"sprite": "%s", "type": "Sliced", "border": [%d, %d, %d, %d], "pixelsPerUnitMultiplier": %s' % (
                sprite, border, border, border, border, ppu)
            fields = (fields + ", " + add) if fields else add
            text = text[:start] + fields + text[i - 1:]
            count += 1
    return text, count


def main():
    for rel, names in ROUNDED.items():
        path = ROOT / rel
        text, n = edit(path.read_text(), names)
        json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))  # still valid
        path.write_text(text)
        print(f"{rel}: {n} images rounded")
    return 0


if __name__ == "__main__":
    sys.exit(main())
