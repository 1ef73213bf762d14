#pragma once
// The directional light. Light travels along the object's forward (+Z); the first enabled light
// lights the scene, plus RenderSettings::ambientLight().

#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/math/Color.h"

namespace Engine {

enum class LightType { Directional };

class Light : public Behaviour {
 public:
  ~Light() override;
  LightType type = LightType::Directional;
  Color color = Color::White();
  float intensity = 1.0f;

  // The light that lights the scene, or null.
  static Light* main();

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace Engine
