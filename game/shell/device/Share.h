#pragma once
// The share button: a click shares the game's share text with a picture of the screen (the banner
// strip cut off). The other operations are for test screens.

#include <string>

#include "engine/assets/TypeInfo.h"
#include "engine/core/Ref.h"
#include "engine/ui/RawImage.h"
#include "game/shell/device/ShareBase.h"

namespace Frostline::Utility {

class Share : public Core::ShareBase {
 public:
  static constexpr const char* TextId = "Share";
  // Fixed texts for the test operations, each with a dummy hashtag and a download-link placeholder.
  static constexpr const char* TextCommon = " #テスト https://example.invalid/download";
  static constexpr const char* Text1 = "テキストだけのシェア #テスト https://example.invalid/download";
  static constexpr const char* Text2 = "画像つきのシェア #テスト https://example.invalid/download";
  static constexpr const char* Text3 = "スクリーンショットのシェア #テスト https://example.invalid/download";

  FL_FIELDS(_SpriteShare, _ImageSS)
  std::string _SpriteShare;              // texture key of the picture composed for sharing
  Engine::Ref<Engine::RawImage> _ImageSS;  // shows the last screenshot

  void OnTwitterTextOnly();
  void OnTwitterTextAndImage();
  void OnTwitterTextAndSS();
  void OnSavePicture();
  void OnShareText();
  void OnShareTextAndImage();

  // What a click does: screenshot, then share the "Share" text with it.
  void ShareScreen();

 protected:
  void Start() override;

 private:
  std::shared_ptr<Engine::Texture> shot_;  // kept while _ImageSS shows it
};

}  // namespace Frostline::Utility
