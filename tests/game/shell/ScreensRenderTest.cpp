// The shipped screens drawn at the reference size by the GL backend, in both languages: each shows
// its colours where its layout puts them. With FROSTLINE_SCREEN_SHOTS set to a folder, every screen
// is also written there as a PNG for a look by eye.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/RenderSystem.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/shell/Failed.h"
#include "game/shell/Result.h"
#include "game/shell/Review.h"
#include "game/shell/Top.h"
#include "support/GameRenderFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
namespace Instance = Frostline::Instance;

class ScreensRenderTest : public GameRenderFixture,
                          public ::testing::WithParamInterface<Engine::SystemLanguage> {
 protected:
  Engine::SystemLanguage Language() const override { return GetParam(); }

  // Reads the frame back (and writes it when asked); `name` names the PNG.
  void Capture(const std::string& name) {
    auto* renderer = world_->GetSystem<Engine::RenderSystem>();
    ASSERT_TRUE(renderer->ReadPixels(nullptr, w_, h_, pixels_));
    if (const char* dir = std::getenv("FROSTLINE_SCREEN_SHOTS")) {
      const bool cn = GetParam() == Engine::SystemLanguage::ChineseSimplified;
      std::filesystem::create_directories(dir);
      renderer->SaveScreenshot(std::string(dir) + "/" + name + (cn ? "-cn" : "") + ".png");
    }
  }
  // Pixel in reference coordinates from the top left.
  Engine::Color At(int x, int yFromTop) const {
    const int y = h_ - 1 - yFromTop * h_ / kHeight;
    const int px = x * w_ / kWidth;
    const uint8_t* p = &pixels_[(static_cast<size_t>(y) * w_ + px) * 4];
    return Engine::Color::FromBytes(p[0], p[1], p[2], 255);
  }
  static bool Near(const Engine::Color& a, uint32_t hex) {
    const Engine::Color b = Engine::Color::FromHex(hex);
    return std::abs(a.r - b.r) < 0.04f && std::abs(a.g - b.g) < 0.04f && std::abs(a.b - b.b) < 0.04f;
  }

  std::vector<uint8_t> pixels_;
  int w_ = 0, h_ = 0;
};

TEST_P(ScreensRenderTest, EachScreenDrawsItsLayout) {
  Engine::Scenes::Loader().LoadScene(0);  // start-up, then the stage scene
  Seconds(1.0);
  auto* game = Instance::game();
  ASSERT_NE(game, nullptr);
  ASSERT_EQ(game->Status(), GameStatus::Top);
  ASSERT_TRUE(Engine::FindObjectOfType<Frostline::App::Presenter::Top>()->IsShow());
  Capture("top");
  EXPECT_TRUE(Near(At(35, 50), 0xFFD05A)) << "shop button";

  game->SetStatus(GameStatus::Play);
  Frames(2);
  // The Chinese run is a perfect one, so both labels get drawn.
  game->IsGold = GetParam() == Engine::SystemLanguage::ChineseSimplified;
  game->SetStatus(GameStatus::Complete);
  // The result's delay, then the progress map's animation before the next button shows.
  Seconds(5.0);
  ASSERT_TRUE(Engine::FindObjectOfType<Frostline::App::Presenter::Result>()->IsShow());
  Capture("result");
  EXPECT_TRUE(Near(At(170, 568 + 340), 0x34C77B)) << "next button";
  EXPECT_TRUE(Near(At(320, 568 - 80 - 300), 0x3FA9F5)) << "clear header";

  game->SetStatus(GameStatus::GameOver);
  Seconds(1.6);
  ASSERT_TRUE(Engine::FindObjectOfType<Frostline::App::Presenter::Failed>()->IsShow());
  Capture("failed");
  const Engine::Color band = At(20, 568 - 150);
  EXPECT_GT(band.r, band.g + 0.3f) << "failure band";

  auto* review = Engine::FindObjectOfType<Frostline::App::Presenter::Review>();
  review->_Root->gameObject()->SetActive(true);  // as on a system below version 21
  Frames(2);
  Capture("review");
  EXPECT_TRUE(Near(At(122 + 320 - 90, 568 + 110), 0xFFB830)) << "decide button";
}

INSTANTIATE_TEST_SUITE_P(Languages, ScreensRenderTest,
                         ::testing::Values(Engine::SystemLanguage::English,
                                           Engine::SystemLanguage::ChineseSimplified));

}  // namespace
}  // namespace FrostlineTest
