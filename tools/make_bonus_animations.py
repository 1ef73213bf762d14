#!/usr/bin/env python3
"""Builds the bonus animation set: content/Animators/SkaterBonus.controller.json and its own clips
under content/Animators/SkaterBonus/. It keeps the skater controller's parameters, states and
transitions (so every trigger the skater's animator driver sends still lands) and replaces the start,
the middle pose of the skating blend and the spin with the bonus stage's own, more festive moves.

    python3 tools/make_bonus_animations.py
"""

import json
import os
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


def clip(name, length, loop, tracks):
    return {"name": name, "length": length, "loop": loop, "tracks": tracks}


def euler(path, x=0, y=0, z=0):
    return {"path": path, "euler": {"x": x, "y": y, "z": z}}


# Gliding with the arms spread like wings that slowly beat, the free leg raised behind.
GLIDE = clip("Glide", 1.6, True, [
    {"path": "Body", "position": {"y": [[0, 0.9], [0.8, 0.94], [1.6, 0.9]]},
     "euler": {"x": 0, "y": 0, "z": [[0, -4], [0.8, 4], [1.6, -4]]}},
    euler("Body/Chest", x=-8),
    euler("Body/Chest/Head", x=-10),
    euler("Body/Chest/ArmL", z=[[0, -105], [0.4, -80], [0.8, -105], [1.2, -80], [1.6, -105]]),
    euler("Body/Chest/ArmR", z=[[0, 105], [0.4, 80], [0.8, 105], [1.2, 80], [1.6, 105]]),
    euler("Body/Chest/ArmL/ForearmL", z=[[0, 10], [0.4, -15], [0.8, 10], [1.2, -15], [1.6, 10]]),
    euler("Body/Chest/ArmR/ForearmR", z=[[0, -10], [0.4, 15], [0.8, -10], [1.2, 15], [1.6, -10]]),
    euler("Body/LegL"),
    euler("Body/LegR", x=50),
    euler("Body/LegL/ShinL"),
    euler("Body/LegR/ShinR", x=-20),
])

# The fever in a bonus stage: a fast pirouette with the arms raised over the head.
TWIRL = clip("Twirl", 0.6, True, [
    {"path": "Body", "position": {"y": 0.93}, "euler": {"x": 0, "y": [[0, 0], [0.3, 180], [0.6, 360]], "z": 0}},
    euler("Body/Chest"),
    euler("Body/Chest/ArmL", z=-175),
    euler("Body/Chest/ArmR", z=175),
    euler("Body/Chest/ArmL/ForearmL", z=-30),
    euler("Body/Chest/ArmR/ForearmR", z=30),
    euler("Body/LegL"),
    euler("Body/LegR", z=-8),
    euler("Body/LegL/ShinL"),
    euler("Body/LegR/ShinR", x=60),
])

# The start of a bonus run: a little jump with both arms thrown up.
CHEER = clip("Cheer", 0.8, False, [
    {"path": "Body", "position": {"y": [[0, 0.9], [0.25, 1.15], [0.5, 0.9], [0.8, 0.9]]}},
    euler("Body/Chest", x=[[0, 0], [0.25, -12], [0.8, 0]]),
    euler("Body/Chest/ArmL", z=[[0, -30], [0.25, -170], [0.8, -100]]),
    euler("Body/Chest/ArmR", z=[[0, 30], [0.25, 170], [0.8, 100]]),
    euler("Body/LegL", x=[[0, 0], [0.25, -25], [0.5, 0]]),
    euler("Body/LegR", x=[[0, 0], [0.25, -25], [0.5, 0]]),
    euler("Body/LegL/ShinL", x=[[0, 0], [0.25, 50], [0.5, 0]]),
    euler("Body/LegR/ShinR", x=[[0, 0], [0.25, 50], [0.5, 0]]),
])

OWN = {"Start": CHEER, "Spin": TWIRL}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    anim = os.path.join(out, "Animators")
    with open(os.path.join(ROOT, "Animators", "Skater.controller.json"), encoding="utf-8") as f:
        ctrl = json.load(f)
    ctrl["name"] = "SkaterBonus"
    for state in ctrl["layers"][0]["states"]:
        if state["name"] in OWN:
            state["clip"] = f"SkaterBonus/{OWN[state['name']]['name']}.clip.json"
        if state["name"] == "Skate":
            for child in state["blendTree"]["children"]:
                if child["threshold"] == 0.5:
                    child["clip"] = "SkaterBonus/Glide.clip.json"
    os.makedirs(os.path.join(anim, "SkaterBonus"), exist_ok=True)
    for c in (GLIDE, TWIRL, CHEER):
        with open(os.path.join(anim, "SkaterBonus", c["name"] + ".clip.json"), "w", encoding="utf-8") as f:
            json.dump(c, f)
            f.write("\n")
    with open(os.path.join(anim, "SkaterBonus.controller.json"), "w", encoding="utf-8") as f:
        json.dump(ctrl, f, indent=2)
        f.write("\n")


if __name__ == "__main__":
    main()
