#!/usr/bin/env python3
"""Writes the demonstration scenes, which stand outside the stage flow and start with
`frostline --scene NAME` (`frostline --scene list` names them):

- Gestures: a puck to drag, a button to tap, a star to double-tap and an open field for swipes,
  long presses, double clicks and taps, driven by the touch gesture components; what they
  recognise is listed on screen and in the log. Left alone for a second, a guided tour plays each
  gesture through the pointer input.
- Route: a random network of waypoint nodes on a snowfield; a yeti walks the shortest route the
  route network finds from the node nearest to it to the goal flag, again and again.

Also writes their materials, the route node template, the scene list (Scenes/Demos.json) and their
entries in the build list. Run from anywhere:

    python3 tools/make_demos.py
"""
import json
import os

from content_writer import ROOT, ContentWriter

T = "Frostline.Touch."
S = "Frostline.Sample."
DEMOS = [
    ("Gestures", "the touch gestures: drag, tap, double-tap, swipe, long press, double click"),
    ("Route", "the route network: a walker follows the shortest route over random waypoints"),
]


_out = ContentWriter("make_demos.py")
write = _out.write


def mat(name, colour, rim=(1, 1, 1, 1), power=3.0):
    return _out.lit_material("Demo", name, colour, rim, power, "Demonstration material")


def obj(name, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, mesh=None, material=None, components=None, children=None,
        tag=None):
    t = {"Position": list(pos)}
    if any(rot):
        t["Rotation"] = list(rot)
    if scale:
        t["Scale"] = list(scale)
    o = {"Name": name, "Transform": t}
    if tag:
        o["Tag"] = tag
    comps = []
    if mesh:
        comps += [{"Type": "MeshFilter", "Fields": {"mesh": mesh}},
                  {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [material]}}]
    comps += components or []
    if comps:
        o["Components"] = comps
    if children:
        o["Children"] = children
    return o


def light(rot):
    return obj("Light", rot=rot, components=[{"Type": "Light", "Fields": {"type": "Directional", "color": "#FFF4E6",
                                                                         "intensity": 1.1}}])


def presenter(to, top):
    """The scene's presenter (it ties the scene to the scene manager and fades its overlay in) and a
    button that replaces this demonstration by the next one, `top` canvas units below the top edge
    (under the demonstration's own read-out, which is drawn over the canvas)."""
    ui = lambda name, rect, comps, children=None: dict(
        {"Name": name, "Layer": "UI", "Transform": {"Rect": rect}, "Components": comps},
        **({"Children": children} if children else {}))
    panel = {"sprite": "Assets/Textures/UI/Panel.png", "type": "Sliced", "border": [32, 32, 32, 32]}
    label = ui("Label", {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}, [
        {"Type": "Label", "Fields": {"text": "%s \u25B6" % to.upper(), "fontSize": 30, "alignment": "MiddleCenter",
                                     "color": "#FFFFFF", "raycastTarget": False, "material": "Latin Outline",
                                     "outlineColor": "#1E3A5F", "outlineDistance": [2, -2]}},
        {"Type": "Frostline.Core.UI.ButtonChildLabel"}])
    button = ui("NextDemo", {"anchorMin": [0, 1], "anchorMax": [0, 1], "pivot": [0, 1], "anchoredPosition": [20, -top],
                             "sizeDelta": [230, 64]}, [
        {"Type": "Image", "Fields": dict(panel, color="#2A9D8F", pixelsPerUnitMultiplier=1.6)},
        {"Type": "Button", "Fields": {"colors": {"pressedColor": [0.85, 0.85, 0.85, 1]}}},
        {"Type": "Frostline.Utility.Adjuster.SafeAreaSetter"},
        {"Type": "Frostline.App.Scene.Changer", "Fields": {"_Name": to, "_IsSingle": True}}], [label])
    canvas = ui("Canvas", {}, [
        {"Type": "Canvas", "Fields": {"sortingOrder": 10}},
        {"Type": "CanvasScaler", "Fields": {"uiScaleMode": "ScaleWithScreenSize", "referenceResolution": [640, 1136],
                                            "screenMatchMode": "Letterbox", "matchWidthOrHeight": 0}},
        {"Type": "Frostline.Utility.Adjuster.CanvasAspectSetter"},
        {"Type": "CanvasGroup"}], [button])
    return obj("Presenter", components=[{"Type": "Frostline.App.Scene.Base"}], children=[canvas])


