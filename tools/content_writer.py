"""What the content generators share: writing a JSON content file with the comment line that names
its generator, a lit material, a mesh part of a model, and adding animator keys to the catalog.

    from content_writer import ContentWriter, part, add_catalog_keys
    out = ContentWriter("make_obstacles.py")
    out.write("Assets/Prefabs/X.prefab", data, "What X is.")
"""
import json
import os

ROOT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "content")


class ContentWriter:
    def __init__(self, tool):
        self.tool = tool

    def write(self, rel, data, comment):
        path = os.path.join(ROOT, rel)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w") as f:
            f.write("// %s Written by tools/%s.\n" % (comment, self.tool))
            json.dump(data, f, indent=1, ensure_ascii=False)
            f.write("\n")

    def lit_material(self, folder, name, colour, rim=(1, 1, 1, 1), power=3.0, label="Material"):
        """Writes Assets/Materials/{folder}/{name}.mat on the lit shader and returns its key."""
        key = "Assets/Materials/%s/%s.mat" % (folder, name)
        self.write(key, {"Shader": "Shaders/Lit",
                         "Properties": {"_Color": colour, "_RimColor": list(rim), "_RimPower": power}},
                   "%s %s." % (label, name))
        return key


def part(name, mesh, material, pos=(0, 0, 0), rot=(0, 0, 0), scale=None, components=None, children=None,
         active=True):
    """One mesh of a model: its transform, mesh and material, then any further components."""
    t = {"Position": list(pos)}
    if any(rot):
        t["Rotation"] = list(rot)
    if scale:
        t["Scale"] = list(scale)
    o = {"Name": name, "Transform": t,
         "Components": [{"Type": "MeshFilter", "Fields": {"mesh": mesh}},
                        {"Type": "MeshRenderer", "Fields": {"sharedMaterials": [material]}}] + (components or [])}
    if children:
        o["Children"] = children
    if not active:
        o["Active"] = False
    return o


def add_catalog_keys(keys):
    """Adds animator keys to the catalog (one per line, as the catalog is kept)."""
    path = os.path.join(ROOT, "catalog.json")
    with open(path) as f:
        text = f.read()
    data = json.loads("\n".join(l for l in text.split("\n") if not l.lstrip().startswith("//")))
    missing = [k for k in keys if k not in data]
    if not missing:
        return
    for k in missing:
        data[k] = k + ".controller.json"
    with open(path, "w") as f:
        f.write("{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in data.items()) + "\n}\n")
