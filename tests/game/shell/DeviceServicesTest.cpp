// The device bridge on the desktop: the review page's address, sharing into the pictures folder
// (and into one that cannot be written), the reminder schedule across pause and resume, and the
// answers sent back to named objects.
#include <gtest/gtest.h>
#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <filesystem>
#include <fstream>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/platform/UserDirs.h"
#include "engine/services/DeviceServices.h"
#include "game/core/PlayerNotice.h"
#include "game/shell/device/LocalNotificationController.h"
#include "game/shell/device/NativeMessage.h"
#include "game/shell/device/Plugins.h"
#include "game/shell/device/ReminderSchedule.h"
#include "game/shell/device/Share.h"
#include "support/GameFixture.h"

namespace {

namespace fs = std::filesystem;
using Engine::RecordingDeviceBackend;
using Frostline::Device::ReminderSchedule;

class DeviceServicesTest : public FrostlineTest::GameFixture {
 protected:
  DeviceServicesTest() {
    backend = std::make_shared<RecordingDeviceBackend>();
    Engine::DeviceServices::Set(backend);
    Engine::UserDirs::SetPicturesDirOverride(pictures.str());
    Frostline::Core::PlayerNotice::SetSink([this](std::string_view line) { told.emplace_back(line); });
  }
  ~DeviceServicesTest() override {
    Engine::DeviceServices::Set(nullptr);
    Engine::UserDirs::SetPicturesDirOverride(std::nullopt);
    Frostline::Core::PlayerNotice::SetSink(nullptr);
    ReminderSchedule::SetClock(nullptr);
    Engine::Application::NotifyPause(false);
  }

  // A small real PNG to share.
  std::string Picture() {
    const std::string path = dataDir() / "shot.png";
    const std::vector<uint8_t> px(4 * 4 * 4, 200);
    EXPECT_TRUE(Frostline::Core::ShareBase::WritePng(path, 4, 4, px));
    return path;
  }

  std::shared_ptr<RecordingDeviceBackend> backend;
  FrostlineTest::TempDirectory pictures;
  std::vector<std::string> told;
};

TEST(ReviewPageUrlTest, OnlyAWellFormedAppIdReachesTheFixedAddress) {
  const std::string base = Plugins::ReviewPageBase;
  EXPECT_EQ(Plugins::ReviewPageUrl("app.frostline.skate"), base + "app.frostline.skate");
  EXPECT_EQ(Plugins::ReviewPageUrl("com.Example_2.game"), base + "com.Example_2.game");
  for (const char* bad : {"", "frostline", ".app.skate", "app..skate", "app.skate.", "1app.skate", "app.2skate",
                          "app.skate&hl=x", "app.skate/../x", "app.skate#x", "https://evil.example/app.x",
                          "app.sk ate", "app.skäte", "app.skate\n", "javascript:alert(1).x"}) {
    EXPECT_EQ(Plugins::ReviewPageUrl(bad), std::nullopt) << bad;
  }
  EXPECT_EQ(Plugins::ReviewPageUrl("a." + std::string(149, 'b')), std::nullopt);
}

TEST_F(DeviceServicesTest, SharePictureIsUprightWhateverTheScreenshotWriterLeftSet) {
  // Rows bottom to top, as the screen is read: a red bottom row under a blue top row.
  const std::vector<uint8_t> px = {255, 0, 0, 255, 0, 0, 255, 255};
  const std::string path = dataDir() / "upright.png";
  for (int flipLeftOn : {0, 1}) {
    SCOPED_TRACE(flipLeftOn);
    stbi_flip_vertically_on_write(flipLeftOn);
    ASSERT_TRUE(Frostline::Core::ShareBase::WritePng(path, 1, 2, px));
    int w = 0, h = 0, n = 0;
    stbi_set_flip_vertically_on_load(0);  // the file as it is: a texture load earlier leaves it on
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read[2], 255) << "the file's first row is the top, blue";
    EXPECT_EQ(read[4], 255) << "its last row the bottom, red";
    stbi_image_free(read);
  }
  stbi_flip_vertically_on_write(0);
}

TEST_F(DeviceServicesTest, ShareKeepsThePictureAndPutsTextAndPathOnTheClipboard) {
  const std::string source = Picture();
  const Plugins::Outcome first = Plugins::ShareTwitter("Skate with me!", source);
  const Plugins::Outcome second = Plugins::ShareTwitter("Again", source);
  ASSERT_TRUE(first.Ok) << first.Message;
  EXPECT_EQ(fs::path(first.Path).parent_path(), fs::path(pictures.str()) / "Frostline");
  EXPECT_EQ(fs::file_size(first.Path), fs::file_size(source));
  EXPECT_NE(first.Path, second.Path) << "a second share must not overwrite the first";
  ASSERT_EQ(backend->clipboard.size(), 2u);
  EXPECT_EQ(backend->clipboard[0], "Skate with me!\n" + first.Path);
  // The player is told the folder and the file name.
  EXPECT_NE(first.Message.find(fs::path(first.Path).parent_path().string()), std::string::npos) << first.Message;
  EXPECT_NE(first.Message.find(fs::path(first.Path).filename().string()), std::string::npos) << first.Message;
  // Text alone, or with an address for a picture: nothing is kept.
  EXPECT_TRUE(Plugins::ShareTwitter("Only text", "").Path.empty());
  EXPECT_TRUE(Plugins::ShareTwitter("Link", "https://example.invalid/a.png").Path.empty());
  EXPECT_EQ(backend->clipboard.back(), "Link");
}

