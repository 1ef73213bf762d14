#!/usr/bin/env python3
"""Writes the stages: content/Assets/Prefabs/Stages/StageNN.prefab, their catalog keys and the
DataStage.Order list, and the bonus stages BonusNN.prefab (their OrderBonus list is left as it is).

A stage is a winding course (path, road and course component), its forks, the gimmicks placed along
it and the scenery around it. Each stage is laid out from a small set of numbers that grow with the
stage number (length, curviness, density, pose changes), by a seeded generator, so running this
again writes the same files.

    python3 tools/make_stages.py            # write everything
    python3 tools/make_stages.py --check    # only report what would change (exit 1 if anything)

A bonus stage is laid by hand (BONUS_STAGES: its course anchors and diamond rows) and gets the same
road, snowfield and pines as an ordinary stage, plus an ice rink under its course.

Adding a gimmick kind: write one function `kind_<name>(stage, at, **params)` that appends its
objects and returns the course distance it occupies, and name it in the plan (`plan_stage`).
"""

import argparse
import json
import math
import os
import random
import sys

import stage_enemies as enemies
import stage_gimmicks
import stage_obstacles as obstacles

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
CONTENT = os.path.join(ROOT, "content")
STAGE_DIR = "Assets/Prefabs/Stages"
STAGE_COUNT = 12

GEN = "Frostline.App.Game.Gimmick.ItemGenerator"
LANE = "Frostline.App.Game.Actor.Lanesmith"
POSES = ["A", "B", "C"]
POSE_BIT = {"A": 1, "B": 2, "C": 4}

ANCHOR_SPACING = 15.0  # metres between course anchors
ROAD_WIDTH = 3.0
BRANCH_OFFSET = 6.0  # how far a branch swings out from the main line
START_CLEAR = 20.0  # nothing in the first metres: the player gets her bearings
GOAL_LENGTH = 40.0  # kept free at the end for the goal and its steps
GOOD_HEART_NUM = 5  # small hearts per good heart (the template's count)

SILHOUETTE = "Assets/Prefabs/Game/Runtime/Silhouette.prefab"
SILHOUETTE_ROW = "Assets/Prefabs/Game/Runtime/SilhouetteContinuous.prefab"
GOAL = "Assets/Prefabs/Game/Goal.prefab"
FRUIT = "Assets/Prefabs/Game/Fruit.prefab"
GATE_HEARTS = 3  # hearts of a single gate; a combo pair pays twice that
ROW_NUM, ROW_INTERVAL = 10, 0.5  # a continuous row's segments, one heart each
FRUIT_HEARTS = 8
COMBO_LENGTH = 3.0 + 0.7 * 9 + 1.0  # the pair, its jump and its trail of hearts
SPIN_NUM = 3  # rewarded successes that start the fever spin


def have(key):
    """Every template a stage names must exist; a missing one stops the generator."""
    if not os.path.exists(os.path.join(CONTENT, key)):
        sys.exit("make_stages: missing template %s" % key)
    return True


# --- Course geometry ------------------------------------------------------------------------------

