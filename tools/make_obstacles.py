#!/usr/bin/env python3
"""Writes the obstacle and prop content: the banana and snowman pose-jump obstacles, the three
hazards, the fork's slow-motion markers, the spectators and the drifting clouds, with their
materials, animators and the pose-arrow material sets. Models are built from the engine's
procedural shapes. Run from anywhere after changing a model, a colour or a zone size:

    python3 tools/make_obstacles.py
"""
import json
import os

from content_writer import ROOT, ContentWriter, part, add_catalog_keys

G = "Frostline.App.Game.Gimmick."
ATTR = "Frostline.App.Game.Collision.Attribute"
ROAD_W = 3.0


_out = ContentWriter("make_obstacles.py")
write = _out.write


def mat(name, colour, rim=(1, 1, 1, 1), power=3.0):
    return _out.lit_material("Obstacle", name, colour, rim, power, "Obstacle material")


def group(name, pos=(0, 0, 0), rot=(0, 0, 0), children=None, components=None):
    t = {"Position": list(pos)}
    if any(rot):
        t["Rotation"] = list(rot)
    o = {"Name": name, "Transform": t}
    if components:
        o["Components"] = components
    if children:
        o["Children"] = children
    return o


def zone(name, attr, size, centre, pos=(0, 0, 0)):
    """A trigger the skater's attacker touches; its attribute names the zone."""
    return group(name, pos, components=[
        {"Type": "BoxCollider", "Fields": {"isTrigger": True, "center": list(centre), "size": list(size)}},
        {"Type": ATTR, "Fields": {"_Attrs": [attr]}}])


def debris(o, collider):
    """A piece that bursts off: a kinematic body until then, removed once it has fallen away."""
    o["Components"] += [
        {"Type": "Rigidbody", "Fields": {"mass": 0.5, "isKinematic": True, "useGravity": True}},
        dict(collider, Enabled=False),
        {"Type": G + "FallChecker"}]
    return o


def sphere_coll(r):
    return {"Type": "SphereCollider", "Fields": {"radius": r}}


def box_coll(size, centre=(0, 0, 0)):
    return {"Type": "BoxCollider", "Fields": {"size": list(size), "center": list(centre)}}


def ref(root, path):
    return {"Ref": "%s/%s" % (root, path)}


# --- Ramp and pose sign, shared by both jump obstacles ------------------------------------------

def ramp(length, height, sign_side=1.0):
    """The ramp under the jump point (its high end at the root, running back towards the skater,
    which the placement turns to face) and a pose sign on a post beside it."""
    wedge = {"shape": "Extrude", "depth": ROAD_W - 0.2,
             "outline": [[0, 0], [0, height], [-length, 0]]}
    sign = {"shape": "Extrude", "depth": 0.08,
            "outline": [[-0.35, -0.35], [0.35, -0.35], [0.35, 0.35], [-0.35, 0.35]]}
    return [
        part("Ramp", wedge, "Assets/Materials/Obstacle/RampSide.mat", rot=(0, 90, 0)),
        part("RampTop", {"shape": "Box", "size": [ROAD_W - 0.3, 0.04, 0.5]}, "Assets/Materials/Arrow/A0.mat",
             pos=(0, height + 0.02, 0.25)),
        part("Post", {"shape": "Cylinder", "radius": 0.05, "height": 1.8, "segments": 8},
             "Assets/Materials/Environment/Pine.mat", pos=(sign_side * (ROAD_W / 2 + 0.4), 0.9, 0)),
        part("Sign", sign, "Assets/Materials/Arrow/A0.mat", pos=(sign_side * (ROAD_W / 2 + 0.4), 1.95, 0),
             rot=(0, 0, 45)),
    ]


# --- Banana -------------------------------------------------------------------------------------

