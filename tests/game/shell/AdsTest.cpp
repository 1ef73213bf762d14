// The ad backends against a scripted mediation service (the outside SDK's role): the one banner slot
// shared by banner and rectangles, interstitial callbacks that run once, rewards only before the
// close, the every-second-clear interstitial; and the desktop's house-ad service's own behaviour.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/rx/SubscriptionBag.h"
#include "engine/services/HouseAdService.h"
#include "game/core/GameController.h"
#include "game/core/SaveManager.h"
#include "game/core/scene/Init.h"
#include "game/foundation/Instance.h"
#include "game/shell/ads/AdBanner.h"
#include "game/shell/ads/AdInterstitial.h"
#include "game/shell/ads/AdRectangle.h"
#include "game/shell/ads/AdVideo.h"
#include "game/shell/ads/AdsManager.h"
#include "game/shell/ads/mediation/AdBanner.h"
#include "game/shell/ads/mediation/AdInterstitial.h"
#include "game/shell/ads/mediation/AdMediation.h"
#include "game/shell/ads/mediation/AdRectangle.h"
#include "game/shell/ads/mediation/AdVideo.h"
#include "game/shell/ads/presenter/AdInterstitial.h"
#include "support/GameFixture.h"

namespace FrostlineTest {
namespace {

using Engine::Services::BannerSize;
using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Strings = std::vector<std::string>;

// Each command is logged as one short word, so a test can compare both which calls were made and
// their order. It reports nothing by itself: the tests push the inherited subjects, such as
// InterstitialClosed, so an ad stays open until a test ends it.
struct ScriptedService : Engine::Services::IAdMediationService {
  Strings calls;
  // What the two queries answer. The queries add nothing to the log, so code may poll them without
  // upsetting an expected list.
  bool interstitialReady = true, videoAvailable = false;
  void Init(std::string_view, Engine::Services::AdUnits) override { calls.push_back("init"); }
  void OnApplicationPause(bool) override {}
  void LoadBanner(BannerSize s) override { calls.push_back(s == BannerSize::Standard ? "load" : "load-rect"); }
  void DisplayBanner() override { calls.push_back("display"); }
  void HideBanner() override { calls.push_back("hide"); }
  void DestroyBanner() override { calls.push_back("destroy"); }
  void LoadInterstitial() override { calls.push_back("load-interstitial"); }
  bool IsInterstitialReady() const override { return interstitialReady; }
  void ShowInterstitial() override { calls.push_back("show-interstitial"); }
  bool IsRewardedVideoAvailable() const override { return videoAvailable; }
  void ShowRewardedVideo() override { calls.push_back("show-video"); }
  // Hands over the log and empties it, so an expectation covers only the calls made since the
  // previous Take.
  Strings Take() { return std::exchange(calls, {}); }
};

class AdsTest : public GameFixture {
 protected:
  // The service and the permission flag are set before the AdMediation component exists, because
  // its start in Step already needs them. That start leaves the "init" which the tests find first
  // in the log.
  AdsTest() {
    Engine::Services::SetAdMediationService(&service_);
    Frostline::App::Scene::Init::IsDoneCheckPermission = true;
    GameController::GameMode = GameMode::Default;
    Engine::GameObject::Create("AdMediation")->AddComponent<Frostline::Ad::Mediation::AdMediation>();
    Step();
    ads_ = Engine::GameObject::Create("Ads");
  }
  // The ad components go while the service is still installed. The global pointer is cleared here
  // because service_ itself is destroyed right after this body.
  ~AdsTest() override {
    Engine::Object::DestroyImmediate(ads_);
    Engine::Services::SetAdMediationService(nullptr);
    GameController::GameMode = GameMode::Undefined;
  }

  // Runs one frame after adding, so the calls a component makes on starting are in the log when
  // this returns.
  template <class T>
  T* Add() {
    T* t = ads_->AddComponent<T>();
    Step();
    return t;
  }

