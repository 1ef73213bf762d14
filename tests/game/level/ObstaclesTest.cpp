// The pose-jump obstacles, the hazards and the props, from their shipped templates on a small
// straight course, with a skater hub whose hits on their zones are injected.
#include <gtest/gtest.h>

#include "ItemTestSupport.h"
#include "engine/anim/Animator.h"
#include "engine/assets/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/path/PathCreator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderBackend.h"
#include "engine/render/RenderSystem.h"
#include "game/actor/Action.h"
#include "game/actor/Lanesmith.h"
#include "game/actor/Status.h"
#include "game/core/TimeController.h"
#include "game/foundation/Layer.h"
#include "game/level/gimmick/Banana.h"
#include "game/level/gimmick/DamageSetter.h"
#include "game/level/gimmick/FallChecker.h"
#include "game/level/gimmick/LoopSlider.h"
#include "game/level/gimmick/MoneyMover.h"
#include "game/level/gimmick/People.h"
#include "game/level/gimmick/SnowMan.h"

namespace {

using namespace Engine;
using Frostline::App::Pose;
using namespace Frostline::App::Game::Gimmick;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Actor::Lanesmith;
using Frostline::App::Game::Actor::Status;

// Builds a straight 100 m course along +Z under a stage that stays inactive until Start(). A test
// spawns an obstacle, sets its fields, calls Start() and then injects contacts with Touch().
// Because the course is straight and begins at the origin, a distance along it can be compared
// directly with a world z.
class ObstaclesTest : public FrostlineTest::ItemFixture {
 protected:
  void SetUp() override {
    ItemFixture::SetUp();
    hub_->SetAction(Action::Move);
    stage_ = GameObject::Create("Stage");
    stage_->SetActive(false);  // obstacles start once their fields are set
    GameObject* course = GameObject::Create("Course");
    course->transform()->SetParent(stage_->transform(), false);
    course->AddComponent<PathCreator>()->SetBezierPath(BezierPath({{0, 0, 0}, {0, 0, 50}, {0, 0, 100}}));
    course->AddComponent<Lanesmith>();
  }

  // Gives null when the template can't be loaded or its root has no T. The position is set before
  // the next Step, since the obstacle places itself from it.
  template <class T>
  T* Spawn(const char* prefab, float pos) {
    auto tpl = Assets::Load<Prefab>(prefab, nullptr);
    GameObject* go = tpl ? Instantiate(*tpl, stage_->transform(), false) : nullptr;
    T* t = go ? go->GetComponent<T>() : nullptr;
    if (t) t->_Pos = pos;
    return t;
  }
  // The stage stays active afterwards, so a later Spawn in the same test enters a live stage and
  // must have its fields set before the Step here.
  void Start() {
    stage_->SetActive(true);
    Step(1);
  }
  // Gives null for an unknown path or an object without a collider; Touch() turns that into a
  // failure.
  Collider* Zone(Component& obstacle, const char* path) {
    Transform* t = obstacle.transform()->Find(path);
    return t ? t->gameObject()->GetComponent<Collider>() : nullptr;
  }
  // A contact of the skater's attacker with one zone, in one pose.
  void Touch(GimmickBase& g, Collider* zone, Pose pose) {
    // A fatal assertion leaves only this helper, not the calling test, so after a missing zone the
    // test runs on without the contact having been delivered.
    ASSERT_NE(zone, nullptr);
    // The pose is set before the hit because the obstacle judges the pose held at the moment of
    // contact.
    SetPose(pose);
    auto hit = Hit();
    hit.Collider = zone;
    g.OnHit(hit);
  }
  // Also false when there is no Animator. The tests ask straight after a contact, with no Step in
  // between.
  static bool Pending(Component& c, const char* trigger) {
    auto* anim = c.GetComponent<Animator>();
    return anim && anim->GetBool(trigger);
  }
  // Counts the bodies still held in place, inactive ones included. A burst shows as the count
  // falling to 0, and something left standing as an unchanged count.
  static int Kinematic(Transform* root) {
    int n = 0;
    for (Rigidbody* b : root->gameObject()->GetComponentsInChildren<Rigidbody>(true))
      n += b->isKinematic() ? 1 : 0;
    return n;
  }

