/*
 * Connects a button and a set of handlers with fixed texts to the share operations of ShareBase
 * and Plugins. Where a picture is involved it has to exist first, so the share runs inside the
 * callback of the capture or image step, not after the call that starts it.
 */
#include "game/shell/device/Share.h"

#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/render/UIRenderGraphics.h"
#include "engine/ui/Button.h"
#include "game/core/TextData.h"
#include "game/shell/ButtonExtension.h"

namespace Frostline::Utility {

namespace {

void LogDone(const char* what) { Engine::Log::Info(std::string("share test ") + what + " done"); }

}  // namespace

void Share::Start() {
  ShareBase::Start();
  // Without a Button on the object nothing is subscribed, and the other handlers still work.
  if (auto* btn = GetComponent<Engine::Button>()) {
    // A phone shares the text alone and lets the share sheet add a picture; the desktop keeps a
    // picture of the screen for the player to post.
    Ext::ButtonExtension::ClickObservable(*btn).Subscribe([this] { ShareScreen(); }).AddTo(*this);
  }
}

void Share::ShareScreen() {
  CreateScreenShot([this](std::shared_ptr<Engine::Texture> shot) {
    // A null shot means the capture gave no picture, and the text is shared alone.
    Twitter(TextData::Get(TextId), shot != nullptr, [] {});
  });
}

void Share::OnTwitterTextOnly() { Twitter(Text1, false, [] { LogDone("text"); }); }

void Share::OnTwitterTextAndImage() {
  CreateShareImage(_SpriteShare, [this] { Twitter(Text2, true, [] { LogDone("text and image"); }); });
}

void Share::OnTwitterTextAndSS() {
  CreateScreenShot([this](std::shared_ptr<Engine::Texture> shot) {
    Twitter(Text3, shot != nullptr, [] { LogDone("text and screenshot"); });
    // The image gets a handle made from a bare pointer, so the member must hold the texture while
    // it is displayed. The move comes first because the handle is taken from shot_.
    shot_ = std::move(shot);
    if (Engine::RawImage* image = _ImageSS.Get()) image->textureHandle = Engine::UIRenderGraphics::Handle(shot_.get());
  });
}

void Share::OnSavePicture() {
  SavePicture([] { LogDone("save picture"); });
}

void Share::OnShareText() { Tell(Plugins::ShareText(Text1)); }

void Share::OnShareTextAndImage() {
  // SharePath is read in the callback, once the image has been made.
  CreateShareImage(_SpriteShare, [this] { Tell(Plugins::ShareTextAndImage(Text3, SharePath())); });
}

}  // namespace Frostline::Utility

FL_TYPE(Frostline::Utility::Share)
