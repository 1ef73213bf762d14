#pragma once
// Turns the slider value into the skater's pose and a colour blended between the pose set's colours,
// tints her costume's colour-shader materials and her blade trails with it, and flashes her costume
// when she collects a heart. Works on private copies of the model's materials, made once per model.

#include <array>
#include <memory>
#include <vector>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tween.h"
#include "game/foundation/Enums.h"

namespace Engine {
class GameObject;
class TrailRenderer;
}  // namespace Engine

namespace Frostline::App::Game::Actor {

class Provider;
class DataActor;

class PoseChanger : public Engine::Behaviour {
  FL_FIELDS(_ShaderFeverHeart, _ShaderColor)

  // How long the heart flash's rim grows.
  static constexpr float FlashSeconds = 0.05f;

  std::shared_ptr<Engine::Shader> _ShaderFeverHeart;
  std::shared_ptr<Engine::Shader> _ShaderColor;

  // The pose held at slider value x with `poseNum` poses.
  static Pose PoseOf(float x, int poseNum);
  // The colour at slider value x: A at 0, B at 0.5, C at 1 with three poses; else c0 to c1.
  static Engine::Color ColorOf(float x, int poseNum, const std::vector<Engine::Color>& colors);

  // The working material copies, their source shaders and those that take the pose colour.
  const std::vector<std::shared_ptr<Engine::Material>>& materials() const { return materials_; }
  const std::vector<std::shared_ptr<Engine::Shader>>& sourceShaders() const { return shaders_; }
  const std::vector<Engine::Material*>& colorMaterials() const { return colorMaterials_; }
  bool flashing() const { return flash_.IsActive(); }

 protected:
  void Start() override;

 private:
  void OnSlider(float x);
  void ApplyColor();
  void SetupModel(Engine::GameObject* model);
  void CollectTrails();
  void Flash();

  Provider* hub_ = nullptr;
  DataActor* data_ = nullptr;
  Engine::Ref<Engine::GameObject> model_;
  std::vector<std::shared_ptr<Engine::Material>> materials_;
  std::vector<std::shared_ptr<Engine::Shader>> shaders_;
  std::vector<Engine::Material*> colorMaterials_;
  std::vector<Engine::Ref<Engine::TrailRenderer>> trails_;
  std::vector<Engine::Color> colors_;
  Engine::Tween flash_;
};

}  // namespace Frostline::App::Game::Actor
