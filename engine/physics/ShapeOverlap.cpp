/*
 * Decides whether two placed shapes touch or overlap, using direct geometry for spheres, capsules
 * and boxes. ShapesOverlap turns round shapes into segments with a radius, then chooses a
 * segment-segment, segment-box or box-box test by the pair of types. Distances stay squared and
 * are compared with the squared reach, which avoids square roots. Other convex pairs go to
 * Bullet's solver, and a pair with a non-convex shape counts as not overlapping. Nothing is kept
 * between calls.
 */
#include "engine/physics/ShapeOverlap.h"

#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <btBulletCollisionCommon.h>

#include <algorithm>
#include <cmath>

namespace Engine::PhysicsDetail {

namespace {

// A sphere or capsule: the segment centre ± axis * half, thickened by radius.
struct Round {
  btVector3 p, q;
  btScalar radius;
};

// Leaves `out` unset when it returns false, so callers check the result before reading it.
bool AsRound(const btCollisionShape& s, const btTransform& t, Round& out) {
  if (s.getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
    // A sphere is a segment of zero length, which the distance functions accept.
    out.p = out.q = t.getOrigin();
    out.radius = static_cast<const btSphereShape&>(s).getRadius();
    return true;
  }
  if (s.getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
    const auto& c = static_cast<const btCapsuleShape&>(s);
    // The half height leaves out the caps, so p and q are the cap centres: half height 1 and
    // radius 0.5 make a capsule 3 long.
    const btVector3 half = t.getBasis().getColumn(c.getUpAxis()) * c.getHalfHeight();
    out.p = t.getOrigin() - half;
    out.q = t.getOrigin() + half;
    out.radius = c.getRadius();
    return true;
  }
  return false;
}

// Squared distance between segments p1q1 and p2q2 (closest points by clamped parameters).
btScalar SegmentSegmentDistance2(const btVector3& p1, const btVector3& q1, const btVector3& p2,
                                 const btVector3& q2) {
  const btVector3 d1 = q1 - p1;
  const btVector3 d2 = q2 - p2;
  const btVector3 r = p1 - p2;
  const btScalar a = d1.dot(d1);
  const btScalar e = d2.dot(d2);
  const btScalar f = d2.dot(r);
  constexpr btScalar kTiny = btScalar(1e-12);
  btScalar s = 0;
  btScalar t = 0;
  // Segments of almost no length count as points, which keeps the divisions by a and e below away
  // from zero.
  if (a <= kTiny && e <= kTiny) return r.length2();
  if (a <= kTiny) {
    t = btClamped(f / e, btScalar(0), btScalar(1));
  } else {
    const btScalar c = d1.dot(r);
    if (e <= kTiny) {
      s = btClamped(-c / a, btScalar(0), btScalar(1));
    } else {
      const btScalar b = d1.dot(d2);
      const btScalar denom = a * e - b * b;
      // A denominator near zero means parallel segments, where s is not unique; starting at s = 0
      // is enough, because t is then fitted to it.
      s = denom > kTiny ? btClamped((b * f - c * e) / denom, btScalar(0), btScalar(1)) : btScalar(0);
      t = (b * s + f) / e;
      // When t falls outside 0 to 1 it is clamped, and s has to be solved again for that end. For
      // (0,0,0)-(2,0,0) and (3,1,0)-(3,3,0), t comes out as -0.5 and becomes 0, s clamps from 1.5
      // to 1, and the squared distance is 2.
      if (t < 0) {
        t = 0;
        s = btClamped(-c / a, btScalar(0), btScalar(1));
      } else if (t > 1) {
        t = 1;
        s = btClamped((b - c) / a, btScalar(0), btScalar(1));
      }
    }
  }
  return ((p1 + d1 * s) - (p2 + d2 * t)).length2();
}

// Squared distance from the segment p0 + t (p1 - p0), t in [0, 1], to the box [-h, h] (box space).
// The distance is convex in t and quadratic between the parameters where a coordinate crosses a
// face plane, so the minimum is at one of those or at a quadratic's vertex between them.
btScalar SegmentBoxDistance2(const btVector3& p0, const btVector3& p1, const btVector3& h) {
  const btVector3 d = p1 - p0;
  auto at = [&](btScalar t) {
    btScalar sum = 0;
    for (int i = 0; i < 3; ++i) {
      // Only the part beyond a face counts, so a point inside the box has distance 0.
      const btScalar excess = std::abs(p0[i] + t * d[i]) - h[i];
      if (excess > 0) sum += excess * excess;
    }
    return sum;
  };
  // Room for the two ends and two face crossings on each of three axes.
  btScalar ts[8];
  int n = 0;
  ts[n++] = 0;
  ts[n++] = 1;
  for (int i = 0; i < 3; ++i) {
    // A segment parallel to these faces never crosses them, and the division below would be by
    // zero.
    if (d[i] == 0) continue;
    for (const btScalar plane : {h[i], -h[i]}) {
      const btScalar t = (plane - p0[i]) / d[i];
      if (t > 0 && t < 1) ts[n++] = t;
    }
  }
  for (int k = 1; k < n; ++k) {  // at most eight: insertion sort
    for (int j = k; j > 0 && ts[j] < ts[j - 1]; --j) std::swap(ts[j], ts[j - 1]);
  }
  btScalar best = at(ts[0]);
  for (int k = 1; k < n; ++k) {
    best = std::min(best, at(ts[k]));
    const btScalar lo = ts[k - 1];
    const btScalar hi = ts[k];
    // Equal parameters, as when the segment passes through an edge, leave no interval to search.
    if (hi <= lo) continue;
    // No coordinate crosses a face between neighbouring parameters, so the midpoint shows which
    // faces are exceeded throughout the interval.
    const btScalar mid = btScalar(0.5) * (lo + hi);
    btScalar qa = 0;
    btScalar qb = 0;
    for (int i = 0; i < 3; ++i) {
      const btScalar x = p0[i] + mid * d[i];
      if (x > h[i]) {
        qa += d[i] * d[i];
        qb += 2 * d[i] * (p0[i] - h[i]);
      } else if (x < -h[i]) {
        qa += d[i] * d[i];
        qb += 2 * d[i] * (p0[i] + h[i]);
      }
    }
    // The squared distance here is qa t² + qb t plus a constant, lowest at -qb / (2 qa). For
    // (0,3,0)-(3,0,0) and h = 1, the interval 1/3 to 2/3 has qa = 18 and qb = -18, so t = 0.5 and
    // the squared distance is 0.5. If qa is 0 the distance does not change in the interval.
    if (qa > 0) {
      const btScalar t = -qb / (2 * qa);
      if (t > lo && t < hi) best = std::min(best, at(t));
    }
  }
  return best;
}

// Separating-axis test of two boxes (half extents a, b): true unless some axis separates them.
bool BoxesOverlap(const btVector3& a, const btTransform& ta, const btVector3& b, const btTransform& tb) {
  const btMatrix3x3& ra = ta.getBasis();
  const btMatrix3x3& rb = tb.getBasis();
  // Near-parallel edges give cross-product axes of about zero length; the epsilon keeps them from
  // reporting a separation that is only rounding.
  constexpr btScalar kEps = btScalar(1e-6);
  btScalar r[3][3];
  btScalar ar[3][3];
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // r[i][j] is the cosine between axis i of the first box and axis j of the second, so later
      // projections need no more vector work.
      r[i][j] = ra.getColumn(i).dot(rb.getColumn(j));
      ar[i][j] = std::abs(r[i][j]) + kEps;
    }
  }
  const btVector3 dw = tb.getOrigin() - ta.getOrigin();
  const btScalar t[3] = {dw.dot(ra.getColumn(0)), dw.dot(ra.getColumn(1)), dw.dot(ra.getColumn(2))};
  for (int i = 0; i < 3; ++i) {
    // Face axes of the first box: they separate when the centre offset exceeds both projected half
    // sizes. Aligned boxes of half size 1 with centres 2.5 apart fail, since 2.5 > 1 + 1.
    if (std::abs(t[i]) > a[i] + b[0] * ar[i][0] + b[1] * ar[i][1] + b[2] * ar[i][2]) return false;
  }
  for (int j = 0; j < 3; ++j) {
    const btScalar proj = t[0] * r[0][j] + t[1] * r[1][j] + t[2] * r[2][j];
    if (std::abs(proj) > b[j] + a[0] * ar[0][j] + a[1] * ar[1][j] + a[2] * ar[2][j]) return false;
  }
  // Boxes can be apart edge to edge while all six face axes overlap, so the nine edge cross
  // products are tested too. They are not normalised; both sides of the comparison carry the same
  // length factor.
  for (int i = 0; i < 3; ++i) {
    const int i1 = (i + 1) % 3;
    const int i2 = (i + 2) % 3;
    for (int j = 0; j < 3; ++j) {
      const int j1 = (j + 1) % 3;
      const int j2 = (j + 2) % 3;
      const btScalar ra2 = a[i1] * ar[i2][j] + a[i2] * ar[i1][j];
      const btScalar rb2 = b[j1] * ar[i][j2] + b[j2] * ar[i][j1];
      if (std::abs(t[i2] * r[i1][j] - t[i1] * r[i2][j]) > ra2 + rb2) return false;
    }
  }
  return true;
}