class Course:
    """Anchors of the main line laid by a gently swinging heading, with their running distances."""

    def __init__(self, length, amplitude_deg, wavelength, phase):
        n = int(math.ceil(length / ANCHOR_SPACING)) + 1
        self.points, self.headings, self.dist = [], [], []
        x = z = s = 0.0
        for i in range(n):
            h = math.radians(amplitude_deg) * math.sin(2.0 * math.pi * s / wavelength + phase)
            if i < 2:
                h = 0.0  # a straight start, so the camera settles behind her
            elif i >= n - 3:
                h = self.headings[-1]  # a straight end, for the goal
            self.points.append((x, 0.0, z))
            self.headings.append(h)
            self.dist.append(s)
            x += ANCHOR_SPACING * math.sin(h)
            z += ANCHOR_SPACING * math.cos(h)
            s += ANCHOR_SPACING
        self.length = self.dist[-1]

    def normal(self, i):
        h = self.headings[i]
        return (math.cos(h), 0.0, -math.sin(h))

    def anchor_at_or_after(self, s):
        for i, d in enumerate(self.dist):
            if d >= s:
                return i
        return len(self.dist) - 1

    def point_at(self, s):
        """Point and heading on the anchor polyline at distance s (close to the curve)."""
        s = max(0.0, min(s, self.length))
        i = min(int(s // ANCHOR_SPACING), len(self.points) - 2)
        t = (s - self.dist[i]) / ANCHOR_SPACING
        a, b = self.points[i], self.points[i + 1]
        p = tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
        return p, math.atan2(b[0] - a[0], b[2] - a[2])


class FixedCourse:
    """A course through hand-placed anchors (the bonus stages), with the interface of Course."""

    def __init__(self, anchors):
        self.points = [tuple(float(c) for c in a) for a in anchors]
        self.dist = [0.0]
        for a, b in zip(self.points, self.points[1:]):
            self.dist.append(self.dist[-1] + math.hypot(b[0] - a[0], b[2] - a[2]))
        self.length = self.dist[-1]

    def point_at(self, s):
        s = max(0.0, min(s, self.length))
        i = 0
        while i < len(self.points) - 2 and self.dist[i + 1] < s:
            i += 1
        a, b = self.points[i], self.points[i + 1]
        t = (s - self.dist[i]) / max(self.dist[i + 1] - self.dist[i], 1e-6)
        p = tuple(a[k] + (b[k] - a[k]) * t for k in range(3))
        return p, math.atan2(b[0] - a[0], b[2] - a[2])


def r2(v):
    return round(v, 2)


def vec(p):
    return [r2(c) for c in p]


# --- The stage being built ------------------------------------------------------------------------

class Stage:
    def __init__(self, no, params):
        self.no = no
        self.name = "Stage%02d" % no
        self.params = params
        self.rng = random.Random(1000 + no)
        self.course = Course(params["length"], params["amplitude"], params["wavelength"], self.rng.uniform(0, 6.28))
        self.branches = []  # (record, branch object)
        self.gimmicks = []
        self.counts = {}
        self.heart_max = 0  # what the good and fever hearts add to HeartMax
        self.bad = 0
        self.money = 0
        self.last_pose = None
        self.successes = 0  # rewarded successes laid so far (the fever starts at SPIN_NUM)
        self.fever_laid = False
        self.obstacle_rng = random.Random(9000 + no)  # hazards: their own draws, so the rest stays put
        self.fork_starts, self.fork_sides = [], []
        self.hazards = self.deadly = 0
        self.idle_dies = False

    def add(self, kind, obj):
        self.counts[kind] = self.counts.get(kind, 0) + 1
        obj["Name"] = "%s (%d)" % (obj.get("Name", kind), self.counts[kind])
        self.gimmicks.append(obj)

    def next_pose(self, avoid=None):
        """A pose other than the last one laid (the player must switch)."""
        choices = [p for p in POSES if p != self.last_pose and p != avoid]
        pose = self.rng.choice(choices)
        self.last_pose = pose
        return pose


def generator(kind, name, pos, pose, num, interval, branch=False):
    fields = {"_Type": kind, "_Pos": r2(pos), "_Pose": pose, "_Num": num, "_Interval": r2(interval)}
    if branch:
        fields["_IsBranch"] = True
    return {"Name": name, "Components": [{"Type": GEN, "Fields": fields}]}


# --- Gimmick kinds --------------------------------------------------------------------------------
# Each lays its objects from course distance `at` and returns the distance it takes up.

def kind_hearts(stage, at, num=None, pose=None, branch=False):
    """A row of good hearts of one pose."""
    p = stage.params
    num = num or stage.rng.randint(p["row_min"], p["row_max"])
    pose = pose or stage.next_pose()
    stage.add("Hearts", generator("Good", "Hearts", at, pose, num, p["heart_interval"], branch))
    stage.heart_max += num * GOOD_HEART_NUM
    return (num - 1) * p["heart_interval"] + 1.0


def kind_money(stage, at, num=5, branch=False):
    """A row of coins, taken in any pose."""
    interval = 1.2
    stage.add("Money", generator("Money", "Money", at, "A", num, interval, branch))
    stage.money += num
    return (num - 1) * interval + 1.0


def kind_bad(stage, at, num=2, branch=False):
    """Bad hearts: taken in any pose, so they lie only off the best route."""
    interval = 3.0
    stage.add("BadHearts", generator("Bad", "BadHearts", at, "A", num, interval, branch))
    stage.bad += num
    return (num - 1) * interval + 1.0


def kind_fever(stage, at, num=6, pose=None):
    """Fever hearts: shown only while she spins, so they follow the rewarded successes."""
    pose = pose or stage.next_pose()
    interval = 1.5
    stage.add("FeverHearts", generator("Fever", "FeverHearts", at, pose, num, interval))
    stage.heart_max += num
    return (num - 1) * interval + 1.0


def kind_fork(stage, at, two_pose=None):
    """A fork over three anchors. One route pays hearts, the other bad hearts and a few coins.

    A fork of one pose keeps that pose on the main line, which is then the rich route; a fork of
    two poses sends the third one down the branch, which is then the rich (true) route."""
    c = stage.course
    i = c.anchor_at_or_after(at + 2.0)
    j = i + 3
    if j >= len(c.points) - 1 or c.dist[j] > c.length - GOAL_LENGTH:
        return None
    side = 1.0 if len(stage.branches) % 2 == 0 else -1.0
    anchors = [c.points[i]]
    for k in range(i + 1, j):
        n = c.normal(k)
        anchors.append(tuple(c.points[k][m] + side * BRANCH_OFFSET * n[m] for m in range(3)))
    anchors.append(c.points[j])

    if two_pose is None:
        two_pose = stage.rng.random() < stage.params["two_pose_forks"]
    rich = stage.next_pose()
    keep = [p for p in POSES if p != rich] if two_pose else [rich]
    index = len(stage.branches) + 1
    bname = "Branch%d" % index
    record = {"Creator": {"Ref": "%s/Course/%s" % (stage.name, bname)}, "StartBranchIndex": i,
              "EndBranchIndex": j, "Pose": sum(POSE_BIT[p] for p in keep)}
    stage.branches.append((record, course_object(bname, anchors, branch=True)))

    start, end = c.dist[i], c.dist[j]
    span = end - start
    rich_on_branch = two_pose
    # The rich route: hearts of the pose that leads along it, from just past the fork.
    num = max(3, int((span - 16.0) / stage.params["heart_interval"]) + 1)
    num = min(num, stage.params["row_max"] + 2)
    kind_hearts(stage, start + 6.0, num=num, pose=rich, branch=rich_on_branch)
    # The poor route, where the two lines have parted: bad hearts and a few coins.
    kind_bad(stage, start + 11.0, num=2, branch=not rich_on_branch)
    kind_money(stage, start + 19.0, num=4, branch=not rich_on_branch)
    obstacles.fork_hazard(stage, start, rich, not rich_on_branch, have)
    enemies.fork_chaser(stage, i, side, BRANCH_OFFSET, rich_on_branch, have)
    stage.fork_starts.append(start)
    stage.fork_sides.append(side)
    stage.last_pose = rich
    return end - at + 2.0


def gate_object(name, prefab, comp, fields):
    return {"Prefab": prefab, "Name": name,
            "Overrides": [{"Type": "Frostline.App.Game.Gimmick." + comp, "Fields": fields}]}


def after_success(stage, at, count):
    """Counts rewarded successes; right after the one that starts the spin, lays fever hearts."""
    stage.successes += count
    if stage.successes >= SPIN_NUM and not stage.fever_laid and stage.params["fever"]:
        stage.fever_laid = True
        return kind_fever(stage, at + 6.0, num=stage.params["fever"]) + 6.0
    return 0.0


def kind_gate(stage, at):
    """A single pose gate: the right pose pays its hearts and counts towards the fever."""
    if not have(SILHOUETTE):
        return None
    pose = stage.next_pose()
    stage.add("Gate", gate_object("Gate", SILHOUETTE, "Silhouette", {"_Pos": r2(at), "_Pose": pose}))
    stage.heart_max += GATE_HEARTS
    return 1.0 + after_success(stage, at + 1.0, 1)


def kind_combo(stage, at):
    """A combo pair: the first gate's pose starts the jump, the second's pays the trail."""
    if not have(SILHOUETTE):
        return None
    first = stage.next_pose()
    second = stage.next_pose()
    stage.add("Combo", gate_object("Combo", SILHOUETTE, "Silhouette",
                                   {"_Pos": r2(at), "_Pose": first, "_Pose2": second}))
    stage.heart_max += 2 * GATE_HEARTS
    return COMBO_LENGTH + after_success(stage, at + COMBO_LENGTH, 2)


def kind_gate_row(stage, at):
    """A continuous row of one pose: one heart a segment, a rewarded success without a mistake."""
    if not have(SILHOUETTE_ROW):
        return None
    pose = stage.next_pose()
    stage.add("GateRow", gate_object("GateRow", SILHOUETTE_ROW, "SilhouetteContinuous",
                                     {"_Pos": r2(at), "_Pose": pose}))
    stage.heart_max += ROW_NUM
    length = ROW_INTERVAL * (ROW_NUM - 1) + 1.0
    return length + after_success(stage, at + length, 1)


def kind_goal(stage, at):
    """The goal on the last anchor, facing along the end of the course, and the goal fruit."""
    if not have(GOAL):
        return None
    c = stage.course
    end = c.points[-1]
    yaw = round(math.degrees(c.headings[-1]), 2)
    stage.gimmicks.append({"Prefab": GOAL, "Name": "Goal",
                           "Transform": {"Position": vec(end), "Rotation": [0, yaw, 0]}})
    have(FRUIT)
    stage.gimmicks.append({"Prefab": FRUIT, "Name": "Fruit"})
    stage.heart_max += FRUIT_HEARTS
    return GOAL_LENGTH


def kind_banana(stage, at):
    """A ramp and a banana: the ramp's pose jumps it, any other falls on it."""
    return obstacles.kind_banana(stage, at, have, after_success)


def kind_snowman(stage, at):
    """A snowman behind a snow wall: the ramp's pose jumps it and bursts the snowman into coins."""
    return obstacles.kind_snowman(stage, at, have, after_success)


KINDS = {
    "banana": kind_banana,
    "snowman": kind_snowman,
    "hearts": kind_hearts,
    "money": kind_money,
    "bad": kind_bad,
    "fever": kind_fever,
    "fork": kind_fork,
    "gate": kind_gate,
    "combo": kind_combo,
    "gate_row": kind_gate_row,
    "goal": kind_goal,
}


# --- Stage parameters and plan --------------------------------------------------------------------

def stage_params(no):
    t = (no - 1) / (STAGE_COUNT - 1)  # 0 for the first stage, 1 for the last
    return {
        "length": round(210 + 300 * t),
        "amplitude": 8 + 22 * t,  # degrees of heading swing
        "wavelength": 150 - 40 * t,
        "gap": 11.0 - 5.0 * t,  # free metres between beats: less time to switch poses
        "row_min": 3, "row_max": 4 + int(3 * t),
        "heart_interval": 2.4 - 0.6 * t,
        "forks": 1 + int(round(3 * t)),
        "two_pose_forks": 0.2 + 0.6 * t,
        "money_share": 0.3 - 0.1 * t,
        # weights of the beats between forks
        "w_hearts": 5.0, "w_gate": 3.0, "w_combo": 0.0 if no < 2 else 1.0 + 2.0 * t,
        "w_gate_row": 0.0 if no < 3 else 1.0 + 2.0 * t,
        "fever": 0 if no < 2 else 5 + int(5 * t),  # fever hearts laid once the spin starts
        **obstacles.params(no, STAGE_COUNT),
    }


def plan_stage(stage):
    """Lays beats from the start to the goal: forks at even spacing, rows between them."""
    p = stage.params
    c = stage.course
    usable_end = c.length - GOAL_LENGTH
    fork_every = (usable_end - START_CLEAR) / (p["forks"] + 1)
    next_fork = START_CLEAR + fork_every * 0.8
    at = START_CLEAR
    # The opening: two combo pairs. The goal fruit runs a little faster than she does, but slows
    # while she jumps, so catching it (and its hearts) takes these jumps early on.
    for _ in range(2):
        used = KINDS["combo"](stage, at)
        if used is None:
            break
        at += used + 3.0
    while at < usable_end - 8.0:
        used = None
        if at >= next_fork:
            used = KINDS["fork"](stage, at)
            next_fork += fork_every
        if used is None and obstacles.jump_due(stage, at, usable_end):
            used = KINDS["banana" if stage.no < 3 or stage.counts.get("SnowMan") else "snowman"](stage, at)
        if used is None and stage.rng.random() < p["money_share"]:
            used = KINDS["money"](stage, at)
        if used is None:
            kinds = ["hearts", "gate", "combo", "gate_row", "banana", "snowman"]
            kind = stage.rng.choices(kinds, weights=[p["w_" + k] for k in kinds])[0]
            used = KINDS[kind](stage, at)
            if used is None:
                used = KINDS["hearts"](stage, at)
        at += used + p["gap"]
    KINDS["goal"](stage, usable_end)


# --- Objects --------------------------------------------------------------------------------------

def course_object(name, anchors, branch=False, branches=None, children=None):
    lane = {"Type": LANE, "Fields": {}}
    if branch:
        lane["Fields"]["IsBranch"] = True
    if branches:
        lane["Fields"]["_Branches"] = branches
    return {
        "Name": name,
        "Components": [
            {"Type": "PathCreator", "Fields": {"anchors": [vec(a) for a in anchors]}},
            {"Type": "RoadMeshCreator", "Fields": {"width": ROAD_WIDTH}},
            lane,
        ],
        "Children": [{"Prefab": "Assets/Prefabs/Game/Course/RoadMesh.prefab", "Name": "RoadMesh"}] + (children or []),
    }


def scenery(stage, rink=False):
    """A snowfield under the whole course and pines along both sides of it; with `rink`, a sheet of
    ice between the road and the snow, so a bonus stage reads as skated on a frozen lake."""
    c = stage.course
    xs = [p[0] for p in c.points]
    zs = [p[2] for p in c.points]
    margin = 70.0
    cx, cz = (min(xs) + max(xs)) / 2, (min(zs) + max(zs)) / 2
    w, h = max(xs) - min(xs) + 2 * margin, max(zs) - min(zs) + 2 * margin
    field = {"Name": "Snowfield", "Transform": {"Position": [r2(cx), -0.2, r2(cz)]},
             "Components": [{"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Plane", "size": [r2(w), r2(h)]}}},
                            {"Type": "MeshRenderer", "Fields": {"sharedMaterials": ["Assets/Materials/Environment/Snow.mat"]}}]}
    rng = random.Random(5000 + stage.no)
    pines = []
    s = 4.0
    while s < c.length + 30.0:
        for side in (-1.0, 1.0):
            p, h = c.point_at(s + rng.uniform(-2, 2))
            if s > c.length:  # past the end: straight on
                p, h = c.point_at(c.length)
                p = (p[0] + math.sin(h) * (s - c.length), 0.0, p[2] + math.cos(h) * (s - c.length))
            off = rng.uniform(BRANCH_OFFSET + 3.5, BRANCH_OFFSET + 12.0)
            pos = (p[0] + side * off * math.cos(h), 0.0, p[2] - side * off * math.sin(h))
            scale = r2(rng.uniform(0.8, 1.5))
            pines.append({"Prefab": "Assets/Prefabs/Game/Scenery/Pine.prefab", "Name": "Pine (%d)" % (len(pines) + 1),
                          "Transform": {"Position": vec(pos), "Rotation": [0, round(rng.uniform(0, 360)), 0],
                                        "Scale": [scale, scale, scale]}})
        s += stage.params.get("pine_spacing", 9.0)
    ground = [field]
    if rink:
        rw, rh = max(xs) - min(xs) + 2 * (BRANCH_OFFSET + 2.0), max(zs) - min(zs) + 16.0
        ground.append({"Name": "Rink", "Transform": {"Position": [r2(cx), -0.1, r2(cz)]},
                       "Components": [{"Type": "MeshFilter", "Fields": {"mesh": {"shape": "Plane", "size": [r2(rw), r2(rh)]}}},
                                      {"Type": "MeshRenderer", "Fields": {"sharedMaterials": ["Assets/Materials/Environment/Ice.mat"]}}]})
    props = obstacles.scenery(stage, stage.fork_starts, stage.fork_sides) if hasattr(stage, "fork_starts") else []
    return {"Name": "Scenery", "Children": ground + [{"Name": "Pines", "Children": pines}] + props}