  ScriptedService service_;
  Engine::GameObject* ads_ = nullptr;
};

TEST_F(AdsTest, BannerAndRectangleShareTheOneSlot) {
  ASSERT_EQ(service_.Take(), Strings{"init"});
  Add<Frostline::Ad::Mediation::AdRectangle>();
  Add<Frostline::Ad::Mediation::AdBanner>();
  // A rectangle load is three calls, ending in "hide", so it waits unseen. A banner load is two,
  // ending in "display". The longer lists below are built from these two groups.
  EXPECT_EQ(service_.Take(), (Strings{"load-rect", "display", "hide", "load", "display"}));

  using Frostline::Ad::AdBanner;
  using Frostline::Ad::AdRectangle;
  AdBanner::Show();  // the rectangle owns the slot: take it over
  // "destroy" empties the slot, "load" and "display" are the banner's load, and the last "display"
  // is the Show itself.
  EXPECT_EQ(service_.Take(), (Strings{"destroy", "load", "display", "display"}));
  AdBanner::Show();
  EXPECT_TRUE(service_.Take().empty()) << "a second show does nothing";
  AdBanner::Hide();
  AdBanner::Show();
  EXPECT_EQ(service_.Take(), (Strings{"hide", "display"})) << "shown again without reloading";

  AdBanner::Hide();
  AdRectangle::Show();
  // The first "hide" belongs to AdBanner::Hide. Then the slot is emptied, the rectangle's three
  // load calls follow, and the last "display" undoes the hide that ended the load.
  EXPECT_EQ(service_.Take(), (Strings{"hide", "destroy", "load-rect", "display", "hide", "display"}));
  AdBanner::Show();
  EXPECT_EQ(service_.Take(), (Strings{"destroy", "load", "display", "display"}));

  // No rectangle on a 640 x 960 screen; the banner still shows there.
  const int w = Engine::Screen::width(), h = Engine::Screen::height();
  // Set while the banner owns the slot, so the checks below also show that a refused rectangle
  // does not take it away.
  Engine::Screen::SetSize(640, 960);
  AdBanner::Hide();
  AdRectangle::Show();
  AdRectangle::Load();
  // The one "hide" is the banner's. Neither rectangle call reaches the service, not even to
  // destroy the slot, which is why the banner then needs "display" alone and no load.
  EXPECT_EQ(service_.Take(), Strings{"hide"});
  AdBanner::Show();
  EXPECT_EQ(service_.Take(), Strings{"display"});
  // The screen size is static and would carry over into later tests.
  Engine::Screen::SetSize(w, h);
}

TEST_F(AdsTest, InterstitialCallbacksRunOnceWhateverTheServiceDoes) {
  Add<Frostline::Ad::Mediation::AdInterstitial>();
  EXPECT_EQ(service_.Take(), (Strings{"init", "load-interstitial"}));
  int runs = 0;
  using Frostline::Ad::AdInterstitial;
  // The callback is held while the ad is up: runs is still 0 after the service was told to show.
  AdInterstitial::Show([&] { ++runs; });
  EXPECT_EQ(service_.Take(), Strings{"show-interstitial"});
  EXPECT_EQ(runs, 0);
  service_.InterstitialOpened.OnNext();
  service_.InterstitialClosed.OnNext();
  // A service may report a close twice. The callback is used up by the first, so runs stays at 1,
  // but each close asks for a load, hence two in the log.
  service_.InterstitialClosed.OnNext();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(service_.Take(), (Strings{"load-interstitial", "load-interstitial"})) << "the next one is loaded";

  AdInterstitial::Show([&] { ++runs; });
  // A failed show never opens or closes, so the failure has to run the callback as well, or the
  // caller would wait for ever.
  service_.InterstitialShowFailed.OnNext();
  EXPECT_EQ(runs, 2);

  // None ready: the callback runs at once, the screen is told it is not showing, a load starts.
  service_.interstitialReady = false;
  // Drops the calls of the failed show, so the last check sees the next one alone.
  service_.Take();
  std::vector<bool> showing;
  AdInterstitial::OnStreamShowing().Subscribe([&](bool s) { showing.push_back(s); }).AddTo(*ads_->transform());
  AdInterstitial::Show([&] { ++runs; });
  EXPECT_EQ(runs, 3);
  // The true is followed by a false although no ad opened, so a listener that reacted to the first
  // value is released again.
  EXPECT_EQ(showing, (std::vector<bool>{true, false}));
  EXPECT_EQ(service_.Take(), Strings{"load-interstitial"});
}

TEST_F(AdsTest, AnInterstitialAskedForBeforeTheServiceStartsRunsItsCallbackAtOnce) {
  // The fixture's AdMediation has already started the service. It is replaced by one created with
  // the permission flag off, and the flag must be cleared before that one gets its first frame.
  Engine::Object::DestroyImmediate(Frostline::Ad::Mediation::AdMediation::_Instance.Get()->gameObject());
  Frostline::App::Scene::Init::IsDoneCheckPermission = false;
  Engine::GameObject::Create("AdMediation")->AddComponent<Frostline::Ad::Mediation::AdMediation>();
  Add<Frostline::Ad::Mediation::AdInterstitial>();
  ASSERT_FALSE(Frostline::Ad::Mediation::AdMediation::IsInitialized());
  service_.Take();
  int runs = 0;
  // interstitialReady is still true here, so it is the missing start, not an empty slot, that
  // keeps the ad from being shown.
  Frostline::Ad::AdInterstitial::Show([&] { ++runs; });
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(service_.Take(), Strings{"load-interstitial"}) << "nothing is shown before the service is up";
  Frostline::App::Scene::Init::IsDoneCheckPermission = true;
}

TEST_F(AdsTest, TheRewardCountsOnlyWhenReportedBeforeTheClose) {
  Add<Frostline::Ad::Mediation::AdVideo>();
  bool ready = false;
  Frostline::Ad::AdVideo::OnStream()->Subscribe([&](bool r) { ready = r; }).AddTo(*ads_->transform());
  // The flag answers the query and the event tells the listeners. Nothing in the script links
  // them, so a test has to set both.
  service_.videoAvailable = true;
  service_.RewardedVideoAvailabilityChanged.OnNext(true);
  EXPECT_TRUE(ready);

  int rewards = 0;
  // Shows a video, then fires the named events in the order given. Each play passes a new callback
  // that adds to the same count, so a callback run late by a later play would show up in the
  // total.
  auto play = [&](Strings events) {
    Frostline::Ad::AdVideo::Show([&] { ++rewards; });
    for (const std::string& e : events) {
      if (e == "opened") service_.RewardedVideoOpened.OnNext();
      if (e == "rewarded") service_.RewardedVideoRewarded.OnNext("rewardedVideo");
      if (e == "closed") service_.RewardedVideoClosed.OnNext();
      if (e == "failed") service_.RewardedVideoShowFailed.OnNext();
    }
  };
  play({"opened", "closed"});
  EXPECT_EQ(rewards, 0) << "closed early";
  play({"opened", "closed", "rewarded"});
  EXPECT_EQ(rewards, 0) << "a reward after the close is lost";
  play({"failed"});
  EXPECT_EQ(rewards, 0);
  play({"opened", "rewarded", "closed"});
  // Exactly 1 after four plays: the callbacks of the three unrewarded ones were dropped, not kept
  // for the next reward.
  EXPECT_EQ(rewards, 1);
  EXPECT_GT(Frostline::Instance::ads()->_WatchVideoTime, 0.0f);

  service_.videoAvailable = false;
  service_.Take();
  Frostline::Ad::AdVideo::Show([&] { ++rewards; });
  EXPECT_EQ(service_.Take(), Strings{}) << "no video available: nothing is shown";
}

TEST_F(AdsTest, EverySecondClearShowsAnInterstitialFromANewSave) {
  Add<Frostline::Ad::Mediation::AdInterstitial>();
  ads_->AddComponent<Frostline::App::Presenter::AdInterstitial>();
  GameController& game = *Frostline::Instance::game();
  Step();
  ASSERT_EQ(Frostline::Instance::save()->Game().Ad.InterstitialCount, 0);
  std::vector<bool> shown;
  // From a count of 0, clears one and three show an ad and clear two does not.
  for (int clear = 0; clear < 3; ++clear) {
    // Removes the load that the previous round's close asked for.
    service_.Take();
    game.SetStatus(GameStatus::Play);
    game.SetStatus(GameStatus::Complete);
    const Strings calls = service_.Take();
    shown.push_back(std::find(calls.begin(), calls.end(), "show-interstitial") != calls.end());
    // Sent after the second clear too, where nothing was shown, so that no ad is left open when
    // the next clear comes.
    service_.InterstitialClosed.OnNext();
  }
  EXPECT_EQ(shown, (std::vector<bool>{true, false, true}));
}

// The desktop service: a recording view stands in for the screen.
struct RecordingView : Engine::Services::IHouseAdView {
  // The view keeps the service's callbacks instead of timing anything, so the test decides when an
  // ad ends. The durations are ignored.
  bool banner = false;
  std::function<void()> closeInterstitial;
  std::function<void(bool)> endVideo;
  void SetBanner(bool visible, BannerSize) override { banner = visible; }
  void ShowInterstitial(float, std::function<void()> closed) override { closeInterstitial = std::move(closed); }
  void ShowVideo(float, std::function<void(bool)> ended) override { endVideo = std::move(ended); }
};

TEST(HouseAdServiceTest, StartsLoadsAndReportsLikeAnOutsideService) {
  Engine::Services::HouseAdService::Settings s;
  s.initDelaySec = 0.5f;
  s.loadDelaySec = 1.0f;
  Engine::Services::HouseAdService service(s);
  RecordingView view;
  service.SetView(&view);
  Strings events;
  // Declared after the service and the list, so it is destroyed before both the subjects and the
  // strings its lambdas write to.
  Engine::SubscriptionBag bag;
  service.InterstitialOpened.Subscribe([&] { events.push_back("opened"); }).AddTo(bag);
  service.InterstitialClosed.Subscribe([&] { events.push_back("closed"); }).AddTo(bag);
  service.InterstitialShowFailed.Subscribe([&] { events.push_back("failed"); }).AddTo(bag);
  service.RewardedVideoOpened.Subscribe([&] { events.push_back("video-opened"); }).AddTo(bag);
  service.RewardedVideoRewarded.Subscribe([&](const std::string& p) { events.push_back("rewarded " + p); }).AddTo(bag);
  service.RewardedVideoClosed.Subscribe([&] { events.push_back("video-closed"); }).AddTo(bag);
  service.RewardedVideoAvailabilityChanged.Subscribe([&](bool a) { events.push_back(a ? "available" : "gone"); })
      .AddTo(bag);

  // All requests are made before the first Tick, while the service is still starting. They must be
  // remembered and carried out later, not dropped.
  service.Init("key", {});
  service.LoadBanner(BannerSize::Standard);
  service.DisplayBanner();
  service.LoadInterstitial();
  service.Tick(0.4f);
  EXPECT_FALSE(service.initialized());
  // 0.4 + 0.2 = 0.6 s is past the 0.5 s start but short of the 1.0 s load. The next Tick brings
  // 1.6 s, past both delays together.
  service.Tick(0.2f);
  EXPECT_TRUE(service.initialized());
  EXPECT_FALSE(service.IsInterstitialReady()) << "a load completes a moment later";
  EXPECT_FALSE(view.banner);
  service.Tick(1.0f);
  EXPECT_TRUE(service.IsInterstitialReady());
  EXPECT_TRUE(view.banner);
  EXPECT_EQ(events, Strings{"available"});

  service.ShowInterstitial();
  // The second show comes while the first ad is up: it fails at once and leaves that ad alone, so
  // "failed" stands between "opened" and "closed".
  service.ShowInterstitial();
  ASSERT_TRUE(view.closeInterstitial);
  view.closeInterstitial();
  EXPECT_EQ(events, (Strings{"available", "opened", "failed", "closed"}));

  events.clear();
  service.ShowRewardedVideo();
  // False means the video was ended early, so no reward is sent. The Tick then covers the load of
  // the next video, which becomes available without being asked for.
  view.endVideo(false);
  service.Tick(1.0f);
  service.ShowRewardedVideo();
  view.endVideo(true);
  // The reward is reported before the close, the order in which the game counts it.
  EXPECT_EQ(events, (Strings{"gone", "video-opened", "video-closed", "available", "gone", "video-opened",
                             "rewarded rewardedVideo", "video-closed"}));

  service.DestroyBanner();
  EXPECT_FALSE(view.banner);
}

TEST(HouseAdServiceTest, FillRateAndThePlayersSwitchKeepSlotsEmpty) {
  struct Case {
    float fill;
    bool playerOn;
    bool interstitial, video;
  };
  // A fill rate of 0 empties every slot. The player's switch covers banner and interstitial only,
  // so the third case still has a video.
  for (const Case& c : {Case{1.0f, true, true, true}, Case{0.0f, true, false, false}, Case{1.0f, false, false, true}}) {
    SCOPED_TRACE(testing::Message() << "fill " << c.fill << " player " << c.playerOn);
    Engine::Services::HouseAdService::Settings s;
    s.fillRate = c.fill;
    s.banner = s.interstitial = c.playerOn;
    Engine::Services::HouseAdService service(s);
    RecordingView view;
    service.SetView(&view);
    service.Init("key", {});
    // The delays keep their defaults here: this Tick has to cover the start and the one below the
    // loads.
    service.Tick(1.0f);
    service.LoadBanner(BannerSize::Standard);
    service.DisplayBanner();
    service.LoadInterstitial();
    service.Tick(2.0f);
    EXPECT_EQ(service.IsInterstitialReady(), c.interstitial);
    EXPECT_EQ(service.IsRewardedVideoAvailable(), c.video);
    // The banner shares the interstitial's expectation, as one switch and one fill rate govern
    // both.
    EXPECT_EQ(view.banner, c.interstitial);
  }
}

}  // namespace
}  // namespace FrostlineTest
