#!/usr/bin/env python3
"""Builds the costume models content/Resources/Costumes/<No>.prefab and their Simplified-Chinese
variants content/Resources/CNCostumes/<No>.prefab from the skater's built-in model (costume 0 is
that model unchanged), plus the accent materials under content/Assets/Materials/Costumes/.

The bonus stages' figure content/Assets/Prefabs/Game/SkaterBonus.prefab is the whole skater
template with a model of its own and no costume changer.

Every costume keeps the skater's joint layout (so the skater's clips move it), its animator and the
centre-of-gravity joint. Dress parts use the pose-colour material, so the pose colour (on the skater)
or the unlock colour (in the showcase and the shop) tints them; hats, scarves, hair and the other
accents use lit materials of their own and keep their colours. The Chinese variants add one detail:
a red knot charm on the hair.

    python3 tools/make_costumes.py
"""

import copy
import json
import os
import re
import sys

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")
SKATER = os.path.join(ROOT, "Assets/Prefabs/Game/Skater.prefab")
MAT_DIR = "Assets/Materials/Costumes"
COSTUME_MAT = "Assets/Materials/Skater/Costume.mat"

# Accent materials: name -> (colour, rim colour, rim power).
MATERIALS = {
    "HairBlonde": ("#E9C46A", None, None),
    "HairBlack": ("#22202A", None, None),
    "HairSilver": ("#DCE3EE", [0.5, 0.6, 0.8, 1], 2.0),
    "HairAuburn": ("#8C3B22", None, None),
    "HairCopper": ("#B5652B", None, None),
    "HairTeal": ("#2F5D62", None, None),
    "Red": ("#D62828", [0.4, 0.1, 0.1, 1], 3.0),
    "Gold": ("#F2C14E", [0.7, 0.6, 0.3, 1], 2.0),
    "Straw": ("#E8C77A", None, None),
    "Ribbon": ("#E05A8A", None, None),
    "Flower": ("#FF8FB8", [0.5, 0.3, 0.4, 1], 2.5),
    "Wool": ("#3E8E5B", None, None),
    "WoolWhite": ("#F7F7F2", None, None),
    "Navy": ("#23395B", None, None),
    "Orange": ("#F28C28", None, None),
    "Fur": ("#FFF4E6", [0.6, 0.6, 0.6, 1], 2.0),
    "Ice": ("#A8DAFF", [0.7, 0.85, 1.0, 1], 1.5),
    "Cape": ("#5B7DB1", [0.3, 0.4, 0.6, 1], 3.0),
    "TightsWhite": ("#EDEFF5", None, None),
    "TightsPink": ("#F3B6C8", None, None),
    "SkateGold": ("#F2D27A", [0.6, 0.5, 0.3, 1], 2.0),
    "Black": ("#2B2B2B", None, None),
}


def mat(name):
    return f"{MAT_DIR}/{name}.mat"


def read_json(path):
    text = open(path, encoding="utf-8").read()
    return json.loads(re.sub(r"^\s*//.*$", "", text, flags=re.M))


def node(model, path):
    cur = model
    for part in path.split("/"):
        cur = next(c for c in cur.get("Children", []) if c["Name"] == part)
    return cur


def part(name, pos, mesh, material, rot=None, scale=None, marker=False):
    t = {"Position": pos}
    if rot:
        t["Rotation"] = rot
    if scale:
        t["Scale"] = scale
    comps = [{"Type": "MeshFilter", "Fields": {"mesh": mesh}},
             {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [material]}}]
    if marker:
        comps.append({"Type": "Frostline.App.Game.Actor.DontChangeMaterial"})
    return {"Name": name, "Transform": t, "Components": comps}


# Swinging parts hang from a kinematic anchor body on their bone (the head or the chest): each is a
# light body pinned at its pivot by a spring joint, with its weight (a small solid sphere on the
# "Ignore Raycast" layer, which collides with nothing) towards its tip, so a kick swings it about
# the pivot and the spring brings it back to rest. They are cosmetic bodies: a run that draws
# nothing leaves them still.
SWING_LAYER = "Ignore Raycast"


def anchor(model, path):
    n = node(model, path)
    comps = n.setdefault("Components", [])
    if not any(c["Type"] == "Rigidbody" for c in comps):
        comps.append({"Type": "Rigidbody", "Fields": {"isKinematic": True, "useGravity": False}})


