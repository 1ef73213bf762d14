/*
 * Maps a slider value to a pose and a blended colour, stores both in the shared actor data and
 * paints them onto materials and trails. SetupModel gives the renderers their own material copies,
 * once per model, and the colouring and the heart flash then change only those copies. A skin
 * change collects the trails and copies again and reapplies the stored colour. Mover reads the
 * stored pose when it decides forks.
 */
#include "game/actor/PoseChanger.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TrailRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/actor/DataActor.h"
#include "game/actor/DontChangeMaterial.h"
#include "game/actor/ISkinChange.h"
#include "game/actor/Provider.h"
#include "game/core/GameController.h"
#include "game/foundation/Instance.h"
#include "game/foundation/Layer.h"

FL_TYPE(Frostline::App::Game::Actor::PoseChanger)

namespace Frostline::App::Game::Actor {

using namespace Engine;

namespace {

// Exact at both ends, so 0, 0.5 and 1 give the pose colours themselves.
Color Blend(const Color& a, const Color& b, float t) {
  const float s = 1.0f - t;
  return Color(a.r * s + b.r * t, a.g * s + b.g * t, a.b * s + b.b * t, a.a * s + b.a * t);
}

// A colour set that is too short yields a clear colour instead of a read past its end.
Color At(const std::vector<Color>& colors, size_t i) {
  return i < colors.size() ? colors[i] : Color::Clear();
}

void SetLayerRecursively(Transform& t, int layer) {
  t.gameObject()->SetLayer(layer);
  for (Transform* child : t.children()) SetLayerRecursively(*child, layer);
}

}  // namespace

Pose PoseChanger::PoseOf(float x, int poseNum) {
  // The limits lie halfway between the colour anchors 0, 0.5 and 1: 0.25 is still A, 0.3 and 0.75
  // are B, 0.8 is C. With any other pose count A is not used.
  if (poseNum == 3) return x <= 0.25f ? Pose::A : (x <= 0.75f ? Pose::B : Pose::C);
  return x <= 0.5f ? Pose::B : Pose::C;
}

Color PoseChanger::ColorOf(float x, int poseNum, const std::vector<Color>& colors) {
  if (poseNum == 3) {
    // Each half of the slider is stretched to a full blend: 0.75 gives 0.5, midway between colours
    // 1 and 2.
    if (x >= 0.5f) return Blend(At(colors, 1), At(colors, 2), (x - 0.5f) / 0.5f);
    return Blend(At(colors, 0), At(colors, 1), x / 0.5f);
  }
  return Blend(At(colors, 0), At(colors, 1), x);
}

void PoseChanger::Start() {
  hub_ = GetComponent<Provider>();
  if (!hub_) hub_ = GetComponentInParent<Provider>();
  data_ = hub_ ? hub_->GetData<DataActor>() : nullptr;

  Manager::GameController* game = Instance::game();
  if (game && hub_) {
    const auto& sets = hub_->DataParam().PoseSetColors;
    // An index outside the sets leaves colors_ empty, and ColorOf then returns clear colours.
    if (game->PoseSet >= 0 && game->PoseSet < static_cast<int>(sets.size())) {
      colors_ = sets[static_cast<size_t>(game->PoseSet)].Array;
    }
  }

  // Trails and material copies exist before the slider is subscribed to, so the first value has
  // something to colour.
  CollectTrails();
  Engine::Animator* anim = hub_ ? hub_->Anim.Get() : nullptr;
  SetupModel(anim ? anim->gameObject() : gameObject());

  if (game) game->OnSliderObservable().Subscribe([this](float x) { OnSlider(x); }).AddTo(*this);
  if (hub_) {
    hub_->OnEventObservable()
        .Where([](Event e) { return e == Event::Heart; })
        .Subscribe([this] { Flash(); })
        .AddTo(*this);
  }
  if (auto* skin = GetComponentInChildren<ISkinChange>(true)) {
    skin->OnChange()
        .Subscribe([this](GameObject* model) {
          CollectTrails();
          SetupModel(model);
          // The new copies carry their source's colour until the stored one is applied again.
          ApplyColor();
        })
        .AddTo(*this);
  }
}

void PoseChanger::OnSlider(float x) {
  if (!data_) return;
  const Manager::GameController* game = Instance::game();
  const int poseNum = game ? game->PoseNum : 3;
  data_->PoseRate = x;
  data_->Pose = static_cast<int>(PoseOf(x, poseNum));
  data_->PoseColor = ColorOf(x, poseNum, colors_);
  ApplyColor();
}

void PoseChanger::ApplyColor() {
  if (!data_) return;
  const Color c = data_->PoseColor;
  for (Material* m : colorMaterials_) m->SetColor("_Color", c);
  for (const auto& ref : trails_) {
    if (TrailRenderer* trail = ref.Get()) {
      // Only red, green and blue are replaced; each end keeps its own alpha, so the trail's fade
      // survives.
      trail->startColor = Color(c.r, c.g, c.b, trail->startColor.a);
      trail->endColor = Color(c.r, c.g, c.b, trail->endColor.a);
    }
  }
}

void PoseChanger::CollectTrails() {
  trails_.clear();
  for (TrailRenderer* t : GetComponentsInChildren<TrailRenderer>(true)) trails_.emplace_back(t);
}

void PoseChanger::SetupModel(GameObject* model) {
  // Running twice on the same model would make copies of the copies, so a repeated call stops
  // here.
  if (!model || model_.Get() == model) return;
  model_ = model;
  materials_.clear();
  shaders_.clear();
  // These are raw pointers into materials_, so both lists must be emptied and refilled together.
  colorMaterials_.clear();

  std::vector<MeshRenderer*> renderers;
  for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true)) {
    if (!r->GetComponentInParent<DontChangeMaterial>(true)) renderers.push_back(r);
  }
  std::vector<std::shared_ptr<Material>> sources;
  for (MeshRenderer* r : renderers) {
    for (const auto& m : r->sharedMaterials) {
      // Each source is listed once, so renderers that shared a material go on sharing its copy.
      if (m && std::find(sources.begin(), sources.end(), m) == sources.end()) sources.push_back(m);
    }
  }
  for (const auto& source : sources) {
    auto copy = std::make_shared<Material>(*source);
    materials_.push_back(copy);
    // Index i here belongs to materials_[i]; Flash relies on that to restore shaders.
    shaders_.push_back(source->shader());
    if (_ShaderColor && source->shader() && source->shader()->name == _ShaderColor->name) {
      colorMaterials_.push_back(copy.get());
    }
  }
  for (MeshRenderer* r : renderers) {
    std::vector<std::shared_ptr<Material>> slots(r->sharedMaterials.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      const auto it = std::find(sources.begin(), sources.end(), r->sharedMaterials[i]);
      // The slot order is kept, and a slot that was empty stays empty.
      if (r->sharedMaterials[i] && it != sources.end())
        slots[i] = materials_[static_cast<size_t>(it - sources.begin())];
    }
    r->sharedMaterials = std::move(slots);
  }
  const int reflection = Layer::Number(Layer::Reflection);
  if (reflection >= 0) {
    // Searches again without the filter, so renderers under DontChangeMaterial change layer too.
    for (MeshRenderer* r : GetComponentsInChildren<MeshRenderer>(true))
      SetLayerRecursively(*r->transform(), reflection);
  }
}

void PoseChanger::Flash() {
  for (const auto& m : materials_) m->SetShader(_ShaderFeverHeart);
  // A second heart during a flash starts no new tween; the running one still restores the shaders
  // at its end.
  if (flash_.IsActive()) return;
  flash_ = Tweens::Value(1.0f, 4.0f, FlashSeconds,
                         [this](const float& v) {
                           for (const auto& m : materials_) m->SetFloat("_RimPower", v);
                         })
               .SetLink(*this)
               .OnComplete([this] {
                 // If the model changed during the flash, both lists were rebuilt together, so the
                 // indices still match.
                 for (size_t i = 0; i < materials_.size(); ++i) materials_[i]->SetShader(shaders_[i]);
                 flash_ = Tween();
               });
}

}  // namespace Frostline::App::Game::Actor