  GameObject* stage_ = nullptr;
};

TEST_F(ObstaclesTest, BananaJumpsInTheRampsPoseInSlowMotionAndFallsOnItInAnother) {
  // Both passes share one stage and hub. The second banana stands at 40 m, clear of the first at
  // 10 m, and the action is reset so that the earlier jump doesn't leak in.
  for (bool right : {true, false}) {
    SCOPED_TRACE(right ? "right pose" : "wrong pose");
    hub_->SetAction(Action::Move);
    Banana* b = Spawn<Banana>("Assets/Prefabs/Game/Runtime/Banana.prefab", right ? 10.0f : 40.0f);
    ASSERT_NE(b, nullptr);
    b->_Pose = Pose::C;
    Start();
    ASSERT_TRUE(b->_DataGame);
    const auto& p = b->_DataGame->Player;
    EXPECT_NEAR(b->_Jumper.Dist(), b->_Pos + p.BananaDistanceJumper, 1e-3f);
    EXPECT_NEAR(b->_TransBanana->position().z, b->_Pos + p.BananaDistanceBanana, 1e-2f);
    // The course runs along +Z, so a forward z near -1 looks back at whoever is coming.
    EXPECT_LT(b->_TransJumper->forward().z, -0.99f) << "the ramp faces the skater";

    // Pose A is not the ramp's pose in either pass: the slow zone only gives time to choose and
    // judges nothing.
    Touch(*b, Zone(*b, "SlowZone"), Pose::A);
    EXPECT_FLOAT_EQ(Time::timeScale(), p.BananaTimeScaleSelect) << "time to choose";
    EXPECT_FALSE(Zone(*b, "SlowZone")->enabled());

    // This contact settles the outcome. The ramp wants C, so C succeeds and B fails.
    Touch(*b, Zone(*b, "Jumper/JumperZone"), right ? Pose::C : Pose::B);
    EXPECT_EQ(b->success(), right);
    if (right) {
      EXPECT_EQ(hub_->Action(), Action::SlopeJump);
      EXPECT_FLOAT_EQ(data_->SlopePos, b->_Jumper.Dist());
      EXPECT_FLOAT_EQ(data_->Speed, p.BananaJumpSpeed);
      EXPECT_FLOAT_EQ(Time::timeScale(), p.BananaTimeScaleJump);
      // Pose A would be wrong at the ramp, yet it does no harm here, because the jump has already
      // been judged.
      Touch(*b, Zone(*b, "Banana/BlockZone"), Pose::A);  // sailing over it
      EXPECT_EQ(hub_->Action(), Action::SlopeJump) << "no fall after a good jump";
      // The time scale is read with no Step after this, so leaving the jump action must itself end
      // the slow motion.
      hub_->SetAction(Action::Move);  // landed
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
    } else {
      EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
      EXPECT_TRUE(Pending(*b, "IsFailed"));
      EXPECT_EQ(hub_->Action(), Action::Move);
      // She holds the ramp's own pose now, but too late: the failure at the ramp stands.
      Touch(*b, Zone(*b, "Banana/BlockZone"), Pose::C);
      EXPECT_EQ(hub_->Action(), Action::Damage2) << "she falls on the banana";
    }
    EXPECT_FALSE(b->active());
    hub_->SetAction(Action::Move);
    // The slow zone would lower the time scale if the obstacle were still active, so a scale of 1
    // shows the contact was ignored.
    Touch(*b, Zone(*b, "SlowZone"), Pose::C);
    EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f) << "a passed obstacle takes no more contacts";
  }
}