def swing(model, path, name, pos, length, mesh, material, rot=None, mesh_rot=None, spread=40, twist=20,
          spring=6.0, mass=0.4):
    """A part hung at `pos` under `path`, `length` long downwards (before `rot`)."""
    anchor(model, path)
    t = {"Position": pos}
    if rot:
        t["Rotation"] = rot
    mesh_t = {"Position": [0, -length / 2, 0]}
    if mesh_rot:
        mesh_t["Rotation"] = mesh_rot
    bone = {
        "Name": name, "Layer": SWING_LAYER, "Transform": t,
        "Components": [
            {"Type": "Rigidbody", "Fields": {"mass": mass, "drag": 0.5, "angularDrag": 3.0, "cosmetic": True}},
            {"Type": "SphereCollider", "Fields": {"center": [0, -length * 0.8, 0], "radius": 0.03}},
            {"Type": "ConfigurableJoint", "Fields": {
                "connectedBody": {"Ref": "@MODEL@/" + path},
                "xMotion": "Locked", "yMotion": "Locked", "zMotion": "Locked",
                "angularXMotion": "Limited", "angularYMotion": "Limited", "angularZMotion": "Limited",
                "lowAngularXLimit": -spread, "highAngularXLimit": spread * 1.5,
                "angularYLimit": twist, "angularZLimit": spread,
                "angularSpring": spring, "angularDamper": 0.35}}],
        "Children": [{"Name": name + "Mesh", "Transform": mesh_t,
                      "Components": [{"Type": "MeshFilter", "Fields": {"mesh": mesh}},
                                     {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [material]}}]}],
    }
    n = node(model, path)
    n.setdefault("Children", []).append(bone)
    return bone


def remove(model, path):
    parent_path, _, name = path.rpartition("/")
    n = node(model, parent_path)
    n["Children"] = [c for c in n.get("Children", []) if c["Name"] != name]


def add(model, path, *parts):
    n = node(model, path)
    n.setdefault("Children", []).extend(parts)


def set_material(model, path, material):
    n = node(model, path)
    for c in n["Components"]:
        if c["Type"] == "MeshRenderer":
            c["Fields"]["sharedMaterials"] = [material]


def set_mesh(model, path, mesh, pos=None):
    n = node(model, path)
    for c in n["Components"]:
        if c["Type"] == "MeshFilter":
            c["Fields"]["mesh"] = mesh
    if pos is not None:
        n["Transform"]["Position"] = pos


def legs(model, material):
    for side in "LR":
        set_material(model, f"Body/Leg{side}/Thigh{side}", material)
        set_material(model, f"Body/Leg{side}/Shin{side}/ShinMesh{side}", material)


def skates(model, material):
    for side in "LR":
        set_material(model, f"Body/Leg{side}/Shin{side}/Skate{side}/Boot{side}", material)


HEAD = "Body/Chest/Head"
PONYTAIL = HEAD + "/Ponytail"


def hair(model, material):
    """Hair colour for the cap of hair and the ponytail (when the costume keeps it)."""
    set_material(model, f"{HEAD}/Hair", material)
    try:
        set_material(model, f"{PONYTAIL}/PonytailMesh", material)
    except StopIteration:
        pass


def costume_1(m):  # Sakura: a double tutu, blonde pigtails with flower clips
    set_mesh(m, "Body/Skirt", {"shape": "Cylinder", "radius": 0.36, "height": 0.07}, [0, 0.02, 0])
    add(m, "Body", part("SkirtLower", [0, -0.05, 0], {"shape": "Cylinder", "radius": 0.3, "height": 0.07},
                        COSTUME_MAT))
    remove(m, PONYTAIL)
    hair(m, mat("HairBlonde"))
    for side, x in (("L", -0.15), ("R", 0.15)):
        swing(m, HEAD, f"Pigtail{side}", [x, 0.2, -0.05], 0.26, {"shape": "Capsule", "radius": 0.05, "height": 0.26},
              mat("HairBlonde"), rot=[0, 0, -20 if side == "L" else 20])
        add(m, HEAD, part(f"Flower{side}", [x * 0.95, 0.2, -0.02], {"shape": "Star", "points": 5, "radius": 0.06,
                          "innerRadius": 0.03, "depth": 0.03}, mat("Flower"), rot=[0, 90, 0]))
    legs(m, mat("TightsWhite"))