def banana():
    root = "Banana"
    body = []
    # Three segments bent into an arc across the road, lying on the snow.
    for k, (x, z, yaw) in enumerate([(-0.95, -0.28, 28), (0, 0, 0), (0.95, -0.28, -28)]):
        body.append(part("Seg%d" % k, {"shape": "Capsule", "radius": 0.32, "height": 1.35, "segments": 10},
                         "Assets/Materials/Obstacle/Banana.mat", pos=(x, 0.3, z), rot=(0, yaw, 90)))
    body.append(part("TipL", {"shape": "Sphere", "radius": 0.14, "segments": 8, "sides": 6},
                     "Assets/Materials/Obstacle/BananaTip.mat", pos=(-1.55, 0.36, -0.62)))
    body.append(part("Stem", {"shape": "Cylinder", "radius": 0.09, "height": 0.35, "segments": 6},
                     "Assets/Materials/Obstacle/BananaTip.mat", pos=(1.62, 0.42, -0.66), rot=(0, 0, 60)))
    for k, x in enumerate((-0.5, 0.45)):
        body.append(part("Spot%d" % k, {"shape": "Sphere", "radius": 0.07, "segments": 6, "sides": 4},
                         "Assets/Materials/Obstacle/BananaTip.mat", pos=(x, 0.58, 0.05)))
    jumper = group("Jumper", children=ramp(2.4, 0.35) + [
        zone("JumperZone", "SnowmanJumper", (ROAD_W, 3, 0.4), (0, 1.5, 0.1))])
    peel = group("Banana", children=[group("Body", children=body),
                                     zone("BlockZone", "SnowmanBlock", (ROAD_W, 6, 0.6), (0, 3, 0))])
    prefab = {
        "Name": root,
        "Components": [
            {"Type": "Animator", "Fields": {"controller": "Animators/Banana"}},
            {"Type": G + "Banana", "Fields": {
                "_DataGame": "DataGame",
                "_TransJumper": ref(root, "Jumper"), "_TransBanana": ref(root, "Banana"),
                "_MRColor": [ref(root, "Jumper/RampTop"), ref(root, "Jumper/Sign")]}},
            {"Type": G + "Visibler"}],
        "Children": [zone("SlowZone", "SnowmanSlow", (ROAD_W, 3, 0.4), (0, 1.5, 0)), jumper, peel]}
    write("Assets/Prefabs/Game/Runtime/Banana.prefab", prefab,
          "A ramp in a pose's colour and a banana lying across the course behind it.")


# --- Snowman ------------------------------------------------------------------------------------