// Without a clipboard (a headless run has none) a text share claims no copy, and the terminal is
// not told of a share that kept nothing.
TEST_F(DeviceServicesTest, ShareWithoutAClipboardSaysSoAndLeavesTheTerminalAlone) {
  backend->hasClipboard = false;
  auto* go = Engine::GameObject::Create("Share");
  auto* share = go->AddComponent<Frostline::Utility::Share>();
  Step(1);
  share->Twitter("Skate with me!", false, [] {});
  const Plugins::Outcome& out = share->LastOutcome();
  EXPECT_TRUE(out.Ok);
  EXPECT_FALSE(out.Copied);
  EXPECT_EQ(out.Message.find("on the clipboard"), std::string::npos) << out.Message;
  EXPECT_TRUE(told.empty()) << told.front();
}

TEST_F(DeviceServicesTest, ShareIntoAnUnwritableFolderIsAClearMessageAndTheCallbackStillRuns) {
  const std::string source = Picture();
  // The pictures folder lies under a plain file, so no folder can be made there (whoever runs).
  { std::ofstream(pictures / "file") << "x"; }
  Engine::UserDirs::SetPicturesDirOverride(pictures / "file");
  const Plugins::Outcome out = Plugins::ShareTwitter("Skate with me!", source);
  EXPECT_FALSE(out.Ok);
  EXPECT_TRUE(out.Path.empty());
  EXPECT_NE(out.Message.find("not saved"), std::string::npos) << out.Message;
  EXPECT_NE(out.Message.find(pictures / "file"), std::string::npos) << out.Message;
  EXPECT_TRUE(backend->clipboard.empty());
  EXPECT_FALSE(Plugins::SaveImage(source).Ok);

  // Through the share control: the player is told, and the completion runs exactly once.
  auto* go = Engine::GameObject::Create("Share");
  auto* share = go->AddComponent<Frostline::Utility::Share>();
  Step(1);
  fs::copy_file(source, Frostline::Core::ShareBase::SharePath(), fs::copy_options::overwrite_existing);
  int completed = 0;
  share->Twitter("Skate with me!", true, [&] { ++completed; });
  Engine::Application::NotifyFocus(false);
  Engine::Application::NotifyFocus(true);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(share->IsOpenShare());
  EXPECT_FALSE(share->LastOutcome().Ok);
  ASSERT_FALSE(told.empty());
  EXPECT_NE(told.back().find("not saved"), std::string::npos);
}

TEST_F(DeviceServicesTest, PauseSchedulesOneRepeatingReminderAndResumeClearsIt) {
  int64_t now = 1'000'000;
  ReminderSchedule::SetClock([&] { return now; });
  auto* go = Engine::GameObject::Create("LocalNotification");
  go->AddComponent<Frostline::Utility::LocalNotificationController>();
  Step(1);
  constexpr int64_t sixHours = 6LL * 3600 * 1000;
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round);
    Engine::Application::NotifyPause(true);
    auto list = ReminderSchedule::Load();
    ASSERT_EQ(list.size(), 1u) << "pausing again schedules it anew, not twice";
    EXPECT_EQ(list[0].DueMs, now + sixHours);
    EXPECT_EQ(list[0].RepeatMs, sixHours);
    StepSeconds(2);
    EXPECT_TRUE(backend->notifications.empty());
    now += sixHours;
    StepSeconds(2);
    ASSERT_EQ(backend->notifications.size(), 1u);
    EXPECT_EQ(backend->notifications[0].title, Frostline::Utility::LocalNotificationController::Title);
    // Asleep for a day: one more reminder, not four, and the next one six hours on.
    now += 4 * sixHours;
    StepSeconds(2);
    EXPECT_EQ(backend->notifications.size(), 2u);
    EXPECT_GT(ReminderSchedule::Load()[0].DueMs, now);
    Engine::Application::NotifyPause(false);
    EXPECT_TRUE(ReminderSchedule::Load().empty());
    EXPECT_FALSE(fs::exists(ReminderSchedule::FilePath()));
    EXPECT_EQ(backend->closed.size(), 2u);
    backend->notifications.clear();
    backend->closed.clear();
  }
}

TEST_F(DeviceServicesTest, NoNotificationServiceLeavesTheScheduleAndPlayGoesOn) {
  backend->hasNotificationService = false;
  ReminderSchedule::Add({1, "t", "x", 0, 1000});
  EXPECT_EQ(ReminderSchedule::ShowDue(10), 1);
  EXPECT_TRUE(backend->notifications.empty());
  EXPECT_EQ(ReminderSchedule::Load().size(), 1u);
}

class Receiver : public Engine::Behaviour, public Frostline::Device::INativeMessageReceiver {
 public:
  void OnNativeMessage(const std::string& method, const std::string& argument) override {
    got.push_back(method + ":" + argument);
  }
  std::vector<std::string> got;
};

TEST_F(DeviceServicesTest, AnswersGoToTheNamedObject) {
  auto* go = Engine::GameObject::Create("Tracker");
  auto* receiver = go->AddComponent<Receiver>();
  Plugins::RequestIDFA(go, "OnIdfa");
  EXPECT_EQ(receiver->got, std::vector<std::string>{"OnIdfa:none"});
  // Without a popup system the alert is answered at once with its cancel.
  Plugins::ShowAlert("Title", "Message", "Cancel", "Other", "Tracker", "OnAlert");
  EXPECT_EQ(receiver->got.back(), "OnAlert:0");
  EXPECT_FALSE(Frostline::Device::NativeMessage::Send("Nobody", "OnAlert", "0"));
}

}  // namespace
