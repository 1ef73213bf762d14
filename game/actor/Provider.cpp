/*
 * Gathers the components the other actor behaviours share, such as the animator, the colliders by
 * layer and the player parameters. Awake fills them, so that Mover and PoseChanger can read them
 * in Start. Anim is looked up again on each skin change, so it should be read afresh rather than
 * stored.
 */
#include "game/actor/Provider.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"
#include "engine/rx/Rx.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/collision/Attribute.h"
#include "game/foundation/Layer.h"

namespace Frostline::App::Game::Actor {

Provider::Provider() = default;
Provider::~Provider() = default;

void Provider::Awake() {
  Rigid = GetComponent<Engine::Rigidbody>();
  Rigid2D = GetComponentInParent<Engine::Rigidbody2D>(true);

  // Descendants are searched inactive ones included: while a template is being instantiated the
  // hub wakes before its children are active.
  const int ground = App::Layer::Number(App::Layer::Ground);
  const int body = App::Layer::Number(App::Layer::Body);
  const int attack = App::Layer::Number(App::Layer::Attack);
  // The first collider found on each layer wins; later ones on the same layer are ignored.
  for (Engine::Collider* c : GetComponentsInChildren<Engine::Collider>(true)) {
    const int layer = c->gameObject()->layer();
    if (!ColliderGround && layer == ground) ColliderGround = c;
    if (!ColliderBody && layer == body) ColliderBody = c;
    if (!ColliderAttack && layer == attack) ColliderAttack = c;
  }
  FindAnimator(nullptr);
  Renderer = GetComponentInChildren<Engine::MeshRenderer>(true);
  Attr = Collision::Attribute::MaskOf(*gameObject());
  // Only a Rigidbody on this very object counts; Rigid2D may come from a parent.
  Is3D = static_cast<bool>(Rigid);

  if (ISkinChange* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange()
        .Subscribe([this](Engine::GameObject* const& model) { FindAnimator(model); })
        .AddTo(*this);
  }
}

const Frostline::Data::DataGame::PlayerData& Provider::DataParam() const {
  // Static, so the returned reference stays valid when no data asset is set.
  static const Frostline::Data::DataGame::PlayerData defaults;
  return _DataGame ? _DataGame->Player : defaults;
}

void Provider::FindAnimator(Engine::GameObject* model) {
  // The new model's own animator first: the old model may still be waiting for its destruction.
  if (model) {
    if (Engine::Animator* a = model->GetComponentInChildren<Engine::Animator>(true)) {
      Anim = a;
      return;
    }
  }
  // Cleared first, so Anim ends up null when each animator left is already marked for destruction.
  Anim = nullptr;
  for (Engine::Animator* a : GetComponentsInChildren<Engine::Animator>(true)) {
    if (!a->gameObject()->IsDestroyRequested()) {
      Anim = a;
      return;
    }
  }
}

}  // namespace Frostline::App::Game::Actor

FL_TYPE(Frostline::App::Game::Actor::Provider)
