"""Enemies for the stage generator (tools/make_stages.py imports this).

From stage ENEMY_FROM on:
- every fork has a yeti chaser waiting beside its poor route, at the fork's first inner anchor
  (where the two ways lie furthest apart): a careless player who takes the wrong way is caught,
  while the rich way passes far outside its range;
- a yeti sentry walks out of the pines near the start to a post beside the course and watches the
  skater go by (it never attacks).

Enemies stand at world positions, so they are placed on course anchors, through which the course
curve passes exactly.
"""
import math

CHASER = "Assets/Prefabs/Game/Enemy/YetiChaser.prefab"
SENTRY = "Assets/Prefabs/Game/Enemy/YetiSentry.prefab"
ENEMY_FROM = 7
BESIDE = 1.8  # metres from the poor route's line, on its outer side
CHASER_RANGE = 5.0  # the template's search range (tools/make_enemies.py)
SENTRY_AT, SENTRY_POST, SENTRY_START = 35.0, 4.5, 13.0  # course metres; metres from the line


def _yaw_towards(frm, to):
    return round(math.degrees(math.atan2(to[0] - frm[0], to[2] - frm[2])), 1)


def fork_chaser(stage, i, side, branch_offset, rich_on_branch, have):
    """A chaser beside the poor way of the fork that leaves the main line at anchor i."""
    if stage.no < ENEMY_FROM or not have(CHASER):
        return
    c = stage.course
    k = i + 1
    p, n = c.points[k], c.normal(k)
    # Beside the poor way, away from the rich one: the main line's far side when the rich way is
    # the branch, else just outside the branch.
    lateral = -side * BESIDE if rich_on_branch else side * (branch_offset + BESIDE)
    pos = tuple(p[m] + lateral * n[m] for m in range(3))
    assert branch_offset + BESIDE > CHASER_RANGE + 1.0, "the rich way must pass out of the chaser's range"
    back = c.points[k - 1]
    stage.add("YetiChaser", {"Prefab": CHASER, "Name": "YetiChaser",
                             "Transform": {"Position": [round(v, 2) for v in pos],
                                           "Rotation": [0, _yaw_towards(pos, back), 0]}})
    stage.chasers = getattr(stage, "chasers", 0) + 1


def sentry(stage, have):
    """A sentry that walks out to its post on the left near the start (the slider covers the right)."""
    if stage.no < ENEMY_FROM or not have(SENTRY):
        return []
    c = stage.course
    p, h = c.point_at(SENTRY_AT)
    left = (-math.cos(h), 0.0, math.sin(h))
    post = [round(p[m] + SENTRY_POST * left[m], 2) for m in range(3)]
    start = [round(p[m] + SENTRY_START * left[m], 2) for m in range(3)]
    post_obj = {"Name": "SentryPost", "Transform": {"Position": post}}
    walker = {"Prefab": SENTRY, "Name": "YetiSentry",
              "Transform": {"Position": start, "Rotation": [0, _yaw_towards(start, post), 0]},
              "Overrides": [{"Type": "Frostline.App.Game.Actor.EnemyMoverToTarget",
                             "Fields": {"_Target": {"Ref": "%s/Enemies/SentryPost" % stage.name}}}]}
    return [{"Name": "Enemies", "Children": [post_obj, walker]}]