def snowman():
    root = "SnowMan"
    snow = "Assets/Materials/Environment/Snow.mat"
    coal = "Assets/Materials/Obstacle/Coal.mat"
    man = [
        debris(part("Bottom", {"shape": "Sphere", "radius": 0.55, "segments": 12, "sides": 8}, snow, pos=(0, 0.5, 0)),
               sphere_coll(0.55)),
        debris(part("Middle", {"shape": "Sphere", "radius": 0.42, "segments": 12, "sides": 8}, snow, pos=(0, 1.25, 0)),
               sphere_coll(0.42)),
        debris(part("Head", {"shape": "Sphere", "radius": 0.3, "segments": 12, "sides": 8}, snow, pos=(0, 1.85, 0),
                    children=[
                        part("EyeL", {"shape": "Sphere", "radius": 0.045, "segments": 6, "sides": 4}, coal,
                             pos=(-0.11, 0.07, 0.26)),
                        part("EyeR", {"shape": "Sphere", "radius": 0.045, "segments": 6, "sides": 4}, coal,
                             pos=(0.11, 0.07, 0.26)),
                        part("Nose", {"shape": "Cone", "radius": 0.06, "height": 0.3, "segments": 8},
                             "Assets/Materials/Obstacle/Carrot.mat", pos=(0, -0.02, 0.28), rot=(90, 0, 0))]),
               sphere_coll(0.3)),
    ]
    # Coins hidden in the snowman; they fly to the counter when it bursts (paid by the snowman).
    for k, (x, y) in enumerate([(-0.15, 0.55), (0.15, 0.6), (0, 1.25)]):
        man.append({"Name": "Coin%d" % k, "Layer": "Coin", "Transform": {"Position": [x, y, 0]},
                    "Components": [{"Type": G + "MoneyMover", "Fields": {"_DataGame": "DataGame"}}],
                    "Children": [part("Model", {"shape": "Cylinder", "radius": 0.2, "height": 0.06, "segments": 16},
                                      "Assets/Materials/Coin.mat", rot=(90, 0, 0))]})
    accessory = group("Accessory", children=[
        part("Brim", {"shape": "Cylinder", "radius": 0.34, "height": 0.05, "segments": 12},
             "Assets/Materials/Obstacle/Hat.mat", pos=(0, 2.1, 0)),
        part("Crown", {"shape": "Cylinder", "radius": 0.22, "height": 0.38, "segments": 12},
             "Assets/Materials/Obstacle/Hat.mat", pos=(0, 2.3, 0)),
        part("Scarf", {"shape": "Torus", "radius": 0.3, "tube": 0.09, "segments": 14, "sides": 6},
             "Assets/Materials/Obstacle/Scarf.mat", pos=(0, 1.6, 0)),
        part("ArmL", {"shape": "Cylinder", "radius": 0.035, "height": 0.8, "segments": 5},
             "Assets/Materials/Environment/Pine.mat", pos=(-0.62, 1.42, 0), rot=(0, 0, 55)),
        part("ArmR", {"shape": "Cylinder", "radius": 0.035, "height": 0.8, "segments": 5},
             "Assets/Materials/Environment/Pine.mat", pos=(0.62, 1.42, 0), rot=(0, 0, -55))])
    # The block: a wall of snow bricks across the course, the snowman standing behind it.
    bricks = []
    for row in range(3):
        n = 4 if row % 2 == 0 else 3
        w = (ROAD_W + 0.2) / 4
        for k in range(n):
            x = -ROAD_W / 2 - 0.1 + w * (k + 0.5) + (0 if row % 2 == 0 else w / 2)
            bricks.append(debris(part("Brick%d%d" % (row, k), {"shape": "Box", "size": [w - 0.04, 0.38, 0.5]},
                                      "Assets/Materials/Obstacle/SnowBrick.mat", pos=(round(x, 3), 0.2 + 0.4 * row, 0)),
                                 box_coll((w - 0.04, 0.38, 0.5))))
    block = group("SnowBlock", children=bricks)
    block_root = group("BlockRoot", children=[
        block,
        group("SnowMan", pos=(0, -2.8, -1.4), children=man + [accessory]),
        group("Body", components=[dict(box_coll((ROAD_W + 0.2, 1.2, 0.5), (0, 0.6, 0)), Enabled=False)]),
        group("Floor", pos=(0, -0.1, -1.0), components=[box_coll((8, 0.2, 8))]),
        zone("BlockZone", "SnowmanBlock", (ROAD_W, 6, 0.6), (0, 3, 0.4))])
    jumper = group("Jumper", children=ramp(2.6, 0.4, sign_side=-1.0) + [
        zone("JumperZone", "SnowmanJumper", (ROAD_W, 3, 0.4), (0, 1.5, 0.1))])
    prefab = {
        "Name": root,
        "Components": [
            {"Type": "Animator", "Fields": {"controller": "Animators/SnowMan"}},
            {"Type": G + "SnowMan", "Fields": {
                "_DataGame": "DataGame",
                "_TransSlow": ref(root, "SlowZone"), "_TransJumper": ref(root, "Jumper"),
                "_TransSnowBlockRoot": ref(root, "BlockRoot"), "_TransSnowBlock": ref(root, "BlockRoot/SnowBlock"),
                "_TransSnowMan": ref(root, "BlockRoot/SnowMan"),
                "_TransSnowManAccessory": ref(root, "BlockRoot/SnowMan/Accessory"),
                "_MRColor": [ref(root, "Jumper/RampTop"), ref(root, "Jumper/Sign")],
                "_CollSnowBlockBody": ref(root, "BlockRoot/Body")}},
            {"Type": G + "Visibler"}],
        "Children": [zone("ContactZone", "SnowmanContact", (ROAD_W, 3, 0.4), (0, 1.5, 0)),
                     zone("SlowZone", "SnowmanSlow", (ROAD_W, 3, 0.4), (0, 1.5, 0)),
                     jumper, block_root]}
    write("Assets/Prefabs/Game/Runtime/SnowMan.prefab", prefab,
          "A snowman that pops up behind a wall of snow bricks, with a ramp in a pose's colour before it.")


# --- Hazards ------------------------------------------------------------------------------------

