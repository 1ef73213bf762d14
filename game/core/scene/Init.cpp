/*
 * Runs once at start-up: Awake sets the engine switches, then Start sets up the services and
 * requests the stage scene. SetupSdk reads the app settings first, because the event log and the
 * attribution service are configured from them, and destroys its own object last.
 */
#include "game/core/scene/Init.h"

#include <algorithm>

#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/LocalEventLog.h"
#include "game/core/ResourceManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/analytics/AttributionService.h"
#include "game/shell/analytics/ProgressionAnalytics.h"

namespace Frostline::App::Scene {

void Init::Awake() {
  Engine::Log::SetEnabled(false);
  Engine::Input::SetMultiTouchEnabled(false);
  if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(*gameObject());
}

void Init::Start() {
  SetupSdk("");
  Engine::Scenes::Loader().LoadScene(StageSceneIndex);
}

void Init::SetupSdk(const std::string& status) {
  Engine::Log::Info("Setup " + status);
  IsDoneCheckPermission = true;
  std::string key;
  if (Manager::ResourceManager* res = Instance::res()) {
    if (const Data::DataAppSettings* settings = res->AppSettings()) {
      key = settings->Attribution.ApiKey;
      // The limit is raised to at least 1 KiB before the unsigned cast, as a negative value would
      // turn into a huge one: 64 gives 65536 bytes, 0 or -5 gives 1024.
      Engine::Services::LocalEventLog::Configure(
          {settings->EventLog.Enabled, static_cast<uint64_t>(std::max(1, settings->EventLog.MaxKiB)) * 1024});
    }
  }
  Utility::ProgressionAnalytics::Initialize();
  Utility::AttributionService& attribution = Utility::AttributionService::GetInstance(key);
  attribution.SetStoreType(Utility::AppStoreType::GooglePlay);
  attribution.Connect();
  Engine::Object::Destroy(gameObject());
}

}  // namespace Frostline::App::Scene
