// The level designer's small behaviours: physics pushes, the constant drift, switches by contact,
// by game mode, by depth and on completion, the animator starters and the spawner.
#include <gtest/gtest.h>

#include <string>

#include "ItemTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/rx/Subject.h"
#include "game/level/gimmick/AnimatorDelayStart.h"
#include "game/level/gimmick/AnimatorRandomStart.h"
#include "game/level/gimmick/CompleteDisabler.h"
#include "game/level/gimmick/ConstantVelocity.h"
#include "game/level/gimmick/GameModeActivator.h"
#include "game/level/gimmick/Generator.h"
#include "game/level/gimmick/GimmickActivator.h"
#include "game/level/gimmick/IDeath.h"
#include "game/level/gimmick/LifeTime.h"
#include "game/level/gimmick/ReflectionProbe.h"
#include "game/level/gimmick/RigidForce.h"
#include "game/level/gimmick/RigidForceRelative.h"
#include "game/level/gimmick/RigidTorque.h"
#include "game/level/gimmick/RigidTorqueRelative.h"
#include "game/level/gimmick/ZDistanceDisabler.h"
#include "game/core/motion/Gravity.h"

namespace {

using namespace Engine;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using namespace Frostline::App::Game::Gimmick;
using Frostline::App::Manager::GameController;

// An object that can die on demand.
class Mortal : public Behaviour, public IDeath {
 public:
  // Subscribers listen to the subject itself, so a test kills the object by calling dead.OnNext.
  Observable<Unit> OnDead() override { return dead; }
  Subject<Unit> dead;
};

class GimmickBehavioursTest : public FrostlineTest::ItemFixture {
 protected:
  // The mode is static and would leak into later tests. Resetting it in the destructor also covers
  // a test that an ASSERT ends early.
  ~GimmickBehavioursTest() override { GameController::GameMode = GameMode::Undefined; }