def hazards():
    kinds = {
        # Ice across the course, with cones at its edges: she slips and falls.
        "Fall": ("ころぶ", [
            part("Ice", {"shape": "Cylinder", "radius": 1.0, "height": 0.04, "segments": 16},
                 "Assets/Materials/Obstacle/IceSlick.mat", pos=(0, 0.03, 0), scale=(1.5, 1, 1.1)),
            part("ConeL", {"shape": "Cone", "radius": 0.22, "height": 0.6, "segments": 10},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(-ROAD_W / 2 - 0.1, 0, 0)),
            part("ConeR", {"shape": "Cone", "radius": 0.22, "height": 0.6, "segments": 10},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(ROAD_W / 2 + 0.1, 0, 0)),
            part("Chip0", {"shape": "Box", "size": [0.3, 0.1, 0.2]}, "Assets/Materials/Environment/Ice.mat",
                 pos=(-0.6, 0.06, 0.3), rot=(0, 30, 0)),
            part("Chip1", {"shape": "Box", "size": [0.25, 0.1, 0.2]}, "Assets/Materials/Environment/Ice.mat",
                 pos=(0.7, 0.06, -0.3), rot=(0, -20, 0))],
         (ROAD_W, 1.5, 1.6), (0, 0.75, 0)),
        # A bank of snow: she bumps into it and is thrown back.
        "KnockBack": ("ノックバック", [
            part("Bank", {"shape": "Capsule", "radius": 0.5, "height": ROAD_W + 0.6, "segments": 12},
                 "Assets/Materials/Environment/Snow.mat", pos=(0, 0.15, 0), rot=(0, 0, 90), scale=(1, 1, 0.8)),
            part("Ball0", {"shape": "Sphere", "radius": 0.3, "segments": 10, "sides": 6},
                 "Assets/Materials/Environment/Snow.mat", pos=(-0.7, 0.65, 0.1)),
            part("Ball1", {"shape": "Sphere", "radius": 0.22, "segments": 10, "sides": 6},
                 "Assets/Materials/Environment/Snow.mat", pos=(0.5, 0.6, -0.05)),
            part("Flag", {"shape": "Extrude", "depth": 0.03, "outline": [[0, 0], [0.4, 0.15], [0, 0.3]]},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(ROAD_W / 2, 1.1, 0)),
            part("FlagPole", {"shape": "Cylinder", "radius": 0.025, "height": 1.4, "segments": 5},
                 "Assets/Materials/Environment/Pine.mat", pos=(ROAD_W / 2, 0.7, 0))],
         (ROAD_W, 1.5, 0.6), (0, 0.75, 0)),
        # A striped log barrier: running into it knocks her out, and the run is over.
        "Ragdoll": ("ラグドール", [
            part("Log", {"shape": "Cylinder", "radius": 0.3, "height": ROAD_W + 0.8, "segments": 12},
                 "Assets/Materials/Obstacle/Log.mat", pos=(0, 0.75, 0), rot=(0, 0, 90)),
            part("Stripe0", {"shape": "Cylinder", "radius": 0.31, "height": 0.3, "segments": 12},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(-0.9, 0.75, 0), rot=(0, 0, 90)),
            part("Stripe1", {"shape": "Cylinder", "radius": 0.31, "height": 0.3, "segments": 12},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(0, 0.75, 0), rot=(0, 0, 90)),
            part("Stripe2", {"shape": "Cylinder", "radius": 0.31, "height": 0.3, "segments": 12},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(0.9, 0.75, 0), rot=(0, 0, 90)),
            part("LegL0", {"shape": "Box", "size": [0.12, 1.2, 0.12]}, "Assets/Materials/Obstacle/Log.mat",
                 pos=(-ROAD_W / 2 - 0.1, 0.5, 0), rot=(25, 0, 0)),
            part("LegL1", {"shape": "Box", "size": [0.12, 1.2, 0.12]}, "Assets/Materials/Obstacle/Log.mat",
                 pos=(-ROAD_W / 2 - 0.1, 0.5, 0), rot=(-25, 0, 0)),
            part("LegR0", {"shape": "Box", "size": [0.12, 1.2, 0.12]}, "Assets/Materials/Obstacle/Log.mat",
                 pos=(ROAD_W / 2 + 0.1, 0.5, 0), rot=(25, 0, 0)),
            part("LegR1", {"shape": "Box", "size": [0.12, 1.2, 0.12]}, "Assets/Materials/Obstacle/Log.mat",
                 pos=(ROAD_W / 2 + 0.1, 0.5, 0), rot=(-25, 0, 0)),
            part("Skull", {"shape": "Extrude", "depth": 0.04,
                           "outline": [[-0.25, 0], [0.25, 0], [0, 0.45]]},
                 "Assets/Materials/Obstacle/Warning.mat", pos=(0, 1.15, 0.1))],
         (ROAD_W, 2.0, 0.6), (0, 1.0, 0)),
    }
    for name, (jp, parts, size, centre) in kinds.items():
        write("Assets/Prefabs/Game/Runtime/Hazard%s.prefab" % name, {
            "Name": "Hazard" + name,
            "Components": [{"Type": G + "DamageSetter", "Fields": {"_DamageType": jp}},
                           {"Type": G + "Visibler"},
                           {"Type": "BoxCollider", "Fields": {"isTrigger": True, "center": list(centre),
                                                               "size": list(size)}}],
            "Children": [group("Model", children=parts)]},
            "A hazard across the course (%s)." % jp)


