// Ice spray and blade marks under a skate: on the ice while she skates, stopped and left behind while
// the skate is lifted, fresh on landing, kept after she is out, and gone with a swapped-out skate.
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"
#include "game/actor/Provider.h"
#include "game/actor/SkatingBladeEffect.h"
#include "game/actor/SkatingBladeTrail.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {
namespace {

using Engine::GameObject;
using Engine::Vector3;
using Frostline::App::Game::Actor::Action;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Game::Actor::SkatingBladeEffect;
using Frostline::App::Game::Actor::SkatingBladeTrail;
using Frostline::App::Game::Actor::Status;

// A hub in play with one skate bone that carries the spray (its particles below it) and the mark.
class SkatingBladeTest : public WorldFixture {
 protected:
  void Build(bool withHub = true) {
    root_ = GameObject::Create("Skater");
    if (withHub) hub_ = root_->AddComponent<Provider>();
    skate_ = GameObject::Create("Skate");
    skate_->transform()->SetParent(root_->transform(), false);
    spray_ = skate_->AddComponent<SkatingBladeEffect>();
    GameObject* ps = GameObject::Create("Spray");
    ps->transform()->SetParent(skate_->transform(), false);
    particles_ = ps->AddComponent<Engine::ParticleSystem>();
    GameObject* mark = GameObject::Create("Mark");
    mark->transform()->SetParent(skate_->transform(), false);
    markTf_ = mark->transform();
    trail_ = mark->AddComponent<SkatingBladeTrail>();
    trailRenderer_ = mark->AddComponent<Engine::TrailRenderer>();
    Step(1);
    if (!hub_) return;
    hub_->IsPlayable = true;
    hub_->SetStatus(Status::Fine);
    hub_->SetAction(Action::Move);
  }

  // Skates forward 1 unit per frame with the skate at height `y`.
  void Skate(float y, int frames) {
    for (int i = 0; i < frames; ++i) {
      Vector3 p = root_->transform()->position();
      root_->transform()->SetPosition(Vector3(0, 0, p.z + 1.0f));
      skate_->transform()->SetLocalPosition(Vector3(0, y, 0));
      Step(1);
    }
  }

  GameObject* root_ = nullptr;
  GameObject* skate_ = nullptr;
  Provider* hub_ = nullptr;
  SkatingBladeEffect* spray_ = nullptr;
  Engine::ParticleSystem* particles_ = nullptr;
  Engine::Transform* markTf_ = nullptr;
  SkatingBladeTrail* trail_ = nullptr;
  Engine::TrailRenderer* trailRenderer_ = nullptr;
};

TEST_F(SkatingBladeTest, SprayAndMarkFollowTheSkateOnTheIceAndStopWhileItIsLifted) {
  Build();
  Skate(0.0f, 3);
  EXPECT_TRUE(particles_->isPlaying());
  EXPECT_TRUE(trailRenderer_->enabled());
  EXPECT_EQ(markTf_->parent(), skate_->transform());
  EXPECT_NEAR(markTf_->position().y, SkatingBladeTrail::IceHeight, 1e-5f);
  EXPECT_NEAR(glm::dot(markTf_->up(), Vector3(0, 0, 1)), 1.0f, 1e-4f);  // lying flat on the ice
  EXPECT_GE(trailRenderer_->positionCount(), 2);

  Skate(0.5f, 3);  // a jump
  EXPECT_FALSE(particles_->isPlaying());
  EXPECT_TRUE(trail_->lifted());
  EXPECT_EQ(markTf_->parent(), nullptr);
  const float leftAt = markTf_->position().z;
  Skate(0.5f, 2);
  EXPECT_FLOAT_EQ(markTf_->position().z, leftAt) << "the mark stays where the skate left the ice";
  EXPECT_NEAR(markTf_->position().y, SkatingBladeTrail::IceHeight, 1e-5f);

  Skate(0.0f, 1);  // landing: spray again, a fresh mark from the skate
  EXPECT_TRUE(particles_->isPlaying());
  EXPECT_FALSE(trail_->lifted());
  EXPECT_EQ(markTf_->parent(), skate_->transform());
  EXPECT_LE(trailRenderer_->positionCount(), 1);
  EXPECT_NEAR(markTf_->position().z, root_->transform()->position().z, 1e-4f);
}

TEST_F(SkatingBladeTest, AfterAFallOutTheLastMarksStayAndASwappedSkateTakesItsMarkAlong) {
  Build();
  Skate(0.0f, 3);
  hub_->SetStatus(Status::Dead);
  EXPECT_FALSE(particles_->isPlaying());
  EXPECT_EQ(markTf_->parent(), nullptr);
  EXPECT_FLOAT_EQ(trailRenderer_->time, SkatingBladeTrail::DeadLifetime);
  Step(2);
  ASSERT_NE(trail_, nullptr);
  Engine::Ref<Engine::GameObject> mark(markTf_->gameObject());
  Engine::Object::DestroyImmediate(skate_);  // a costume swap
  Step(2);
  EXPECT_FALSE(mark) << "the detached mark went with its skate";
}

TEST_F(SkatingBladeTest, AModelWithoutAHubSwitchesBothOff) {
  Build(false);
  Step(2);
  EXPECT_FALSE(spray_->enabled());
  EXPECT_FALSE(trail_->enabled());
}

}  // namespace
}  // namespace FrostlineTest