TEST_F(ObstaclesTest, SnowmanBurstsIntoCoinsPaidOnceAfterAGoodJump) {
  SnowMan* m = Spawn<SnowMan>("Assets/Prefabs/Game/Runtime/SnowMan.prefab", 10.0f);
  ASSERT_NE(m, nullptr);
  m->_Pose = Pose::B;
  Start();
  const auto& p = m->_DataGame->Player;
  EXPECT_NEAR(m->_SnowMan.Dist(), 10.0f + p.SnowManDistanceSnowBlock, 1e-3f);
  EXPECT_NEAR(m->_TransSlow->position().z, 10.0f + p.SnowManDistanceSlow, 1e-2f);
  Transform* man = m->_TransSnowMan.Get();
  ASSERT_NE(man, nullptr);
  EXPECT_EQ(man->GetChild(0)->gameObject()->layer(),
            Frostline::App::Layer::Number(Frostline::App::Layer::Ground));

  // The contact zone only makes the snowman appear; slowing down is left to the slow zone that
  // follows.
  Touch(*m, Zone(*m, "ContactZone"), Pose::A);
  EXPECT_TRUE(Pending(*m, "IsAppear"));
  Touch(*m, Zone(*m, "SlowZone"), Pose::A);
  EXPECT_FLOAT_EQ(Time::timeScale(), p.SnowManTimeScaleSelect);
  Touch(*m, Zone(*m, "Jumper/JumperZone"), Pose::B);
  EXPECT_EQ(hub_->Action(), Action::SlopeJump);
  // A good jump leaves the wall's body solid; after a failed one it is switched off, as the
  // wrong-pose test checks.
  EXPECT_TRUE(m->_CollSnowBlockBody->enabled());
  EXPECT_FLOAT_EQ(Time::timeScale(), p.SnowManTimeScaleJump);

  const int pieces = Kinematic(man);
  // Without this, the later check for 0 held pieces would pass on a snowman that had none to begin
  // with.
  ASSERT_GT(pieces, 0);
  // Counted before the contact so that the wall can be compared with itself, whatever number of
  // bricks the template has.
  const int bricks = Kinematic(m->_TransSnowBlock.Get());
  Touch(*m, Zone(*m, "BlockRoot/BlockZone"), Pose::B);
  // The whole sum is there at once, before any coin has flown.
  EXPECT_EQ(game_->Money(), p.SnowManMoney);
  EXPECT_EQ(Kinematic(man), 0) << "every piece of the snowman flies";
  EXPECT_EQ(Kinematic(m->_TransSnowBlock.Get()), bricks) << "the wall stands";
  EXPECT_FALSE(m->_TransSnowManAccessory->gameObject()->activeSelf());
  auto movers = man->gameObject()->GetComponentsInChildren<MoneyMover>(true);
  ASSERT_FALSE(movers.empty());
  // With this flag a coin flies to the counter but adds nothing, so the sum above isn't paid a
  // second time coin by coin.
  for (MoneyMover* mv : movers) EXPECT_TRUE(mv->IsCustomGet);
  StepSeconds(1.5);
  EXPECT_EQ(game_->Money(), p.SnowManMoney) << "its coins fly to the counter without paying again";
  EXPECT_NE(hub_->Action(), Action::Damage2);
}

TEST_F(ObstaclesTest, SnowmanWallBurstsOnHerInTheWrongPose) {
  SnowMan* m = Spawn<SnowMan>("Assets/Prefabs/Game/Runtime/SnowMan.prefab", 10.0f);
  m->_Pose = Pose::B;
  Start();
  Touch(*m, Zone(*m, "SlowZone"), Pose::A);
  // The ramp wants B, so A fails here, and the block contact further down can only hurt her.
  Touch(*m, Zone(*m, "Jumper/JumperZone"), Pose::A);
  EXPECT_FLOAT_EQ(Time::timeScale(), 1.0f);
  EXPECT_TRUE(Pending(*m, "IsFailed"));
  EXPECT_FALSE(m->_CollSnowBlockBody->enabled());
  EXPECT_EQ(hub_->Action(), Action::Move);
  // Taken after the failed jump and before the wall is hit, so the comparison below isolates what
  // that contact does.
  const int pieces = Kinematic(m->_TransSnowMan.Get());
  // The reverse of the good jump: the wall's bodies are released, the snowman's stay held and no
  // money is paid.
  Touch(*m, Zone(*m, "BlockRoot/BlockZone"), Pose::A);
  EXPECT_EQ(hub_->Action(), Action::Damage2);
  EXPECT_TRUE(Pending(*m, "IsBreak"));
  EXPECT_EQ(Kinematic(m->_TransSnowBlock.Get()), 0) << "the wall bursts";
  EXPECT_EQ(Kinematic(m->_TransSnowMan.Get()), pieces) << "the snowman stays whole";
  EXPECT_EQ(game_->Money(), 0);
}

