/*
 * Sets up, drives and takes down the ad service. Awake claims the single instance and, if no
 * service is installed, builds the house one; Update ticks it and calls Init once the permission
 * check is done. The static initialized_ is what WhenInitialized polls, so the backends' first
 * loads wait for that Init call.
 */
#include "game/shell/ads/mediation/AdMediation.h"

#include <algorithm>

#include "engine/assets/TypeRegistry.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/core/World.h"
#include "engine/services/HouseAdService.h"
#include "game/core/ResourceManager.h"
#include "game/core/data/DataAppSettings.h"
#include "game/core/scene/Init.h"
#include "game/foundation/Instance.h"
#include "game/shell/ads/HouseAdView.h"

namespace Frostline::Ad::Mediation {

namespace Services = Engine::Services;

Services::IAdMediationService* AdMediation::Service() { return Services::AdMediationService(); }

AdMediation::~AdMediation() = default;

void AdMediation::Awake() {
  if (_Instance.Get() && _Instance.Get() != this) {
    // Marks this copy so that its Update and OnDestroy leave the shared instance and initialized_
    // alone.
    duplicate_ = true;
    Engine::Object::Destroy(gameObject());
    return;
  }
  _Instance = this;
  if (!transform()->parent()) {
    if (Engine::World* world = Engine::World::Current()) world->DontDestroyOnLoad(*gameObject());
  }
  // house_ stays null in this case, so Update ticks nothing and OnDestroy leaves the platform's
  // service installed.
  if (Services::AdMediationService()) return;  // the platform brought its own

  Services::HouseAdService::Settings settings;
  if (App::Manager::ResourceManager* res = Instance::res()) {
    if (const Data::DataAppSettings* app = res->AppSettings()) {
      const auto& h = app->HouseAds;
      settings.initDelaySec = std::max(0.0f, h.InitDelaySec);
      settings.loadDelaySec = std::max(0.0f, h.LoadDelaySec);
      // Settings are forced into range: a fill rate of 1.4 becomes 1, a negative delay becomes 0,
      // and a video lasts at least half a second.
      settings.fillRate = std::clamp(h.FillRate, 0.0f, 1.0f);
      settings.seed = static_cast<uint32_t>(h.Seed);
      settings.interstitialClosableSec = std::max(0.0f, h.InterstitialClosableSec);
      settings.videoSec = std::max(0.5f, h.VideoSec);
    }
  }
  settings.banner = settings.interstitial = !PlayerAdsOff;
  house_ = std::make_unique<Services::HouseAdService>(settings);
  if (HouseAdView* view = _View.Get()) house_->SetView(view);
  // Installed only after settings and view are in place, since backends can reach the service from
  // here on.
  Services::SetAdMediationService(house_.get());
}

void AdMediation::Update() {
  if (duplicate_) return;
  // Ticks even before Init, and on unscaled time, so a paused game does not hold up the service's
  // delays.
  if (house_) house_->Tick(Engine::Time::unscaledDeltaTime());
  if (initialized_ || !App::Scene::Init::IsDoneCheckPermission) return;
  if (Services::IAdMediationService* service = Service()) {
    std::string key;
    if (App::Manager::ResourceManager* res = Instance::res()) {
      if (const Data::DataAppSettings* app = res->AppSettings()) key = app->Mediation.Id_Android;
    }
    service->Init(key, Services::AdUnits{true, true, true});
    initialized_ = true;
  }
}

void AdMediation::OnApplicationPause(bool paused) {
  if (Services::IAdMediationService* service = Service()) service->OnApplicationPause(paused);
}

void AdMediation::OnDestroy() {
  if (duplicate_) return;
  // The global pointer does not own the service, so it is cleared before house_ is freed; a
  // service that someone else installed since then stays.
  if (house_ && Services::AdMediationService() == house_.get()) Services::SetAdMediationService(nullptr);
  house_.reset();
  _Instance.Reset(nullptr);
  initialized_ = false;
}

}  // namespace Frostline::Ad::Mediation

FL_TYPE(Frostline::Ad::Mediation::AdMediation)