def gestures():
    puck = mat("Puck", "#E63946")
    button = mat("Button", "#2A9D8F")
    star = mat("Star", "#F4A261", rim=(1, 0.95, 0.7, 1), power=2)
    marker = mat("Marker", "#8E5BA8")
    ring = mat("Ring", "#FFFFFF", rim=(0.7, 0.8, 1, 1), power=1.5)
    board = "Board"
    objects = [
        obj("Camera", pos=(0, 0, -10), tag="MainCamera", components=[
            {"Type": "Camera", "Fields": {"orthographic": True, "orthographicSize": 5.68, "clearFlags": "SolidColor",
                                          "backgroundColor": "#DDEBFA"}}]),
        light((40, -30, 0)),
        obj(board, components=[
            {"Type": S + "GestureBoard", "Fields": {
                "_Puck": {"Ref": board + "/Puck"}, "_Button": {"Ref": board + "/Button"},
                "_Star": {"Ref": board + "/Star"}, "_Marker": {"Ref": board + "/Marker"},
                "_PlaneDrag": {"Ref": board + "/PlaneDrag"}, "_Trail": {"Ref": board + "/Trail"}}},
            {"Type": T + "DoubleClick"},
            {"Type": T + "LongTap", "Fields": {"_ThresholdSenconds": 1.0}},
            {"Type": T + "Swipe", "Fields": {"ThresholdSenconds": 1.0, "ThresholdDistance": 100}},
            {"Type": S + "GestureTour", "Fields": {
                "_IdleSeconds": 1.0, "_Puck": {"Ref": board + "/Puck"}, "_Button": {"Ref": board + "/Button"},
                "_Star": {"Ref": board + "/Star"}}}],
            children=[
                obj("Puck", pos=(-1.4, 1.3, 0), rot=(90, 0, 0),
                    mesh={"shape": "Cylinder", "radius": 0.6, "height": 0.3, "segments": 32}, material=puck,
                    components=[{"Type": "CircleCollider2D", "Fields": {"radius": 0.6}}, {"Type": T + "Drag2D"}],
                    children=[obj("Rim", pos=(0, 0.16, 0), mesh={"shape": "Torus", "radius": 0.45, "tube": 0.05},
                                  material=ring)]),
                obj("Button", pos=(1.4, 1.3, 0), mesh={"shape": "Box", "size": [1.6, 0.8, 0.3]}, material=button,
                    components=[{"Type": "BoxCollider2D", "Fields": {"size": [1.6, 0.8]}}, {"Type": T + "Touch2D"}]),
                obj("Star", pos=(0, -1.0, 0),
                    mesh={"shape": "Star", "points": 5, "radius": 0.95, "innerRadius": 0.42, "depth": 0.3},
                    material=star,
                    components=[{"Type": "CircleCollider2D", "Fields": {"radius": 0.85}}, {"Type": T + "DoubleTouch2D"}]),
                # A drag anywhere, met on the plane z = 0: the marker follows it.
                obj("PlaneDrag", components=[{"Type": T + "DragPerspective",
                                              "Fields": {"_PlaneNormal": [0, 0, 1], "_PlaneD": 0}}]),
                obj("Marker", pos=(2.2, -3.2, 0), mesh={"shape": "Sphere", "radius": 0.2}, material=marker),
                # The same drag as a world-space point: a fading line behind the finger.
                obj("Trail", components=[
                    {"Type": T + "Drag2DNoCollider"},
                    {"Type": "LineRenderer", "Fields": {"startWidth": 0.03, "endWidth": 0.16,
                                                        "startColor": "#6C8EBF00", "endColor": "#6C8EBFE6"}}]),
            ]),
        presenter("Route", 345),
    ]
    write("Scenes/Gestures.scene", {"Objects": objects},
          "Demonstration scene of the touch gesture components (frostline --scene Gestures).")