# Bonus stages: (description, anchors, diamonds per row, spacing in a row, pose of each row). Rows
# start 10 m in and every 18 m after; the goal arch stands at the course's end.
BONUS_STAGES = [
    ("A gentle slalom with seven rows of six diamonds, cycling through the three poses.",
     [(0, 0, 0), (0, 0, 14), (3, 0, 34), (-3, 0, 58), (3, 0, 82), (-2, 0, 106), (0, 0, 126), (0, 0, 140)],
     6, 2.0, "ABCABCA"),
    ("Two long sweeps with seven rows of seven diamonds; the pose order no longer cycles.",
     [(0, 0, 0), (0, 0, 12), (-4, 0, 32), (-4, 0, 50), (4, 0, 74), (4, 0, 94), (-3, 0, 118), (0, 0, 140)],
     7, 1.6, "BACBCAB"),
    ("A tight zigzag with seven rows of eight diamonds.",
     [(0, 0, 0), (0, 0, 12), (4, 0, 28), (-4, 0, 46), (4, 0, 64), (-4, 0, 82), (4, 0, 100), (-2, 0, 120), (0, 0, 138)],
     8, 1.4, "CABCBAC"),
]
BONUS_ROW_START, BONUS_ROW_STEP = 10.0, 18.0
GOAL_BONUS = "Assets/Prefabs/Game/Runtime/GoalBonus.prefab"


