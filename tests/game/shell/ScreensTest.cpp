// The title, result, failure and review screens on the shipped stage scene, driven by the game
// controller's status and by pointer input as a player gives it.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>

#include "UIShellFixture.h"
#include "app/SaveCommand.h"
#include "engine/assets/AssetSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Texture.h"
#include "engine/rx/Rx.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "game/core/GameController.h"
#include "game/core/ResourceManager.h"
#include "game/core/SaveManager.h"
#include "game/core/SoundManager.h"
#include "game/core/TextData.h"
#include "game/core/scene/Stage.h"
#include "game/foundation/IObservableEx.h"
#include "game/foundation/Instance.h"
#include "game/shell/Failed.h"
#include "game/shell/Result.h"
#include "game/shell/Review.h"
#include "game/shell/Top.h"
#include "game/shell/shop/ShopScreen.h"
#include "game/shell/ads/AdInterstitial.h"
#include "game/shell/device/Plugins.h"
#include "game/shell/device/ReviewService.h"

namespace FrostlineTest {
namespace {

using Frostline::App::GameMode;
using Frostline::App::GameStatus;
using Frostline::App::Manager::GameController;
using Frostline::App::Manager::GameData;
using Frostline::App::Presenter::Failed;
using Frostline::App::Presenter::Result;
using Frostline::App::Presenter::Review;
using Frostline::App::Presenter::Top;
using Frostline::App::Scene::Stage;
using Frostline::App::Scene::StageAction;
namespace Instance = Frostline::Instance;

// Stands in for the progress map: its end is fired by the test.
class FakeMap : public Engine::Behaviour, public Frostline::Utility::IObservableEx<Engine::Unit> {
 public:
  // Hands out the subject itself, so `end.OnNext` in a test reaches the subscriber during that
  // call, with no frame in between.
  Engine::Observable<Engine::Unit> OnStream() override { return end; }
  Engine::Subject<Engine::Unit> end;
};

// An interstitial backend that holds the callback until the test closes the advertisement.
class FakeInterstitial : public Frostline::Ad::AdInterstitial {
 public:
  int shows = 0;
  Frostline::Action<> pending;
  // The callback is moved out before it runs, so a second Finish does nothing and a ShowAd made
  // from inside the callback can store its own without losing it.
  void Finish() {
    auto cb = std::move(pending);
    pending = nullptr;
    if (cb) cb();
  }

 protected:
  // Holds one callback at a time: a second call before Finish replaces the first, which then never
  // runs.
  void ShowAd(Frostline::Action<> cb) override {
    ++shows;
    pending = std::move(cb);
  }
};

// A bare screen in this namespace, separate from the shipped ShopScreen. It is opened under its
// name and brings none of the shop's contents.
class ShopScreen : public Frostline::Core::UI::UIBase {};

// A store review service that succeeds.
class FakeReviewBackend : public Frostline::Device::IReviewBackend {
 public:
  int requests = 0;
  int launches = 0;
  // Answers inside the call, so request and launch complete without extra frames. The token is
  // checked again at launch to show that the same info was passed on.
  void RequestReviewFlow(Frostline::Action<const Frostline::Device::ReviewRequest&> done) override {
    ++requests;
    Frostline::Device::ReviewRequest answer;
    answer.IsSuccessful = true;
    answer.Info.Token = "t";
    done(answer);
  }
  void LaunchReviewFlow(const Frostline::Device::ReviewInfo& info, Frostline::Action<> done) override {
    EXPECT_EQ(info.Token, "t");
    ++launches;
    done();
  }
};

class ScreensTest : public UIShellFixture {
 protected:
  // The game mode, text table, system version and review backend are static and outlive a test, so
  // they are cleared both before and after each one.
  ScreensTest() { Reset(); }
  ~ScreensTest() override {
    // Ends the subscription first, because its lambda writes to counters of this object.
    actions_.Dispose();
    Reset();
  }
  static void Reset() {
    GameController::GameMode = GameMode::Undefined;
    Frostline::Utility::TextData::ResetForRun();
    // No value means no override, so the version comes from the app settings again.
    Plugins::SetSystemVersion(std::nullopt);
    Frostline::Device::ReviewService::SetBackend(nullptr);
  }