TEST_F(ObstaclesTest, EachHazardDoesWhatItsTypeSays) {
  // Action and status are checked together because neither tells all the cases apart: the ragdoll
  // leaves the action at Move and shows only as Dead, while the other two stay Fine and differ by
  // action.
  struct Case {
    const char* prefab;
    DamageSetter::DamageType type;
    Action action;
    Status status;
  };
  using T = DamageSetter::DamageType;
  for (const Case& c :
       {Case{"Assets/Prefabs/Game/Runtime/HazardFall.prefab", T::Fall, Action::Damage2, Status::Fine},
        Case{"Assets/Prefabs/Game/Runtime/HazardKnockBack.prefab", T::KnockBack, Action::Damage,
             Status::Fine},
        Case{"Assets/Prefabs/Game/Runtime/HazardRagdoll.prefab", T::Ragdoll, Action::Move, Status::Dead}}) {
    SCOPED_TRACE(c.prefab);
    // The hub outlives each pass, so the damage and the death of the previous case must be cleared
    // first.
    hub_->SetAction(Action::Move);
    hub_->SetStatus(Status::Fine);
    DamageSetter* d = Spawn<DamageSetter>(c.prefab, 30.0f);
    ASSERT_NE(d, nullptr);
    // The type comes from the template and isn't set here, so this checks the shipped asset
    // itself.
    EXPECT_EQ(d->_DamageType, c.type);
    Start();
    EXPECT_NEAR(d->transform()->position().z, 30.0f, 1e-3f);
    // The contact that isn't the skater's comes first, while the action is still Move and a wrong
    // reaction would show.
    d->OnHit(Hit(false));
    EXPECT_EQ(hub_->Action(), Action::Move) << "only the skater is hurt";
    d->OnHit(Hit());
    EXPECT_EQ(hub_->Action(), c.action);
    EXPECT_EQ(hub_->Status(), c.status);
  }
}

TEST_F(ObstaclesTest, SpectatorsCheerAMomentAfterARewardedSuccess) {
  auto tpl = Assets::Load<Prefab>("Assets/Prefabs/Game/Scenery/PeopleRed.prefab", nullptr);
  ASSERT_TRUE(tpl);
  People* fan = Instantiate(*tpl)->GetComponent<People>();
  // Equal ends pin the delay at 0.2 s. The checks then fall at 0.1 s, before it, at 0.3 s, during
  // the cheer, and at 1.9 s, after its end at about 1.7 s.
  fan->_Delay = {0.2f, 0.2f};
  game_->SetStatus(Frostline::App::GameStatus::Play);
  Step(1);
  EXPECT_FALSE(fan->cheering());
  hub_->SetEvent(Event::PoseSuccessRewarded);
  StepSeconds(0.1);
  EXPECT_FALSE(fan->cheering()) << "each spectator has its own delay";
  StepSeconds(0.2);
  EXPECT_TRUE(fan->cheering());
  StepSeconds(1.6);
  EXPECT_FALSE(fan->cheering()) << "a cheer lasts 1.5 s";
  // The shared curves: a gentle bob, and three jumps of joy.
  EXPECT_FLOAT_EQ(People::CurveIdle().Evaluate(0.5f), 0.9f);
  EXPECT_FLOAT_EQ(People::CurveSuccess().Evaluate(0.75f), 1.0f);
}

// A backend that draws nowhere yet counts as drawing, as a window or an off-screen target does.
class UnseenBackend final : public RenderBackend {
 public:
  bool isNull() const override { return false; }
  void BeginFrame(int, int) override {}
  void BeginPass(const RenderTexture*, const Rect&, CameraClearFlags, const Color&) override {}
  void Draw(const DrawItem&, const PassState&) override {}
  void DrawOverlay(const Draw2D&, int, int) override {}
  bool ReadPixels(const RenderTexture*, int, int, int, int, uint8_t*) override { return false; }
};