class BonusStage:
    def __init__(self, no, description, anchors):
        self.no = 100 + no
        self.name = "Bonus%02d" % no
        self.description = description
        self.params = {"pine_spacing": 10.0}
        self.course = FixedCourse(anchors)


def build_bonus(no):
    description, anchors, num, interval, poses = BONUS_STAGES[no - 1]
    stage = BonusStage(no, description, anchors)
    have(GOAL_BONUS)
    rows = []
    for k, pose in enumerate(poses):
        rows.append({"Name": "Diamonds (%d)" % (k + 1),
                     "Components": [{"Type": GEN, "Fields": {"_Type": "Diamond", "_Pos": BONUS_ROW_START + BONUS_ROW_STEP * k,
                                                             "_Pose": pose, "_Num": num, "_Interval": interval}}]})
    course = course_object("Course", stage.course.points)
    goal = {"Prefab": GOAL_BONUS, "Name": "Goal"}
    root = {"Name": stage.name, "Components": stage_gimmicks.stage_root_components(),
            "Children": [course] + rows + [goal, scenery(stage, rink=True)]}
    return stage, root


def build_stage(no):
    stage = Stage(no, stage_params(no))
    plan_stage(stage)
    records = [r for r, _ in stage.branches]
    branch_objs = [o for _, o in stage.branches]
    course = course_object("Course", stage.course.points, branches=records, children=branch_objs)
    stage.decor = stage_gimmicks.decorate(stage)  # the spectators keep clear of these props
    root = {"Name": stage.name, "Components": stage_gimmicks.stage_root_components(),
            "Children": [course] + stage.gimmicks + stage.decor + enemies.sentry(stage, have) + [scenery(stage)]}
    return stage, root


