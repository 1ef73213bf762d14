#pragma once
// The wobble of a gate board touched in the wrong pose: the board bends backwards, more the higher
// the point, following the game data's shake curve, and springs back.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/math/Math.h"
#include "engine/assets/Prefab.h"
#include "engine/render/Mesh.h"
#include "game/actor/DataActor.h"
#include "game/actor/Parameter.h"
#include "game/actor/Provider.h"
#include "game/core/data/DataGame.h"
#include "game/foundation/Enums.h"

namespace Frostline::App::Game::Gimmick {

class SilhouetteUtil {
 public:
  // One board's wobble state. The mesh is the board's own copy, taken on the first wobble.
  struct BoyonData {
    Engine::Ref<Engine::GameObject> Board;
    std::shared_ptr<Engine::Mesh> Mesh;
    std::vector<Engine::Vector3> Vertices;
    std::vector<Engine::Vector3> SrcVertices;
    Frostline::Data::DataGame::BoardShakeData Shake;
    BoyonData() = default;
    BoyonData(const Frostline::Data::DataGame::BoardShakeData& shake, Engine::GameObject* board)
        : Board(board), Shake(shake) {}
  };

  // Plays one wobble; a wobble under way starts over. The record must outlive the board's tween,
  // which it does when the record belongs to the gate that owns the board.
  static void Boyon(BoyonData& data);
  // The bend at shake value s: every vertex moves back by s times its height squared.
  static void Bend(BoyonData& data, float s);

  // --- Shared by the gates -------------------------------------------------------------------
  // The pose's entry of a template array indexed A, B, C; null when missing.
  static std::shared_ptr<Engine::Prefab> Pick(const std::vector<std::shared_ptr<Engine::Prefab>>& set,
                                              App::Pose pose);
  // Puts the objects of every mesh renderer below `root` (with their children) on "Reflection",
  // so boards mirror in the ice.
  static void ToReflection(Engine::GameObject& root);
  // A trigger of the first animator below `root` (inactive ones included).
  static Parameter<trigger> Trigger(Engine::GameObject* root, std::string_view name);
  // Where hearts leave the skater: her centre of gravity, else her hub.
  static Engine::Vector3 BodyPoint(const Actor::DataActor* data, const Actor::Provider* hub);
  static void SetActive(const Engine::Ref<Engine::GameObject>& go, bool active) {
    if (Engine::GameObject* g = go.Get()) g->SetActive(active);
  }
};

}  // namespace Frostline::App::Game::Gimmick