def route():
    write("Assets/Prefabs/Demo/RouteNode.prefab", {
        "Name": "RouteNode",
        "Components": [{"Type": "Frostline.App.Route.Node"}],
        "Children": [
            obj("Post", pos=(0, 0.35, 0), mesh={"shape": "Cylinder", "radius": 0.06, "height": 0.7, "segments": 8},
                material=mat("NodePost", "#5E4A3A")),
            obj("Top", pos=(0, 0.75, 0), mesh={"shape": "Sphere", "radius": 0.16, "segments": 10, "sides": 6},
                material=mat("NodeTop", "#2A9D8F", power=2)),
            obj("Base", pos=(0, 0.02, 0), mesh={"shape": "Cylinder", "radius": 0.35, "height": 0.04, "segments": 16},
                material=mat("NodeBase", "#BFD3EA"))]},
        "A waypoint of the route demonstration: registers with the route network when it is made.")
    flag = mat("GoalFlag", "#E63946")
    objects = [
        obj("Camera", pos=(0, 30, -12), rot=(41, 0, 0), tag="MainCamera", components=[
            {"Type": "Camera", "Fields": {"fieldOfView": 46, "farClipPlane": 200, "clearFlags": "SolidColor",
                                          "backgroundColor": "#BFD9F2"}}]),
        light((55, -25, 0)),
        obj("Snowfield", pos=(0, -0.02, 30), mesh={"shape": "Plane", "size": [70, 120]},
            material=mat("Ground", "#7F9CC2", rim=(0.2, 0.25, 0.35, 1), power=6)),
        obj("Pines", children=[
            {"Prefab": "Assets/Prefabs/Game/Scenery/Pine.prefab", "Name": "Pine (%d)" % (k + 1),
             "Transform": {"Position": [x, 0, z], "Rotation": [0, r, 0]}}
            for k, (x, z, r) in enumerate([(-11, 4, 10), (11, 9, 70), (-12, 16, 130), (12, 22, 200), (-11, 28, 250),
                                           (11.5, 34, 300), (-9, 40, 40), (9, 42, 90)])]),
        obj("Route", components=[{"Type": "Frostline.App.Route.Controller"}]),
        obj("Goal", pos=(0, 0, 38), children=[
            obj("Pole", pos=(0, 1.1, 0), mesh={"shape": "Cylinder", "radius": 0.07, "height": 2.2, "segments": 8},
                material=mat("GoalPole", "#2B2D42")),
            obj("Flag", pos=(0, 1.6, 0), mesh={"shape": "Extrude", "depth": 0.04,
                                                "outline": [[0, 0], [0.9, 0.3], [0, 0.6]]}, material=flag),
            obj("Base", pos=(0, 0.03, 0), mesh={"shape": "Cylinder", "radius": 0.7, "height": 0.06, "segments": 20},
                material=flag)]),
        obj("Mover", pos=(0, 0, -1), children=[
            {"Prefab": "Assets/Prefabs/Game/Enemy/YetiModel.prefab", "Name": "Yeti",
             "Transform": {"Scale": [0.8, 0.8, 0.8]}}]),
        obj("Demo", components=[{"Type": S + "RouteWalk", "Fields": {
            "_NodeNum": 10, "_NodeTemplate": "Assets/Prefabs/Demo/RouteNode.prefab", "_BoxMin": [-7, 0, 4],
            "_BoxMax": [7, 0, 32], "_Goal": {"Ref": "Goal"}, "_Mover": {"Ref": "Mover"}, "_MoveSpeed": 6,
            "_RotSpeed": 5}}]),
        presenter("Gestures", 165),
    ]
    write("Scenes/Route.scene", {"Objects": objects},
          "Demonstration scene of the route network (frostline --scene Route).")


def scene_lists():
    write("Scenes/Demos.json", {"Demos": [{"Name": n, "About": a} for n, a in DEMOS]},
          "The demonstration scenes that frostline --scene starts (not part of the stage flow).")
    path = os.path.join(ROOT, "Scenes/BuildList.json")
    with open(path) as f:
        data = json.load(f)
    names = [s["Name"] for s in data["Scenes"]]
    for n, _ in DEMOS:
        if n not in names:
            data["Scenes"].append({"Index": len(data["Scenes"]), "Name": n, "File": "Scenes/%s.scene" % n})
    with open(path, "w") as f:
        f.write('{\n  "Scenes": [\n')
        f.write(",\n".join("    " + json.dumps(s) for s in data["Scenes"]))
        f.write("\n  ]\n}\n")


def main():
    gestures()
    route()
    scene_lists()


if __name__ == "__main__":
    main()
