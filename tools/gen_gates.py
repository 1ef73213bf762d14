#!/usr/bin/env python3
"""Writes the pose-gate content: boards with the cut-outs of the skater's three poses, the shadow
figures standing in them, their animators and materials, and the array holders the gates load per
pose set. Run from the repository root after changing a pose outline, the pose colours or the sizes."""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")

# Right-hand halves of the cut-outs, from the head top down to the ground (x right, y up, metres,
# feet at 0), traced around the skater's poses seen from behind: A arms up in a Y, B arms out in a
# T, C crouched with the fists before the face. A None entry is mirrored from the other half.
HALF = {
    "A": [(0, 1.86), (0.12, 1.82), (0.17, 1.70), (0.10, 1.56), (0.162, 1.515), (0.502, 2.095),
          (0.63, 2.137), (0.658, 2.005), (0.318, 1.425), (0.25, 1.25), (0.21, 0.95), (0.25, 0.84),
          (0.23, 0.45), (0.21, 0.12), (0.21, 0)],
    "B": [(0, 1.86), (0.12, 1.82), (0.17, 1.70), (0.10, 1.58), (0.22, 1.55), (0.90, 1.55),
          (0.98, 1.47), (0.92, 1.36), (0.30, 1.36), (0.25, 1.22), (0.21, 0.95), (0.25, 0.84),
          (0.26, 0.45), (0.27, 0.24), (0.06, 0.20), (0.05, 0)],
    "C": [(0, 1.45), (0.12, 1.41), (0.15, 1.32), (0.22, 1.38), (0.32, 1.34), (0.35, 1.22),
          (0.43, 1.00), (0.36, 0.91), (0.28, 0.86), (0.30, 0.62), (0.35, 0.42), (0.27, 0.12),
          (0.24, 0)],
}
# B's left half keeps both legs down: the trailing right leg is the one lifted.
LEFT = {
    "B": [(0, 1.86), (0.12, 1.82), (0.17, 1.70), (0.10, 1.58), (0.22, 1.55), (0.90, 1.55),
          (0.98, 1.47), (0.92, 1.36), (0.30, 1.36), (0.25, 1.22), (0.21, 0.95), (0.25, 0.84),
          (0.23, 0.45), (0.21, 0.12), (0.21, 0)],
}
MARGIN = (1.12, 1.06)   # the cut-out is a little larger than she is
BOARD_W, BOARD_H, DEPTH = 1.3, 2.7, 0.12
COMBO_BASE, POST = 1.22, 0.22  # the combo gate's cut-out starts at her jump's height, on two posts
SHADOW_SCALE = 0.92
SHADOW_PIVOT = 1.2  # shadow roots sit this high above the feet (the combo one at 2.42 above its gate)


def r(v):
    return round(v, 3)


def figure(pose):
    """The whole cut-out: from the left foot on the ground up over the head and down to the right foot."""
    right = [(x * MARGIN[0], y * MARGIN[1]) for x, y in HALF[pose]]
    left = [(-x * MARGIN[0], y * MARGIN[1]) for x, y in LEFT.get(pose, HALF[pose])]
    # left foot up to the head top, then the right side down to the right foot
    return list(reversed(left[1:])) + right


def board_outline(pose, base=0.0):
    fig = figure(pose)
    top = base + BOARD_H
    pts = [(-BOARD_W, 0)]
    if base > 0:
        pts += [(-BOARD_W + POST, 0), (-BOARD_W + POST, base)]
    pts += [(x, y + base) for x, y in fig]  # the notch, entered at the left foot
    if base > 0:
        pts += [(BOARD_W - POST, base), (BOARD_W - POST, 0)]
    pts += [(BOARD_W, 0), (BOARD_W, top), (-BOARD_W, top)]
    return [[r(x), r(y)] for x, y in pts]


def shadow_outline(pose):
    return [[r(x * SHADOW_SCALE), r(y * SHADOW_SCALE)] for x, y in figure(pose)]


def write(rel, obj, comment):
    path = os.path.join(ROOT, rel)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w") as f:
        f.write("// " + comment + " Written by tools/gen_gates.py.\n")
        f.write(json.dumps(obj, separators=(", ", ": ")) + "\n")


def clip(name, length, tracks):
    return {"name": name, "length": length, "loop": False, "tracks": tracks}


