/*
 * Action pays for a coin, unless a custom getter does, then flies it to a point held relative to
 * the main camera and switches its object off on arrival. That point is shared by the movers
 * through the static _Offset. The mover that finds it empty in Start claims it, works it out when
 * the game reports Init, and clears it when destroyed, so that a mover starting later can claim it
 * afresh.
 */
#include "game/level/gimmick/MoneyMover.h"

#include "engine/assets/AssetSystem.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/render/Camera.h"
#include "engine/tween/Tweens.h"
#include "game/core/GameController.h"
#include "game/core/effect/EffectManager.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"
#include "game/foundation/Tag.h"
#include "game/level/gimmick/UITarget.h"

namespace Frostline::App::Game::Gimmick {

namespace {
void SetLayerRecursively(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::Transform* c : go.transform()->children()) SetLayerRecursively(*c->gameObject(), layer);
}
}  // namespace

void MoneyMover::Start() {
  if (_Offset) return;
  // The zero value marks the offset as taken, so movers that start later return at the check
  // above.
  _Offset = Engine::Vector3(0.0f);
  ownsOffset_ = true;
  Manager::GameController* game = Instance::game();
  if (!game) return;
  game->OnStatusObservable()
      .Where([](GameStatus s) { return s == GameStatus::Init; })
      .Subscribe([this] { ComputeOffset(); })
      .AddTo(*this);
}

void MoneyMover::ComputeOffset() {
  Engine::GameObject* counter = Engine::GameObject::FindWithTag(Tag::UI::CurrentCoin);
  Engine::Camera* main = Engine::Camera::main();
  if (!counter || !main) return;
  Engine::Vector3 world;
  if (!UITarget::WorldPointOnRect(*counter, *main, world)) return;
  // The inverse rotation turns the world-space difference into the camera's frame; Action undoes
  // this with the camera's pose at that moment.
  _Offset = glm::inverse(main->transform()->rotation()) * (world - main->transform()->position());
}

void MoneyMover::OnDestroy() {
  if (ownsOffset_) _Offset.reset();
}

void MoneyMover::Action() {
  if (!IsCustomGet) {
    if (!_DataGame) _DataGame = Engine::Assets::Load<Frostline::Data::DataGame>("DataGame", gameObject());
    if (Manager::GameController* game = Instance::game())
      game->AddMoney(_DataGame ? _DataGame->System.MoneyAmount : 0);
    if (Manager::EffectManager* eft = Instance::eft())
      eft->Activate(Manager::EffectType::Money, transform()->position());
  }
  const Engine::Vector3 start = transform()->position();
  SetLayerRecursively(*gameObject(), Layer::Number(Layer::UIOverray));
  const Engine::Vector3 offset = _Offset.value_or(Engine::Vector3(0.0f));
  // The callbacks reach the mover through this Ref and do nothing when it comes back empty.
  Engine::Ref<MoneyMover> self(this);
  Engine::Tweens::Value(0.0f, 1.0f, 0.5f,
                        [self, start, offset](const float& t) {
                          MoneyMover* m = self.Get();
                          Engine::Camera* cam = Engine::Camera::main();
                          if (!m) return;
                          // Worked out anew on each step, so the coin still lands on the counter
                          // when the camera moves during the flight. Without a camera the target
                          // is the start and the coin stays in place.
                          const Engine::Vector3 target =
                              cam ? cam->transform()->position() + cam->transform()->rotation() * offset
                                  : start;
                          m->transform()->SetPosition(Engine::Vec3::Lerp(start, target, t));
                        })
      .SetEase(Engine::Ease::Linear)
      .SetLink(*this)
      .OnComplete([self] {
        if (MoneyMover* m = self.Get()) m->gameObject()->SetActive(false);
      });
  // Lasts as long as the flight. The cubic ease leaves the shrinking for the end: halfway through,
  // only an eighth of it is done.
  Engine::Tweens::Scale(*transform(), 0.1f, 0.5f).SetEase(Engine::Ease::InCubic);
}

}  // namespace Frostline::App::Game::Gimmick

FL_TYPE(Frostline::App::Game::Gimmick::MoneyMover)
