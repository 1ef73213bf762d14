#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/actor/touch/DoubleClick.h"
#include "game/actor/touch/DoubleTouch2D.h"
#include "game/actor/touch/Drag2D.h"
#include "game/actor/touch/Drag2DNoCollider.h"
#include "game/actor/touch/DragOnPlane.h"
#include "game/actor/touch/LongTap.h"
#include "game/actor/touch/Swipe.h"
#include "game/actor/touch/Touch2D.h"
#include "support/WorldFixture.h"

namespace {

using namespace Frostline::Touch;
using Engine::GameObject;
using Engine::Vector2;
using Engine::Vector3;

// A 600 x 600 screen seen by an orthographic camera 5 units high each way: 60 pixels a unit, the
// screen's centre at the world origin. A 2 x 2 box stands at the origin: pixels 240..360.
class GestureTest : public FrostlineTest::WorldFixture {
 protected:
  static constexpr double kDt = 0.05;
  GestureTest() {
    Engine::Screen::SetSize(600, 600);
    GameObject* cam = GameObject::Create("Camera");
    cam->SetTag("MainCamera");
    cam->transform()->SetPosition({0, 0, -10});
    camera_ = cam->AddComponent<Engine::Camera>();
    camera_->orthographic = true;
    camera_->orthographicSize = 5.0f;
    box_ = GameObject::Create("Box");
    box_->AddComponent<Engine::BoxCollider2D>()->SetSize({2, 2});
  }

  template <class T>
  T* Add() {
    T* t = box_->AddComponent<T>();
    Step(1, kDt);  // Start
    return t;
  }
  // Records each value of `stream` with the time it came.
  template <class V>
  void Record(Engine::Observable<V> stream, std::vector<double>& times, std::vector<Vector3>* values = nullptr) {
    stream
        .Subscribe([&times, values](const V& v) {
          times.push_back(Engine::Time::timeAsDouble() - t0_);
          if constexpr (std::is_same_v<V, Vector3>) {
            if (values) values->push_back(v);
          }
        })
        .AddTo(*box_->transform());
  }
  void Mark() { t0_ = Engine::Time::timeAsDouble(); }
  // Steps frames until `t` seconds after the mark.
  void Until(double t) {
    while (Engine::Time::timeAsDouble() - t0_ < t - 1e-9) Step(1, kDt);
  }

