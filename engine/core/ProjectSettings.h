#pragma once
// Tags, named layers and the layer collision matrix, read from content/ProjectSettings.json.

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class ProjectSettings {
 public:
  // Loads the file; on a missing or bad file logs why and keeps the built-in defaults.
  static bool Load(const std::string& path);
  static void ResetToDefaults();

  static const std::vector<std::string>& tags();
  static bool IsTagDefined(std::string_view tag);
  // Whether objects on layers a and b may touch (symmetric).
  static bool LayersCollide(int a, int b);
  static void SetLayersCollide(int a, int b, bool collide);
  static void SetLayerName(int layer, std::string name);
};

struct LayerMask {
  uint32_t value = 0;
  constexpr LayerMask() = default;
  constexpr explicit LayerMask(uint32_t v) : value(v) {}
  constexpr bool Contains(int layer) const {
    return layer >= 0 && layer < 32 && (value & (1u << layer)) != 0;
  }

  static constexpr uint32_t Everything = 0xFFFFFFFFu;
  // -1 for a name that is not a layer.
  static int NameToLayer(std::string_view name);
  // Empty for an unnamed layer.
  static std::string LayerToName(int layer);
  // Mask of the named layers; unknown names add nothing.
  static uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