def costume_2(m):  # Sunny: a long skirt, a wide straw sun hat with a ribbon
    set_mesh(m, "Body/Skirt", {"shape": "Cone", "radius": 0.32, "height": 0.5}, [0, -0.12, 0])
    add(m, HEAD, part("HatBrim", [0, 0.22, 0], {"shape": "Cylinder", "radius": 0.3, "height": 0.02}, mat("Straw")),
        part("HatCrown", [0, 0.29, 0], {"shape": "Cylinder", "radius": 0.14, "height": 0.13}, mat("Straw")),
        part("HatBand", [0, 0.25, 0], {"shape": "Cylinder", "radius": 0.145, "height": 0.035}, mat("Ribbon")))
    for side, z in (("L", -8), ("R", 8)):
        swing(m, HEAD, f"HatRibbon{side}", [0.03 if side == "R" else -0.03, 0.25, -0.14], 0.22,
              {"shape": "Box", "size": [0.05, 0.22, 0.01]}, mat("Ribbon"), rot=[15, 0, z], spring=4.0, mass=0.2)
    hair(m, mat("HairAuburn"))


def costume_3(m):  # Mint: a knitted scarf with a hanging end, a beanie with a pompom
    add(m, "Body/Chest", part("Scarf", [0, 0.45, 0], {"shape": "Torus", "radius": 0.11, "tube": 0.05},
                              mat("Wool")))
    swing(m, "Body/Chest", "ScarfEnd", [0.08, 0.44, 0.12], 0.28, {"shape": "Box", "size": [0.09, 0.28, 0.035]},
          mat("Wool"), rot=[-10, 0, 8])
    add(m, HEAD, part("Beanie", [0, 0.17, -0.01], {"shape": "Sphere", "radius": 0.15}, mat("Wool"),
                      scale=[1, 0.8, 1]),
        part("BeanieCuff", [0, 0.13, -0.01], {"shape": "Cylinder", "radius": 0.152, "height": 0.05},
             mat("WoolWhite")),
        part("Pompom", [0, 0.31, -0.01], {"shape": "Sphere", "radius": 0.05}, mat("WoolWhite")))
    hair(m, mat("HairCopper"))
    legs(m, mat("TightsWhite"))


def costume_4(m):  # Lilac: a gold tiara with a jewel, long dark hair, a long bell skirt
    set_mesh(m, "Body/Skirt", {"shape": "Cone", "radius": 0.34, "height": 0.42}, [0, -0.08, 0])
    remove(m, PONYTAIL)
    hair(m, mat("HairBlack"))
    swing(m, HEAD, "LongHair", [0, 0.17, -0.09], 0.42, {"shape": "Capsule", "radius": 0.12, "height": 0.42},
          mat("HairBlack"), spread=25, twist=10, spring=10.0)
    add(m, HEAD, part("Tiara", [0, 0.22, 0.01], {"shape": "Torus", "radius": 0.11, "tube": 0.012}, mat("Gold"),
             rot=[-12, 0, 0]),
        # The jewel keeps its own lilac shade although it uses the pose-colour material.
        part("Jewel", [0, 0.26, 0.11], {"shape": "Diamond", "radius": 0.035, "height": 0.07}, mat("JewelLilac"),
             marker=True))
    skates(m, mat("SkateGold"))


def costume_5(m):  # Peach: fluffy earmuffs and mittens, a short flared skirt
    set_mesh(m, "Body/Skirt", {"shape": "Cone", "radius": 0.3, "height": 0.2}, [0, 0.02, 0])
    add(m, HEAD, part("EarmuffL", [-0.14, 0.08, 0], {"shape": "Sphere", "radius": 0.065}, mat("Fur")),
        part("EarmuffR", [0.14, 0.08, 0], {"shape": "Sphere", "radius": 0.065}, mat("Fur")),
        part("EarmuffBand", [0, 0.12, 0], {"shape": "Torus", "radius": 0.145, "tube": 0.015}, mat("Orange"),
             rot=[0, 0, 90], scale=[1, 1, 0.9]))
    for side in "LR":
        add(m, f"Body/Chest/Arm{side}/Forearm{side}/Hand{side}",
            part(f"Mitten{side}", [0, -0.01, 0], {"shape": "Sphere", "radius": 0.075}, mat("Fur")))
    hair(m, mat("HairCopper"))
    legs(m, mat("TightsWhite"))


