#pragma once
// A headless world with the shipped content's asset service and a throw-away data directory,
// so managers come up from their templates and save files never touch a real home.

#include <memory>
#include <string>

#include "engine/assets/AssetSystem.h"
#include "engine/core/Application.h"
#include "support/TempDirectory.h"
#include "support/WorldFixture.h"

namespace FrostlineTest {

class GameFixture : public WorldFixture {
 protected:
  explicit GameFixture(std::string contentRoot = "") : WorldFixture(std::move(contentRoot)) {
    previousDataDir_ = Engine::Application::persistentDataPath();
    Engine::Application::SetDataDir(dataDir_.str());
  }
  ~GameFixture() override { Engine::Application::SetDataDir(previousDataDir_); }

  const TempDirectory& dataDir() const { return dataDir_; }

 private:
  TempDirectory dataDir_;
  std::string previousDataDir_;
};

}  // namespace FrostlineTest
