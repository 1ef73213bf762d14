/*
 * Checks how the slider value becomes a pose, a costume colour and animator parameters. The pure
 * rules are tested first through the static PoseOf and ColorOf. A skater built in code then covers
 * the wiring: slider, hub events, actions and costume swaps go in, and the copied materials, the
 * data record and the animator are read back. A final test repeats the main path on the shipped
 * prefab. The game mode is static, so tests that need one set it beforehand and put it back to
 * Undefined.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "engine/render/TrailRenderer.h"
#include "engine/rx/Subject.h"
#include "game/actor/Animator.h"
#include "game/actor/DataActor.h"
#include "game/actor/DontChangeMaterial.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/PoseChanger.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Layer.h"
#include "support/GameFixture.h"

namespace {

using namespace Engine;
using namespace Frostline::App::Game::Actor;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Pose;
using Frostline::App::Manager::GameController;

// With three poses A reaches up to and including 0.25, B up to and including 0.75, and C takes the
// rest. With two poses there is no A: B runs to 0.5 inclusive and C follows, so even 0 gives B.
TEST(PoseChangerRules, ThresholdsOfThePoses) {
  struct Case {
    float x;
    int poseNum;
    Pose pose;
  } cases[] = {
      {0.0f, 3, Pose::A},    {0.25f, 3, Pose::A},   {0.2501f, 3, Pose::B}, {0.5f, 3, Pose::B},
      {0.75f, 3, Pose::B},   {0.7501f, 3, Pose::C}, {1.0f, 3, Pose::C},    {0.5f, 2, Pose::B},
      {0.5001f, 2, Pose::C}, {0.0f, 2, Pose::B},
  };
  for (const Case& c : cases)
    EXPECT_EQ(PoseChanger::PoseOf(c.x, c.poseNum), c.pose) << c.x << " of " << c.poseNum;
}

TEST(PoseChangerRules, ColoursAreExactAtThePosesAndBlendedBetween) {
  const std::vector<Color> set{Color(0.9f, 0.31f, 0.6f, 1.0f), Color(0.18f, 0.77f, 0.95f, 0.5f),
                               Color(1.0f, 0.82f, 0.25f, 1.0f)};
  // Compared for exact equality: at a pose's own slider value the blend must return the stored
  // colour without rounding error.
  EXPECT_EQ(PoseChanger::ColorOf(0.0f, 3, set), set[0]);
  EXPECT_EQ(PoseChanger::ColorOf(0.5f, 3, set), set[1]);
  EXPECT_EQ(PoseChanger::ColorOf(1.0f, 3, set), set[2]);
  // With three poses the colours sit at 0, 0.5 and 1, so 0.25 is halfway between the first two and
  // alpha becomes (1 + 0.5) / 2 = 0.75.
  const Color quarter = PoseChanger::ColorOf(0.25f, 3, set);
  EXPECT_NEAR(quarter.r, (set[0].r + set[1].r) / 2, 1e-6f);
  EXPECT_NEAR(quarter.a, 0.75f, 1e-6f);  // alpha blends too
  // 0.9 lies in the second half: (0.9 - 0.5) / 0.5 = 0.8 of the way from the second colour to the
  // third.
  const Color late = PoseChanger::ColorOf(0.9f, 3, set);
  EXPECT_NEAR(late.g, set[1].g + (set[2].g - set[1].g) * 0.8f, 1e-6f);
  // Two poses: the first two colours across the whole bar.
  EXPECT_NEAR(PoseChanger::ColorOf(0.3f, 2, set).b, set[0].b + (set[1].b - set[0].b) * 0.3f, 1e-6f);
}

// Announces model swaps as a costume changer does.
class FakeSkin : public Behaviour, public ISkinChange {
 public:
  Observable<GameObject*> OnChange() override { return stream_; }
  // Passes the model to the subscribers before returning, so a test can check the result without a
  // step.
  void Send(GameObject* model) { stream_.OnNext(model); }

 private:
  Subject<GameObject*> stream_;
};

// Holds the parameters that the tests read back. There is one state and no transition, so nothing
// uses up a trigger: once fired it reads true through GetBool until someone resets it.
constexpr const char* kController = R"({
  "name": "Probe",
  "parameters": [
    {"name": "Speed", "type": "float"}, {"name": "Pose", "type": "float"},
    {"name": "IsComplete", "type": "trigger"}, {"name": "IsSpin", "type": "bool"},
    {"name": "PoseNum", "type": "int"}, {"name": "IsJump", "type": "trigger"},
    {"name": "IsDown", "type": "trigger"}, {"name": "IsGoalJump", "type": "trigger"},
    {"name": "IsMove", "type": "trigger"}, {"name": "PoseSet", "type": "float"},
    {"name": "IsCombo", "type": "trigger"}],
  "layers": [{"name": "Base", "states": [{"name": "Hold"}]}]
})";

// The skater: hub and record on the root, a costume model with an animator, two mesh parts sharing
// the colour material, a part with its own shader, a marked part that keeps its material, and a trail.
class SkaterPoseTest : public FrostlineTest::GameFixture {
 protected:
  // The mode is set before Build fetches the game controller. The three shaders stand for a part
  // that takes the pose colour, one that does not, and the short flash after a heart.
  SkaterPoseTest() {
    GameController::GameMode = GameMode::Default;
    colorShader_ = std::make_shared<Shader>();
    colorShader_->name = "Toon/Color";
    plainShader_ = std::make_shared<Shader>();
    plainShader_->name = "Toon/Plain";
    heartShader_ = std::make_shared<Shader>();
    heartShader_->name = "Toon/FeverHeart";
    controller_ = AnimatorController::Parse(kController, "probe.controller.json");
  }
  ~SkaterPoseTest() override { GameController::GameMode = GameMode::Undefined; }

  // Builds a costume under the root, and is called again for the replacement model in the swap
  // tests. Each call makes new materials, so two models never share one.
  GameObject* MakeModel(const char* name) {
    GameObject* model = GameObject::Create(name);
    model->transform()->SetParent(root_->transform(), false);
    model->AddComponent<Engine::Animator>()->SetRuntimeAnimatorController(controller_);
    auto color = std::make_shared<Material>(colorShader_);
    auto plain = std::make_shared<Material>(plainShader_);
    auto part = [&](const char* n, GameObject* parent, std::vector<std::shared_ptr<Material>> mats) {
      GameObject* go = GameObject::Create(n);
      go->transform()->SetParent(parent->transform(), false);
      go->AddComponent<MeshRenderer>()->sharedMaterials = std::move(mats);
      return go;
    };
    // One colour material fills three slots across two parts, which shows whether copies are made
    // per material or per slot. The null slot has to survive the copying.
    part("Body", model, {color, nullptr, plain});
    part("Skirt", model, {color, color});
    // The badge uses the colour shader too, so the marker component is the one thing that keeps it
    // from being tinted.
    GameObject* kept = part("Badge", model, {std::make_shared<Material>(colorShader_)});
    kept->AddComponent<DontChangeMaterial>();
    GameObject* blade = GameObject::Create("Blade");
    blade->transform()->SetParent(model->transform(), false);
    auto* trail = blade->AddComponent<TrailRenderer>();
    // The two ends get different alpha values, so that a tint which overwrites alpha would show.
    trail->startColor = Color(1, 1, 1, 0.8f);
    trail->endColor = Color(1, 1, 1, 0.1f);
    return model;
  }

  // Puts the skater together in the order the components need: the model is there before the pose
  // changer and the driver, and the shaders and the data record are assigned before the first
  // step. The record is fetched after that step, so a test must call Build before it uses data_ or
  // Anim.
  void Build() {
    game_ = GameController::Instance();
    ASSERT_NE(game_, nullptr);
    game_->PoseSet = 1;
    root_ = GameObject::Create("Skater");
    skin_ = root_->AddComponent<FakeSkin>();
    model_ = MakeModel("Model");
    hub_ = root_->AddComponent<Provider>();
    hub_->_DataGame = Assets::Load<Frostline::Data::DataGame>("DataGame", root_);
    hub_->Data = std::make_shared<DataActor>();
    changer_ = root_->AddComponent<PoseChanger>();
    changer_->_ShaderColor = colorShader_;
    changer_->_ShaderFeverHeart = heartShader_;
    driver_ = root_->AddComponent<Frostline::App::Game::Actor::Animator>();
    Step();
    data_ = hub_->GetData<DataActor>();
    ASSERT_NE(data_, nullptr);
  }
  // Index 1 matches the PoseSet chosen in Build; the two have to change together.
  const std::vector<Color>& Colors() const { return hub_->DataParam().PoseSetColors.at(1).Array; }
  // Asked from the driver on each call, because a costume change replaces the animator and a
  // stored pointer would go stale.
  Engine::Animator* Anim() const { return driver_->anim(); }

  std::shared_ptr<Shader> colorShader_, plainShader_, heartShader_;
  std::shared_ptr<AnimatorController> controller_;
  GameController* game_ = nullptr;
  GameObject* root_ = nullptr;
  GameObject* model_ = nullptr;
  FakeSkin* skin_ = nullptr;
  Provider* hub_ = nullptr;
  PoseChanger* changer_ = nullptr;
  Frostline::App::Game::Actor::Animator* driver_ = nullptr;
  DataActor* data_ = nullptr;
};

TEST_F(SkaterPoseTest, CopiesTheCostumeMaterialsOnceAndTintsTheColourOnes) {
  Build();
  // Four filled slots on Body and Skirt use two different materials, so there are two copies and
  // not four.
  ASSERT_EQ(changer_->materials().size(), 2u);  // colour and plain; the marked badge keeps its own
  ASSERT_EQ(changer_->colorMaterials().size(), 1u);
  EXPECT_EQ(changer_->sourceShaders()[0], colorShader_);
  MeshRenderer* body = model_->transform()->Find("Body")->GetComponent<MeshRenderer>();
  MeshRenderer* skirt = model_->transform()->Find("Skirt")->GetComponent<MeshRenderer>();
  MeshRenderer* badge = model_->transform()->Find("Badge")->GetComponent<MeshRenderer>();
  EXPECT_EQ(body->sharedMaterials[0], changer_->materials()[0]);
  EXPECT_EQ(body->sharedMaterials[1], nullptr);  // an empty slot stays empty
  EXPECT_EQ(body->sharedMaterials[2], changer_->materials()[1]);
  // Skirt points to the same copy as Body, so tinting one material recolours both parts.
  EXPECT_EQ(skirt->sharedMaterials[1], changer_->materials()[0]);
  EXPECT_NE(badge->sharedMaterials[0], changer_->materials()[0]);
  EXPECT_EQ(body->gameObject()->layer(), Frostline::App::Layer::Number(Frostline::App::Layer::Reflection));
  // The marker protects the badge's material but not its layer, which is set as on the other
  // parts.
  EXPECT_EQ(badge->gameObject()->layer(), Frostline::App::Layer::Number(Frostline::App::Layer::Reflection));

  // The start value 0.5 is B in its own colour.
  EXPECT_EQ(data_->Pose, static_cast<int>(Pose::B));
  EXPECT_EQ(changer_->colorMaterials()[0]->color(), Colors()[1]);
  // Moving the slider updates pose, rate and colours inside the call; no step is needed before the
  // checks.
  game_->SetSlider(1.0f);
  EXPECT_EQ(data_->Pose, static_cast<int>(Pose::C));
  EXPECT_FLOAT_EQ(data_->PoseRate, 1.0f);
  EXPECT_EQ(changer_->colorMaterials()[0]->color(), Colors()[2]);
  // White is the untouched colour of a new material, so the badge was left alone.
  EXPECT_EQ(badge->sharedMaterials[0]->color(), Color::White());
  auto* trail = model_->transform()->Find("Blade")->GetComponent<TrailRenderer>();
  // The trail takes the pose colour but keeps its own alpha at either end, 0.8 and 0.1.
  EXPECT_EQ(trail->startColor, Colors()[2].WithAlpha(0.8f));
  EXPECT_EQ(trail->endColor, Colors()[2].WithAlpha(0.1f));
}

TEST_F(SkaterPoseTest, AHeartDuringAFlashKeepsItAndItEndsOnTimeFromTheFirst) {
  Build();
  hub_->SetEvent(Event::Heart);
  // The flash covers the plain material too, not just the ones that carry the pose colour.
  for (const auto& m : changer_->materials()) EXPECT_EQ(m->shader(), heartShader_);
  Step(2);  // 0.033 s in
  EXPECT_TRUE(changer_->flashing());
  const float rim = changer_->materials()[0]->GetFloat("_RimPower");
  EXPECT_GT(rim, 1.0f);
  // The second heart arrives while the heart shader is still on. It must neither restart the clock
  // nor take that shader for the original one, or the checks on the restored shaders would fail.
  hub_->SetEvent(Event::Heart);
  EXPECT_TRUE(changer_->flashing());
  Step(2);  // 0.067 s after the first heart: over, although the second came 0.033 s ago
  EXPECT_FALSE(changer_->flashing());
  // Each copy gets back the shader of its own source material, so the colour and the plain one
  // must end up different again.
  EXPECT_EQ(changer_->materials()[0]->shader(), colorShader_);
  EXPECT_EQ(changer_->materials()[1]->shader(), plainShader_);
  EXPECT_FLOAT_EQ(changer_->materials()[0]->GetFloat("_RimPower"), 4.0f);
}

TEST_F(SkaterPoseTest, ACostumeChangeSetsUpTheNewModelInTheCurrentColour) {
  Build();
  game_->SetSlider(0.0f);
  // The slider was moved before the swap and is not touched again, so the new model's colour has
  // to come from the current value and not from a new slider change.
  Object::DestroyImmediate(model_);
  GameObject* next = MakeModel("Model2");
  skin_->Send(next);
  // Still one: the copies for the old model are replaced, not added to.
  ASSERT_EQ(changer_->colorMaterials().size(), 1u);
  EXPECT_EQ(changer_->colorMaterials()[0]->color(), Colors()[0]);
  EXPECT_EQ(next->transform()->Find("Body")->GetComponent<MeshRenderer>()->sharedMaterials[0],
            changer_->materials()[0]);
}

TEST_F(SkaterPoseTest, JumpIsNotFiredDuringASpinAndAPendingOneIsClearedAtItsEnd) {
  Build();
  const int32_t jump = Engine::Animator::StringToHash("IsJump");
  // The flag is set by hand, so the same event can be tried with and without a spin while nothing
  // else changes.
  data_->IsSpin = true;
  hub_->SetEvent(Event::PoseSuccessRewarded);
  EXPECT_FALSE(Anim()->GetBool(jump));
  data_->IsSpin = false;
  hub_->SetEvent(Event::PoseSuccessRewarded);
  EXPECT_TRUE(Anim()->GetBool(jump));
  hub_->SetEvent(Event::SpinEnd);
  // SpinEnd clears a jump that has not been used yet; otherwise it would play late, after the
  // spin.
  EXPECT_FALSE(Anim()->GetBool(jump));
}

TEST_F(SkaterPoseTest, ActiveFramesDriveTheBlendAndACostumeChangeMovesAgain) {
  Build();
  const int32_t move = Engine::Animator::StringToHash("IsMove");
  EXPECT_FLOAT_EQ(Anim()->GetFloat("Pose"), 0.5f);  // written at set-up
  EXPECT_EQ(Anim()->GetInteger("PoseNum"), 3);
  EXPECT_FLOAT_EQ(Anim()->GetFloat("PoseSet"), 1.0f);
  game_->SetSlider(0.2f);
  Step();
  // The slider has moved to 0.2, but without an active frame the animator keeps the 0.5 written at
  // set-up.
  EXPECT_FLOAT_EQ(Anim()->GetFloat("Pose"), 0.5f) << "not playable yet";
  // Playable, status Fine and an active action such as Move together make a frame active.
  hub_->IsPlayable = true;
  hub_->SetStatus(Status::Fine);
  hub_->SetAction(Action::Move);
  EXPECT_TRUE(Anim()->GetBool(move));
  data_->IsSpin = true;
  Step();
  // The new blend value and the spin flag arrive with the first active frame, not when they are
  // changed.
  EXPECT_FLOAT_EQ(Anim()->GetFloat("Pose"), 0.2f);
  EXPECT_TRUE(Anim()->GetBool("IsSpin"));

  Engine::Animator* old = Anim();
  old->ResetTrigger(move);
  // Leaves the active state before the swap, so that the new animator must not be told to move
  // yet.
  hub_->SetAction(Action::Finish);  // not an active action
  GameObject* next = MakeModel("Model2");
  Object::DestroyImmediate(model_);
  // Sending the new model makes the driver switch to its animator, although the old model is
  // already destroyed.
  skin_->Send(next);
  ASSERT_NE(Anim(), nullptr);
  EXPECT_EQ(Anim()->gameObject(), next);
  EXPECT_FALSE(Anim()->GetBool(move));
  Step();
  EXPECT_FALSE(Anim()->GetBool(move)) << "only in an active frame";
  hub_->SetAction(Action::Move);
  Step();
  EXPECT_TRUE(Anim()->GetBool(move));
  // A new animator knows nothing of the values given to the old one, so the pose set has to be
  // written again after the swap.
  EXPECT_FLOAT_EQ(Anim()->GetFloat("PoseSet"), 1.0f);
}

TEST_F(SkaterPoseTest, ActionsAndTheClearFireTheirTriggers) {
  Build();
  hub_->IsPlayable = true;
  hub_->SetStatus(Status::Fine);
  struct Case {
    Action action;
    const char* trigger;
  } cases[] = {{Action::Damage2, "IsDown"}, {Action::GoalJump, "IsGoalJump"}, {Action::Combo, "IsCombo"}};
  for (const Case& c : cases) {
    // Going back to Move makes each case a real change of action, since setting the current action
    // again is ignored.
    hub_->SetAction(Action::Move);
    // Checked first, so that a trigger which was already on cannot make the case pass.
    EXPECT_FALSE(Anim()->GetBool(c.trigger));
    hub_->SetAction(c.action);
    EXPECT_TRUE(Anim()->GetBool(c.trigger)) << c.trigger;
  }
  // IsComplete comes from the game's status rather than from an action of the skater.
  game_->SetStatus(GameStatus::Complete);
  EXPECT_TRUE(Anim()->GetBool("IsComplete"));
  hub_->SetStatus(Status::Dead);
  EXPECT_FLOAT_EQ(Anim()->GetFloat("Speed"), 0.0f);
}

}  // namespace

namespace {

// The shipped skater: her costume takes the pose colour and her model follows the slider.
class SkaterTemplatePoseTest : public FrostlineTest::GameFixture {};

TEST_F(SkaterTemplatePoseTest, TheShippedSkaterWearsThePoseColourAndHoldsThePose) {
  GameController::GameMode = GameMode::Default;
  GameController* game = GameController::Instance();
  ASSERT_NE(game, nullptr);
  auto tpl = Assets::Load<Prefab>("Assets/Prefabs/Game/Skater.prefab", nullptr);
  ASSERT_NE(tpl, nullptr);
  GameObject* skater = Instantiate(*tpl);
  // The prefab's components need to have started before the slider is moved and the colours are
  // read.
  Step(2);
  auto* changer = skater->GetComponent<PoseChanger>();
  auto* hub = skater->GetComponent<Provider>();
  ASSERT_NE(changer, nullptr);
  ASSERT_FALSE(changer->colorMaterials().empty());
  // The colour set is looked up with the game's own PoseSet, because unlike Build this test does
  // not choose one.
  const auto& colors = hub->DataParam().PoseSetColors.at(static_cast<size_t>(game->PoseSet)).Array;
  game->SetSlider(0.0f);
  EXPECT_EQ(changer->colorMaterials()[0]->color(), colors.at(0));
  EXPECT_EQ(hub->GetData<DataActor>()->Pose, static_cast<int>(Pose::A));

  game->SetStatus(GameStatus::Play);
  // One second of play gives the animator time to get into its skating state before the pose is
  // judged.
  Step(60);
  Engine::Animator* anim = hub->Anim.Get();
  ASSERT_NE(anim, nullptr);
  EXPECT_TRUE(anim->GetCurrentAnimatorStateInfo(0).IsName("Skate"));
  EXPECT_FLOAT_EQ(anim->GetFloat("Pose"), 0.0f);
  // Arms up in pose A: the hands are above the head.
  Transform* model = anim->transform();
  // The heights are read from the posed bones, so the check covers the whole path from the slider
  // through the blend to the model.
  EXPECT_GT(model->Find("Body/Chest/ArmL/ForearmL/HandL")->position().y,
            model->Find("Body/Chest/Head")->position().y);
  GameController::GameMode = GameMode::Undefined;
}

}  // namespace