# --- Writing --------------------------------------------------------------------------------------

def dump_stage(stage, root):
    """One gimmick or pine per line, so a change to a stage reads as a small diff."""
    if isinstance(stage, BonusStage):
        summary = "%s: %d m. Bonus stage: %s" % (stage.name, round(stage.course.length), stage.description)
    else:
        summary = ("%s: %d m, %d forks, HeartMax %d, %d bad hearts, %d coins."
                   % (stage.name, round(stage.course.length), len(stage.branches), stage.heart_max, stage.bad,
                      stage.money))
    head = "// Written by tools/make_stages.py; edit the generator, not this file.\n// %s\n" % summary
    course, *rest = root["Children"]
    scen = rest.pop()
    comps = ', "Components": %s' % json.dumps(root["Components"]) if root.get("Components") else ""
    lines = ['{"Name": %s%s, "Children": [' % (json.dumps(stage.name), comps)]
    lines.append(" " + json.dumps(course) + ",")
    for g in rest:
        lines.append(" " + json.dumps(g) + ",")
    # Ground planes on a line each; groups (pines, spectators, clouds) one member a line.
    ground = [g for g in scen["Children"] if "Children" not in g]
    groups = [g for g in scen["Children"] if "Children" in g]
    lines.append(' {"Name": "Scenery", "Children": [')
    for g in ground:
        lines.append("  " + json.dumps(g) + ",")
    for n, group in enumerate(groups):
        lines.append('  {"Name": %s, "Children": [' % json.dumps(group["Name"]))
        for k, p in enumerate(group["Children"]):
            lines.append("   " + json.dumps(p) + ("," if k + 1 < len(group["Children"]) else ""))
        lines.append("  ]}" + ("," if n + 1 < len(groups) else ""))
    lines.append(" ]}")
    lines.append("]}")
    return head + "\n".join(lines) + "\n"