bool RoundBoxOverlap(const Round& round, const btBoxShape& box, const btTransform& tb) {
  const btVector3 p = tb.invXform(round.p);
  const btVector3 q = tb.invXform(round.q);
  // The margin moves from the box to the reach. A box of half size 0.5 with margin 0.04 has a core
  // of 0.46, and a sphere of radius 0.5 then reaches 0.54.
  const btScalar reach = round.radius + box.getMargin();
  return SegmentBoxDistance2(p, q, box.getHalfExtentsWithoutMargin()) <= reach * reach;
}

}  // namespace

bool ShapesOverlap(const btCollisionShape& a, const btTransform& ta, const btCollisionShape& b,
                   const btTransform& tb) {
  const bool boxA = a.getShapeType() == BOX_SHAPE_PROXYTYPE;
  const bool boxB = b.getShapeType() == BOX_SHAPE_PROXYTYPE;
  Round ra;
  Round rb;
  const bool roundA = !boxA && AsRound(a, ta, ra);
  const bool roundB = !boxB && AsRound(b, tb, rb);
  if (roundA && roundB) {
    const btScalar reach = ra.radius + rb.radius;
    // Using <= makes shapes that just touch count as overlapping.
    return SegmentSegmentDistance2(ra.p, ra.q, rb.p, rb.q) <= reach * reach;
  }
  if (roundA && boxB) return RoundBoxOverlap(ra, static_cast<const btBoxShape&>(b), tb);
  if (boxA && roundB) return RoundBoxOverlap(rb, static_cast<const btBoxShape&>(a), ta);
  if (boxA && boxB) {
    return BoxesOverlap(static_cast<const btBoxShape&>(a).getHalfExtentsWithMargin(), ta,
                        static_cast<const btBoxShape&>(b).getHalfExtentsWithMargin(), tb);
  }
  // The casts below are valid only for convex shapes.
  if (!a.isConvex() || !b.isConvex()) return false;
  btGjkEpaSolver2::sResults results;
  // The centre offset is just a starting direction for the search; the penetration details in
  // `results` are dropped.
  return btGjkEpaSolver2::Penetration(static_cast<const btConvexShape*>(&a), ta,
                                      static_cast<const btConvexShape*>(&b), tb,
                                      tb.getOrigin() - ta.getOrigin(), results);
}

}  // namespace Engine::PhysicsDetail