  static inline double t0_ = 0.0;
  Engine::Camera* camera_ = nullptr;
  GameObject* box_ = nullptr;
  const Vector2 on_{330, 300};    // world (0.5, 0)
  const Vector2 off_{480, 300};   // world (3, 0)
};

TEST_F(GestureTest, Drag2DStartsOnlyOnItsOwnObject) {
  auto* drag = Add<Drag2D>();
  std::vector<double> ts, td, te;
  std::vector<Vector3> vs, vd, ve;
  Record(drag->OnDragStart(), ts, &vs);
  Record(drag->OnDrag(), td, &vd);
  Record(drag->OnDragEnd(), te, &ve);

  Drag(off_, {330, 360}, 3, kDt);  // beside the box: nothing, not even an end
  EXPECT_TRUE(ts.empty() && td.empty() && te.empty());

  Drag(on_, {420, 360}, 3, kDt);
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_NEAR(vs[0].x, 0.5f, 1e-3f);
  EXPECT_NEAR(vs[0].y, 0.0f, 1e-3f);
  EXPECT_EQ(vs[0].z, 0.0f);
  ASSERT_EQ(vd.size(), 3u) << "one drag for each held frame after the press";
  EXPECT_NEAR(vd.back().x, 2.0f, 1e-3f);
  EXPECT_NEAR(vd.back().y, 1.0f, 1e-3f);
  ASSERT_EQ(ve.size(), 1u);
  EXPECT_NEAR(ve[0].x, 2.0f, 1e-3f) << "the end is where the pointer is, off the box or not";
  EXPECT_EQ(ve[0].z, 0.0f);
}

TEST_F(GestureTest, Drag2DNoColliderAndDragPerspectiveStartAnywhere) {
  auto* free = Add<Drag2DNoCollider>();
  std::vector<double> ts, te;
  std::vector<Vector3> vs, ve;
  Record(free->OnDragStart(), ts, &vs);
  Record(free->OnDragEnd(), te, &ve);
  Drag(off_, {300, 240}, 2, kDt);
  ASSERT_EQ(vs.size(), 1u);
  EXPECT_NEAR(vs[0].x, 3.0f, 1e-3f);
  EXPECT_NEAR(vs[0].z, -10.0f, 1e-3f) << "all three coordinates: the camera's plane";
  ASSERT_EQ(ve.size(), 1u);
  EXPECT_NEAR(ve[0].y, -1.0f, 1e-3f);

  // A perspective camera a little above the floor, looking at the origin: the floor plane y = 0.
  camera_->orthographic = false;
  camera_->transform()->SetPosition({0, 2, -10});
  camera_->transform()->LookAt(Vector3(0, 0, 0));
  auto* plane = Add<DragPerspective>();
  std::vector<double> ps, pd, pe;
  std::vector<Vector3> pv;
  Record(plane->OnDragStart(), ps, &pv);
  Record(plane->OnDrag(), pd);
  Record(plane->OnDragEnd(), pe);
  Drag({300, 300}, {300, 290}, 2, kDt);
  ASSERT_EQ(pv.size(), 1u);
  EXPECT_NEAR(pv[0].x, 0.0f, 1e-3f);
  EXPECT_NEAR(pv[0].y, 0.0f, 1e-3f);
  EXPECT_NEAR(pv[0].z, 0.0f, 1e-2f) << "the screen centre looks at the origin";
  EXPECT_EQ(pd.size(), 2u);
  EXPECT_EQ(pe.size(), 1u);
  // The top of the screen looks over the horizon: the ray never meets the floor.
  Drag({300, 599}, {300, 590}, 2, kDt);
  EXPECT_EQ(ps.size(), 1u);
  EXPECT_EQ(pe.size(), 1u);
}

TEST_F(GestureTest, Touch2DNeedsThePressAndTheReleaseOnItsObject) {
  struct Case {
    bool pressOn, releaseOn;
    size_t downs, ups;
  };
  const Case cases[] = {{true, true, 1, 1}, {true, false, 1, 0}, {false, true, 0, 0}, {false, false, 0, 0}};
  auto* touch = Add<Touch2D>();
  std::vector<double> down, up;
  std::vector<Vector3> upAt;
  Record(touch->OnTouchDown(), down);
  Record(touch->OnTouchUp(), up, &upAt);
  for (const Case& c : cases) {
    down.clear();
    up.clear();
    Press(c.pressOn ? on_ : off_);
    Step(1, kDt);
    MoveTo(c.releaseOn ? Vector2(270, 330) : off_);
    Step(1, kDt);
    Release(c.releaseOn ? Vector2(270, 330) : off_);
    Step(1, kDt);
    EXPECT_EQ(down.size(), c.downs) << c.pressOn << c.releaseOn;
    EXPECT_EQ(up.size(), c.ups) << c.pressOn << c.releaseOn;
  }
  ASSERT_FALSE(upAt.empty());
  EXPECT_NEAR(upAt[0].x, -0.5f, 1e-3f);
  EXPECT_NEAR(upAt[0].y, 0.5f, 1e-3f);
}

// Presses (each released one frame later) at these times after a long pause; the double clicks
// expected, as press times.
struct PairCase {
  std::vector<double> presses;
  std::vector<double> doubles;
};
const PairCase kPairCases[] = {
    {{0.0, 0.2, 0.4}, {0.2}},            // a third quick press does not count again
    {{0.0, 0.3}, {0.3}},                 // 0.3 s is still quick
    {{0.0, 0.35}, {}},                   // too slow
    {{0.0, 0.2, 0.7, 0.9}, {0.2, 0.9}},  // a pause starts a new pair
    {{0.0, 0.2, 0.4, 0.6}, {0.2}},
};

TEST_F(GestureTest, DoubleClickPairsPressesAndReleases) {
  auto* dc = Add<DoubleClick>();
  std::vector<double> downs, ups;
  std::vector<Vector3> at;
  Record(dc->OnDoubleClickDown(), downs, &at);
  Record(dc->OnDoubleClickUp(), ups);
  for (const PairCase& c : kPairCases) {
    Mark();
    Until(1.0);  // the long pause
    Mark();
    downs.clear();
    ups.clear();
    for (double t : c.presses) {
      Until(t);
      Press(off_);
      Step(1, kDt);
      Release(off_);
      Step(1, kDt);
    }
    ASSERT_EQ(downs.size(), c.doubles.size()) << "case starting " << c.presses.size();
    for (size_t i = 0; i < downs.size(); ++i) EXPECT_NEAR(downs[i], c.doubles[i] + kDt, 1e-6);
    EXPECT_EQ(ups.size(), c.doubles.size()) << "the releases follow the same rule";
  }
  EXPECT_EQ(at[0], Vector3(off_.x, off_.y, 0.0f)) << "the screen position";
}

TEST_F(GestureTest, DoubleTouch2DCountsOnlyTouchesOnItsObject) {
  auto* dt = Add<DoubleTouch2D>();
  std::vector<double> downs, ups;
  std::vector<Vector3> at;
  Record(dt->OnDoubleTouchDown(), downs, &at);
  Record(dt->OnDoubleTouchUp(), ups);
  auto tap = [&](Vector2 p) {
    Press(p);
    Step(1, kDt);
    Release(p);
    Step(1, kDt);
  };
  Mark();
  Until(1.0);
  tap(off_);  // beside: not one of the pair
  Until(1.5);
  tap(on_);
  Until(1.7);
  tap(on_);
  ASSERT_EQ(downs.size(), 1u);
  EXPECT_EQ(ups.size(), 1u);
  EXPECT_NEAR(at[0].x, 0.5f, 1e-3f);
  // A quick pair where the second touch is beside the box is no double touch.
  Until(3.0);
  tap(on_);
  Until(3.2);
  tap(off_);
  EXPECT_EQ(downs.size(), 1u);
  EXPECT_EQ(ups.size(), 1u);
}

TEST_F(GestureTest, LongTapSendsEveryFrameOnceHeldLongEnough) {
  auto* lt = Add<LongTap>();
  std::vector<double> sent;
  Record(lt->OnLongTap(), sent);
  Mark();
  Press(off_);
  Until(0.9);
  Release(off_);
  Step(1, kDt);
  EXPECT_TRUE(sent.empty()) << "released after 0.9 s";

  Mark();
  Press(off_);
  Step(1, kDt);  // the press frame, at 0.05
  Until(1.55);
  Release(off_);
  Step(1, kDt);
  Step(4, kDt);
  ASSERT_EQ(sent.size(), 11u) << "frames from 1.05 (1 s after the press) to 1.55";
  EXPECT_NEAR(sent.front(), 1.05, 1e-6);
  EXPECT_NEAR(sent.back(), 1.55, 1e-6);
}

TEST_F(GestureTest, SwipeDirectionsTapsAndTimeLimit) {
  struct Case {
    Vector2 move;
    double seconds;
    const char* expect;  // "left", "right", "down", "up", "tap" or "" (nothing)
  };
  const Case cases[] = {
      {{150, 0}, 0.5, "right"}, {{150, 0}, 1.5, ""},   {{-150, 0}, 0.5, "left"},
      {{0, 150}, 0.5, "up"},    {{0, -150}, 0.5, "down"}, {{50, 0}, 0.5, "tap"},
      {{90, 90}, 0.5, "right"},  // equal components count as sideways
      {{-80, -60}, 1.0, "left"},  // exactly 100 pixels, at the time limit
  };
  auto* sw = Add<Swipe>();
  std::string got;
  auto note = [&](const char* what) {
    return [&got, what](const auto&) { got += what; };
  };
  sw->OnSwipeLeft().Subscribe(note("left")).AddTo(*box_->transform());
  sw->OnSwipeRight().Subscribe(note("right")).AddTo(*box_->transform());
  sw->OnSwipeDown().Subscribe(note("down")).AddTo(*box_->transform());
  sw->OnSwipeUp().Subscribe(note("up")).AddTo(*box_->transform());
  std::vector<Vector3> taps;
  sw->OnTouchUp().Subscribe([&](const Vector3& p) { taps.push_back(p); got += "tap"; }).AddTo(*box_->transform());
  const Vector2 from{300, 300};
  for (const Case& c : cases) {
    got.clear();
    Mark();
    Press(from);
    Step(1, kDt);
    MoveTo(from + c.move);
    Until(c.seconds);
    Release(from + c.move);
    Step(1, kDt);
    EXPECT_EQ(got, c.expect) << c.move.x << "," << c.move.y << " in " << c.seconds;
  }
  ASSERT_EQ(taps.size(), 1u);
  EXPECT_EQ(taps[0], Vector3(350, 300, 0)) << "a tap carries the release position";
}

}  // namespace
