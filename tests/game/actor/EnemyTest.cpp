// Enemy behaviours on a headless stage: each acts only in its own action while the stage is in
// play and the enemy alive, and hands over by setting the next action (search -> move -> attack,
// move -> none). The shipped yeti's attack kills the skater and ends the stage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/AssetSystem.h"
#include "engine/physics/SphereCollider.h"
#include "game/actor/DataEnemy.h"
#include "game/actor/enemy/EnemyAttacker.h"
#include "game/actor/enemy/EnemyCollider.h"
#include "game/actor/enemy/EnemyController.h"
#include "game/actor/enemy/EnemyLookAt.h"
#include "game/actor/enemy/EnemyMoverToPlayer.h"
#include "game/actor/enemy/EnemyMoverToTarget.h"
#include "game/actor/enemy/EnemySeacher.h"
#include "game/actor/collision/Ragdoller.h"
#include "SkaterFixture.h"

namespace FrostlineTest {
namespace {

namespace Actor = Frostline::App::Game::Actor;
using Actor::Action;
using Actor::Status;
using Engine::Vector3;
using Frostline::App::GameStatus;

// A skater is placed in the world before a test creates its enemy, and the stage is not in play
// until a test calls Play(). Tests can therefore check what an enemy does before and after the
// start.
class EnemyTest : public SkaterFixture {
 protected:
  struct Enemy {
    Engine::GameObject* root = nullptr;
    Provider* hub = nullptr;
    Engine::SphereCollider* attack = nullptr;
    Actor::DataEnemy* data() const { return hub->GetData<Actor::DataEnemy>(); }
    // The angle is measured from +z towards +x in radians: facing +z gives 0, +x gives pi/2 and -z
    // gives pi or -pi. Checks for facing back therefore compare the absolute value.
    float Heading() const {
      const Vector3 f = root->transform()->forward();
      return std::atan2(f.x, f.z);
    }
  };

  // An enemy as its templates build one: a hub on a free body without gravity, its controller, and
  // the behaviours the test adds before it wakes.
  template <class... Behaviours>
  Enemy MakeEnemy(Vector3 pos, Action init, bool controller = true) {
    Enemy e;
    e.root = Engine::GameObject::Create("Enemy");
    // The object stays inactive while it is put together, so the components wake with their
    // fields, the attack child and the initial action already in place.
    e.root->SetActive(false);
    e.root->transform()->SetPosition(pos);
    auto* body = e.root->AddComponent<Engine::Rigidbody>();
    body->SetUseGravity(false);
    e.root->AddComponent<Frostline::App::Game::Collision::Attribute>()->_Attrs = {
        Frostline::App::Game::Collision::Attr::Enemy};
    e.hub = e.root->AddComponent<Provider>();
    if (controller) {
      e.root->AddComponent<Actor::EnemyController>()->_InitAction = init;
    } else {
      // Without a controller nothing moves the status on from Init, so the action goes straight to
      // the hub and the test drives the rest by hand.
      e.hub->SetAction(init);
    }
    (e.root->AddComponent<Behaviours>(), ...);
    Engine::GameObject* attack = Child(e.root, "Attack", Frostline::App::Layer::Attack);
    e.attack = attack->AddComponent<Engine::SphereCollider>();
    e.attack->SetIsTrigger(true);
    e.attack->SetRadius(0.9f);
    // With radius 0.9 the sphere spans z from -0.4 to 1.4 relative to the enemy. For an enemy at z
    // = 3 that is 2.6 to 4.4.
    e.attack->SetCenter({0.0f, 0.9f, 0.5f});
    // Enemies built without an EnemyAttacker skip this; the others must have the collider before
    // SetActive wakes them.
    if (auto* attacker = e.root->GetComponent<Actor::EnemyAttacker>()) attacker->_Collider = e.attack;
    e.root->SetActive(true);
    return e;
  }
  void PlaceSkater(Vector3 p) { skater_.root->transform()->SetPosition(p); }

