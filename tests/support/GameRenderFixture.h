#pragma once
// The whole game drawn off-screen at the reference 640 x 1136 by the GL backend: shipped content,
// a throw-away data directory, and the process-wide facts (screen, headless flag, language, data
// directory, the text table, the static game mode) put back afterwards. Skips the test when no GL
// context can be made. A fixture picks the device language by overriding Language().

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Application.h"
#include "engine/core/ProjectSettings.h"
#include "engine/core/World.h"
#include "engine/platform/Host.h"
#include "game/core/GameController.h"
#include "game/core/TextData.h"
#include "support/TempDirectory.h"

namespace FrostlineTest {

class GameRenderFixture : public ::testing::Test {
 protected:
  static constexpr int kWidth = 640;
  static constexpr int kHeight = 1136;

  // The device language for the run; the machine's own unless a fixture says otherwise.
  virtual Engine::SystemLanguage Language() const { return savedLanguage_; }

  void SetUp() override {
    Engine::ProjectSettings::Load(std::string(FROSTLINE_SOURCE_CONTENT) + "/ProjectSettings.json");
    Engine::Application::SetContentPath(FROSTLINE_SOURCE_CONTENT);
    savedDataDir_ = Engine::Application::persistentDataPath();
    savedLanguage_ = Engine::Application::systemLanguage();
    savedWidth_ = Engine::Screen::width();
    savedHeight_ = Engine::Screen::height();
    savedHeadless_ = Engine::Application::isHeadless();
    Engine::Application::SetDataDir(dataDir_.str());
    Engine::Application::SetSystemLanguage(Language());
    Frostline::Utility::TextData::ResetForRun();
    host_ = std::make_unique<Engine::Host>();
    Engine::HostOptions o;
    o.headless = true;
    o.render = true;
    o.width = kWidth;
    o.height = kHeight;
    if (!host_->Open(o)) GTEST_SKIP() << "no OpenGL context could be created: " << host_->error();
    world_ = std::make_unique<Engine::World>();
    host_->Install(*world_);
  }
  void TearDown() override {
    world_.reset();
    host_.reset();
    Frostline::App::Manager::GameController::GameMode = Frostline::App::GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
    Engine::Application::SetSystemLanguage(savedLanguage_);
    Engine::Application::SetDataDir(savedDataDir_);
    Engine::Screen::SetSize(savedWidth_, savedHeight_);
    Engine::Application::SetHeadless(savedHeadless_);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) world_->Frame(1.0 / 60.0);
  }
  void Seconds(double s) { Frames(static_cast<int>(s * 60.0 + 0.5)); }

  TempDirectory dataDir_;
  std::unique_ptr<Engine::Host> host_;
  std::unique_ptr<Engine::World> world_;

 private:
  std::string savedDataDir_;
  Engine::SystemLanguage savedLanguage_{};
  int savedWidth_ = 0, savedHeight_ = 0;
  bool savedHeadless_ = false;
};

}  // namespace FrostlineTest