def strip_comments(text):
    return "\n".join(l for l in text.split("\n") if not l.lstrip().startswith("//"))


def update_catalog(text, names):
    """Adds the stage keys (one per line) and drops the stand-in stages."""
    data = json.loads(strip_comments(text))
    out = {}
    for k, v in data.items():
        if k.startswith("TestStage") or (k.startswith("Stage") and k[5:].isdigit()):
            continue
        out[k] = v
        if k == "DataAppSettings":
            for n in names:
                out[n] = "%s/%s.prefab" % (STAGE_DIR, n)
    for n in names:
        out.setdefault(n, "%s/%s.prefab" % (STAGE_DIR, n))
    return "{\n" + ",\n".join("  %s: %s" % (json.dumps(k), json.dumps(v)) for k, v in out.items()) + "\n}\n"


def update_data_stage(text, names):
    data = json.loads(strip_comments(text))
    bonus = data["Fields"].get("OrderBonus", [])
    lines = ["// The stage lists in playing order. Each Name is the catalog key of a stage template.",
             "// Order is written by tools/make_stages.py; OrderBonus is kept as it is.",
             '{"Type": "Frostline.Data.DataStage", "Fields": {"Name": %s,' % json.dumps(data["Fields"].get("Name", "Stage")),
             '  "Order": [']
    for k, n in enumerate(names):
        lines.append('    {"StageNo": %d, "Name": "%s"}%s' % (k + 1, n, "," if k + 1 < len(names) else ""))
    lines.append("  ],")
    lines.append('  "OrderBonus": [')
    for k, e in enumerate(bonus):
        lines.append("    " + json.dumps(e) + ("," if k + 1 < len(bonus) else ""))
    lines.append("  ]}}")
    return "\n".join(lines) + "\n"


