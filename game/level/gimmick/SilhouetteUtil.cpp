/*
 * Helpers for gate boards: a mesh wobble run by a tween, and small lookups for prefabs, layers,
 * animator triggers and a body position. Boyon fills the record's mesh and vertex arrays on its
 * first successful call, then starts a tween that feeds Bend the shake curve's value times its
 * width. Bend reads the untouched source vertices and writes the working ones. The tween holds the
 * record's address, so the record must not move while a wobble runs.
 */
#include "game/level/gimmick/SilhouetteUtil.h"

#include <algorithm>

#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "game/foundation/Layer.h"
#include "engine/tween/Tweens.h"

namespace Frostline::App::Game::Gimmick {

void SilhouetteUtil::Bend(BoyonData& data, float s) {
  if (!data.Mesh) return;
  const size_t n = std::min(data.SrcVertices.size(), data.Vertices.size());
  for (size_t i = 0; i < n; ++i) {
    const Engine::Vector3& src = data.SrcVertices[i];
    // Measured from the source z, not the current one, so repeated calls don't add up: with s =
    // 0.5, a vertex at y = 2 shifts by 2 and one at y = 1 by 0.5, while y = 0 stays put.
    data.Vertices[i].z = src.z + s * src.y * src.y;
  }
  if (data.Mesh->vertices.size() == data.Vertices.size()) {
    data.Mesh->vertices = data.Vertices;  // same size: copies without allocating
    data.Mesh->MarkDirty();
  }
}

void SilhouetteUtil::Boyon(BoyonData& data) {
  Engine::GameObject* board = data.Board.Get();
  if (!board) return;
  if (!data.Mesh) {
    auto* filter = board->GetComponentInChildren<Engine::MeshFilter>(true);
    if (!filter || !filter->mesh()) return;
    data.Mesh = filter->sharedMesh;  // the filter's own copy: other boards share the template mesh
    data.SrcVertices = data.Mesh->vertices;
    data.Vertices = data.SrcVertices;
  }
  // The record's address is the tween's tag, so this ends the earlier wobble before a new one
  // writes the same vertices.
  Engine::Tweens::KillTarget(&data);
  BoyonData* d = &data;
  Engine::Tweens::Value(0.0f, 1.0f, data.Shake.ShakeSec,
                        [d](const float& t) { Bend(*d, d->Shake.Shake.Evaluate(t) * d->Shake.ShakeWidth); })
      .SetEase(Engine::Ease::Linear)
      .SetTarget(&data)
      .SetLink(*board);
}

std::shared_ptr<Engine::Prefab> SilhouetteUtil::Pick(const std::vector<std::shared_ptr<Engine::Prefab>>& set,
                                                     App::Pose pose) {
  const int i = static_cast<int>(pose);
  return i >= 0 && i < static_cast<int>(set.size()) ? set[static_cast<size_t>(i)] : nullptr;
}

namespace {
void SetLayerRecursively(Engine::GameObject& go, int layer) {
  go.SetLayer(layer);
  for (Engine::Transform* c : go.transform()->children()) SetLayerRecursively(*c->gameObject(), layer);
}
}  // namespace

void SilhouetteUtil::ToReflection(Engine::GameObject& root) {
  const int layer = Layer::Number(Layer::Reflection);
  for (Engine::MeshRenderer* r : root.GetComponentsInChildren<Engine::MeshRenderer>(true))
    SetLayerRecursively(*r->gameObject(), layer);
}

Parameter<trigger> SilhouetteUtil::Trigger(Engine::GameObject* root, std::string_view name) {
  Engine::Animator* anim = root ? root->GetComponentInChildren<Engine::Animator>(true) : nullptr;
  return Parameter<trigger>(anim, name);
}

Engine::Vector3 SilhouetteUtil::BodyPoint(const Actor::DataActor* data, const Actor::Provider* hub) {
  if (data) {
    if (const Engine::Transform* joint = data->JointCoG.Get()) return joint->position();
  }
  return hub ? hub->transform()->position() + Engine::Vec3::up : Engine::Vector3(0.0f);
}

}  // namespace Frostline::App::Game::Gimmick
