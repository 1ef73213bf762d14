/*
 * Maps the game's device calls onto what the desktop has. The share calls all go through one
 * helper, which keeps the picture by way of PictureShelf and then fills the clipboard; the two
 * dialogs build a MessagePopup parameter and show it through the UI manager; reminders go to
 * ReminderSchedule. Answers to a caller travel back through NativeMessage. The override and the
 * request counter are static, so they are shared by the whole run.
 */
#include "game/shell/device/Plugins.h"

#include <algorithm>
#include <cctype>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceServices.h"
#include "game/core/ResourceManager.h"
#include "game/foundation/Instance.h"
#include "game/shell/MessagePopup.h"
#include "game/shell/PopupParam.h"
#include "game/shell/UIManager.h"
#include "game/shell/device/NativeMessage.h"
#include "game/shell/device/PictureShelf.h"
#include "game/shell/device/ReminderSchedule.h"

namespace {

// The id as it may appear in a log line: printable characters only, at most 64 of them.
std::string Printable(const std::string& id) {
  std::string out;
  for (char c : id) {
    if (out.size() >= 64) break;
    // The cast matters: a plain char above 0x7F can be negative, and isprint is undefined for such
    // values.
    out += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
  }
  return out;
}

// Null without a resource manager, so each caller brings its own fallback.
const Frostline::Data::DataAppSettings* Settings() {
  if (auto* res = Frostline::Instance::res()) return res->AppSettings();
  return nullptr;
}

// Where a picture went, on lines short enough for the message popup.
std::string SavedTo(const std::string& path) {
  // "/pics/a.png" becomes three lines: "Picture saved in", "/pics/" and "a.png". The folder keeps
  // its closing slash.
  const size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return "Picture saved:\n" + path;
  return "Picture saved in\n" + path.substr(0, slash + 1) + "\n" + path.substr(slash + 1);
}

bool IsAddress(const std::string& path) { return path.find("http") != std::string::npos; }

// The desktop's share: keep the picture, then hand the text (with the picture's path) to the
// clipboard, and say where both went.
Plugins::Outcome Share(const std::string& text, const std::string& picture) {
  Plugins::Outcome out;
  std::string clip = text;
  if (!picture.empty() && !IsAddress(picture)) {
    const Frostline::Device::PictureResult kept = Frostline::Device::PictureShelf::Keep(picture);
    // A picture that cannot be kept ends the share here, before the clipboard is touched, so the
    // player's earlier clipboard content stays.
    if (!kept.Ok) {
      out.Message = "The picture was not saved: " + kept.Error + ".";
      Engine::Log::Warning("share: " + kept.Error);
      return out;
    }
    out.Path = kept.Path;
    // The line break goes in only when there is text before the path, so a picture shared without
    // a comment leaves just its path.
    clip += (clip.empty() ? "" : "\n") + kept.Path;
  }
  const bool copied = Engine::DeviceServices::Get().SetClipboardText(clip);
  // Ok does not depend on the clipboard; a caller that needs to know whether the text got there
  // must read Copied.
  out.Ok = true;
  out.Copied = copied;
  if (!out.Path.empty())
    out.Message = SavedTo(out.Path) + (copied ? "\n\nThe text and the picture's path\nare on the clipboard." : "");
  else
    out.Message = copied ? "The text is on the clipboard." : "There is no clipboard to put the text on.";
  Engine::Log::Info("share: " + out.Message);
  return out;
}

}  // namespace

// Goes straight to the shelf: the clipboard is left alone and Copied stays false.
Plugins::Outcome Plugins::SaveImage(const std::string& path) {
  Outcome out;
  const Frostline::Device::PictureResult kept = Frostline::Device::PictureShelf::Keep(path);
  out.Ok = kept.Ok;
  out.Path = kept.Path;
  out.Message = kept.Ok ? SavedTo(kept.Path) : "The picture was not saved: " + kept.Error + ".";
  Engine::Log::Info("SaveImage: " + out.Message);
  return out;
}

Plugins::Outcome Plugins::ShareTwitter(const std::string& comment, const std::string& path) {
  return Share(comment, path);
}