  // A free body without gravity, turned 90 degrees about y (its own x is the world's -z).
  Rigidbody* Body(const char* name) {
    GameObject* go = GameObject::Create(name);
    // The body is returned inactive: the caller adds its behaviour, sets the fields and then
    // activates the object, so the behaviour starts with its final values.
    go->SetActive(false);
    // Without a turn the world's frame and the body's would coincide, and a relative push could
    // not be told from a world one.
    go->transform()->SetRotation(Quat::Euler(Vector3(0, 90, 0)));
    auto* body = go->AddComponent<Rigidbody>();
    // With gravity and both drags off, the velocity a test measures comes from the behaviour
    // alone.
    body->SetUseGravity(false);
    body->SetDrag(0.0f);
    body->SetAngularDrag(0.0f);
    return body;
  }
};

TEST_F(GimmickBehavioursTest, PushesApplyTheirVectorEveryStepInTheWorldOrTheBodysFrame) {
  struct Case {
    const char* name;
    bool torque;
    Vector3 direction;  // of the velocity it builds from (1, 0, 0)
  };
  // The same vector (1, 0, 0) goes into all four; the relative kinds must turn it with the body
  // into (0, 0, -1).
  for (Case c : {Case{"RigidForce", false, {1, 0, 0}}, Case{"RigidForceRelative", false, {0, 0, -1}},
                 Case{"RigidTorque", true, {1, 0, 0}}, Case{"RigidTorqueRelative", true, {0, 0, -1}}}) {
    SCOPED_TRACE(c.name);
    Rigidbody* body = Body(c.name);
    const std::string n = c.name;
    if (n == "RigidForce") body->gameObject()->AddComponent<RigidForce>()->_Force = Vector3(1, 0, 0);
    if (n == "RigidForceRelative")
      body->gameObject()->AddComponent<RigidForceRelative>()->_Force = Vector3(1, 0, 0);
    if (n == "RigidTorque") body->gameObject()->AddComponent<RigidTorque>()->_Torque = Vector3(1, 0, 0);
    if (n == "RigidTorqueRelative")
      body->gameObject()->AddComponent<RigidTorqueRelative>()->_Torque = Vector3(1, 0, 0);
    body->gameObject()->SetActive(true);
    StepSeconds(0.5, 0.02);
    const Vector3 v = c.torque ? body->angularVelocity() : body->velocity();
    const float speed = glm::length(v);
    // This must stop the test before the division by speed below, which would give NaN for a body
    // that never moved.
    ASSERT_GT(speed, 0.1f) << "a continuous push keeps adding up";
    // Only the direction is compared for torques, because the spin reached also depends on the
    // body's inertia.
    EXPECT_NEAR(glm::dot(v / speed, c.direction), 1.0f, 1e-3f);
    if (!c.torque) {
      // Speed is force / mass * time, 1 / 1 * 0.5 = 0.5.
      EXPECT_NEAR(speed, 0.5f, 0.05f) << "1 N on 1 kg for half a second";
    }
    Object::DestroyImmediate(body->gameObject());
  }
}

TEST_F(GimmickBehavioursTest, ConstantVelocityDriftsAtItsSpeedAndIsGoneAfterItsLifetime) {
  Rigidbody* body = Body("Drift");
  body->gameObject()->AddComponent<ConstantVelocity>();  // defaults: 1 unit per second for 10 s
  // The Ref turns false once the object is destroyed, whereas body is a raw pointer and must not
  // be used after the lifetime ends.
  Ref<GameObject> go(body->gameObject());
  const Vector3 forward = body->transform()->forward();
  go->SetActive(true);
  StepSeconds(2.0);
  EXPECT_NEAR(glm::length(body->velocity() - forward), 0.0f, 1e-3f);
  // Two seconds at 1 unit per second from the origin give 2 units along the forward direction.
  EXPECT_NEAR(glm::dot(body->transform()->position(), forward), 2.0f, 0.1f);
  // Brings the total to 9.8 s, and the next wait to 10.1 s, one on each side of the ten-second
  // lifetime.
  StepSeconds(7.8);
  EXPECT_TRUE(go) << "still there just before ten seconds";
  StepSeconds(0.3);
  EXPECT_FALSE(go) << "removed after ten seconds";
}

TEST_F(GimmickBehavioursTest, ConstantVelocityStopsDriftingWhenItsObjectDies) {
  Rigidbody* body = Body("Drift");
  auto* drift = body->gameObject()->AddComponent<ConstantVelocity>();
  auto* mortal = body->gameObject()->AddComponent<Mortal>();
  drift->_Speed = 3.0f;
  body->gameObject()->SetActive(true);
  Step(5);
  // The drift must switch itself off inside this call, as no step runs before the check.
  mortal->dead.OnNext(Unit{});
  EXPECT_FALSE(drift->enabled());
  // With no gravity or drag this velocity lasts by itself. A drift still at work would overwrite
  // it with 3 units per second along forward, and y would return to 0.
  body->SetVelocity(Vector3(0, -1, 0));  // physics takes over
  Step(5);
  EXPECT_NEAR(body->velocity().y, -1.0f, 1e-3f);
}

TEST_F(GimmickBehavioursTest, ActivatorTargetsAreHiddenUntilTheSkatersFirstContact) {
  auto* activator = Item<GimmickActivator>("Activator");
  GameObject* a = GameObject::Create("A");
  GameObject* b = GameObject::Create("B");
  // Set before activation, because the targets are hidden when the activator starts.
  activator->_Targets = {Ref<GameObject>(a), Ref<GameObject>(b)};
  activator->gameObject()->SetActive(true);
  Step();
  EXPECT_FALSE(a->activeSelf());
  EXPECT_FALSE(b->activeSelf());
  // The ignored contact must not count as the first, or the skater's own contact below would show
  // nothing.
  activator->OnHit(Hit(false));
  EXPECT_FALSE(a->activeSelf()) << "only the skater's contact counts";
  activator->OnHit(Hit());
  EXPECT_TRUE(a->activeSelf());
  EXPECT_TRUE(b->activeSelf());
  // A is hidden again by hand so that a second activation would be visible.
  a->SetActive(false);
  activator->OnHit(Hit());
  EXPECT_FALSE(a->activeSelf()) << "the first contact only";
}

TEST_F(GimmickBehavioursTest, GameModeActivatorShowsTheSetOfTheMode) {
  struct Case {
    GameMode mode;
    bool defaultShown, bonusShown;
  };
  for (Case c : {Case{GameMode::Default, true, false}, Case{GameMode::Bonus, false, true},
                 Case{GameMode::Undefined, false, true}}) {  // any other mode leaves them as they are
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameController::GameMode = c.mode;
    auto* sw = Item<GameModeActivator>("ModeSwitch");
    GameObject* def = GameObject::Create("Default");
    GameObject* bonus = GameObject::Create("Bonus");
    // The default set starts hidden and the bonus set shown, so Default mode has to flip both,
    // while Undefined has to leave this picture alone.
    def->SetActive(false);
    sw->_ModeDefault = {Ref<Transform>(def->transform())};
    sw->_ModeBonus = {Ref<Transform>(bonus->transform())};
    // The switch wakes only here, after the mode and both sets are in place.
    sw->gameObject()->SetActive(true);
    Step();
    EXPECT_EQ(def->activeSelf(), c.defaultShown);
    EXPECT_EQ(bonus->activeSelf(), c.bonusShown);
  }
}

TEST_F(GimmickBehavioursTest, AnimatorStartersDelayOrOffsetTheShippedProps) {
  auto load = [](const char* key) {
    auto prefab = Assets::Load<Prefab>(key, nullptr);
    EXPECT_NE(prefab, nullptr) << key;
    return prefab;
  };
  // The penguin waits its delay with its animator off.
  auto penguinPrefab = load("Assets/Prefabs/Game/Props/Penguin.prefab");
  ASSERT_NE(penguinPrefab, nullptr);
  GameObject* penguin = Instantiate(*penguinPrefab);
  // Switched off while the delay is changed, so that the starter begins with the new range.
  penguin->SetActive(false);
  auto* delay = penguin->GetComponent<AnimatorDelayStart>();
  ASSERT_NE(delay, nullptr);
  // Equal ends turn the random range into a fixed delay of half a second.
  delay->_Delay = {0.5f, 0.5f};
  penguin->SetActive(true);
  Step();
  auto* animator = penguin->GetComponent<Animator>();
  EXPECT_FALSE(animator->enabled());
  // About 0.4 s in the animator must still be off; the next wait takes the time to about 0.6 s,
  // past the delay.
  StepSeconds(0.4);
  EXPECT_FALSE(animator->enabled());
  StepSeconds(0.2);
  EXPECT_TRUE(animator->enabled());

  // The snowman starts its wave part-way through.
  auto snowmanPrefab = load("Assets/Prefabs/Game/Props/Snowman.prefab");
  ASSERT_NE(snowmanPrefab, nullptr);
  GameObject* snowman = Instantiate(*snowmanPrefab);
  snowman->SetActive(false);
  auto* random = snowman->GetComponent<AnimatorRandomStart>();
  ASSERT_NE(random, nullptr);
  // Again a range of one value, so the wave must begin at 60 percent of its length.
  random->_NormalizedTime = {0.6f, 0.6f};
  snowman->SetActive(true);
  Step();
  const AnimatorStateInfo info = snowman->GetComponent<Animator>()->GetCurrentAnimatorStateInfo(0);
  EXPECT_TRUE(info.IsName("Wave"));
  EXPECT_GE(info.normalizedTime, 0.6f);
  EXPECT_LT(info.normalizedTime, 0.65f) << "at most a frame past where it was put";
}

TEST_F(GimmickBehavioursTest, CheckpointRibbonStaysUprightAndScrollsAndConfettiLingers) {
  auto checkpointPrefab = Assets::Load<Prefab>("Assets/Prefabs/Game/Props/Checkpoint.prefab", nullptr);
  ASSERT_NE(checkpointPrefab, nullptr);
  GameObject* checkpoint = Instantiate(*checkpointPrefab);
  Transform* star = checkpoint->transform()->Find("Star");
  ASSERT_NE(star, nullptr);
  Transform* ribbon = star->Find("Ribbon");
  ASSERT_NE(ribbon, nullptr);
  Step();
  const Vector2 start = ribbon->gameObject()->GetComponent<Renderer>()->material()->mainTextureOffset();
  StepSeconds(0.4);
  // A dot product below 0.9 means the star has turned by more than about 25 degrees from the
  // world's z axis.
  EXPECT_LT(glm::dot(star->forward(), Vector3(0, 0, 1)), 0.9f) << "the star has turned";
  // The ribbon is a child of the star and would turn with it, so it can only keep facing z if its
  // rotation is corrected against its parent's.
  EXPECT_NEAR(glm::dot(ribbon->forward(), Vector3(0, 0, 1)), 1.0f, 1e-4f) << "the ribbon has not";
  const Vector2 now = ribbon->gameObject()->GetComponent<Renderer>()->material()->mainTextureOffset();
  // The texture scrolls by half its width per second, 0.5 * 0.4 = 0.2.
  EXPECT_NEAR(now.x - start.x, 0.5f * 0.4f, 0.02f);

  // A flake with its lighter gravity falls slower than the same flake under normal gravity.
  auto confettiPrefab = Assets::Load<Prefab>("Assets/Prefabs/Game/Props/ConfettiA.prefab", nullptr);
  ASSERT_NE(confettiPrefab, nullptr);
  float fallen[2] = {0, 0};
  // Round 0 runs with the Gravity component off and round 1 with it on, so fallen[0] is the drop
  // under normal gravity and fallen[1] the lighter one.
  for (int light = 0; light < 2; ++light) {
    GameObject* flake = Instantiate(*confettiPrefab);
    auto* gravity = flake->GetComponent<Frostline::Utility::Gravity>();
    ASSERT_NE(gravity, nullptr);
    gravity->SetEnabled(light == 1);
    Step();
    const float y0 = flake->transform()->position().y;
    StepSeconds(1.0);
    fallen[light] = y0 - flake->transform()->position().y;
    Object::DestroyImmediate(flake);
  }
  EXPECT_GT(fallen[1], 0.0f);
  // The lighter drop must stay below 70 percent of the normal one, which leaves no doubt that the
  // component slows the fall.
  EXPECT_LT(fallen[1], 0.7f * fallen[0]);
}

TEST_F(GimmickBehavioursTest, GeneratorSpawnsChildrenAtItsPlaceWhileEnabled) {
  auto* gen = Item<Generator>("Generator");
  gen->_Template = Inline(R"({"Name": "Puff"})");
  // A place and a turn away from the defaults show that the copies take both from the generator.
  gen->transform()->SetPosition(Vector3(3, 1, 2));
  gen->transform()->SetRotation(Quat::Euler(Vector3(0, 45, 0)));
  gen->gameObject()->SetActive(true);
  Step();
  // Stops past the second tick and well short of a third at 1.5 s, so exactly two copies exist.
  StepSeconds(1.05);  // ticks at 0.5 and 1.0 s
  Transform* t = gen->transform();
  ASSERT_EQ(t->childCount(), 2);
  EXPECT_NEAR(glm::length(t->GetChild(0)->position() - Vector3(3, 1, 2)), 0.0f, 1e-4f);
  // A local position of zero shows that the copy sits on the generator as its child, not merely at
  // the same point in the world.
  EXPECT_NEAR(glm::length(t->GetChild(0)->localPosition()), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::dot(t->GetChild(1)->forward(), t->forward()), 1.0f, 1e-4f);
  gen->SetEnabled(false);
  // A full second spans two spawn intervals, so a generator that ignored the switch would have
  // added copies.
  StepSeconds(1.0);
  EXPECT_EQ(t->childCount(), 2) << "no spawning while disabled";
  gen->SetEnabled(true);
  StepSeconds(0.5);
  EXPECT_EQ(t->childCount(), 3);
  gen->gameObject()->SetActive(false);
  StepSeconds(1.0);
  EXPECT_EQ(t->childCount(), 3) << "nor while its object is hidden";
}

TEST_F(GimmickBehavioursTest, GeneratorSpawnsItsExpiredCopiesAgainInsteadOfMakingMore) {
  auto* gen = Item<Generator>("Generator");
  // The lifetime of 0.7 s is longer than the 0.5 s between spawns, so two copies overlap and a
  // pool of two is just enough.
  gen->_Template = Inline(R"({"Name": "Flake", "Components": [{"Type": "Rigidbody"},
      {"Type": "Frostline.App.Game.Gimmick.LifeTime", "Fields": {"_LifeTime": 0.7}}]})");
  gen->_PoolSize = 2;  // out at once: spawned at 0.5 and 1.0 s, the first gone at 1.2 s
  gen->transform()->SetPosition(Vector3(0, 5, 0));
  // The pool is filled during this call, so its size and template must already be set.
  gen->gameObject()->SetActive(true);
  Transform* t = gen->transform();
  ASSERT_EQ(t->childCount(), 2) << "made when it woke";
  EXPECT_FALSE(t->GetChild(0)->gameObject()->activeSelf());
  Step();
  // Read after the pool is filled, so that making the two copies does not count as a change.
  const uint64_t version = World::Current()->hierarchyVersion();
  StepSeconds(1.05);
  Rigidbody* first = t->GetChild(1)->GetComponent<Rigidbody>();  // the idle list hands out the last first
  ASSERT_TRUE(first->gameObject()->activeSelf());
  EXPECT_LT(first->transform()->position().y, 5.0f) << "it fell";
  // The time is now about 1.35 s, past the first copy's end at 1.2 s, while the second copy lives
  // until about 1.7 s. Only the first is therefore idle at the next tick.
  StepSeconds(0.3);
  EXPECT_FALSE(first->gameObject()->activeSelf()) << "its lifetime is over";
  StepSeconds(0.25);  // the tick at 1.5 s spawns it again, back at the start and at rest
  ASSERT_TRUE(first->gameObject()->activeSelf());
  // About 0.1 s after the new spawn a body starting at rest has dropped some 5 cm and falls at
  // about 1 unit per second. A copy that kept its old position or speed would miss both limits.
  EXPECT_GT(first->transform()->position().y, 4.8f);
  EXPECT_GT(first->velocity().y, -1.5f);
  // Some ten more ticks pass, yet the two copies must serve them all.
  StepSeconds(5.0);
  EXPECT_EQ(t->childCount(), 2);
  EXPECT_EQ(World::Current()->hierarchyVersion(), version) << "no object made or destroyed";

  // Without a generator to go back to, the end of a lifetime destroys the object.
  GameObject* loose = GameObject::Create("Loose");
  loose->AddComponent<LifeTime>()->_LifeTime = 0.2f;
  // The Ref reports the destruction without touching the object itself.
  Ref<GameObject> ref(loose);
  StepSeconds(0.3);
  EXPECT_FALSE(ref);
}