  void SetUp() override { skater_ = MakeSkater(); }
  Skater skater_;
};

// Follows the status from Init to Fine to Dead and checks that IsPlayable goes on with Play and
// off with GameOver. The death follows directly from the vitality change, with no step between.
TEST_F(EnemyTest, ControllerFollowsTheGameAndDiesWithoutEndingTheStage) {
  Enemy e = MakeEnemy(Vector3(5, 0, 0), Action::Search);
  ASSERT_NE(e.data(), nullptr) << "the record exists from creation";
  EXPECT_EQ(e.hub->Action(), Action::Search);
  EXPECT_EQ(e.hub->Status(), Status::Init);
  Step(1);
  EXPECT_EQ(e.hub->Status(), Status::Fine) << "one frame after Init";
  EXPECT_FALSE(e.hub->IsPlayable);
  Play();
  EXPECT_TRUE(e.hub->IsPlayable);
  e.hub->AddVitality(-1);
  EXPECT_EQ(e.hub->Status(), Status::Dead);
  // The steps give a stage end time to appear; a skater's death does end the stage one step later.
  Step(2);
  EXPECT_TRUE(game_->IsStatus(GameStatus::Play)) << "an enemy's death does not end the stage";
  game_->SetStatus(GameStatus::GameOver);
  EXPECT_FALSE(e.hub->IsPlayable);
}

// The range is 10 and inclusive: (6, 8) is exactly 10 away, while (6, 8.02) is about 10.016 and
// too far. At height 40 the straight-line distance would be about 41, so that case fails if height
// is counted.
TEST_F(EnemyTest, SearchFindsHerWithinRangeOnTheGroundPlaneOnly) {
  struct Case {
    Vector3 her;
    bool playing;
    Action expect;
  };
  const Case cases[] = {
      {{6, 0, 8}, true, Action::Move},      // exactly 10 away
      {{6, 40, 8}, true, Action::Move},     // far above: height never matters
      {{6, 0, 8.02f}, true, Action::Search},
      {{1, 0, 1}, false, Action::Search},   // not in play yet
  };
  for (const Case& c : cases) {
    Enemy e = MakeEnemy<Actor::EnemySeacher>(Vector3(0), Action::Search);
    // Play comes before the skater is placed, because the search answers her movement and has to
    // be in play when it happens.
    if (c.playing) Play();
    PlaceSkater(c.her);  // the search reacts to her moves
    Step(2);
    EXPECT_EQ(e.hub->Action(), c.expect) << c.her.x << "," << c.her.y << "," << c.her.z;
    // The old enemy is removed at once and the stage leaves play, so the next case begins with a
    // single fresh enemy and no running game.
    Engine::Object::DestroyImmediate(e.root);
    game_->SetStatus(GameStatus::Top);
  }
}

// Runs a chase from a half turn away to the strike. Turning, walking speed and reach are all
// judged on the ground plane, although the skater stands higher than the enemy throughout.
TEST_F(EnemyTest, ChaseTurnsAtItsRateWalksAndAttacksWithinReach) {
  Enemy e = MakeEnemy<Actor::EnemyMoverToPlayer>(Vector3(0), Action::Move);
  auto* chase = e.root->GetComponent<Actor::EnemyMoverToPlayer>();
  chase->_MoveSpeed = 2.0f;
  chase->_RotSpeed = 1.0f;
  chase->_CheckDistance = 1.0f;
  // The 0.01 in x keeps her from being exactly opposite, where turning left or right would be
  // equally short.
  PlaceSkater({0.01f, 3, -30});  // behind it, facing +z: half a turn away
  Play();
  const float start = e.Heading();
  StepSeconds(0.5);
  // The remainder brings the difference into -pi to pi, so a heading that jumps between pi and -pi
  // does not read as almost a full turn. A rate of 1 means 180 degrees a second, hence a quarter
  // turn after 0.5 s.
  const float turned = std::abs(std::remainder(e.Heading() - start, 6.2831853f));
  EXPECT_NEAR(turned, 3.14159f / 2.0f, 0.1f) << "at most 180 degrees a second";
  EXPECT_EQ(e.data()->MoveRate, 1.0f);
  const Vector3 v = e.hub->Rigid->velocity();
  EXPECT_NEAR(std::hypot(v.x, v.z), 2.0f, 1e-3f);
  EXPECT_NEAR(v.y, 0.0f, 1e-4f);
  StepSeconds(1.0);
  EXPECT_LT(e.root->transform()->position().z, -0.5f) << "walking towards her";
  EXPECT_EQ(e.hub->Action(), Action::Move);

  // The ground distance is sqrt(0.49 + 0.49), about 0.99, just inside the reach of 1. With the
  // height of 2 it would be about 2.2, so a check in three dimensions would not attack.
  PlaceSkater(e.root->transform()->position() + Vector3(0.7f, 2.0f, -0.7f));
  Step(2);
  EXPECT_EQ(e.hub->Action(), Action::Attack);
  EXPECT_EQ(e.data()->MoveRate, 0.0f);
  const Vector3 stopped = e.hub->Rigid->velocity();
  EXPECT_NEAR(std::hypot(stopped.x, stopped.z), 0.0f, 1e-4f) << "it stands to strike";
}

// Two behaviours share one enemy and take turns through the action: the walker acts in Move and
// sets None on arrival, which lets the look-at begin.
TEST_F(EnemyTest, WalkerStopsAtItsPointThenWatchesHer) {
  Engine::GameObject* post = Engine::GameObject::Create("Post");
  post->transform()->SetPosition({4, 0, 0});
  Enemy e = MakeEnemy<Actor::EnemyLookAt>(Vector3(0), Action::Move);
  // The walker joins after the look-at, as its template lists them; its target is set before it runs.
  auto* walk = e.root->AddComponent<Actor::EnemyMoverToTarget>();
  walk->_Target = post->transform();
  walk->_MoveSpeed = 3.0f;
  walk->_RotSpeed = 2.0f;
  PlaceSkater({0, 0, -20});
  Step(1);
  post->transform()->SetPosition({-50, 0, 0});  // the point is taken when it first ran
  Play();
  // The cap of 300 frames makes a walker that never arrives fail the next check instead of looping
  // forever.
  for (int i = 0; i < 300 && e.hub->Action() == Action::Move; ++i) Step(1);
  EXPECT_EQ(e.hub->Action(), Action::None);
  // The distance is measured from x = 4, where the post stood at the first step. A walker
  // following the moved post would be heading for x = -50.
  EXPECT_LE(std::hypot(e.root->transform()->position().x - 4.0f, e.root->transform()->position().z), 0.5f + 0.06f);
  EXPECT_EQ(e.data()->MoveRate, 0.0f);
  // She stands 10 ahead in +z of the target point. Stopping half a unit short of it turns the
  // heading by about 0.5 / 10 = 0.05, which is what the tolerance allows.
  PlaceSkater({4, 0, 10});
  Step(1);
  EXPECT_NEAR(e.Heading(), 0.0f, 0.05f) << "it looks at her as she moves";
}

// The first step turns the enemy to -z. After that neither being in play nor the skater's position
// turns it until the action is None; then one step is enough to face her.
TEST_F(EnemyTest, LookAtStartsFacingBackAndActsOnlyWhileStanding) {
  Enemy e = MakeEnemy<Actor::EnemyLookAt>(Vector3(0), Action::Search);
  PlaceSkater({10, 0, 0});
  Step(1);
  EXPECT_NEAR(std::abs(e.Heading()), 3.14159f, 1e-3f) << "faces (0, 0, -1)";
  Play();
  Step(2);
  EXPECT_NEAR(std::abs(e.Heading()), 3.14159f, 1e-3f) << "searching, not standing";
  e.hub->SetAction(Action::None);
  // She is moved after the action changes because the look-at answers her movement. The expected
  // heading is atan2(10, 0.5), about 1.52.
  PlaceSkater({10, 0, 0.5f});
  Step(1);
  EXPECT_NEAR(e.Heading(), std::atan2(10.0f, 0.5f), 1e-3f);
}

TEST_F(EnemyTest, AnAttackerInInitDoesNotTurnYet) {
  // No controller: the status stays Init while the stage is in play.
  Enemy e = MakeEnemy<Actor::EnemyAttacker>(Vector3(0), Action::Attack, false);
  // Set by hand because there is no controller to follow the game. Action and play state now both
  // allow turning, which leaves the Init status as the one thing holding it back.
  e.hub->IsPlayable = true;
  PlaceSkater({5, 0, 0});
  const float before = e.Heading();
  Step(3);
  EXPECT_NEAR(e.Heading(), before, 1e-5f);
  e.hub->SetStatus(Status::Fine);
  Step(1);
  EXPECT_NEAR(e.Heading(), 3.14159f / 2.0f, 1e-3f) << "alive, it faces her";
}

// The skater begins far off, then stands inside the switched-off sphere, so the hit can be tied to
// the Attack action alone. She is straight ahead of the enemy, so turning to face her does not
// move the sphere away.
TEST_F(EnemyTest, AttackColliderIsLiveOnlyWhileAttackingAndItsHitIsDeadly) {
  Enemy e = MakeEnemy<Actor::EnemyAttacker>(Vector3(0, 0, 3), Action::Search);
  PlaceSkater({0, 0, 30});
  Play();
  auto* attacker = e.root->GetComponent<Actor::EnemyAttacker>();
  EXPECT_FALSE(e.attack->enabled()) << "off from the start";
  EXPECT_EQ(attacker->_Param.Type, Frostline::App::Game::Collision::DamageType::Death);
  EXPECT_EQ(attacker->_Param.Attr, 1 << int(Frostline::App::Game::Collision::Attr::Enemy));

  PlaceSkater({0, 0, 3.8f});  // inside the attack sphere, which is still off
  Step(5);
  EXPECT_EQ(skater_.hub->Status(), Status::Fine);
  e.hub->SetAction(Action::Attack);
  // The collider comes on inside SetAction, before any step; the steps that follow are for physics
  // to report the contact.
  EXPECT_TRUE(e.attack->enabled());
  Step(3);
  EXPECT_EQ(skater_.hub->Vitality(), 0);
  EXPECT_EQ(skater_.hub->Status(), Status::Dead);
  // The stage ends in a later frame than her death, so one more step is needed before GameOver can
  // be checked.
  Step(1);
  EXPECT_TRUE(game_->IsStatus(GameStatus::GameOver));

  e.hub->SetVitality(0);
  EXPECT_FALSE(e.attack->enabled()) << "off again once it is dead";
}

// The model is added after the enemy has woken, so the step is needed for the collider component
// to find it. The limb is a loose object: the push goes to the bodies sent through the stream,
// wherever they are in the scene.
TEST_F(EnemyTest, RagdollBodiesAreThrownBackFromWhereItFaces) {
  Enemy e = MakeEnemy<Actor::EnemyCollider>(Vector3(0), Action::None);
  auto* ragdoll = Child(e.root, "Model")->AddComponent<Frostline::App::Game::Collision::Ragdoller>();
  Engine::GameObject* limb = Engine::GameObject::Create("Limb");
  auto* body = limb->AddComponent<Engine::Rigidbody>();
  body->SetUseGravity(false);
  body->SetMass(2.0f);
  Step(1);
  ragdoll->_RagdollStream.OnNext({body});
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.y, 2.5f, 1e-3f) << "an impulse of 5 up on 2 kg";
  EXPECT_NEAR(v.z, -2.5f, 1e-3f) << "back against its forward (+z)";
}

// Runs the real template from search to kill. She is first placed 14 away and then 4 away once the
// stage is in play, so the search has a fresh movement to answer. The action changes in one step
// and the animator's value is checked one step later.
TEST_F(EnemyTest, ShippedChaserWalksAnimatedAndCatchesAStandingSkater) {
  auto tpl = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/Game/Enemy/YetiChaser.prefab", nullptr);
  ASSERT_TRUE(tpl);
  Engine::GameObject* yeti = Engine::Instantiate(*tpl);
  ASSERT_NE(yeti, nullptr);
  yeti->transform()->SetPosition({0, 0, 4});
  auto* hub = yeti->GetComponent<Provider>();
  auto* anim = hub->Anim.Get();
  ASSERT_NE(anim, nullptr);
  const int speed = Engine::Animator::StringToHash("Speed");
  PlaceSkater({0, 0, -10});
  Play();
  PlaceSkater({0, 0, 0});
  Step(1);
  EXPECT_EQ(hub->Action(), Action::Move) << "she came within its range";
  Step(1);
  EXPECT_EQ(anim->GetFloat(speed), 1.0f) << "\"Speed\" follows MoveRate";
  // Waits at most 120 frames for the catch, so a chase that never lands fails the checks below
  // instead of hanging.
  for (int i = 0; i < 120 && skater_.hub->Status() != Status::Dead; ++i) Step(1);
  EXPECT_EQ(hub->Action(), Action::Attack);
  EXPECT_EQ(anim->GetFloat(speed), 0.0f) << "it stops walking to strike";
  EXPECT_EQ(skater_.hub->Status(), Status::Dead);
  Step(1);
  EXPECT_TRUE(game_->IsStatus(GameStatus::GameOver));
}

}  // namespace
}  // namespace FrostlineTest
