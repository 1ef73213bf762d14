#!/usr/bin/env python3
"""Writes the course props built on spring-jointed bodies: the striped banner whose cloth billows
like jelly, and the jelly snowman that wobbles. A trigger across the course before each sends a
gust of wind along it as the skater comes up; the gust shoves the bodies and their springs bring
them back. Bodies have no gravity, so they rest exactly where they were built and sleep until
then; each prop switches off as soon as she is past and it is out of view. Run from anywhere:

    python3 tools/make_props.py
"""
from pathlib import Path

from content_writer import ROOT, ContentWriter, part
from make_ui_sprites import write_png

G = "Frostline.App.Game.Gimmick."
U = "Frostline.Utility."
PROPS = "Assets/Prefabs/Game/Props/"
SNOW = "Assets/Materials/Props/SnowWhite.mat"
COAL = "Assets/Materials/Props/Coal.mat"
WOOD = "Assets/Materials/Props/Wood.mat"

_out = ContentWriter("make_props.py")


def _tidy(v):
    """Rounds the sums of the layout so the files read as written."""
    if isinstance(v, float):
        return round(v, 4)
    if isinstance(v, list):
        return [_tidy(x) for x in v]
    if isinstance(v, dict):
        return {k: _tidy(x) for k, x in v.items()}
    return v


def write(rel, data, comment):
    _out.write(rel, _tidy(data), comment)


def ref(path):
    return {"Ref": path}


def obj(name, pos=(0, 0, 0), rot=None, components=None, children=None, active=True):
    t = {"Position": [round(v, 3) for v in pos]}
    if rot:
        t["Rotation"] = list(rot)
    o = {"Name": name, "Transform": t}
    if components:
        o["Components"] = components
    if children:
        o["Children"] = children
    if not active:
        o["Active"] = False
    return o


def body(mass, collider, joint, drag=0.6):
    """A spring-held part: a weightless body (it only lags and springs back) and its joint."""
    return [{"Type": "Rigidbody", "Fields": {"mass": mass, "drag": drag, "angularDrag": 2.0, "useGravity": False,
                                            "constraints": "FreezeRotation"}},
            collider, {"Type": "ConfigurableJoint", "Fields": joint}]


def spring(strength, damper, connected=None, flat=False):
    """Free axes pulled back by the spring: the cheapest joint for the solver (its body's rotation is
    frozen by the body itself). A flat one keeps its part in the cloth's plane."""
    j = {"xMotion": "Free", "yMotion": "Free", "zMotion": "Locked" if flat else "Free",
         "angularXMotion": "Free", "angularYMotion": "Free", "angularZMotion": "Free",
         "linearSpring": strength, "linearDamper": damper}
    if connected:
        j["connectedBody"] = ref(connected)
    return j


def gust(root, ahead, start, height, radius, speed, life, wake=()):
    """A gust of wind across the prop as the skater comes up: the trigger at local z `ahead` (on her
    side of the prop, which each prop's facing decides) shows a weightless ball of air with a wisp
    of snow that sweeps along the prop's x from `start` and shoves the parts it meets; the springs
    bring them back. It is gone after `life` seconds. `wake` names more objects the trigger shows."""
    air = obj("Gust", (start, height, 0), rot=(0, 90, 0), active=False, components=[
        {"Type": "Rigidbody", "Fields": {"mass": 2.0, "useGravity": False, "constraints": "FreezeRotation"}},
        {"Type": "SphereCollider", "Fields": {"radius": radius}},
        {"Type": G + "ConstantVelocity", "Fields": {"_Speed": speed, "_LifeTime": life}}], children=[
        obj("Wisp", components=[{"Type": "ParticleSystem", "Fields": {
            "loop": True, "duration": 1, "rateOverTime": 36, "startLifetime": 0.45, "startSpeed": 0.6,
            "startSize": 0.16, "startColor": [1, 1, 1, 0.85], "radius": radius * 0.8, "maxParticles": 24,
            "colorOverLifetimeEnd": [0.9, 0.95, 1, 0], "sizeOverLifetimeEnd": 0.4}}])])
    trigger = obj("Trigger", (0, 0, ahead), components=[
        {"Type": G + "GimmickActivator", "Fields": {"_Targets": [ref(root + "/Gust")] + [ref(root + "/" + w) for w in wake]}},
        {"Type": "BoxCollider", "Fields": {"isTrigger": True, "center": [0, 1, 0], "size": [26, 3, 1]}}])
    return air, trigger


