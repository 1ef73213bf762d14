"""Scenery that moves for make_stages.py: waving snowmen, hopping penguins, balloon stands and the
checkpoint arch that showers confetti as the skater comes up to it. Props keep clear of the road and
of the routes forks swing out to; everything is seeded by the stage, so reruns write the same files.

`decorate(stage)` returns the objects to put under the stage root; `stage_root_components()` the
components of the root itself.
"""

import math
import random

PROPS = "Assets/Prefabs/Game/Props/"
GIMMICK = "Frostline.App.Game.Gimmick."
SIDE_OFFSET = 5.0  # props stand this far from the main line, clear of the road (only where no fork swings out)
FORK_MARGIN = 6.0  # no prop beside a fork's span (plus this) on either side


def _r2(v):
    return round(v, 2)


def _fork_spans(stage):
    c = stage.course
    return [(c.dist[rec["StartBranchIndex"]] - FORK_MARGIN, c.dist[rec["EndBranchIndex"]] + FORK_MARGIN)
            for rec, _ in stage.branches]


def _clear(spans, s0, s1):
    return all(s1 < a or s0 > b for a, b in spans)


def _beside(stage, s, side, offset):
    """A point `offset` metres to one side of the course at distance s, and the course heading there."""
    p, h = stage.course.point_at(s)
    return (p[0] + side * offset * math.cos(h), 0.0, p[2] - side * offset * math.sin(h)), h


def _placed(prefab, name, pos, yaw_deg, scale=None):
    t = {"Position": [_r2(v) for v in pos], "Rotation": [0, round(yaw_deg, 1), 0]}
    if scale:
        t["Scale"] = [scale, scale, scale]
    return {"Prefab": PROPS + prefab + ".prefab", "Name": name, "Transform": t}


def _positions(objs):
    return [o["Transform"]["Position"] for o in objs if "Transform" in o]


def stage_root_components():
    return [{"Type": GIMMICK + "StageSetter"}]


def decorate(stage):
    rng = random.Random(7000 + stage.no)
    c = stage.course
    spans = _fork_spans(stage)
    end = c.length - 45.0  # the goal has its own show
    objs = []

    # The checkpoint arch near the middle, where no fork swings out before it (its trigger sits 22 m
    # ahead of it, so the confetti is falling as she arrives).
    at = None
    for k in range(40):
        s = c.length * 0.5 + (k // 2 + 1) * 3.0 * (1 if k % 2 == 0 else -1)
        if 40.0 < s < end and _clear(spans, s - 30.0, s + 6.0):
            at = s
            break
    if at is not None:
        p, h = c.point_at(at)
        objs.append(_placed("Checkpoint", "Checkpoint", p, math.degrees(h)))

    # Balloon stands at about a third and three quarters of the way, on alternating sides.
    for k, f in enumerate((0.3, 0.72)):
        s = c.length * f
        for _ in range(12):
            if _clear(spans, s - 4.0, s + 4.0) and (at is None or abs(s - at) > 15.0):
                break
            s += 6.0
        else:
            continue
        if s < end:
            side = 1.0 if k % 2 == 0 else -1.0
            pos, h = _beside(stage, s, side, SIDE_OFFSET + 1.0)
            objs.append(_placed("BalloonStand", "BalloonStand (%d)" % (k + 1), pos, math.degrees(h) + 180.0))

    # Snowmen every so often, alternating sides, turned to watch her come; penguin trios between.
    s, n, side = 30.0, 0, -1.0
    while s < end:
        if _clear(spans, s - 2.0, s + 2.0) and (at is None or abs(s - at) > 8.0):
            n += 1
            pos, h = _beside(stage, s, side, SIDE_OFFSET + rng.uniform(0.0, 2.0))
            yaw = math.degrees(h) + 180.0 + side * 30.0
            if n % 3 == 0:
                for i in range(3):
                    along = (i - 1) * 0.95
                    q = (pos[0] + along * math.sin(h), 0.0, pos[2] + along * math.cos(h))
                    objs.append(_placed("Penguin", "Penguin (%d)" % (len(objs) + 1), q, yaw + rng.uniform(-15, 15)))
            else:
                objs.append(_placed("Snowman", "Snowman (%d)" % (len(objs) + 1), pos, yaw,
                                    scale=_r2(rng.uniform(0.9, 1.15))))
            side = -side
        s += rng.uniform(18.0, 26.0)

    # Spring props: a banner whose cloth bounces and a jelly snowman that hops as she comes by,
    # each where no fork swings out and clear of the props above (placed after them, so those keep
    # their places).
    # A banner's cloth faces its -z and a snowman its +z; each is turned 30 degrees towards the road.
    # Their triggers lie 20 m before them, so they wobble while still well in the camera's view.
    for k, (prefab, f, facing, offset) in enumerate((("WindBanner", 0.2, 0.0, 4.6),
                                                     ("JellySnowman", 0.55, 180.0, SIDE_OFFSET),
                                                     ("WindBanner", 0.82, 0.0, 4.6))):
        side = 1.0 if k % 2 == 0 else -1.0
        s = c.length * f
        for _ in range(16):
            pos, h = _beside(stage, s, side, offset)
            if (_clear(spans, s - 8.0, s + 4.0) and (at is None or abs(s - at) > 12.0)
                    and all(math.hypot(pos[0] - o[0], pos[2] - o[2]) > 7.0 for o in _positions(objs))):
                break
            s += 5.0
        else:
            continue
        if 30.0 < s < end:
            objs.append(_placed(prefab, "%s (%d)" % (prefab, k + 1), pos, math.degrees(h) + facing + side * 30.0))

    # A penguin friend slides along beside her over the straight start, then stays behind.
    objs.append({"Prefab": PROPS + "PenguinPal.prefab", "Name": "PenguinPal",
                 "Transform": {"Position": [-3.6, 0, 13.0], "Rotation": [0, 0, 0]}})

    # The reflection set-up used while editing the stage; it switches itself off in play.
    objs.append({"Name": "ReflectionProbe", "Transform": {"Position": [0, 3, 20]},
                 "Components": [{"Type": GIMMICK + "ReflectionProbe"}]})
    return objs