  // Writes the save as `prepare` leaves it and loads the stage scene (with a stand-in progress
  // map unless told otherwise). The scene is held: leaving it is only counted.
  void Load(const std::function<void(GameData&)>& prepare, bool withMap = true) {
    auto* save = Instance::save();
    // These defaults come before `prepare`, so a test can still replace them, as the bonus test
    // does with PlayingMode.
    save->Game().PlayingMode = GameMode::Default;
    save->Game().PlayingStageNo = 1;
    prepare(save->Game());
    // The save has to be written before the scene loads, as the stage starts from what it holds.
    ASSERT_TRUE(save->Save());
    Engine::Scenes::Loader().LoadSceneNow("Stage", Engine::LoadSceneMode::Single);
    // The screens are tested against the ad backends each test makes; the scene's own go.
    if (auto* ads = Engine::GameObject::Find("Ads")) Engine::Object::DestroyImmediate(ads);
    result = Engine::FindObjectOfType<Result>();
    ASSERT_NE(result, nullptr);
    if (withMap) {
      map = result->_RootMap->gameObject()->AddComponent<FakeMap>();
    } else {
      // A test loaded this way must not call CompleteAndEndMap, which fires the end through this
      // pointer.
      map = nullptr;
      // Take the shipped map out, so the screen has no end stream to wait for.
      while (auto* real = result->_RootMap->GetComponentInChildren<Frostline::Utility::IObservableEx<Engine::Unit>>(true))
        Engine::Object::DestroyImmediate(dynamic_cast<Engine::Component*>(real)->gameObject());
    }
    Step(3);  // the presenters have started; the controller is in Top / BonusStart
    stage = Engine::FindObjectOfType<Stage>();
    ASSERT_NE(stage, nullptr);
    // The second function answers false each time, so this cleanup never counts as finished and
    // the stage stays loaded while the test counts its actions.
    stage->AddCleanupList({[] {}, [] { return false; }});
    // Reset with each Load, because several tests load the stage repeatedly in a loop and expect
    // counts for that round only.
    next = reload = 0;
    actions_ = stage->OnActionObservable().Subscribe([this](StageAction a) {
      if (a == StageAction::Next) ++next;
      if (a == StageAction::Reload) ++reload;
    });
  }
  // Looks the controller up at each call, so no pointer to it is kept from one Load to the next.
  static GameController& Game() { return *Instance::game(); }
  static Engine::Vector2 ScreenPoint(Engine::GameObject* go) {
    return Engine::RectTransformUtility::WorldToScreenPoint(nullptr, go->transform()->position());
  }
  Engine::GameObject* NextButton() const { return result->_Next.Get(); }
  // Completes the stage and waits until the result screen is open and its map has ended.
  void CompleteAndEndMap() {
    Game().SetStatus(GameStatus::Complete);
    StepSeconds(0.6);
    ASSERT_TRUE(result->IsShow());
    map->end.OnNext(Engine::Unit{});
    Step();
  }

