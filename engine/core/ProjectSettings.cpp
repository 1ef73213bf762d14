/*
 * Holds the layer names, tags and layer collision matrix that the whole process shares, and
 * answers lookups on them. Load builds a complete new set from a JSON file and replaces the shared
 * one only on success. The matrix is symmetric, and every write to it here keeps it so by changing
 * both rows.
 */
#include "engine/core/ProjectSettings.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>

#include "engine/core/Log.h"

namespace Engine {

namespace {
struct Settings {
  std::array<std::string, 32> layers;
  std::vector<std::string> tags;
  std::array<uint32_t, 32> collide{};  // bit b of collide[a]: layers a and b touch
};

Settings Defaults() {
  Settings s;
  s.layers[0] = "Default";
  s.layers[1] = "TransparentFX";
  s.layers[2] = "Ignore Raycast";
  s.layers[4] = "Water";
  s.layers[5] = "UI";
  s.tags = {"Untagged", "Respawn", "Finish", "EditorOnly", "MainCamera", "Player", "GameController"};
  // Every pair of layers collides until a file or SetLayersCollide says otherwise.
  s.collide.fill(0xFFFFFFFFu);
  return s;
}

// Built on first use, so it is ready even when called while other globals are being initialised.
Settings& S() {
  static Settings s = Defaults();
  return s;
}
}  // namespace

void ProjectSettings::ResetToDefaults() { S() = Defaults(); }

bool ProjectSettings::Load(const std::string& path) {
  std::ifstream in(path);
  if (!in) {
    Log::Error("project settings: cannot open '" + path + "'");
    return false;
  }
  nlohmann::json j;
  try {
    j = nlohmann::json::parse(in);
  } catch (const std::exception& e) {
    Log::Error("project settings: '" + path + "' is not valid JSON: " + e.what());
    return false;
  }
  // Starts from the defaults, not from the current settings, so nothing from an earlier Load
  // carries over.
  Settings s = Defaults();
  // Wrong value types, non-numeric layer keys and unknown layer names all throw to the catch
  // below, which leaves the shared settings untouched.
  try {
    if (j.contains("Layers")) {
      for (auto& [key, value] : j.at("Layers").items()) {
        const int index = std::stoi(key);
        if (index < 0 || index > 31) throw std::runtime_error("layer index " + key + " is outside 0..31");
        s.layers[static_cast<size_t>(index)] = value.get<std::string>();
      }
    }
    if (j.contains("Tags")) {
      for (const auto& t : j.at("Tags")) {
        const std::string tag = t.get<std::string>();
        // File tags are added to the built-in ones, and duplicates are skipped.
        if (std::find(s.tags.begin(), s.tags.end(), tag) == s.tags.end()) s.tags.push_back(tag);
      }
    }
    // Must come after Layers, since pairs are given by name and may use names this file has just
    // defined.
    if (j.contains("IgnoreLayerCollision")) {
      for (const auto& pair : j.at("IgnoreLayerCollision")) {
        const std::string a = pair.at(0).get<std::string>();
        const std::string b = pair.at(1).get<std::string>();
        auto find = [&](const std::string& n) {
          for (int i = 0; i < 32; ++i) {
            if (s.layers[static_cast<size_t>(i)] == n) return i;
          }
          throw std::runtime_error("IgnoreLayerCollision names unknown layer '" + n + "'");
        };
        const int la = find(a);
        const int lb = find(b);
        // For layers 4 and 5, row 4 loses bit 5 and row 5 loses bit 4, so LayersCollide gives the
        // same answer in either order.
        s.collide[static_cast<size_t>(la)] &= ~(1u << lb);
        s.collide[static_cast<size_t>(lb)] &= ~(1u << la);
      }
    }
  } catch (const std::exception& e) {
    Log::Error("project settings: '" + path + "': " + e.what());
    return false;
  }
  S() = std::move(s);
  return true;
}

// The reference stays valid, but Load and ResetToDefaults replace the contents behind it, so
// iterators must not be kept across them.
const std::vector<std::string>& ProjectSettings::tags() { return S().tags; }

bool ProjectSettings::IsTagDefined(std::string_view tag) {
  const auto& t = S().tags;
  return std::find(t.begin(), t.end(), tag) != t.end();
}

// A layer outside 0..31 collides with nothing; the check also keeps the shift within the 32-bit
// row.
bool ProjectSettings::LayersCollide(int a, int b) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return false;
  return (S().collide[static_cast<size_t>(a)] & (1u << b)) != 0;
}

void ProjectSettings::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a > 31 || b < 0 || b > 31) return;
  auto& m = S().collide;
  if (collide) {
    m[static_cast<size_t>(a)] |= 1u << b;
    m[static_cast<size_t>(b)] |= 1u << a;
  } else {
    m[static_cast<size_t>(a)] &= ~(1u << b);
    m[static_cast<size_t>(b)] &= ~(1u << a);
  }
}

void ProjectSettings::SetLayerName(int layer, std::string name) {
  if (layer >= 0 && layer < 32) S().layers[static_cast<size_t>(layer)] = std::move(name);
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  const auto& l = S().layers;
  for (int i = 0; i < 32; ++i) {
    if (l[static_cast<size_t>(i)] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer > 31) return {};
  return S().layers[static_cast<size_t>(layer)];
}

// Unknown names add no bit. With the default layers, "Water" (4) and "UI" (5) give 0x30.
uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  uint32_t mask = 0;
  for (auto n : names) {
    const int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace Engine