def main():
    ap = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    ap.add_argument("--check", action="store_true", help="write nothing; exit 1 if any file would change")
    ap.add_argument("--quiet", action="store_true")
    args = ap.parse_args()

    files = {}
    names = []
    summary = []
    for no in range(1, STAGE_COUNT + 1):
        stage, root = build_stage(no)
        names.append(stage.name)
        files[os.path.join(CONTENT, STAGE_DIR, stage.name + ".prefab")] = dump_stage(stage, root)
        summary.append("%s  %4d m  forks %d  HeartMax %3d  bad %2d  coins %2d  jumps %d  hazards %d (deadly %d)%s"
                       % (stage.name, round(stage.course.length), len(stage.branches), stage.heart_max, stage.bad,
                          stage.money, stage.counts.get("Banana", 0) + stage.counts.get("SnowMan", 0),
                          stage.hazards, stage.deadly, "  idle dies" if stage.idle_dies else "")
                       + ("  chasers %d" % stage.chasers if getattr(stage, "chasers", 0) else ""))
    for no in range(1, len(BONUS_STAGES) + 1):
        stage, root = build_bonus(no)
        files[os.path.join(CONTENT, STAGE_DIR, stage.name + ".prefab")] = dump_stage(stage, root)
        summary.append("%s  %4d m  bonus" % (stage.name, round(stage.course.length)))
    cat = os.path.join(CONTENT, "catalog.json")
    files[cat] = update_catalog(open(cat).read(), names)
    ds = os.path.join(CONTENT, "Assets/Data/DataStage.asset")
    files[ds] = update_data_stage(open(ds).read(), names)

    changed = []
    for path, text in files.items():
        old = open(path).read() if os.path.exists(path) else None
        if old != text:
            changed.append(os.path.relpath(path, ROOT))
            if not args.check:
                os.makedirs(os.path.dirname(path), exist_ok=True)
                with open(path, "w") as f:
                    f.write(text)
    if not args.quiet:
        print("\n".join(summary))
        print(("would change: " if args.check else "wrote: ") + (", ".join(changed) or "nothing"))
    return 1 if args.check and changed else 0


if __name__ == "__main__":
    sys.exit(main())
