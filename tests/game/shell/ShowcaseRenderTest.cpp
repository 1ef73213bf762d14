// The showcase drawn off-screen at the phone's 640 x 1136: after a bonus stage the won costume
// stands on the pedestal in the middle of the picture, in its unlock colour, under the title.
// With FROSTLINE_SHOT_DIR set, the pictures are also written there (showcase-<costume>.png).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/Text.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/TextData.h"
#include "game/foundation/Instance.h"
#include "game/shell/NewCostume.h"
#include "game/shell/NewCostumeScene.h"
#include "support/GameRenderFixture.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
namespace Instance = Frostline::Instance;

class ShowcaseRenderTest : public GameRenderFixture {
 protected:
  // Plays out the end of a bonus stage that wins `costume` (or, below the gauge's top, shows it as
  // the costume to come) and returns the picture 2.5 s later.
  std::vector<uint8_t> Shoot(int costume, bool won = true) {
    auto* save = Instance::save();
    auto& d = save->Game();
    d.PlayingMode = GameMode::Bonus;
    d.DiamondNum = won ? 179 : 40;
    d.Skin.NextCostumeNo = costume;
    EXPECT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    Frames(3);
    Instance::game()->AddDiamond(1, 0.0f);
    Instance::game()->SetStatus(GameStatus::Complete);
    Frames(150);
    auto* renderer = world_->GetSystem<Engine::RenderSystem>();
    if (const char* dir = std::getenv("FROSTLINE_SHOT_DIR")) {
      const bool cn = Frostline::Utility::TextData::IsChinese();
      renderer->SaveScreenshot(std::string(dir) + "/showcase-" + std::to_string(costume) +
                               (won ? "" : "-to-come") + (cn ? "-cn" : "") + ".png");
    }
    int w = 0, h = 0;
    std::vector<uint8_t> rgba;
    EXPECT_TRUE(renderer->ReadPixels(nullptr, w, h, rgba));
    EXPECT_EQ(w, kWidth);
    EXPECT_EQ(h, kHeight);
    return rgba;
  }
  // Mean colour of a box of the picture (origin bottom left).
  static Engine::Color Mean(const std::vector<uint8_t>& rgba, int x0, int y0, int x1, int y1) {
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) {
        const uint8_t* p = &rgba[(static_cast<size_t>(y) * kWidth + x) * 4];
        r += p[0];
        g += p[1];
        b += p[2];
        ++n;
      }
    }
    return Engine::Color(static_cast<float>(r / n / 255), static_cast<float>(g / n / 255),
                         static_cast<float>(b / n / 255), 1);
  }

};

TEST_F(ShowcaseRenderTest, TheWonCostumeStandsInTheMiddleInItsColour) {
  // Sakura (pink) and Mint (green) differ most in the green channel of their dresses.
  const std::vector<uint8_t> pink = Shoot(1);
  const std::vector<uint8_t> mint = Shoot(3);
  // The figure's bodice is in the middle of the picture, a little above its centre.
  const Engine::Color dressPink = Mean(pink, 300, 660, 340, 720);
  const Engine::Color dressMint = Mean(mint, 300, 660, 340, 720);
  EXPECT_GT(dressPink.r, dressPink.g + 0.05f);
  EXPECT_GT(dressMint.g, dressMint.r);
  // The backdrop's corners are the same set in both pictures.
  const Engine::Color cornerPink = Mean(pink, 5, 1000, 40, 1030);
  const Engine::Color cornerMint = Mean(mint, 5, 1000, 40, 1030);
  EXPECT_NEAR(cornerPink.b, cornerMint.b, 0.02f);

  // The costume to come: the green video button sits where the next button would be.
  const std::vector<uint8_t> toCome = Shoot(5, false);
  const Engine::Color video = Mean(toCome, 200, 170, 260, 220);
  EXPECT_GT(video.g, video.r + 0.2f);
  const Engine::Color next = Mean(pink, 200, 150, 260, 190);
  EXPECT_GT(next.b, next.r + 0.3f);
}

// On a Simplified-Chinese device the screen reads Chinese and the showcase wears the Chinese variant.
TEST_F(ShowcaseRenderTest, ChineseDevicesSeeChineseTextsAndModels) {
  Engine::Application::SetSystemLanguage(Engine::SystemLanguage::ChineseSimplified);
  Frostline::Utility::TextData::ResetForRun();
  const std::vector<uint8_t> shot = Shoot(7, false);
  auto* screen = Engine::FindObjectOfType<Frostline::App::Presenter::NewCostume>();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->_Title->text, "新服装！");
  auto* show = Engine::FindObjectOfType<Frostline::App::Game::Gimmick::NewCostumeScene>();
  ASSERT_NE(show, nullptr);
  ASSERT_NE(show->Model(), nullptr);
  EXPECT_NE(show->Model()->transform()->Find("Body/Chest/Head/Knot"), nullptr);
  const Engine::Color video = Mean(shot, 200, 170, 260, 220);
  EXPECT_GT(video.g, video.r + 0.2f);
}

}  // namespace
}  // namespace FrostlineTest
