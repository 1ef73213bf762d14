/*
 * Exercises the way contacts become hits: attribute masks, the senders (Dead, Damage, Attacker),
 * the skater's receiving side (hub, Damager, ActorCollider), and the ragdoll push and joint lookup
 * that go with them. Small scenes are built by hand; a step starts the components and lets physics
 * report contacts, which reach an IHit receiver as a HitParam and show up in the hub's vitality
 * and contact list. Where a test sets a sender's fields, it does so before the first step, because
 * they are read at start-up. Other tests call handlers or streams directly, so the result does not
 * depend on a physics contact.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/rx/Rx.h"
#include "game/actor/Collider.h"
#include "game/actor/Damager.h"
#include "game/actor/Provider.h"
#include "game/actor/collision/Attacker.h"
#include "game/actor/collision/Attr.h"
#include "game/actor/collision/Attribute.h"
#include "game/actor/collision/Damage.h"
#include "game/actor/collision/Dead.h"
#include "game/actor/collision/IHit.h"
#include "game/actor/collision/JointSetter.h"
#include "game/actor/collision/Ragdoller.h"
#include "game/foundation/Layer.h"
#include "support/WorldFixture.h"

using namespace Engine;
using namespace Frostline::App::Game::Collision;
using Frostline::App::Game::Actor::Damager;
using Frostline::App::Game::Actor::Provider;
using Frostline::App::Game::Actor::Status;
namespace Layer = Frostline::App::Layer;
using ActorCollider = Frostline::App::Game::Actor::Collider;

namespace {

TEST(AttrUtil, MasksSetOneBitPerAttributeAndAliasesShareThem) {
  EXPECT_EQ(AttrUtil::Get({Attr::Player}), 2);
  // 72 is 8 + 64, so these two attributes hold bits 3 and 6. SnowmanBlock passes the check below
  // because it shares one of those bits, while SnowmanSlow has neither.
  EXPECT_EQ(AttrUtil::Get({Attr::Generic0, Attr::Generic3}), 72);
  EXPECT_TRUE(AttrUtil::Check(72, AttrUtil::Get({Attr::SnowmanBlock})));
  EXPECT_FALSE(AttrUtil::Check(72, AttrUtil::Get({Attr::SnowmanSlow})));
  EXPECT_EQ(AttrUtil::Get({}), 0);
  EXPECT_EQ(AttrUtil::Get({Attr::None}), 1) << "None is a value too: bit 0";
  // The complement keeps all bits except bit 1, so an Enemy mask (bit 2) still matches it and the
  // Player mask 2 does not.
  EXPECT_EQ(AttrUtil::Not({Attr::Player}), ~2);
  EXPECT_TRUE(AttrUtil::Check(AttrUtil::Not({Attr::Player}), AttrUtil::Get({Attr::Enemy})));
  EXPECT_FALSE(AttrUtil::Check(AttrUtil::Not({Attr::Player}), 2));
}

// Records what it was handed, reading the record during the call as receivers must.
class Receiver : public Behaviour, public IHit {
 public:
  // The values are copied out during the call because the sender reuses its parameter record. The
  // collision is kept as a flag rather than a pointer, since the attacker clears that member once
  // delivery is over.
  struct Seen {
    HitType phase;
    DamageType type;
    int attr;
    Collider* collider;
    bool hadCollision;
    Provider* provider;
  };
  std::vector<Seen> seen;
  void OnHit(const HitParam& p) override {
    seen.push_back({p.HitType, p.Type, p.Attr, p.Collider.Get(), p.Collision != nullptr, p.Provider.Get()});
  }
};

class CollisionTest : public FrostlineTest::WorldFixture {
 protected:
  void Steps(int n) { Step(n, 0.02); }

  // The parent is set without keeping the world pose and the local position comes after it, so
  // `pos` is relative to the parent, or to the world when there is none.
  GameObject* Make(const std::string& name, Vector3 pos, GameObject* parent = nullptr) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    go->transform()->SetLocalPosition(pos);
    return go;
  }

  // A skater root with a kinematic body, a hub, the damage receiver and the trigger bookkeeping,
  // and a solid body collider on layer "Body".
  struct Skater {
    GameObject* root;
    Provider* hub;
    Damager* damager;
    CapsuleCollider* body;
  };
  // The result holds plain pointers into the scene for direct checks. Attr::Player on the root is
  // what an attacker without a mask of its own picks up through the hub.
  Skater MakeSkater(Vector3 pos) {
    Skater s;
    s.root = Make("Skater", pos);
    s.root->AddComponent<Rigidbody>()->SetIsKinematic(true);
    s.root->AddComponent<Attribute>()->_Attrs = {Attr::Player};
    GameObject* body = Make("Body", {0, 0, 0}, s.root);
    body->SetLayer(Layer::Number(Layer::Body));
    s.body = body->AddComponent<CapsuleCollider>();
    s.body->SetIsTrigger(true);
    s.hub = s.root->AddComponent<Provider>();
    s.damager = s.root->AddComponent<Damager>();
    s.root->AddComponent<ActorCollider>();
    return s;
  }
};

// The zone starts 3 units ahead, out of reach, so start-up and contact can be checked apart.
// Moving the root into it gives a single enter, which must take vitality from 1 to 0, record the
// zone as the source of damage and list its collider on the hub.
TEST_F(CollisionTest, DeadZoneTakesTheSkatersVitalityOnTheFirstEnter) {
  Skater s = MakeSkater({0, 0, 0});
  std::vector<int> vitality;
  s.hub->OnVitalityObservable().Subscribe([&](int v) { vitality.push_back(v); }).AddTo(*s.hub);

  GameObject* zone = Make("Hole", {0, 0, 3});
  zone->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* dead = zone->AddComponent<Dead>();
  Step(1);
  // No `_Collider` was assigned, so the component watches its own object.
  EXPECT_EQ(dead->watched(), zone);
  EXPECT_EQ(dead->_Param.Type, DamageType::Death);

  s.root->transform()->SetPosition({0, 0, 3});
  Steps(1);
  EXPECT_EQ(vitality, (std::vector<int>{1, 0}));
  EXPECT_EQ(s.damager->_DamageTrans.Get(), zone->transform());
  ASSERT_EQ(s.hub->ContactTriggerColliders.size(), 1u);
  EXPECT_EQ(s.hub->ContactTriggerColliders[0].Get(), zone->GetComponent<BoxCollider>());

  // The collider goes off inside the status change itself; no step is needed before the check.
  s.hub->SetStatus(Status::Dead);
  EXPECT_FALSE(s.body->enabled()) << "the body collider goes off with her death";

  // A listed trigger switched off ends its contact without an exit: the list drops it anyway.
  s.body->SetEnabled(true);
  Steps(1);
  zone->GetComponent<BoxCollider>()->SetEnabled(false);
  Steps(1);
  EXPECT_TRUE(s.hub->ContactTriggerColliders.empty());
}

// Bump overlaps the skater from the start. A Contact hit stores its source on the damager but
// leaves vitality at 1 and the status at Init, unlike the Death hit of the zone.
TEST_F(CollisionTest, ContactDamageOnlyRecordsItsAttacker) {
  Skater s = MakeSkater({0, 0, 0});
  GameObject* bump = Make("Bump", {0, 0, 0});
  bump->AddComponent<BoxCollider>()->SetIsTrigger(true);
  bump->AddComponent<Attribute>()->_Attrs = {Attr::Generic1};
  auto* damage = bump->AddComponent<Damage>();
  damage->_DamageType = DamageType::Contact;
  std::vector<HitType> phases;
  // Subscribing before the first step matters: Enter comes in that step and would be missed later.
  // Three steps then give one phase apiece: Enter, Stay, Stay.
  damage->OnHit().Subscribe([&](const HitParam& p) { phases.push_back(p.HitType); }).AddTo(*damage);
  Steps(3);
  EXPECT_EQ(s.hub->Vitality(), 1);
  EXPECT_EQ(s.damager->_DamageTrans.Get(), bump->transform());
  EXPECT_EQ(damage->_Param.Attr, AttrUtil::Get({Attr::Generic1}));
  EXPECT_EQ(phases, (std::vector<HitType>{HitType::Enter, HitType::Stay, HitType::Stay}));
  EXPECT_EQ(s.hub->Status(), Status::Init);
}

// Covers where the mask comes from, then what the parameter record holds after a trigger hit, a
// physical hit and a contact without a receiver.
TEST_F(CollisionTest, AttackerTakesItsMaskFromItsObjectOrTheHubAndKeepsTriggerColliderAfterAPhysicalHit) {
  // The skater's attack capsule on a child, with no mask of its own: the hub's Player attribute.
  Skater s = MakeSkater({0, 0, 0});
  GameObject* attackGo = Make("Attack", {0, 0, 0}, s.root);
  attackGo->SetLayer(Layer::Number(Layer::Attack));
  attackGo->AddComponent<CapsuleCollider>()->SetIsTrigger(true);
  auto* attacker = attackGo->AddComponent<Attacker>();
  // An attacker with a mask of its own keeps it.
  GameObject* enemy = Make("Enemy", {10, 0, 0});
  enemy->AddComponent<Attribute>()->_Attrs = {Attr::Enemy};
  auto* enemyAttacker = enemy->AddComponent<Attacker>();
  Step(1);
  // 2 is the Player bit taken from the hub above the attack object; 4 is the enemy's own bit. With
  // no hub above it, the enemy attacker's Provider stays empty.
  EXPECT_EQ(attacker->_Param.Attr, 2);
  EXPECT_EQ(attacker->_Param.Provider.Get(), s.hub);
  EXPECT_EQ(enemyAttacker->_Param.Attr, 4);
  EXPECT_FALSE(enemyAttacker->_Param.Provider);

  GameObject* heart = Make("Heart", {20, 0, 0});
  auto* heartCollider = heart->AddComponent<BoxCollider>();
  auto* got = heart->AddComponent<Receiver>();
  GameObject* deco = Make("Deco", {30, 0, 0});
  auto* decoCollider = deco->AddComponent<BoxCollider>();

  // Delivery as the physics reports it: a trigger contact, then a physical one.
  attacker->OnTriggerEnter(*heartCollider);
  // This record lives on the test's stack, so the attacker must not go on referring to it after
  // the call; the null check below covers that.
  Collision c;
  c.collider = heartCollider;
  attacker->OnCollisionEnter(c);
  attacker->OnTriggerEnter(*decoCollider);  // no receiver: ignored
  ASSERT_EQ(got->seen.size(), 2u);
  EXPECT_EQ(got->seen[0].collider, heartCollider);
  EXPECT_FALSE(got->seen[0].hadCollision);
  EXPECT_TRUE(got->seen[1].hadCollision);
  EXPECT_EQ(got->seen[1].provider, s.hub);
  // Deco was the last contact handed over, so this also shows that a contact without a receiver
  // does not replace the stored collider.
  EXPECT_EQ(attacker->_Param.Collider.Get(), heartCollider) << "the trigger's collider stays";
  EXPECT_EQ(attacker->_Param.Collision, nullptr) << "the physical record is cleared after delivery";

  // The handler is called directly here, so it has to check the enabled state itself.
  attacker->SetEnabled(false);
  attacker->OnTriggerEnter(*heartCollider);
  EXPECT_EQ(got->seen.size(), 2u) << "a disabled attacker delivers nothing";
}

// The attacker sits on an object with no collider and gets its contacts from the blade beside it.
// `_Collider` must be assigned before the first step, when the watched object is settled.
TEST_F(CollisionTest, AttackerWatchingAnotherObjectHearsItsContacts) {
  GameObject* root = Make("Saw", {0, 0, 0});
  root->AddComponent<Rigidbody>()->SetIsKinematic(true);
  GameObject* blade = Make("Blade", {0, 0, 0}, root);
  auto* bladeCollider = blade->AddComponent<BoxCollider>();
  bladeCollider->SetIsTrigger(true);
  GameObject* holder = Make("Holder", {0, 0, 0}, root);
  auto* attacker = holder->AddComponent<Attacker>();
  attacker->_Collider = bladeCollider;
  GameObject* target = Make("Target", {0, 0, 0});
  target->AddComponent<BoxCollider>()->SetIsTrigger(true);
  auto* got = target->AddComponent<Receiver>();
  Steps(1);  // start-up
  Steps(1);
  EXPECT_EQ(attacker->watched(), blade);
  ASSERT_FALSE(got->seen.empty());
  EXPECT_EQ(got->seen[0].phase, HitType::Enter);
}

// A push of (0, 2, -2) is expected: up, and against the unrotated skater's +z forward. The body
// list is sent through the stream by hand, and the velocity is already changed when OnNext
// returns.
TEST_F(CollisionTest, DamagerPushesTheBodiesOfALimpModel) {
  Skater s = MakeSkater({0, 0, 0});
  GameObject* model = Make("Model", {0, 0, 0}, s.root);
  auto* ragdoll = model->AddComponent<Ragdoller>();
  GameObject* bone = Make("Bone", {0, 1, 0});  // a loose body, as a limp model's bones are
  auto* body = bone->AddComponent<Rigidbody>();
  body->SetUseGravity(false);
  bone->AddComponent<SphereCollider>();
  Step(1);  // the damager finds the ragdoll when it first runs

  ragdoll->_RagdollStream.OnNext({body});
  const Vector3 v = body->velocity();
  EXPECT_NEAR(v.x, 0.0f, 1e-4f);
  EXPECT_NEAR(v.y, 2.0f, 1e-4f);
  EXPECT_NEAR(v.z, -2.0f, 1e-4f) << "thrown back against her forward";
  // With 0.02 s steps, 10 steps reach 0.2 s, inside the half second of torque. Another 40 reach
  // 1.0 s, well past it, so the spin may then change by little more than 5 percent over the last
  // 10.
  Steps(10);
  const float spinning = glm::length(body->angularVelocity());
  EXPECT_GT(spinning, 1.0f);
  Steps(40);  // the tumble torque stops after half a second
  const float after = glm::length(body->angularVelocity());
  Steps(10);
  EXPECT_NEAR(glm::length(body->angularVelocity()), after, after * 0.05f + 1e-3f);
}

// Switching Hips off makes Spine inactive too, yet both lookups must find it. The marker's joint
// name is left at its default, which matches CenterOfGravity. A model without a marker gives null.
TEST_F(CollisionTest, JointSetterFindsTheFirstNamedJointIncludingInactive) {
  GameObject* model = Make("Model", {0, 0, 0});
  GameObject* hips = Make("Hips", {0, 1, 0}, model);
  GameObject* spine = Make("Spine", {0, 0.5f, 0}, hips);
  hips->SetActive(false);
  auto* marker = spine->AddComponent<JointSetter>();
  EXPECT_EQ(JointSetter::GetJoint(*model, JointSetter::JointName::CenterOfGravity), spine->transform());
  EXPECT_EQ(JointSetter::GetJoint(*model, *marker), spine->transform());
  GameObject* empty = Make("Empty", {0, 0, 0});
  EXPECT_EQ(JointSetter::GetJoint(*empty, JointSetter::JointName::CenterOfGravity), nullptr);
}

}  // namespace