TEST_F(ObstaclesTest, SpectatorsBobOnlyInADrawnView) {
  struct Case {
    bool drawn;
    float z;  // the spectator's place; the camera stands at 0 looking along +Z
    bool bobs;
  };
  // Not drawn first: the render system, once added, stays.
  for (const Case c : {Case{false, 10.0f, false}, Case{true, 10.0f, true}, Case{true, -10.0f, false}}) {
    SCOPED_TRACE(testing::Message() << "drawn " << c.drawn << " z " << c.z);
    // Added once, in the second case; the third finds it already there and differs only in the
    // spectator standing behind the camera.
    if (c.drawn && !world().GetSystem<RenderSystem>())
      world().AddSystem<RenderSystem>(std::make_unique<UnseenBackend>());
    GameObject* eye = GameObject::Create("Camera");
    eye->SetTag("MainCamera");
    eye->AddComponent<Camera>();
    auto tpl = Assets::Load<Prefab>("Assets/Prefabs/Game/Scenery/PeopleRed.prefab", nullptr);
    ASSERT_TRUE(tpl);
    GameObject* fan = Instantiate(*tpl);
    fan->transform()->SetPosition({0, 0, c.z});
    game_->SetStatus(Frostline::App::GameStatus::Play);
    bool changed = false;
    for (int i = 0; i < 30; ++i) {
      Step(1);
      // Remembered over all 30 frames, since a bobbing scale can pass through 1 on any one of
      // them. The exact comparison holds because a scale that nobody writes stays exactly 1.
      changed = changed || fan->transform()->localScale().y != 1.0f;
    }
    EXPECT_EQ(changed, c.bobs);
    // Both objects go at the end of each pass, so the next one has a single spectator and a single
    // main camera.
    Object::DestroyImmediate(fan);
    Object::DestroyImmediate(eye);
  }
}

TEST_F(ObstaclesTest, DebrisBelowTheFloorIsRemovedOnceAndSceneryLeapFrogsAhead) {
  GameObject* piece = GameObject::Create("Piece");
  // Inactive while it is put together, so the checker starts with the body already under it.
  piece->SetActive(false);
  auto* checker = piece->AddComponent<FallChecker>();
  GameObject* body = GameObject::Create("Body");
  body->transform()->SetParent(piece->transform(), false);
  // Kinematic, so gravity can't move the body and its height is exactly what the test sets.
  body->AddComponent<Rigidbody>()->SetIsKinematic(true);
  piece->SetActive(true);
  // A Ref reads as empty once its object is destroyed, where a plain pointer would be left
  // dangling.
  Ref<GameObject> ref(piece);
  Step(2);
  ASSERT_TRUE(ref);
  body->transform()->SetPosition({0, checker->_Height + 0.01f, 0});
  Step(1);
  EXPECT_TRUE(ref) << "still above";
  // The limit is inclusive: 0.01 above it the piece stays, exactly at it the piece goes.
  body->transform()->SetPosition({0, checker->_Height, 0});
  Step(1);
  EXPECT_FALSE(ref);

  GameObject* cloud = GameObject::Create("Cloud");
  auto* slider = cloud->AddComponent<LoopSlider>();
  cloud->transform()->SetPosition({3, 12, 0});
  // The cloud stands at z 0, so the skater's z is also her lead over it. Half a metre short of the
  // limit nothing moves; exactly at the limit the cloud jumps ahead by the loop distance, keeping
  // its x.
  Skater()->transform()->SetPosition({0, 0, slider->_MoveDistance - 0.5f});
  Step(1);
  EXPECT_FLOAT_EQ(cloud->transform()->position().z, 0.0f);
  Skater()->transform()->SetPosition({0, 0, slider->_MoveDistance});
  Step(1);
  EXPECT_FLOAT_EQ(cloud->transform()->position().z, slider->_LoopDistance);
  EXPECT_FLOAT_EQ(cloud->transform()->position().x, 3.0f);
}

}  // namespace