# --- Fork markers -------------------------------------------------------------------------------

def fork_markers():
    write("Assets/Prefabs/Game/Runtime/BranchStart.prefab", {
        "Name": "BranchStart",
        "Components": [{"Type": G + "TimeKeeper", "Fields": {"_Type": "Start", "_TimeScale": 0.5, "_Offset": -7}}],
        "Children": [group("Trigger", components=[
            {"Type": "BoxCollider", "Enabled": False,
             "Fields": {"isTrigger": True, "center": [0, 1.5, 0], "size": [ROAD_W + 1, 3, 0.4]}}])]},
        "Marker at a fork: slow motion starts a little before it, so the skater has time to choose.")
    write("Assets/Prefabs/Game/Runtime/BranchChoice.prefab", {
        "Name": "BranchChoice",
        "Components": [{"Type": G + "TimeKeeper", "Fields": {"_Type": "End"}}],
        "Children": [group("Trigger", components=[
            {"Type": "BoxCollider", "Enabled": False,
             "Fields": {"isTrigger": True, "center": [0, 1.5, 0], "size": [ROAD_W + 1, 3, 0.4]}}])]},
        "Stands by a fork's sign on each route; passing it ends the slow motion of the choice.")


# --- Spectators and clouds ----------------------------------------------------------------------

COATS = [("Red", "#E63946"), ("Teal", "#2A9D8F"), ("Plum", "#8E5BA8"), ("Sun", "#F4A261")]


def spectators():
    skin = mat("Skin", "#F1C7A5", power=4)
    for name, colour in COATS:
        coat = mat("Coat" + name, colour)
        write("Assets/Prefabs/Game/Scenery/People%s.prefab" % name, {
            "Name": "People",
            "Components": [{"Type": G + "People", "Fields": {"_Delay": {"Min": 0.05, "Max": 0.45}}}],
            "Children": [
                part("Body", {"shape": "Capsule", "radius": 0.28, "height": 1.1, "segments": 10}, coat, pos=(0, 0.55, 0)),
                part("Head", {"shape": "Sphere", "radius": 0.2, "segments": 10, "sides": 6}, skin, pos=(0, 1.3, 0)),
                part("Hat", {"shape": "Cone", "radius": 0.2, "height": 0.3, "segments": 8}, coat, pos=(0, 1.42, 0)),
                part("Pompom", {"shape": "Sphere", "radius": 0.07, "segments": 6, "sides": 4},
                     "Assets/Materials/Environment/Snow.mat", pos=(0, 1.74, 0)),
                part("ArmL", {"shape": "Capsule", "radius": 0.07, "height": 0.6, "segments": 6}, coat,
                     pos=(-0.36, 1.15, 0), rot=(0, 0, -35)),
                part("ArmR", {"shape": "Capsule", "radius": 0.07, "height": 0.6, "segments": 6}, coat,
                     pos=(0.36, 1.15, 0), rot=(0, 0, 35))]},
            "A cheering spectator in a %s coat." % name.lower())
    write("Assets/Prefabs/Game/Scenery/Cloud.prefab", {
        "Name": "Cloud",
        "Components": [{"Type": G + "LoopSlider", "Fields": {"_MoveDistance": 40, "_LoopDistance": 120}}],
        "Children": [
            part("Puff0", {"shape": "Sphere", "radius": 2.2, "segments": 10, "sides": 6},
                 "Assets/Materials/Obstacle/Cloud.mat", pos=(0, 0, 0), scale=(1.6, 0.6, 1)),
            part("Puff1", {"shape": "Sphere", "radius": 1.6, "segments": 10, "sides": 6},
                 "Assets/Materials/Obstacle/Cloud.mat", pos=(2.2, 0.5, 0.4), scale=(1.4, 0.7, 1)),
            part("Puff2", {"shape": "Sphere", "radius": 1.4, "segments": 10, "sides": 6},
                 "Assets/Materials/Obstacle/Cloud.mat", pos=(-2.4, 0.3, -0.3), scale=(1.4, 0.6, 1))]},
        "A cloud drifting high over the course; it leap-frogs ahead of the skater.")


# --- Animators ----------------------------------------------------------------------------------