def costume_6(m):  # Aqua: a sporty cap with a visor, a striped scarf, shorts instead of a skirt
    set_mesh(m, "Body/Skirt", {"shape": "Cylinder", "radius": 0.2, "height": 0.16}, [0, -0.02, 0])
    add(m, HEAD, part("Cap", [0, 0.19, -0.01], {"shape": "Sphere", "radius": 0.148}, mat("Navy"), scale=[1, 0.6, 1]),
        part("Visor", [0, 0.17, 0.14], {"shape": "Box", "size": [0.2, 0.02, 0.12]}, mat("Navy"), rot=[-8, 0, 0]))
    add(m, "Body/Chest", part("Scarf", [0, 0.45, 0], {"shape": "Torus", "radius": 0.11, "tube": 0.045},
                              mat("WoolWhite")),
        part("ScarfStripe", [0, 0.45, 0], {"shape": "Torus", "radius": 0.113, "tube": 0.047}, mat("Red"),
             scale=[1, 0.4, 1]))
    swing(m, "Body/Chest", "ScarfEnd", [-0.09, 0.43, 0.12], 0.26, {"shape": "Box", "size": [0.08, 0.26, 0.03]},
          mat("Red"), rot=[-10, 0, -8])
    hair(m, mat("HairTeal"))
    legs(m, mat("Black"))


def costume_7(m):  # Snow Queen: an ice crown, a cape, silver hair, a long skirt
    set_mesh(m, "Body/Skirt", {"shape": "Cone", "radius": 0.36, "height": 0.55}, [0, -0.14, 0])
    hair(m, mat("HairSilver"))
    add(m, HEAD, part("Crown", [0, 0.27, 0.02], {"shape": "Star", "points": 7, "radius": 0.12,
                      "innerRadius": 0.08, "depth": 0.04}, mat("Ice")),
        part("CrownTip", [0, 0.33, 0.06], {"shape": "Diamond", "radius": 0.03, "height": 0.09}, mat("Ice")))
    swing(m, "Body/Chest", "Cape", [0, 0.5, -0.17], 0.62, {"shape": "Box", "size": [0.42, 0.62, 0.02]},
          mat("Cape"), rot=[8, 0, 0], spread=30, twist=8, spring=12.0, mass=0.6)
    add(m, "Body/Chest", part("Collar", [0, 0.44, -0.06], {"shape": "Cylinder", "radius": 0.15, "height": 0.06}, mat("Fur")))
    legs(m, mat("TightsWhite"))
    skates(m, mat("Ice"))


def costume_0(m):  # the built-in model as it is
    pass


COSTUMES = [costume_0, costume_1, costume_2, costume_3, costume_4, costume_5, costume_6, costume_7]
TITLES = ["Ice Blue", "Sakura", "Sunny", "Mint", "Lilac", "Peach", "Aqua", "Snow Queen"]


def chinese_detail(m):
    # A red knot charm with a tassel on the right of the hair.
    add(m, HEAD, part("Knot", [0.12, 0.18, 0.06], {"shape": "Diamond", "radius": 0.035, "height": 0.07},
                      mat("Red"), rot=[0, 0, 0]))
    swing(m, HEAD, "Tassel", [0.12, 0.15, 0.06], 0.08, {"shape": "Cylinder", "radius": 0.012, "height": 0.07},
          mat("Red"), spring=2.0, mass=0.1)


