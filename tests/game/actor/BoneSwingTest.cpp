// Swinging parts: every costume and the bonus figure hang jointed bones on the model, and a knock-back,
// a fall or a rewarded match kicks them backwards and up, the match once more a second later.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Instantiate.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/Rigidbody.h"
#include "game/actor/BoneSwing.h"
#include "game/actor/Provider.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::BoneSwing;
using Frostline::App::Game::Actor::Event;
using Frostline::App::Game::Actor::Provider;

class BoneSwingTest : public GameFixture {
 protected:
  // A hub facing +x with costume `key` as its model and the bone swing beside the hub.
  void Wear(const std::string& key) {
    root_ = GameObject::Create("Skater");
    root_->transform()->SetEulerAngles(Vector3(0, 90, 0));
    auto* body = root_->AddComponent<Engine::Rigidbody>();
    body->SetIsKinematic(true);
    hub_ = nullptr;
    auto tpl = Engine::Assets::Load<Engine::Prefab>(key, root_);
    ASSERT_NE(tpl, nullptr) << key;
    model_ = Engine::Instantiate(*tpl, root_->transform(), false);
    hub_ = root_->AddComponent<Provider>();
    swing_ = root_->AddComponent<BoneSwing>();
    Step(3);  // the bones settle on their springs
  }

  // The mean velocity of the swinging bones relative to the anchors they hang from.
  Vector3 Swing() {
    Vector3 sum(0.0f);
    int n = 0;
    for (auto* joint : model_->GetComponentsInChildren<Engine::ConfigurableJoint>(true)) {
      sum += joint->GetComponent<Engine::Rigidbody>()->velocity();
      ++n;
    }
    return n ? sum / static_cast<float>(n) : sum;
  }

  GameObject* root_ = nullptr;
  GameObject* model_ = nullptr;
  Provider* hub_ = nullptr;
  BoneSwing* swing_ = nullptr;
};

TEST_F(BoneSwingTest, EveryCostumeAndTheBonusFigureHaveSwingingParts) {
  std::vector<std::string> keys{"Assets/Prefabs/Game/SkaterBonus.prefab"};
  for (int no = 0; no < 8; ++no) {
    for (const char* dir : {"Costumes/", "CNCostumes/"}) keys.push_back(dir + std::to_string(no));
  }
  {
    for (const std::string& key : keys) {
      SCOPED_TRACE(key);
      auto tpl = Engine::Assets::Load<Engine::Prefab>(key, nullptr);
      ASSERT_NE(tpl, nullptr);
      GameObject* model = Engine::Instantiate(*tpl, nullptr, false);
      Step(3);
      const auto joints = model->GetComponentsInChildren<Engine::ConfigurableJoint>(true);
      EXPECT_GE(joints.size(), 1u);
      for (auto* j : joints) {
        EXPECT_TRUE(j->built()) << j->gameObject()->name();
        ASSERT_NE(j->connectedBody.Get(), nullptr) << j->gameObject()->name();
        EXPECT_TRUE(j->transform()->IsChildOf(j->connectedBody->transform()));
      }
      Engine::Object::DestroyImmediate(model);
    }
  }
}

TEST_F(BoneSwingTest, HitsAndRewardedMatchesKickTheBonesBackwardsAndUp) {
  struct Case {
    const char* name;
    bool reward;
    Action action;
    float strength;
  } cases[] = {{"knock-back", false, Action::Damage, BoneSwing::HitKick},
               {"fall", false, Action::Damage2, BoneSwing::HitKick},
               {"rewarded match", true, Action::None, BoneSwing::RewardKick}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Wear("Costumes/7");
    ASSERT_GE(swing_->bodyCount(), 1u);
    const Vector3 before = Swing();
    if (c.reward) {
      hub_->SetEvent(Event::PoseSuccessRewarded);
    } else {
      hub_->SetAction(c.action);
    }
    const Vector3 kick = Swing() - before;
    // Facing +x: backwards is -x.
    EXPECT_LT(kick.x, -0.5f * c.strength);
    EXPECT_GT(kick.y, 0.5f * c.strength);
    Engine::Object::DestroyImmediate(root_);
  }
}

}  // namespace
}  // namespace FrostlineTest