def state(name, length=None, tracks=None, loop=False):
    s = {"name": name}
    if tracks is not None:
        s["clip"] = {"name": name, "length": length, "loop": loop, "tracks": tracks}
    return s


def controller(name, params, states, default, any_to):
    data = {"name": name, "parameters": [{"name": p, "type": "trigger"} for p in params],
            "layers": [{"name": "Base", "weight": 1, "defaultState": default, "states": states,
                        "anyStateTransitions": [{"to": s, "conditions": [{"parameter": p}]} for p, s in any_to]}]}
    path = os.path.join(ROOT, "Animators", name + ".controller.json")
    with open(path, "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


def animators():
    # The banana shudders when she skids onto it.
    controller("Banana", ["IsFailed"], [
        state("Idle"),
        state("Failed", 0.6, [{"path": "Banana/Body", "euler": {"y": [[0, 0], [0.1, 10], [0.2, -8], [0.35, 5], [0.6, 0]]},
                               "position": {"y": [[0, 0], [0.15, 0.25], [0.3, 0], [0.6, 0]]}}])],
        "Idle", [("IsFailed", "Failed")])
    man = "BlockRoot/SnowMan"
    controller("SnowMan", ["IsAppear", "IsFailed", "IsBreak"], [
        state("Hidden", 0.1, [{"path": man, "position": {"y": [[0, -2.8], [0.1, -2.8]]}}], loop=True),
        state("Appear", 0.45, [{"path": man, "position": {"y": [[0, -2.8], [0.3, 0.25], [0.45, 0]]}}]),
        # Wrong pose at the ramp: the snowman rocks with laughter.
        state("Failed", 0.8, [{"path": man, "position": {"y": [[0, 0], [0.8, 0]]},
                               "euler": {"z": [[0, 0], [0.15, 9], [0.3, -9], [0.45, 9], [0.6, -6], [0.8, 0]]}}]),
        state("Break", 0.5, [{"path": man, "position": {"y": [[0, 0], [0.2, 0.5], [0.5, 0]]}}])],
        "Hidden", [("IsAppear", "Appear"), ("IsFailed", "Failed"), ("IsBreak", "Break")])


# --- Materials ----------------------------------------------------------------------------------

def materials():
    mat("Banana", "#FFD93B", power=2.5)
    mat("BananaTip", "#6B4A2B")
    mat("RampSide", "#F4F7FB", rim=(0.8, 0.9, 1, 1))
    mat("Coal", "#1E1E24")
    mat("Carrot", "#FF7F11")
    mat("Hat", "#2B2D42")
    mat("Scarf", "#D62828")
    mat("SnowBrick", "#E8F1FA", rim=(0.7, 0.85, 1, 1), power=2)
    mat("IceSlick", "#8FD3FF", rim=(1, 1, 1, 1), power=1.5)
    mat("Warning", "#FF5A1F")
    mat("Log", "#7A4E2D")
    mat("Cloud", "#FFFFFF", rim=(0.85, 0.9, 1, 1), power=1.5)

    with open(os.path.join(ROOT, "Assets/Data/DataGame.asset")) as f:
        text = "\n".join(l for l in f.read().splitlines() if not l.lstrip().startswith("//"))
    sets = [s["Array"] for s in json.loads(text)["Fields"]["Player"]["PoseSetColors"]]
    for s, colours in enumerate(sets):
        for p, pose in enumerate("ABC"):
            write("Assets/Materials/Arrow/%s%d.mat" % (pose, s),
                  {"Shader": "Shaders/Lit", "Properties": {"_Color": colours[p], "_RimColor": [1, 1, 1, 1],
                                                           "_RimPower": 1.8}},
                  "Signs and ramps of pose %s in pose set %d." % (pose, s))
        write("Assets/Prefabs/Game/PoseSet/ArrowMat/%d.prefab" % s, {
            "Name": "ArrowMat%d" % s,
            "Components": [{"Type": "Frostline.App.Game.Res.MaterialArrayHolder", "Fields": {
                "_Data": ["Assets/Materials/Arrow/%s%d.mat" % (pose, s) for pose in "ABC"]}}]},
            "The pose-arrow materials of poses A, B and C in pose set %d." % s)


def main():
    add_catalog_keys(["Animators/Banana", "Animators/SnowMan"])
    materials()
    animators()
    banana()
    snowman()
    hazards()
    fork_markers()
    spectators()


if __name__ == "__main__":
    main()
