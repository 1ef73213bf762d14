#!/usr/bin/env python3
"""Writes the enemy content: the yeti model (procedural shapes), its animator (standing and walking,
blended on the actor animator's "Speed") and two enemy templates built on it:

- YetiChaser: waits beside the course searching; once the skater comes within its range it
  lumbers at her and, within reach, strikes (a deadly hit from its attack sphere).
- YetiSentry: walks from where it is placed to a post (its `_Target`) when play starts, then
  stands and watches her go by. It never attacks.

The model alone (YetiModel) serves the route demonstration (tools/make_demos.py).

Run from anywhere after changing the model, a colour or a tuning value:

    python3 tools/make_enemies.py
"""
import json
import os

from content_writer import ROOT, ContentWriter, part, add_catalog_keys

A = "Frostline.App.Game.Actor."
ENEMY_DIR = "Assets/Prefabs/Game/Enemy"
CONTROLLER = "Animators/Yeti"

# Chaser tuning. The skater runs 5 to 8 m/s: a yeti 1.8 m beside her way, finding her 5 m off,
# reaches her before she is past; one beside the other way of a fork (6 m further) never sees her.
CHASER = {"range": 5.0, "reach": 1.3, "speed": 3.2, "turn": 1.5}
SENTRY = {"speed": 1.4, "turn": 1.0}
ATTACK_RADIUS, ATTACK_CENTRE = 0.9, (0, 1.0, 0.6)


_out = ContentWriter("make_enemies.py")
write = _out.write


def mat(name, colour, rim=(1, 1, 1, 1), power=3.0):
    return _out.lit_material("Enemy", name, colour, rim, power, "Enemy material")


def pivot(name, pos, children):
    return {"Name": name, "Transform": {"Position": list(pos)}, "Children": children}


def sphere(r, seg=12, sides=8):
    return {"shape": "Sphere", "radius": r, "segments": seg, "sides": sides}


def capsule(r, h, seg=10):
    return {"shape": "Capsule", "radius": r, "height": h, "segments": seg}


def cone(r, h, seg=8):
    return {"shape": "Cone", "radius": r, "height": h, "segments": seg}


def box(x, y, z):
    return {"shape": "Box", "size": [x, y, z]}


# --- Model ----------------------------------------------------------------------------------------

def model():
    fur = mat("YetiFur", "#EEF5FF", rim=(0.75, 0.88, 1, 1), power=2.2)
    belly = mat("YetiBelly", "#B7D0EC", rim=(0.9, 0.95, 1, 1), power=2.5)
    skin = mat("YetiSkin", "#6F96CF", power=3.5)
    eye = mat("YetiEye", "#FFE14D", rim=(1, 0.6, 0.2, 1), power=1.2)
    dark = mat("YetiDark", "#1F2233")
    horn = mat("YetiHorn", "#5E4A3A", power=4)
    tooth = mat("YetiTooth", "#FFFFFF", power=4)

    def arm(side):
        s = -1 if side == "L" else 1
        return pivot("Arm" + side, (0.55 * s, 0.3, 0), [
            part("Upper", capsule(0.16, 0.95), fur, pos=(0.05 * s, -0.42, 0), rot=(0, 0, 8 * s)),
            part("Claw", sphere(0.17, 10, 6), skin, pos=(0.1 * s, -0.9, 0.05), scale=(1, 0.8, 1.1)),
            part("Nail", cone(0.04, 0.1, 6), tooth, pos=(0.1 * s, -1.0, 0.18), rot=(110, 0, 0))])

    def leg(side):
        s = -1 if side == "L" else 1
        return pivot("Leg" + side, (0.26 * s, 0.58, 0), [
            part("Thigh", capsule(0.18, 0.6), fur, pos=(0, -0.28, 0)),
            part("Foot", box(0.32, 0.14, 0.44), skin, pos=(0, -0.52, 0.08))])

    head = pivot("Head", (0, 0.72, 0.05), [
        part("Skull", sphere(0.37), fur),
        part("Face", sphere(0.27), skin, pos=(0, -0.03, 0.2), scale=(1, 0.85, 0.6)),
        part("EyeL", sphere(0.065, 8, 6), eye, pos=(-0.11, 0.06, 0.37)),
        part("EyeR", sphere(0.065, 8, 6), eye, pos=(0.11, 0.06, 0.37)),
        part("Brow", box(0.36, 0.05, 0.06), dark, pos=(0, 0.15, 0.36), rot=(-10, 0, 0)),
        part("Mouth", box(0.24, 0.05, 0.04), dark, pos=(0, -0.13, 0.38)),
        part("FangL", cone(0.028, 0.08, 6), tooth, pos=(-0.07, -0.12, 0.39), rot=(180, 0, 0)),
        part("FangR", cone(0.028, 0.08, 6), tooth, pos=(0.07, -0.12, 0.39), rot=(180, 0, 0)),
        part("HornL", cone(0.08, 0.32), horn, pos=(-0.25, 0.24, 0), rot=(0, 0, 32)),
        part("HornR", cone(0.08, 0.32), horn, pos=(0.25, 0.24, 0), rot=(0, 0, -32))])
    body = pivot("Body", (0, 0.95, 0), [
        part("Torso", sphere(0.56, 14, 10), fur, scale=(1, 1.15, 0.85)),
        part("Belly", sphere(0.4), belly, pos=(0, -0.06, 0.22), scale=(1, 1.1, 0.6)),
        part("Tuft", cone(0.14, 0.25), fur, pos=(0, 1.12, 0.0)),
        head, arm("L"), arm("R")])
    return {"Name": "Model",
            "Components": [{"Type": "Animator", "Fields": {"controller": CONTROLLER}},
                           {"Type": "Frostline.App.Game.Collision.Ragdoller"}],
            "Children": [body, leg("L"), leg("R")]}