  Result* result = nullptr;
  FakeMap* map = nullptr;
  Stage* stage = nullptr;
  int next = 0;
  int reload = 0;
  Engine::Subscription actions_;
};

TEST_F(ScreensTest, ResultOpensAfterItsDelayWithItsLabelAndAnInterstitialFromStageThree) {
  struct Case {
    int level;
    bool gold;
    bool ad;
    double delay;
  };
  for (Case c : {Case{1, false, false, 0.5}, Case{2, true, false, 2.3}, Case{3, false, true, 0.5},
                 Case{4, true, true, 2.3}}) {
    SCOPED_TRACE(c.level);
    Load([&](GameData& d) { d.StageDisplayNo = c.level; });
    result->_ShowInterstitial = true;  // the shipped scene leaves interstitials to another trigger
    // Created after Load, which replaces the scene and destroys the Ads object; a backend made
    // earlier would not be the one in use.
    auto* ad = Engine::GameObject::Create("Interstitial")->AddComponent<FakeInterstitial>();
    Step();
    Game().IsGold = c.gold;
    Game().SetStatus(GameStatus::Complete);
    // Stops 0.05 seconds short, and the next wait goes 0.05 past: 0.45 and 0.55 for an ordinary
    // run, 2.25 and 2.35 for gold.
    StepSeconds(c.delay - 0.05);
    EXPECT_FALSE(result->IsShow());
    EXPECT_EQ(ad->shows, 0);
    StepSeconds(0.1);
    EXPECT_EQ(ad->shows, c.ad ? 1 : 0);
    // With an advertisement due, the delay ends in the advertisement and the screen stays shut
    // until its callback runs.
    EXPECT_EQ(result->IsShow(), !c.ad);
    if (c.ad) {
      ad->Finish();  // the screen opens when the advertisement has closed
      EXPECT_TRUE(result->IsShow());
    }
    EXPECT_EQ(result->_TransExcellent->gameObject()->activeSelf(), !c.gold);
    EXPECT_EQ(result->_TransPerfect->gameObject()->activeSelf(), c.gold);
    EXPECT_TRUE(result->_RootMap->gameObject()->activeSelf());
    EXPECT_TRUE(result->_RootGetMoney->gameObject()->activeSelf());
  }
}

TEST_F(ScreensTest, ResultStaysShutWhenTheStatusMovesOnBeforeItsDelay) {
  Load([](GameData& d) { d.StageDisplayNo = 1; });
  Game().SetStatus(GameStatus::Complete);
  StepSeconds(0.3);
  // Comes 0.3 seconds into the 0.5 second delay. The following second runs well past the planned
  // opening, so an opening that was not dropped would show.
  Game().SetStatus(GameStatus::GameOver);
  StepSeconds(1.0);
  EXPECT_FALSE(result->IsShow());
}

// After levels 3, 6 and 9 a bonus stage follows: the map's end goes straight on.
TEST_F(ScreensTest, MapEndShowsTheNextButtonOrGoesStraightOnToTheBonusStage) {
  for (int level : {1, 2, 3, 4, 6, 9}) {
    SCOPED_TRACE(level);
    Load([&](GameData& d) { d.StageDisplayNo = level; });
    // Level 3 gives 3 % 3 == 0 and goes to the bonus stage; level 4 leaves 1 and shows the button.
    const bool bonus = level % 3 == 0;
    Game().SetStatus(GameStatus::Complete);
    StepSeconds(0.6);
    ASSERT_TRUE(result->IsShow());
    EXPECT_EQ(Game().NextGameMode, bonus ? GameMode::Bonus : GameMode::Default);
    EXPECT_FALSE(NextButton()->activeSelf());
    map->end.OnNext(Engine::Unit{});
    // Read without a step: the end of the map has to show the button, or send Next, within OnNext
    // itself.
    EXPECT_EQ(NextButton()->activeSelf(), !bonus);
    EXPECT_EQ(next, bonus ? 1 : 0);
  }
}

TEST_F(ScreensTest, WithoutAMapTheNextButtonShowsWhenTheScreenOpens) {
  // Passing false removes the shipped map, so no end event will come and the button has to appear
  // with the screen itself.
  Load([](GameData& d) { d.StageDisplayNo = 2; }, false);
  Game().SetStatus(GameStatus::Complete);
  StepSeconds(0.6);
  EXPECT_TRUE(result->IsShow());
  EXPECT_TRUE(NextButton()->activeInHierarchy());
}

TEST_F(ScreensTest, BonusStageNeverOpensTheResultScreen) {
  Load([](GameData& d) {
    d.PlayingMode = GameMode::Bonus;
    d.StageDisplayNo = 4;
  });
  EXPECT_FALSE(result->_RootMap->gameObject()->activeSelf());
  EXPECT_FALSE(result->_RootGetMoney->gameObject()->activeSelf());
  EXPECT_FALSE(Engine::FindObjectOfType<Top>()->IsShow());
  Game().SetStatus(GameStatus::Complete);
  // SetStatus(Complete) does not stay on Complete in a bonus stage: the status already reads
  // NewCostume when the call returns.
  EXPECT_EQ(Game().Status(), GameStatus::NewCostume);
  // Longer than the 2.3 seconds of a gold run, so neither delay can still be pending.
  StepSeconds(3.0);
  EXPECT_FALSE(result->IsShow());
}

TEST_F(ScreensTest, OnlyTheFirstClickOfTheNextButtonLeavesTheStage) {
  Load([](GameData& d) { d.StageDisplayNo = 1; });
  CompleteAndEndMap();
  ASSERT_TRUE(NextButton()->activeInHierarchy());
  StepSeconds(0.4);  // the fade-in has ended
  Tap(ScreenPoint(NextButton()));
  EXPECT_EQ(next, 1);
  // With the throttle over, only the button's own rule of acting once can hold back the second
  // tap.
  StepSeconds(0.3);  // past the click throttle
  Tap(ScreenPoint(NextButton()));
  EXPECT_EQ(next, 1);
}

TEST_F(ScreensTest, FailureScreenIgnoresTheReleaseOfAFingerAlreadyDown) {
  Load([](GameData& d) { d.StageDisplayNo = 2; });
  auto* failed = Engine::FindObjectOfType<Failed>();
  const Engine::Vector2 p{200, 300};
  Game().SetStatus(GameStatus::Play);
  // The finger goes down during play, before the failure screen exists for the player, and stays
  // down while it opens.
  Press(p);
  Step();
  Game().SetStatus(GameStatus::GameOver);
  // The screen opens between 1.1 and 1.25 seconds after GameOver, and the two waits enclose that
  // moment.
  StepSeconds(1.1);
  EXPECT_FALSE(failed->IsShow());
  StepSeconds(0.15);
  ASSERT_TRUE(failed->IsShow());
  EXPECT_TRUE(failed->IsTouching());
  // Lifting the old finger only clears the touching state. A full press and release afterwards is
  // what asks for the reload.
  Release(p);
  Step();
  EXPECT_EQ(reload, 0);
  EXPECT_FALSE(failed->IsTouching());
  Tap(p);
  EXPECT_EQ(reload, 1);
}

TEST_F(ScreensTest, FailureScreenRetriesOnTheFirstTapWhenNoFingerWasDown) {
  Load([](GameData& d) { d.StageDisplayNo = 2; });
  auto* failed = Engine::FindObjectOfType<Failed>();
  Game().SetStatus(GameStatus::GameOver);
  // Past the 1.25 seconds by which the screen is known to be open. With no finger down there is
  // nothing to wait for, so the first tap reloads.
  StepSeconds(1.3);
  ASSERT_TRUE(failed->IsShow());
  EXPECT_FALSE(failed->IsTouching());
  Tap({320, 500});
  EXPECT_EQ(reload, 1);
}

// Goes through what must hold a tap back, one after another: a button, a layered scene, then the
// lock. The free tap comes last because it leaves the Top status the other checks rely on.
TEST_F(ScreensTest, TitleStartsPlayOnlyOnAFreeTap) {
  Load([](GameData& d) { d.StageDisplayNo = 2; });
  auto* top = Engine::FindObjectOfType<Top>();
  ASSERT_TRUE(top->IsShow());
  ASSERT_EQ(Game().Status(), GameStatus::Top);
  StepSeconds(0.4);

  // The shop button is a touch-guarded control; with no shop screen its lock comes straight off.
  if (auto* real = Engine::FindObjectOfType<Frostline::App::Game::Shop::ShopScreen>(true))
    Engine::Object::DestroyImmediate(real->gameObject());
  Tap(ScreenPoint(top->_BtnShop->gameObject()));
  EXPECT_EQ(Game().Status(), GameStatus::Top);
  EXPECT_FALSE(top->IsLock());

  // A layered scene over the stage.
  Game().IsOverrideScene = true;
  Tap({320, 500});
  EXPECT_EQ(Game().Status(), GameStatus::Top);
  Game().IsOverrideScene = false;

  // With a shop screen present the lock holds until it closes.
  MakeCanvas(30);
  auto* shop = MakeScreen<ShopScreen>("ShopScreen", false, {},
                                      Engine::FindObjectOfType<Engine::Canvas>()->gameObject());
  Step();
  // Leaves time for the click throttle, as the same shop button was tapped earlier in this test.
  StepSeconds(0.2);
  Tap(ScreenPoint(top->_BtnShop->gameObject()));
  EXPECT_TRUE(shop->IsShow());
  EXPECT_TRUE(top->IsLock());
  Tap({320, 500});
  EXPECT_EQ(Game().Status(), GameStatus::Top);
  // The lock comes off during Close, without a step, so the same point that was ignored just
  // before now starts play.
  shop->Close();
  EXPECT_FALSE(top->IsLock());

  Tap({320, 500});
  EXPECT_EQ(Game().Status(), GameStatus::Play);
  // The title fades out after play has begun. Its root is switched off only at the end of that
  // fade.
  StepSeconds(0.4);
  EXPECT_FALSE(top->IsShow());
  EXPECT_FALSE(top->RootObject()->activeSelf());
}

TEST_F(ScreensTest, TitleSwitchesShowTheSavedSoundSwitchesAndWriteEachFlip) {
  // Set before Load, whose Save writes the whole save; Load changes only the game part, so this
  // switch reaches the file.
  Instance::save()->Config().IsBgm = false;  // a player who turned the music off last time
  Load([](GameData& d) { d.StageDisplayNo = 2; });
  auto* music = Engine::GameObject::Find("MusicSwitch");
  auto* sound = Engine::GameObject::Find("SoundSwitch");
  ASSERT_NE(music, nullptr);
  ASSERT_NE(sound, nullptr);
  auto sprite = [](Engine::GameObject* go) { return go->GetComponent<Engine::Image>()->sprite; };
  EXPECT_EQ(sprite(music), "Assets/Textures/UI/MusicOff.png");
  EXPECT_EQ(sprite(sound), "Assets/Textures/UI/SoundOn.png");
  StepSeconds(0.4);
  // Reads the save folder through the save command instead of the live config, so a flip that was
  // never written to disk fails the test.
  auto saved = [this] {
    std::ostringstream json, err;
    EXPECT_EQ(Frostline::SaveCommand::Show(dataDir_.str(), json, err), 0) << err.str();
    const auto j = Engine::Json::parse(json.str(), nullptr, false);
    return std::pair<bool, bool>{j["Config"]["IsBgm"].get<bool>(), j["Config"]["IsSe"].get<bool>()};
  };

  Tap(ScreenPoint(music));
  EXPECT_EQ(Game().Status(), GameStatus::Top) << "a switch is no tap to start";
  EXPECT_EQ(sprite(music), "Assets/Textures/UI/MusicOn.png");
  // Only the music value flips; the sound effects stay on until their own switch is tapped.
  EXPECT_EQ(saved(), (std::pair<bool, bool>{true, true}));
  EXPECT_EQ(Instance::sound()->BgmConfigVolume(), 1.0f) << "the music comes back at once";

  StepSeconds(0.4);
  Tap(ScreenPoint(sound));
  EXPECT_EQ(Game().Status(), GameStatus::Top);
  EXPECT_EQ(sprite(sound), "Assets/Textures/UI/SoundOff.png");
  EXPECT_EQ(saved(), (std::pair<bool, bool>{true, false}));
  EXPECT_TRUE(Instance::sound()->IsDisableSe());

  // A quick click: press and release arrive in one frame, and that is still no tap to start.
  StepSeconds(0.4);
  // Both events are queued before a step, so the switch must claim the touch even though no frame
  // ever sees the finger held down.
  Press(ScreenPoint(sound));
  Release(ScreenPoint(sound));
  Step(2);
  EXPECT_EQ(Game().Status(), GameStatus::Top);
  EXPECT_EQ(sprite(sound), "Assets/Textures/UI/SoundOn.png");
}

// The title's wordmark is a picture: Chinese devices get its Chinese variant, each at its own size.
TEST_F(ScreensTest, TheTitleShowsTheWordmarkOfThePlayersLanguage) {
  for (auto [lang, key] : {std::pair{Engine::SystemLanguage::English, "Assets/Textures/UI/Logo.png"},
                           std::pair{Engine::SystemLanguage::ChineseSimplified, "Assets/Textures/UI/Logo_cn.png"}}) {
    SCOPED_TRACE(key);
    // Set before Load, because the wordmark has to match the language when the title first shows.
    Engine::Application::SetSystemLanguage(lang);
    Load([](GameData&) {});
    auto* top = Engine::FindObjectOfType<Top>();
    ASSERT_TRUE(top->IsShow());
    Engine::Transform* title = top->RootObject()->transform()->Find("Title");
    ASSERT_NE(title, nullptr);
    auto* image = title->gameObject()->GetComponent<Engine::Image>();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->sprite, key);
    auto picture = Engine::Assets::Load<Engine::Texture>(key, title->gameObject());
    ASSERT_TRUE(picture);
    const Engine::Rect box = static_cast<Engine::RectTransform*>(title)->rect();
    // The box must equal the picture's pixel size, so a variant with other proportions is not
    // stretched into the box of the first.
    EXPECT_FLOAT_EQ(box.width, static_cast<float>(picture->width()));
    EXPECT_FLOAT_EQ(box.height, static_cast<float>(picture->height()));
  }
  // The language is global, so English is put back for the tests that follow.
  Engine::Application::SetSystemLanguage(Engine::SystemLanguage::English);
}

TEST_F(ScreensTest, ReviewUsesTheStoreFlowFromVersion21AndTheOwnPromptBelow) {
  struct Case {
    float version;
    bool storeSucceeds;
  };
  // Version 20 shows the game's own prompt, 21 is the first to use the store, and 30 has no store
  // backend and gets an error.
  for (Case c : {Case{20.0f, true}, Case{21.0f, true}, Case{30.0f, false}}) {
    SCOPED_TRACE(c.version);
    Plugins::SetSystemVersion(c.version);
    // Created in each case, even when it is not installed, so its counters can be read as zero
    // there.
    auto store = std::make_shared<FakeReviewBackend>();
    if (c.storeSucceeds) {
      Frostline::Device::ReviewService::SetBackend(store);
    } else {
      Frostline::Device::ReviewService::SetBackend(nullptr);  // the desktop's: an error
    }
    Load([](GameData& d) { d.StageDisplayNo = 5; });
    auto* review = Engine::FindObjectOfType<Review>();
    ASSERT_EQ(review->_Triggers.size(), 1u);
    Game().SetStatus(GameStatus::Complete);
    StepSeconds(0.6);
    // Nothing until the trigger (the next button) shows.
    EXPECT_EQ(store->requests, 0);
    EXPECT_FALSE(review->_Root->gameObject()->activeSelf());
    map->end.OnNext(Engine::Unit{});
    Step(2);
    const bool own = c.version < 21.0f;
    EXPECT_EQ(review->_Root->gameObject()->activeSelf(), own);
    // One request is expected only for version 21. Version 20 never asks the store, and at 30 the
    // error comes from elsewhere, so this backend sees nothing.
    EXPECT_EQ(store->requests, own || !c.storeSucceeds ? 0 : 1);
    EXPECT_EQ(store->launches, store->requests);
    // A failed store flow also counts as done, and the own prompt does not step in for it.
    EXPECT_EQ(review->IsInAppReviewDone(), !own);
    if (own) {
      // The count is not reset between cases, so the click is measured against the value just
      // before it.
      const int pages = Plugins::ReviewPageRequests();
      StepSeconds(0.2);
      Click(review->_BtnDecide.Get());
      EXPECT_EQ(Plugins::ReviewPageRequests(), pages + 1);
      EXPECT_FALSE(review->_Root->gameObject()->activeSelf());
    }
  }
}

TEST_F(ScreensTest, ReviewWaitsForAListedStageNumber) {
  // Below 21 a prompt would show on screen, so its absence can be put down to the stage number.
  // Level 4 does show the next button, which rules out a missing trigger.
  Plugins::SetSystemVersion(20.0f);
  Load([](GameData& d) { d.StageDisplayNo = 4; });
  auto* review = Engine::FindObjectOfType<Review>();
  CompleteAndEndMap();
  Step(3);
  EXPECT_FALSE(review->_Root->gameObject()->activeSelf());
}

// The prompt waits for the next button, which a level followed by a bonus stage never shows.
TEST_F(ScreensTest, ReviewStagesAreNeverFollowedByABonusStage) {
  auto data = Engine::Assets::Load<Frostline::Data::DataSystem>("DataSystem", canvas);
  ASSERT_TRUE(data);
  // An empty list would let the loop below pass without checking a single number.
  EXPECT_FALSE(data->ReviewStageNo.empty());
  for (int no : data->ReviewStageNo) EXPECT_NE(no % 3, 0) << no;
}

TEST_F(ScreensTest, InterstitialWithoutABackendRunsItsCallbackAtOnce) {
  int runs = 0;
  // A backend left over from another test would hold the callback, so its absence is made sure of
  // first.
  ASSERT_EQ(Frostline::Ad::AdInterstitial::Backend(), nullptr);
  Frostline::Ad::AdInterstitial::Show([&] { ++runs; });
  EXPECT_EQ(runs, 1);
}

TEST_F(ScreensTest, SystemVersionComesFromTheAppSettingsUnlessOverridden) {
  EXPECT_EQ(Plugins::GetSystemVersion(), Instance::res()->AppSettings()->DesktopSystemVersion);
  // The desktop default has to be 21 or more, which puts it on the store flow rather than the
  // game's own prompt.
  EXPECT_GE(Plugins::GetSystemVersion(), 21.0f);
  Plugins::SetSystemVersion(19.0f);
  EXPECT_EQ(Plugins::GetSystemVersion(), 19.0f);
}

}  // namespace
}  // namespace FrostlineTest