def controllers():
    board = {
        "name": "GateBoard",
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsDown", "type": "trigger"}],
        "layers": [{
            "name": "Base", "weight": 1, "defaultState": "Idle",
            "states": [
                {"name": "Idle"},
                # passed: the board tips over away from her
                {"name": "Attack", "clip": clip("BoardAttack", 0.4, [
                    {"path": "Pivot", "euler": {"x": [[0, 0], [0.15, -12], [0.4, 86]]}}])},
                # combo gate failed: the board drops through the ice
                {"name": "Down", "clip": clip("BoardDown", 0.6, [
                    {"path": "Pivot", "position": {"y": [[0, 0], [0.6, -4.5]]},
                     "euler": {"z": [[0, 0], [0.6, 18]]}}])},
            ],
            "anyStateTransitions": [
                {"to": "Attack", "conditions": [{"parameter": "Attack"}]},
                {"to": "Down", "conditions": [{"parameter": "IsDown"}]},
            ],
        }],
    }
    shadow = {
        "name": "GateShadow",
        "parameters": [{"name": "Attack", "type": "trigger"}, {"name": "IsDown", "type": "trigger"}],
        "layers": [{
            "name": "Base", "weight": 1, "defaultState": "Idle",
            "states": [
                {"name": "Idle"},
                # the figure leaps up and shrinks away as she takes its place
                {"name": "Attack", "clip": clip("ShadowAttack", 0.35, [
                    {"path": "Figure", "position": {"y": [[0, -SHADOW_PIVOT], [0.35, -SHADOW_PIVOT + 1.4]]},
                     "scale": {"x": [[0, 1], [0.35, 0]], "y": [[0, 1], [0.35, 0]], "z": [[0, 1], [0.35, 0]]}}])},
                {"name": "Down", "clip": clip("ShadowDown", 0.3, [
                    {"path": "Figure", "scale": {"x": [[0, 1], [0.3, 0]], "y": [[0, 1], [0.3, 0]]}}])},
            ],
            "anyStateTransitions": [
                {"to": "Attack", "conditions": [{"parameter": "Attack"}]},
                {"to": "Down", "conditions": [{"parameter": "IsDown"}]},
            ],
        }],
    }
    for name, c in (("GateBoard", board), ("GateShadow", shadow)):
        path = os.path.join(ROOT, "Animators", name + ".controller.json")
        with open(path, "w") as f:
            json.dump(c, f, indent=1)
            f.write("\n")


def main():
    data = None
    with open(os.path.join(ROOT, "Assets/Data/DataGame.asset")) as f:
        text = "\n".join(l for l in f.read().splitlines() if not l.lstrip().startswith("//"))
        data = json.loads(text)
    sets = [s["Array"] for s in data["Fields"]["Player"]["PoseSetColors"]]
    controllers()
    write("Assets/Materials/Gate/Shadow.mat",
          {"Shader": "Shaders/VertexColor", "Properties": {"_Color": [0.08, 0.08, 0.2, 0.55]}},
          "The translucent shadow figure standing in a gate's cut-out.")
    for pose in "ABC":
        write(f"Assets/Prefabs/Game/Gate/Shadow{pose}.prefab", {
            "Name": f"Shadow{pose}", "Transform": {"Position": [0, SHADOW_PIVOT, 0]},
            "Components": [{"Type": "Animator", "Fields": {"controller": "Animators/GateShadow"}}],
            "Children": [{"Name": "Figure", "Transform": {"Position": [0, -SHADOW_PIVOT, 0]},
                          "Components": [
                              {"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Extrude", "depth": 0.04,
                                                                         "outline": shadow_outline(pose)}}},
                              {"Type": "MeshRenderer", "Fields": {"sharedMaterials": ["Assets/Materials/Gate/Shadow.mat"]}}]}]},
            f"The shadow figure of pose {pose}; its root is the pivot {SHADOW_PIVOT} m above the feet.")
    for s, colours in enumerate(sets):
        for p, pose in enumerate("ABC"):
            write(f"Assets/Materials/Gate/Board{pose}{s}.mat",
                  {"Shader": "Shaders/Lit", "Properties": {"_Color": colours[p], "_RimColor": [1, 1, 1, 1], "_RimPower": 3}},
                  f"Gate boards of pose {pose} in pose set {s}.")
            for kind, base in (("Board", 0.0), ("ComboBoard", COMBO_BASE)):
                write(f"Assets/Prefabs/Game/Gate/{kind}{pose}{s}.prefab", {
                    "Name": f"{kind}{pose}",
                    "Components": [{"Type": "Animator", "Fields": {"controller": "Animators/GateBoard"}}],
                    "Children": [{"Name": "Pivot", "Children": [{"Name": "Mesh", "Components": [
                        {"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Extrude", "depth": DEPTH,
                                                                   "outline": board_outline(pose, base)}}},
                        {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [f"Assets/Materials/Gate/Board{pose}{s}.mat"]}}]}]}]},
                    f"A {'raised combo ' if base else ''}gate board with the cut-out of pose {pose}, pose set {s}.")
        for kind in ("Board", "ComboBoard"):
            write(f"Assets/Prefabs/Game/PoseSet/{kind}/{s}.prefab", {
                "Name": f"{kind}{s}",
                "Components": [{"Type": "Frostline.App.Game.Res.TemplateArrayHolder", "Fields": {
                    "_Data": [f"Assets/Prefabs/Game/Gate/{kind}{pose}{s}.prefab" for pose in "ABC"]}}]},
                f"The {kind.lower()} templates of poses A, B and C in pose set {s}.")
        write(f"Assets/Prefabs/Game/PoseSet/Shadow/{s}.prefab", {
            "Name": f"Shadow{s}",
            "Components": [{"Type": "Frostline.App.Game.Res.TemplateArrayHolder", "Fields": {
                "_Data": [f"Assets/Prefabs/Game/Gate/Shadow{pose}.prefab" for pose in "ABC"]}}]},
            f"The shadow figures of poses A, B and C for pose set {s}.")


if __name__ == "__main__":
    main()