# --- Animator -------------------------------------------------------------------------------------

def animator():
    idle = {"name": "Idle", "loop": True, "clip": {"name": "YetiIdle", "length": 1.6, "loop": True, "tracks": [
        {"path": "Body", "position": {"y": [[0, 0.95], [0.8, 0.99], [1.6, 0.95]]}},
        {"path": "Body/Head", "euler": {"z": [[0, -4], [0.8, 4], [1.6, -4]]}},
        # Arms raised and flexing: it means trouble.
        {"path": "Body/ArmL", "euler": {"x": [[0, -70], [0.8, -85], [1.6, -70]], "z": [[0, -20], [0.8, -30], [1.6, -20]]}},
        {"path": "Body/ArmR", "euler": {"x": [[0, -85], [0.8, -70], [1.6, -85]], "z": [[0, 20], [0.8, 30], [1.6, 20]]}}]}}
    walk = {"name": "Walk", "loop": True, "clip": {"name": "YetiWalk", "length": 0.8, "loop": True, "tracks": [
        {"path": "Body", "position": {"y": [[0, 0.95], [0.2, 1.03], [0.4, 0.95], [0.6, 1.03], [0.8, 0.95]]},
         "euler": {"z": [[0, -5], [0.4, 5], [0.8, -5]], "x": [[0, 8], [0.8, 8]]}},
        {"path": "LegL", "euler": {"x": [[0, 32], [0.4, -32], [0.8, 32]]}},
        {"path": "LegR", "euler": {"x": [[0, -32], [0.4, 32], [0.8, -32]]}},
        {"path": "Body/ArmL", "euler": {"x": [[0, -40], [0.4, 20], [0.8, -40]]}},
        {"path": "Body/ArmR", "euler": {"x": [[0, 20], [0.4, -40], [0.8, 20]]}}]}}
    data = {"name": "Yeti", "parameters": [{"name": "Speed", "type": "float", "default": 0}],
            "layers": [{"name": "Base", "weight": 1, "defaultState": "Idle", "states": [idle, walk],
                        "transitions": [
                            {"from": "Idle", "to": "Walk", "conditions": [{"parameter": "Speed", "mode": "greater", "value": 0.5}],
                             "duration": 0.15},
                            {"from": "Walk", "to": "Idle", "conditions": [{"parameter": "Speed", "mode": "less", "value": 0.5}],
                             "duration": 0.2}]}]}
    with open(os.path.join(ROOT, CONTROLLER + ".controller.json"), "w") as f:
        json.dump(data, f, indent=1)
        f.write("\n")


# --- Templates ------------------------------------------------------------------------------------

def hub_components(init_action):
    return [
        # Walks on the ground plane: no gravity (the snow has no collider), never tips over.
        {"Type": "Rigidbody", "Fields": {"mass": 80, "useGravity": False, "constraints": "FreezeRotation"}},
        {"Type": "Frostline.App.Game.Collision.Attribute", "Fields": {"_Attrs": ["Enemy"]}},
        {"Type": A + "Provider", "Fields": {"_DataGame": "DataGame", "_DataSkin": "DataSkin"}},
        {"Type": A + "EnemyController", "Fields": {"_InitAction": init_action}},
    ]


def body_collider():
    # Touching a yeti is deadly: the Dead attacker on its body hands the skater a Death hit.
    return {"Name": "Body", "Layer": "Body", "Components": [
        {"Type": "CapsuleCollider", "Fields": {"isTrigger": True, "center": [0, 1.0, 0], "radius": 0.55,
                                                "height": 2.0, "direction": 1}},
        {"Type": "Frostline.App.Game.Collision.Dead"}]}


def templates():
    write(ENEMY_DIR + "/YetiChaser.prefab", {
        "Name": "YetiChaser",
        "Components": hub_components("Search") + [
            {"Type": A + "EnemySeacher", "Fields": {"_Range": CHASER["range"]}},
            {"Type": A + "EnemyMoverToPlayer", "Fields": {"_CheckDistance": CHASER["reach"], "_MoveSpeed": CHASER["speed"],
                                                         "_RotSpeed": CHASER["turn"]}},
            {"Type": A + "EnemyAttacker", "Fields": {"_Collider": {"Ref": "YetiChaser/Attack"}}},
            {"Type": A + "EnemyCollider"},
            {"Type": A + "Animator"}],
        "Children": [model(), body_collider(),
                     {"Name": "Attack", "Layer": "Attack", "Components": [
                         {"Type": "SphereCollider", "Fields": {"isTrigger": True, "radius": ATTACK_RADIUS,
                                                               "center": list(ATTACK_CENTRE)}}]}]},
        "A yeti that lies in wait beside the course, chases the skater once she comes near and strikes.")
    write(ENEMY_DIR + "/YetiSentry.prefab", {
        "Name": "YetiSentry",
        "Components": hub_components("Move") + [
            {"Type": A + "EnemyMoverToTarget", "Fields": {"_MoveSpeed": SENTRY["speed"], "_RotSpeed": SENTRY["turn"]}},
            {"Type": A + "EnemyLookAt"},
            {"Type": A + "EnemyCollider"},
            {"Type": A + "Animator"}],
        "Children": [model(), body_collider()]},
        "A yeti that walks out to its post (_Target) when play starts and watches the skater go by.")


def model_template():
    write(ENEMY_DIR + "/YetiModel.prefab", model(),
          "The yeti model alone (the route demonstration's walker); its animator's \"Speed\" walks it.")


def main():
    add_catalog_keys([CONTROLLER])
    animator()
    templates()
    model_template()


if __name__ == "__main__":
    main()
