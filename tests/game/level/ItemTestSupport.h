#pragma once
// Skater hub, hits and small item set-ups shared by the item tests.

#include <memory>

#include "engine/assets/AssetSystem.h"
#include "engine/assets/Prefab.h"
#include "engine/core/GameObject.h"
#include "game/actor/DataActor.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attr.h"
#include "game/actor/collision/HitParam.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Tag.h"
#include "support/GameFixture.h"

namespace FrostlineTest {

class ItemFixture : public GameFixture {
 protected:
  void SetUp() override {
    Skater()->SetTag(std::string(Frostline::App::Tag::Player));
    game_ = Frostline::Instance::game();
    ASSERT_NE(game_, nullptr);
  }

  // The skater: a hub tagged "Player" with her record.
  Engine::GameObject* Skater() {
    if (!skater_) {
      skater_ = Engine::GameObject::Create("Skater");
      hub_ = skater_->AddComponent<Frostline::App::Game::Actor::Provider>();
      data_ = std::make_shared<Frostline::App::Game::Actor::DataActor>();
      hub_->Data = data_;
    }
    return skater_;
  }
  // A hit from the skater's attacker (or one without the player attribute).
  Frostline::App::Game::Collision::HitParam Hit(bool player = true) const {
    Frostline::App::Game::Collision::HitParam hit;
    hit.Attr =
        player
            ? Frostline::App::Game::Collision::AttrUtil::Get({Frostline::App::Game::Collision::Attr::Player})
            : Frostline::App::Game::Collision::AttrUtil::Get({Frostline::App::Game::Collision::Attr::Enemy});
    hit.Provider = hub_;
    return hit;
  }
  void SetPose(Frostline::App::Pose p) { data_->Pose = static_cast<int>(p); }

  std::shared_ptr<Engine::Prefab> Inline(const char* json) {
    Engine::ContentStore& store = Engine::AssetSystem::Get().store();
    return Engine::Prefab::Parse(Engine::Json::parse(json), "inline.prefab", store, store.errors());
  }
  // Components whose start reads authored fields: added to an inactive object, then activated.
  template <class T>
  T* Item(const char* name) {
    Engine::GameObject* go = Engine::GameObject::Create(name);
    go->SetActive(false);
    return go->AddComponent<T>();
  }

  Frostline::App::Manager::GameController* game_ = nullptr;
  Engine::GameObject* skater_ = nullptr;
  Frostline::App::Game::Actor::Provider* hub_ = nullptr;
  std::shared_ptr<Frostline::App::Game::Actor::DataActor> data_;
};

}  // namespace FrostlineTest
