"""Obstacles, hazards and props for the stage generator (tools/make_stages.py imports this).

- Pose jumps (`kind_banana`, `kind_snowman`) are beats of their own on the main line: the ramp's
  pose jumps, any other falls. They come in from stage 2 (banana) and 3 (snowman).
- Hazards lie on the poor route of each fork, where the two lines have parted: a careless player
  who takes the wrong way at a fork falls, is knocked back or, from stage 4 on and more often
  the later the stage, runs into a log barrier that ends the run.
- Spectators stand in small groups beside the course (at the start, before each fork, at the
  goal); clouds drift high over it, leap-frogging ahead of the skater.
"""
import math

BANANA = "Assets/Prefabs/Game/Runtime/Banana.prefab"
SNOWMAN = "Assets/Prefabs/Game/Runtime/SnowMan.prefab"
HAZARD = "Assets/Prefabs/Game/Runtime/Hazard%s.prefab"
PEOPLE = "Assets/Prefabs/Game/Scenery/People%s.prefab"
CLOUD = "Assets/Prefabs/Game/Scenery/Cloud.prefab"
COATS = ["Red", "Teal", "Plum", "Sun"]
G = "Frostline.App.Game.Gimmick."

# Course metres from an obstacle's _Pos to where the skater lands (the game data's distances and
# jump curves: banana ramp 3.5 + jump 5.5, snowman ramp 6 + jump 7.5).
BANANA_LENGTH = 3.5 + 5.5
SNOWMAN_LENGTH = 6.0 + 7.5
HAZARD_AT = 27.0  # metres past the fork's start: after the bad hearts and coins of the poor route
IDLE_POSE = "B"  # the pose a player who never touches the slider holds


def params(no, count):
    """How many jumps and how dangerous the wrong ways are, rising with the stage number."""
    t = (no - 1) / (count - 1)
    return {
        "w_banana": 0.0 if no < 2 else 2.0 + 1.5 * t,
        "w_snowman": 0.0 if no < 3 else 1.6 + 1.5 * t,
        # chance that a fork's wrong way ends the run (from stage 4 on)
        "deadly": 0.0 if no < 4 else min(1.0, 0.55 + 0.5 * t),
    }


def jump_due(stage, at, usable_end):
    """Every stage from the second has a pose jump before its middle, even when the draws bring none."""
    if stage.no < 2 or stage.counts.get("Banana") or stage.counts.get("SnowMan"):
        return False
    return at >= 0.4 * usable_end


def _obstacle(name, prefab, comp, fields):
    return {"Prefab": prefab, "Name": name, "Overrides": [{"Type": G + comp, "Fields": fields}]}


def kind_banana(stage, at, have, after_success):
    if not have(BANANA):
        return None
    pose = stage.next_pose()
    stage.add("Banana", _obstacle("Banana", BANANA, "Banana", {"_Pos": round(at, 2), "_Pose": pose}))
    return BANANA_LENGTH + after_success(stage, at + BANANA_LENGTH, 1)


def kind_snowman(stage, at, have, after_success):
    if not have(SNOWMAN):
        return None
    pose = stage.next_pose()
    stage.add("SnowMan", _obstacle("SnowMan", SNOWMAN, "SnowMan", {"_Pos": round(at, 2), "_Pose": pose}))
    stage.money += 3
    return SNOWMAN_LENGTH + after_success(stage, at + SNOWMAN_LENGTH, 1)


def fork_hazard(stage, start, rich, on_branch, have):
    """One hazard on the poor route of a fork; records whether the idle pose would die there."""
    rng = stage.obstacle_rng
    deadly = rng.random() < stage.params["deadly"]
    kind = "Ragdoll" if deadly else rng.choice(["Fall", "KnockBack"])
    if not have(HAZARD % kind):
        return
    fields = {"_Pos": round(start + HAZARD_AT, 2)}
    if on_branch:
        fields["_IsBranch"] = True
    stage.add("Hazard", _obstacle("Hazard" + kind, HAZARD % kind, "DamageSetter", fields))
    stage.hazards += 1
    if deadly:
        stage.deadly += 1
        if rich != IDLE_POSE:
            stage.idle_dies = True


def _facing(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 1)


def spectators(stage, at, side, num, rng):
    """A group of spectators on one side of the course at distance `at`, facing it."""
    c = stage.course
    out = []
    for k in range(num):
        s = at + (k - (num - 1) / 2.0) * 1.1 + rng.uniform(-0.2, 0.2)
        p, h = c.point_at(s)
        off = 4.2 + rng.uniform(-0.3, 0.5)
        pos = (p[0] + side * off * math.cos(h), 0.0, p[2] - side * off * math.sin(h))
        out.append({"Prefab": PEOPLE % rng.choice(COATS), "Name": "People",
                    "Transform": {"Position": [round(v, 2) for v in pos], "Rotation": [0, _facing(pos, p), 0]}})
    return out


def scenery(stage, fork_starts, fork_sides):
    """Spectators at the start, before each fork (on the side away from its branch) and at the
    goal, and a few clouds."""
    import random
    rng = random.Random(7000 + stage.no)
    c = stage.course
    people = []
    people += spectators(stage, 12.0, -1.0, 4, rng)  # left: the pose slider covers the right edge
    for s, side in zip(fork_starts, fork_sides):
        people += spectators(stage, s - 10.0, -side, 3 + rng.randint(0, 2), rng)
    end = c.length
    people += spectators(stage, end - 12.0, 1.0, 5, rng)
    people += spectators(stage, end - 12.0, -1.0, 5, rng)
    taken = [o["Transform"]["Position"] for o in getattr(stage, "decor", []) if "Transform" in o]
    people = [p for p in people
              if all(math.dist(p["Transform"]["Position"], q) >= 2.5 for q in taken)]
    for k, p in enumerate(people):
        p["Name"] = "People (%d)" % (k + 1)
    clouds = []
    for k in range(4):
        x = (-1) ** k * rng.uniform(10, 20)
        clouds.append({"Prefab": CLOUD, "Name": "Cloud (%d)" % (k + 1),
                       "Transform": {"Position": [round(x, 2), round(rng.uniform(12, 16), 2), 30.0 * k + 25.0]}})
    return [{"Name": "Spectators", "Children": people}, {"Name": "Clouds", "Children": clouds}]
