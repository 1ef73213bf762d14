// The shipped costumes: every costume of the costume data has a model and a Chinese variant, built
// on the skater's joints with her animator, tintable, and each one looks different.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/actor/DataActor.h"
#include "game/actor/DontChangeMaterial.h"
#include "game/actor/PoseChanger.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/core/data/DataSkin.h"
#include "game/core/res/Skin.h"
#include "game/shell/SkinUtil.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::Game::Res::Skin;
using Frostline::App::Game::Shop::SkinUtil;

// What a model is made of: each part's name, mesh and materials.
using Signature = std::vector<std::tuple<std::string, const void*, std::vector<const void*>>>;

Signature SignatureOf(Engine::GameObject* model) {
  Signature sig;
  for (auto* r : model->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
    auto* filter = r->GetComponent<Engine::MeshFilter>();
    std::vector<const void*> mats;
    for (const auto& m : r->sharedMaterials) mats.push_back(m.get());
    sig.emplace_back(r->gameObject()->name(), filter ? filter->sharedMesh.get() : nullptr, mats);
  }
  std::sort(sig.begin(), sig.end());
  return sig;
}

class CostumeContentTest : public GameFixture {};

TEST_F(CostumeContentTest, EveryCostumeLoadsInBothVariantsOnTheSkatersJoints) {
  auto* owner = Engine::GameObject::Create("Owner");
  auto skins = Engine::Assets::Load<Frostline::Data::DataSkin>("DataSkin", owner);
  ASSERT_NE(skins, nullptr);
  ASSERT_GE(skins->Costumes.size(), 8u);
  std::set<Signature> looks;
  for (const auto& costume : skins->Costumes) {
    Signature variants[2];
    for (bool cn : {false, true}) {
      SCOPED_TRACE(Skin::Key(costume.No, cn));
      auto tpl = Skin::Load(costume.No, owner, cn);
      ASSERT_NE(tpl, nullptr);
      Engine::GameObject* model = Engine::Instantiate(*tpl);
      auto* anim = model->GetComponent<Engine::Animator>();
      ASSERT_NE(anim, nullptr);
      EXPECT_NE(anim->runtimeAnimatorController(), nullptr);
      for (const char* joint :
           {"Body/CenterOfGravity", "Body/Chest/Head", "Body/Chest/ArmL/ForearmL/HandL",
            "Body/Chest/ArmR/ForearmR/HandR", "Body/LegL/ShinL/SkateL", "Body/LegR/ShinR/SkateR"}) {
        EXPECT_NE(model->transform()->Find(joint), nullptr) << joint;
      }
      variants[cn] = SignatureOf(model);

      // The dress takes the unlock colour; nothing else does.
      SkinUtil::SetColor(model, costume.UnlockColor);
      int tinted = 0;
      for (auto* r : model->GetComponentsInChildren<Engine::MeshRenderer>(true)) {
        for (const auto& m : r->sharedMaterials) {
          ASSERT_NE(m, nullptr);
          if (m->shader()->name == SkinUtil::ShaderColorKey &&
              !r->GetComponentInParent<Frostline::App::Game::Actor::DontChangeMaterial>(true)) {
            EXPECT_EQ(m->color(), costume.UnlockColor);
            ++tinted;
          }
        }
      }
      EXPECT_GE(tinted, 3);
      Engine::Object::DestroyImmediate(model);
    }
    EXPECT_NE(variants[0], variants[1]);  // the Chinese variant has its own detail
    EXPECT_TRUE(looks.insert(variants[0]).second) << "costume " << costume.No << " looks like another one";
  }
}

// A costume model in place of the skater's built-in one takes the pose colour on its dress, keeps its
// scarf's colour and skates with her clips.
TEST_F(CostumeContentTest, ACostumeOnTheSkaterTakesThePoseColour) {
  using Frostline::App::GameMode;
  using Frostline::App::Manager::GameController;
  GameController::GameMode = GameMode::Default;
  GameController* game = GameController::Instance();
  ASSERT_NE(game, nullptr);
  auto skaterTpl = Engine::Assets::Load<Engine::Prefab>("Assets/Prefabs/Game/Skater.prefab", nullptr);
  auto costumeTpl = Skin::Load(3, nullptr, false);
  ASSERT_NE(skaterTpl, nullptr);
  ASSERT_NE(costumeTpl, nullptr);
  // The costume goes in as the holder's first child while the skater is built, before any of her
  // components wakes; the built-in model goes before her first frame.
  world().SuspendCallbacks();
  Engine::GameObject* skater = Engine::Instantiate(*skaterTpl);
  Engine::Transform* holder = skater->transform()->Find("ModelHolder");
  Engine::GameObject* builtIn = holder->Find("Model")->gameObject();
  Engine::Instantiate(*costumeTpl, holder, false)->transform()->SetAsFirstSibling();
  world().ResumeCallbacks();
  Engine::Object::DestroyImmediate(builtIn);
  Step(2);

  auto* hub = skater->GetComponent<Frostline::App::Game::Actor::Provider>();
  auto* changer = skater->GetComponent<Frostline::App::Game::Actor::PoseChanger>();
  ASSERT_NE(hub->Anim.Get(), nullptr);
  Engine::Transform* model = hub->Anim->transform();
  ASSERT_NE(model->Find("Body/Chest/Scarf"), nullptr);
  ASSERT_FALSE(changer->colorMaterials().empty());
  const auto& colors = hub->DataParam().PoseSetColors.at(static_cast<size_t>(game->PoseSet)).Array;
  game->SetSlider(1.0f);
  for (auto* m : changer->colorMaterials()) EXPECT_EQ(m->color(), colors.at(2));
  auto* scarf = model->Find("Body/Chest/Scarf")->GetComponent<Engine::MeshRenderer>();
  EXPECT_EQ(scarf->sharedMaterials[0]->color(), Engine::Color::FromHex(0x3E8E5B));

  game->SetStatus(Frostline::App::GameStatus::Play);
  Step(60);
  EXPECT_TRUE(hub->Anim->GetCurrentAnimatorStateInfo(0).IsName("Skate"));
  GameController::GameMode = GameMode::Undefined;
}

}  // namespace
}  // namespace FrostlineTest
