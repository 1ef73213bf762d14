#include "game/actor/collision/Ragdoller.h"

#include <string_view>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/rx/Rx.h"
#include "game/actor/Provider.h"
#include "game/actor/Status.h"
#include "game/foundation/Layer.h"

FL_TYPE(Frostline::App::Game::Collision::Ragdoller)

namespace Frostline::App::Game::Collision {

namespace {

// The skater's skeleton, in metres from each bone's pivot (see the costume models).
struct Limb {
  std::string_view path;  // below the "Body" bone
  float radius, length;   // capsule hanging down from the pivot
  float mass;
};
constexpr Limb kLimbs[] = {
    {"Chest/ArmL", 0.05f, 0.62f, 2.5f},
    {"Chest/ArmR", 0.05f, 0.62f, 2.5f},
    {"LegL", 0.07f, 0.86f, 6.0f},
    {"LegR", 0.07f, 0.86f, 6.0f},
};
// Pelvis to the top of the head; its capsule starts just above the hips so the legs swing free.
constexpr float kBodyRadius = 0.15f, kBodyBottom = 0.03f, kBodyTop = 0.9f, kBodyMass = 24.0f;

Engine::Rigidbody* MakeBody(Engine::GameObject* go, float mass) {
  auto* rb = go->AddComponent<Engine::Rigidbody>();
  rb->SetMass(mass);
  rb->SetDrag(0.2f);
  rb->SetAngularDrag(1.0f);
  return rb;
}

void AddCapsule(Engine::GameObject* go, float radius, float bottom, float top) {
  auto* c = go->AddComponent<Engine::CapsuleCollider>();
  c->SetRadius(radius);
  c->SetHeight(top - bottom);
  c->SetCenter({0.0f, (top + bottom) * 0.5f, 0.0f});
}

}  // namespace

void Ragdoller::Start() {
  Actor::Provider* hub = GetComponentInParent<Actor::Provider>(true);
  if (!hub) return;
  hub->OnStatusObservable()
      .Where([](Actor::Status s) { return s == Actor::Status::Dead; })
      .Subscribe([this] { GoLimp(); })
      .AddTo(*this);
}

void Ragdoller::GoLimp() {
  if (limp_) return;
  Engine::Transform* model = transform();
  Engine::Transform* pelvis = model->Find("Body");
  if (!pelvis) return;
  limp_ = true;
  const int layer = Layer::Number(Layer::VsGround);

  // The animator would pose the bones again every frame.
  if (auto* anim = GetComponent<Engine::Animator>()) anim->SetEnabled(false);

  // The floor: under the actor's feet, turned with it, wide enough for any tumble.
  Engine::Transform* root = model;
  if (auto* hub = GetComponentInParent<Actor::Provider>(true)) root = hub->transform();
  auto* floor = Engine::GameObject::Create("RagdollFloor");
  floor->SetLayer(layer);
  floor->transform()->SetPositionAndRotation(root->position(), root->rotation());
  auto* ground = floor->AddComponent<Engine::BoxCollider>();
  ground->SetSize({40.0f, 1.0f, 40.0f});
  ground->SetCenter({0.0f, -0.5f, 0.0f});

  std::vector<Engine::Rigidbody*> bodies;
  // Each limp part hangs straight from the model, so no body is moved by another one's parent.
  std::vector<Engine::Transform*> limbs;
  for (const Limb& l : kLimbs) limbs.push_back(pelvis->Find(l.path));
  pelvis->gameObject()->SetLayer(layer);
  Engine::Rigidbody* torso = MakeBody(pelvis->gameObject(), kBodyMass);
  AddCapsule(pelvis->gameObject(), kBodyRadius, kBodyBottom, kBodyTop);
  bodies.push_back(torso);
  for (size_t i = 0; i < limbs.size(); ++i) {
    Engine::Transform* t = limbs[i];
    if (!t) continue;
    const Limb& l = kLimbs[i];
    t->SetParent(model, true);
    Engine::GameObject* go = t->gameObject();
    go->SetLayer(layer);
    Engine::Rigidbody* rb = MakeBody(go, l.mass);
    AddCapsule(go, l.radius, -l.length, 0.0f);
    auto* joint = go->AddComponent<Engine::ConfigurableJoint>();
    joint->xMotion = joint->yMotion = joint->zMotion = Engine::ConfigurableJointMotion::Locked;
    joint->angularXMotion = joint->angularYMotion = joint->angularZMotion = Engine::ConfigurableJointMotion::Limited;
    joint->lowAngularXLimit = -70.0f;
    joint->highAngularXLimit = 70.0f;
    joint->angularYLimit = 30.0f;
    joint->angularZLimit = 60.0f;
    joint->angularDamper = 0.5f;
    joint->SetConnectedBody(torso);
    bodies.push_back(rb);
  }
  _RagdollStream.OnNext(bodies);
}

}  // namespace Frostline::App::Game::Collision