def banner_texture():
    """Red and white stripes running down the cloth (they show every bend), gold hems top and bottom."""
    w, h, hem = 128, 64, 6
    red, white, gold = (230, 57, 70, 255), (250, 250, 252, 255), (244, 197, 66, 255)
    rows = []
    for y in range(h):
        row = []
        for x in range(w):
            row += gold if y < hem or y >= h - hem else (red if (x // 16) % 2 == 0 else white)
        rows.append(row)
    key = "Assets/Textures/Props/BannerStripes.png"
    write_png(Path(ROOT) / key, w, h, rows)
    return key


def banner():
    root = "WindBanner"
    width, height, top = 2.4, 1.3, 2.75
    stripe = "Assets/Materials/Props/BannerStripe.mat"
    write(stripe, {
        "Shader": "Shaders/Lit",
        "Properties": {"_Color": "#FFFFFF", "_MainTex": banner_texture(),
                       "_RimColor": [0.45, 0.5, 0.6, 1], "_RimPower": 2}}, "The banner's striped cloth.")
    trim = "Assets/Materials/Goal/Trim.mat"
    # Four columns of two rows; the top row is held firmly, the hem swings freely. Neighbouring
    # spheres overlap so the whole cloth is covered; they ignore one another (the group below).
    # They join the physics only when the gust comes, so an untouched banner costs nothing.
    bodies = []
    for r, (y, k, d) in enumerate([(-0.35, 140, 2.0), (-0.98, 26, 0.45)]):
        for c, x in enumerate((-0.9, -0.3, 0.3, 0.9)):
            # Outer columns a little heavier, so the hem does not swing as one piece.
            mass = 0.12 + 0.03 * abs(c - 1.5)
            bodies.append(obj("B%d%d" % (r, c), (x, y, 0), components=body(
                mass, {"Type": "SphereCollider", "Fields": {"radius": 0.36}}, spring(k, d, flat=True))))
    cloth = obj("Cloth", components=[
        {"Type": U + "Softbody"},
        {"Type": U + "IgnoreCollisionGroup", "Fields": {"_Object0": ref(root + "/Hanger/Cloth/Bodies"),
                                                        "_Object1": ref(root + "/Hanger/Cloth/Bodies")}}],
        children=[part("Mesh", {"shape": "Quad", "size": [width, height], "divisions": 12}, stripe,
                       pos=(0, -height / 2 - 0.05, 0)),
                  obj("Bodies", children=bodies, active=False)])
    # The cloth faces -z, towards her; the gust runs along under the hem, lifting it as it goes.
    air, trigger = gust(root, -20.0, -width / 2 - 0.9, top - 1.4, 0.4, 4.0, 1.1,
                         wake=["Hanger/Cloth/Bodies"])
    hanger = obj("Hanger", (0, top, 0), components=[
        {"Type": "Rigidbody", "Fields": {"isKinematic": True, "useGravity": False}}], children=[
        part("Rod", {"shape": "Cylinder", "radius": 0.045, "height": width + 0.3, "segments": 8}, WOOD,
             rot=(0, 0, 90)),
        part("RingL", {"shape": "Torus", "radius": 0.09, "tube": 0.025, "segments": 10, "sides": 5}, trim,
             pos=(-1.32, 0, 0)),
        part("RingR", {"shape": "Torus", "radius": 0.09, "tube": 0.025, "segments": 10, "sides": 5}, trim,
             pos=(1.32, 0, 0)),
        cloth])
    poles = []
    for side, name in ((-1, "L"), (1, "R")):
        x = round(side * (width / 2 + 0.12), 3)
        poles += [part("Pole" + name, {"shape": "Cylinder", "radius": 0.06, "height": 3.2, "segments": 8}, WOOD,
                       pos=(x, 1.6, 0)),
                  part("Knob" + name, {"shape": "Sphere", "radius": 0.11, "segments": 10, "sides": 6}, trim,
                       pos=(x, 3.25, 0))]
    write(PROPS + root + ".prefab", {
        "Name": root,
        "Components": [{"Type": G + "ZDistanceDisabler", "Fields": {"_Distance": 3}}],
        "Children": poles + [hanger, air, trigger]},
        "A striped banner on two poles beside the course; as the skater comes up a gust sweeps along "
        "it and its cloth billows like jelly. Switched off once she is past.")


def snowman():
    root = "JellySnowman"
    stand = root + "/Stand"
    # Each ball hangs on its own spring from the stand, softer towards the top, so the snowman
    # squashes and sways when the gust shoves it. Balls are sunk into each other, and the arms into the body;
    # those pairs ignore each other, the rest still collide (the head cannot drop into the base).
    bottom = obj("Bottom", (0, 0.62, 0), components=[
        {"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Sphere", "radius": 0.68, "segments": 14, "sides": 10}}},
        {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [SNOW]}}] + body(
        1.0, {"Type": "SphereCollider", "Fields": {"radius": 0.68}}, spring(260, 3.0, stand)))
    middle = obj("Middle", (0, 1.38, 0), components=[
        {"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Sphere", "radius": 0.48, "segments": 14, "sides": 10}}},
        {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [SNOW]}}] + body(
        0.6, {"Type": "SphereCollider", "Fields": {"radius": 0.48}}, spring(120, 1.2, stand)),
        children=[part("Button%d" % k, {"shape": "Sphere", "radius": 0.05, "segments": 6, "sides": 4}, COAL,
                       pos=(0, y, 0.46)) for k, y in enumerate((-0.12, 0.1))] + [
            part("Scarf", {"shape": "Torus", "radius": 0.3, "tube": 0.08, "segments": 14, "sides": 6},
                 "Assets/Materials/Goal/PenguinScarf.mat", pos=(0, 0.34, 0))])
    head = obj("Head", (0, 2.0, 0), components=[
        {"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Sphere", "radius": 0.34, "segments": 14, "sides": 10}}},
        {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [SNOW]}}] + body(
        0.35, {"Type": "SphereCollider", "Fields": {"radius": 0.34}}, spring(48, 0.9, stand)),
        children=[
            part("Nose", {"shape": "Cone", "radius": 0.07, "height": 0.32, "segments": 8},
                 "Assets/Materials/Goal/PenguinOrange.mat", pos=(0, 0, 0.42), rot=(90, 0, 0)),
            part("EyeL", {"shape": "Sphere", "radius": 0.045, "segments": 6, "sides": 4}, COAL, pos=(-0.12, 0.1, 0.3)),
            part("EyeR", {"shape": "Sphere", "radius": 0.045, "segments": 6, "sides": 4}, COAL, pos=(0.12, 0.1, 0.3)),
            part("Brim", {"shape": "Cylinder", "radius": 0.36, "height": 0.05, "segments": 12}, COAL, pos=(0, 0.28, 0)),
            part("Hat", {"shape": "Cylinder", "radius": 0.24, "height": 0.38, "segments": 12}, COAL, pos=(0, 0.48, 0))])
    arms = []
    for side, name in ((-1, "ArmL"), (1, "ArmR")):
        arms.append(obj(name, (side * 0.42, 1.2, 0), rot=(0, 0, -side * 40), components=body(
            0.08, {"Type": "CapsuleCollider", "Fields": {"center": [0, 0.42, 0], "radius": 0.05, "height": 0.9}},
            spring(20, 0.12, stand)), children=[
            part("Stick", {"shape": "Cylinder", "radius": 0.045, "height": 0.85, "segments": 6}, WOOD, pos=(0, 0.42, 0)),
            part("Twig", {"shape": "Cylinder", "radius": 0.03, "height": 0.3, "segments": 5}, WOOD,
                 pos=(side * 0.08, 0.7, 0), rot=(0, 0, -side * 40))]))
    # Its face is +z, towards her; the gust runs across over its head and knocks it aside.
    air, trigger = gust(root, 20.0, -1.6, 2.36, 0.25, 3.5, 0.9)
    balls = root + "/Stand/Balls/"
    stand = obj("Stand", components=[{"Type": "Rigidbody", "Fields": {"isKinematic": True, "useGravity": False}}],
              children=[obj("Balls", children=[bottom, middle, head]), obj("Arms", children=arms)])
    write(PROPS + root + ".prefab", {
        "Name": root,
        "Components": [
            {"Type": G + "ZDistanceDisabler", "Fields": {"_Distance": 3}},
            {"Type": U + "IgnoreCollision", "Fields": {"_Collider0": ref(balls + "Bottom"),
                                                       "_Collider1": ref(balls + "Middle")}},
            {"Type": U + "IgnoreCollision", "Fields": {"_Collider0": ref(balls + "Middle"),
                                                       "_Collider1": ref(balls + "Head")}},
            {"Type": U + "IgnoreCollisionGroup", "Fields": {"_Object0": ref(root + "/Stand/Arms"),
                                                            "_Object1": ref(root + "/Stand/Balls")}}],
        "Children": [part("Mound", {"shape": "Sphere", "radius": 0.9, "segments": 14, "sides": 8}, SNOW,
                          pos=(0, 0.05, 0), scale=(1.2, 0.25, 1.2)), stand, air, trigger]},
        "A snowman of three balls on springs beside the course; as the skater comes up a gust "
        "shoves it and it wobbles like jelly. Switched off once she is past.")


def main():
    banner()
    snowman()


if __name__ == "__main__":
    main()
