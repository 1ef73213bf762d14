/*
 * Checks the lookup vocabulary shared across the game: prefab keys built from numbers and poses,
 * layer masks, and enum values and names. The key and enum tests need no set-up, while the layer
 * test loads the project settings before it asks for a layer. Keys are compared by their tail
 * only, so a folder prefix may change without breaking a case.
 */
#include "engine/core/Application.h"
#include <gtest/gtest.h>

#include <string>

#include "engine/core/ProjectSettings.h"
#include "game/foundation/Define.h"
#include "game/foundation/Enums.h"
#include "game/foundation/Layer.h"

using namespace Frostline::App;

namespace {

// The size test must come first: the sizes are unsigned, so a tail longer than s would wrap the
// start position round to a huge number.
bool EndsWith(const std::string& s, const std::string& tail) {
  return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

TEST(DefinePathTest, KeysBuiltFromData) {
  struct Case {
    std::string key;
    std::string expected;
  };
  // Sweet numbers are padded to at least two digits, so 3 gives 03 and 123 stays whole; Heart and
  // Board numbers are not padded.
  const Case cases[] = {
      {Define::Path::Sweet(3), "/Sweet03.prefab"},
      {Define::Path::Sweet(12), "/Sweet12.prefab"},
      {Define::Path::Sweet(123), "/Sweet123.prefab"},
      {Define::Path::Heart(Pose::C, 0), "/Heart/C0.prefab"},
      {Define::Path::Heart(Pose::A, 11), "/Heart/A11.prefab"},
      {Define::Path::Board(2), "Assets/Prefabs/Game/PoseSet/Board/2.prefab"},
      {Define::Path::Heart("Fever"), "Assets/Prefabs/Game/Runtime/FeverHeart.prefab"},
  };
  for (const auto& c : cases) EXPECT_TRUE(EndsWith(c.key, c.expected)) << c.key;
}

TEST(LayerTest, MasksOfKnownAndUnknownLayers) {
  Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
  const int attack = Layer::Number(Layer::Attack);
  ASSERT_GT(attack, 0);
  EXPECT_EQ(Layer::Mask(Layer::Attack), 1u << attack);
  EXPECT_EQ(Layer::Number("NoSuchLayer"), -1);
  // An unknown name has number -1 and its mask is bit 31, which is what a shift by -1 taken modulo
  // 32 gives.
  EXPECT_EQ(Layer::Mask("NoSuchLayer"), 1u << 31);
  EXPECT_EQ(Layer::Mask(Layer::Default), 1u);
  for (auto name : {Layer::Default, Layer::Attack, Layer::UIOverray, std::string_view("NoSuchLayer")}) {
    // Exclusive leaves bit 31 clear even for the unknown name, whereas Inverse below keeps it set.
    EXPECT_EQ(Layer::Exclusive(name) & 0x80000000u, 0u) << name;
  }
  EXPECT_NE(Layer::Inverse(Layer::Attack) & 0x80000000u, 0u);
  EXPECT_EQ(Layer::Inverse(Layer::Attack) & Layer::Mask(Layer::Attack), 0u);
}

TEST(EnumsTest, ValuesAndNames) {
  EXPECT_EQ(static_cast<int>(Pose::None), -1);
  EXPECT_EQ(static_cast<int>(Pose::Max), 3);
  EXPECT_EQ(static_cast<int>(GameStatus::NewCostume), 7);
  EXPECT_EQ(static_cast<int>(GameMode::Undefined), -1);
  EXPECT_EQ(ToString(GameStatus::BonusWait), "BonusWait");
}

}  // namespace