void Plugins::ShareFacebook(const std::string&, const std::string&, const std::string&) {}

Plugins::Outcome Plugins::ShareLine(const std::string& comment, const std::string& path) {
  return Share(comment, path);
}

Plugins::Outcome Plugins::ShareInstagram(const std::string& comment, const std::string& path) {
  return Share(comment, path);
}

Plugins::Outcome Plugins::ShareText(const std::string& text) { return Share(text, {}); }

Plugins::Outcome Plugins::ShareTextAndImage(const std::string& text, const std::string& path) {
  return Share(text, path);
}

float Plugins::GetSystemVersion() {
  // The override is optional instead of using a marker value, so any number, even 0, can be
  // forced.
  if (override_) return *override_;
  if (const auto* settings = Settings()) return settings->DesktopSystemVersion;
  return DefaultSystemVersion;
}

void Plugins::SetSystemVersion(std::optional<float> version) { override_ = version; }

std::optional<std::string> Plugins::ReviewPageUrl(const std::string& storeId) {
  // An app id: dot-separated parts of letters, digits and underscores, each starting with a
  // letter. Nothing else reaches the address, so the data cannot change its scheme, host or query.
  if (storeId.empty() || storeId.size() > 150) return std::nullopt;
  // partStart is true while the next character must begin a part. In "com.a1" the dot sets it and
  // raises parts to 2, 'a' clears it, and the digit is then allowed. A leading dot, or two in a
  // row, meets partStart still set and is refused.
  bool partStart = true;
  int parts = 1;
  for (char c : storeId) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '.') {
      if (partStart) return std::nullopt;
      partStart = true;
      ++parts;
    } else if (partStart) {
      // The range test holds the id to ASCII even where the C locale counts higher bytes as
      // letters.
      if (!std::isalpha(u) || u > 0x7F) return std::nullopt;
      partStart = false;
    } else if (!(std::isalnum(u) || c == '_') || u > 0x7F) {
      return std::nullopt;
    }
  }
  // A trailing dot leaves partStart set, and a single part such as "game" leaves parts at 1; both
  // are refused.
  if (partStart || parts < 2) return std::nullopt;
  return std::string(ReviewPageBase) + storeId;
}

void Plugins::ShowReviewPage(const std::string& appleId) {
  // Counted before the id is checked, so requests that open nothing are included.
  ++reviewPageRequests_;
  const auto* settings = Settings();
  const std::string id = settings ? settings->StoreId : std::string();
  const auto url = ReviewPageUrl(id);
  // The id comes from data and may hold anything at this point, so it is logged only through
  // Printable.
  if (!url) {
    Engine::Log::Warning("ShowReviewPage: store id '" + Printable(id) + "' is not an app id; nothing opened");
    return;
  }
  Engine::Log::Info("ShowReviewPage " + Printable(appleId) + ": " + *url);
  Engine::DeviceServices::Get().OpenUrl(*url);
}

int Plugins::ReviewPageRequests() { return reviewPageRequests_; }

void Plugins::ShowAlert(const std::string& title, const std::string& message, const std::string& cancel,
                        const std::string& other, const std::string& receiverName, const std::string& methodName) {
  using Frostline::App::Presenter::MessagePopup;
  // The UI manager is used only if a MessagePopup object exists. Otherwise the caller is answered
  // "0" at once, so that a game flow waiting for the answer is not left hanging.
  auto* ui = Engine::FindObjectOfType<MessagePopup>(true) ? Frostline::Instance::ui() : nullptr;
  if (!ui) {
    Engine::Log::Warning("ShowAlert: no message popup; " + methodName + " answered with cancel");
    Frostline::Device::NativeMessage::Send(receiverName, methodName, "0");
    return;
  }
  const std::string text = title.empty() ? message : title + "\n" + message;
  auto popup = other.empty() ? MessagePopup::GetParamOne(text) : MessagePopup::GetParamTwo(text, {}, {});
  popup->BtnLabel0 = cancel.empty() ? "OK" : cancel;
  popup->BtnLabel1 = other;
  // The callbacks copy the receiver's name rather than hold a pointer. The object is looked up
  // when the button is pressed, so it may be destroyed while the popup is open.
  popup->Callback0 = [receiverName, methodName] { Frostline::Device::NativeMessage::Send(receiverName, methodName, "0"); };
  popup->Callback1 = [receiverName, methodName] { Frostline::Device::NativeMessage::Send(receiverName, methodName, "1"); };
  auto param = std::make_shared<Frostline::Core::UI::PopupParam>();
  param->SetParam(std::move(popup));
  ui->Show("MessagePopup", std::move(param));
}