def bonus_figure(m):  # the bonus stages' snow fairy: silver hair, a diamond tiara, swinging wings
    hair(m, mat("HairSilver"))
    set_mesh(m, "Body/Skirt", {"shape": "Cone", "radius": 0.34, "height": 0.36}, [0, -0.06, 0])
    # A flared tutu: the shared cone's own copy widened and shortened (the skirt's bone keeps its size).
    node(m, "Body/Skirt")["Components"].append(
        {"Type": "Frostline.Utility.SkinnedMeshScaler", "Fields": {"_Scale": [1.18, 0.72, 1.18]}})
    add(m, HEAD, part("Tiara", [0, 0.22, 0.01], {"shape": "Torus", "radius": 0.11, "tube": 0.012}, mat("Ice"),
                      rot=[-12, 0, 0]),
        part("TiaraGem", [0, 0.27, 0.11], {"shape": "Diamond", "radius": 0.045, "height": 0.09}, mat("Ice")))
    for side, sign in (("L", -1), ("R", 1)):
        swing(m, "Body/Chest", f"Wing{side}", [0.06 * sign, 0.42, -0.16], 0.4,
              {"shape": "Diamond", "radius": 0.2, "height": 0.4}, mat("Ice"),
              rot=[-10, 25 * sign, -35 * sign], mesh_rot=[0, 90, 0], spread=30, twist=15, spring=5.0, mass=0.3)
    legs(m, mat("TightsWhite"))
    skates(m, mat("SkateGold"))


BONUS = "Assets/Prefabs/Game/SkaterBonus.prefab"


def write_bonus(out, skater):
    figure = copy.deepcopy(skater)
    holder = next(c for c in figure["Children"] if c["Name"] == "ModelHolder")
    # The figure is her bonus-stage look: no costume is put on it.
    holder["Components"] = [c for c in holder.get("Components", []) if not c["Type"].endswith(".SkinChanger")]
    bonus_figure(holder["Children"][0])
    # The stage scene's overrides of the skater instance (her camera) hold for the figure too.
    scene = read_json(os.path.join(ROOT, "Scenes/Stage.scene"))

    def instances(objs):
        for o in objs:
            if o.get("Prefab") == "Assets/Prefabs/Game/Skater.prefab":
                yield o
            yield from instances(o.get("Children", []))

    for inst in instances(scene["Objects"]):
        for ov in inst.get("Overrides", []):
            target = node(figure, ov["Path"]) if ov.get("Path") else figure
            comp = next(c for c in target["Components"] if c["Type"] == ov["Type"])
            comp.setdefault("Fields", {}).update(ov["Fields"])
    text = json.dumps(figure, ensure_ascii=False, indent=1).replace('"@MODEL@/', '"Skater/ModelHolder/Model/')
    with open(os.path.join(out, BONUS), "w", encoding="utf-8") as f:
        f.write("// The skater as the bonus stages show her, in place of the costumed skater. "
                "Generated by tools/make_costumes.py.\n")
        f.write(text + "\n")


def write_prefab(path, model, comment):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        f.write(f"// {comment} Generated by tools/make_costumes.py.\n")
        text = json.dumps(model, ensure_ascii=False, separators=(",", ":"))
        # Joint references inside a costume file start at its root, the model.
        text = text.replace('"@MODEL@/', '"Model/').replace('"Skater/ModelHolder/Model/', '"Model/')
        f.write(text)
        f.write("\n")


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else ROOT
    skater = read_json(SKATER)
    base = next(c for c in skater["Children"] if c["Name"] == "ModelHolder")["Children"][0]
    os.makedirs(os.path.join(out, MAT_DIR), exist_ok=True)
    for name, (color, rim, power) in MATERIALS.items():
        props = {"_Color": color}
        if rim:
            props["_RimColor"] = rim
            props["_RimPower"] = power
        with open(os.path.join(out, MAT_DIR, name + ".mat"), "w", encoding="utf-8") as f:
            f.write(json.dumps({"Shader": "Shaders/Lit", "Properties": props}) + "\n")
    with open(os.path.join(out, MAT_DIR, "JewelLilac.mat"), "w", encoding="utf-8") as f:
        f.write(json.dumps({"Shader": "Shaders/PoseColor",
                            "Properties": {"_Color": "#B58CFF", "_RimColor": [0.6, 0.5, 0.8, 1], "_RimPower": 2.0}})
                + "\n")
    for no, build in enumerate(COSTUMES):
        model = copy.deepcopy(base)
        build(model)
        write_prefab(os.path.join(out, "Resources/Costumes", f"{no}.prefab"), model,
                     f"Costume {no} ({TITLES[no]}).")
        cn = copy.deepcopy(model)
        chinese_detail(cn)
        write_prefab(os.path.join(out, "Resources/CNCostumes", f"{no}.prefab"), cn,
                     f"Costume {no} ({TITLES[no]}), Simplified-Chinese variant: a red knot charm.")
    write_bonus(out, skater)


if __name__ == "__main__":
    main()