TEST_F(GimmickBehavioursTest, ZDistanceDisablerSwitchesOffOnceTheSkaterIsFarEnoughPast) {
  struct Case {
    float skaterZ;
    bool active;
  };
  // The limit is inclusive: the prop stands at z = 5, so with a distance of 10 it goes off at 15.0
  // but not at 14.9. At -30 the skater is far away but still before it, so only a lead in z
  // counts.
  for (Case c : {Case{-30.0f, true}, Case{14.9f, true}, Case{15.0f, false}, Case{40.0f, false}}) {
    SCOPED_TRACE(c.skaterZ);
    auto* d = Item<ZDistanceDisabler>("Prop");
    // The skater is 10 units to the side in x. At z = 14.9 the straight distance is about 14, so
    // the case stays active only because x is left out.
    d->transform()->SetPosition(Vector3(8, 0, 5));  // the default distance is 10
    d->gameObject()->SetActive(true);
    Skater()->transform()->SetPosition(Vector3(-2, 0, c.skaterZ));
    Step();
    EXPECT_EQ(d->gameObject()->activeSelf(), c.active);
    if (c.active) {
      Skater()->transform()->SetPosition(Vector3(0, 0, 15.5f));
      Step();
      EXPECT_FALSE(d->gameObject()->activeSelf()) << "switched off once she passes";
      // She is moved back before the prop, where it would be active if the test of distance could
      // also switch it on.
      Skater()->transform()->SetPosition(Vector3(0, 0, 0));
      Step();
      EXPECT_FALSE(d->gameObject()->activeSelf()) << "and stays off";
    }
  }
}

TEST_F(GimmickBehavioursTest, ProbeTurnsItselfOffAndTheCompleteDisablerWaitsForComplete) {
  auto* probe = Item<ReflectionProbe>("Probe");
  auto* disabler = Item<CompleteDisabler>("Spawner");
  probe->gameObject()->SetActive(true);
  disabler->gameObject()->SetActive(true);
  Step();
  EXPECT_FALSE(probe->gameObject()->activeSelf());
  game_->SetStatus(GameStatus::Play);
  // The run ends here too, but only Complete may switch the spawner off.
  game_->SetStatus(GameStatus::GameOver);
  EXPECT_TRUE(disabler->gameObject()->activeSelf());
  game_->SetStatus(GameStatus::Complete);
  // No step follows the status change, so the disabler has to act on the notification itself.
  EXPECT_FALSE(disabler->gameObject()->activeSelf());
}

}  // namespace