float Plugins::GetDensity() {
  const float dpi = Engine::Screen::dpi();
  // 320 dpi gives 2. The fallback of 1 also keeps a zero density away from callers that divide by
  // it.
  return dpi > 0.0f ? dpi / 160.0f : 1.0f;
}

float Plugins::GetScreenScale() { return GetDensity(); }

int Plugins::GetNavBarHeight() {
  const auto* settings = Settings();
  // A negative setting is read as no bar.
  return settings ? std::max(0, settings->DesktopNavBarHeight) : 0;
}

int Plugins::GetDeviceScreenWidth() {
  // Starts at zero so that a call which writes no size yields 0, the value for unknown.
  int w = 0, h = 0;
  Engine::DeviceServices::Get().DisplaySize(w, h);
  return w;
}

int Plugins::GetDeviceScreenHeight() {
  int w = 0, h = 0;
  Engine::DeviceServices::Get().DisplaySize(w, h);
  return h;
}

void Plugins::SendLocalNotification(int64_t time, int no, const std::string& title, const std::string& comment,
                                    int64_t /*repeatInterval*/) {
  using Frostline::Device::ReminderSchedule;
  // A negative delay counts as zero, which makes the reminder due at the next ShowDue. Adding a
  // number that is already scheduled replaces that entry.
  ReminderSchedule::Add({no, title, comment, ReminderSchedule::NowMs() + std::max<int64_t>(0, time), OneDayMs});
}

void Plugins::CancelLocalNotification(int no) { Frostline::Device::ReminderSchedule::Cancel(no); }

void Plugins::ShowReviewAndPlusOne(const std::string& comment, const std::string& decide, const std::string& cancel,
                                   const std::string& dontshow) {
  using Frostline::App::Presenter::MessagePopup;
  auto* ui = Engine::FindObjectOfType<MessagePopup>(true) ? Frostline::Instance::ui() : nullptr;
  // There is no receiver to answer here, so unlike ShowAlert a missing popup ends the call
  // silently.
  if (!ui) return;
  auto popup = MessagePopup::GetParamTwo(comment, {}, {});
  // The popup has two answers: "don't show again" and "cancel" both leave it.
  popup->BtnLabel0 = cancel.empty() ? dontshow : cancel;
  popup->BtnLabel1 = decide;
  // Only the deciding button gets an action; leaving needs none. The empty argument affects just
  // the log line, as the store id comes from the settings.
  popup->Callback1 = [] { ShowReviewPage({}); };
  auto param = std::make_shared<Frostline::Core::UI::PopupParam>();
  param->SetParam(std::move(popup));
  ui->Show("MessagePopup", std::move(param));
}

void Plugins::Vibration(int amplitude, int64_t time) {
  if (time <= 0) return;
  // 255 gives full strength and 128 about 0.5; zero or less is raised to 1, about 0.004, so a
  // positive time still asks for a rumble. The ten-second cap also makes the narrowing to 32 bits
  // lossless.
  const float strength = static_cast<float>(std::clamp(amplitude, 1, 255)) / 255.0f;
  Engine::DeviceServices::Get().Rumble(strength, static_cast<uint32_t>(std::min<int64_t>(time, 10'000)));
}

void Plugins::RequestIDFA(Engine::GameObject* go, const std::string& methodName) {
  // The receivers run inside this call, so a caller must be ready for the answer before it asks.
  Frostline::Device::NativeMessage::Send(go, methodName, "none");
}
