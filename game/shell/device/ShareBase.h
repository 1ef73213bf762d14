#pragma once
// What every share control has in common: the share picture's path in the data directory, taking
// a screenshot (without the banner strip) or composing a picture into it, handing it to the
// device bridge's share, and the completion callback, which runs once.

#include <functional>
#include <memory>
#include <string>

#include "engine/core/Behaviour.h"
#include "engine/render/Texture.h"
#include "engine/routine/Routine.h"
#include "game/foundation/Delegates.h"
#include "game/shell/device/Plugins.h"

namespace Frostline::Core {

class ShareBase : public Engine::Behaviour {
 public:
  static constexpr const char* PathDirectory = "images";
  static constexpr const char* Path = "images/share.png";
  static constexpr int ShareImageW = 512;
  static constexpr int ShareImageH = 512;
  // The height of the banner strip cut off the screenshot, in reference pixels.
  static constexpr int FooterHeight = 170;

  // Shares `msg`, with the share picture when `isImage`; cb runs once the share has finished.
  void Twitter(const std::string& msg, bool isImage, Action<> cb);
  // Composes the share picture from a sprite (its texture key), fitted into 512 x 512.
  void CreateShareImage(const std::string& sprite, Action<> cb);
  // Takes the screen at the end of the frame, without the banner strip, as the share picture;
  // cb gets the picture as a texture.
  Engine::RoutineHandle CreateScreenShot(Action<std::shared_ptr<Engine::Texture>> cb);
  // Saves the share picture as the player's own (the desktop's pictures folder).
  Engine::RoutineHandle SavePicture(Action<> cb);
  // The platform's answer that the share has finished.
  void OnCompleteShare(const std::string& activityType);

  static const std::string& SharePath() { return _SharePath; }
  bool IsOpenShare() const { return _IsOpenShare; }
  // What the last share or save told the player.
  const Plugins::Outcome& LastOutcome() const { return last_; }

  // Writes rows (bottom to top, RGBA8) as a PNG; false when the file cannot be written.
  static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba);

 protected:
  // The set-up when the component first runs (once per run for the shared path).
  void Start() override;
  void OnApplicationFocus(bool focused) override;
  // Tells the player where the picture went (or why it did not), in the message popup.
  void Tell(const Plugins::Outcome& outcome);

 private:
  Engine::Routine ScreenShotRoutine(Action<std::shared_ptr<Engine::Texture>> cb);
  Engine::Routine SavePictureRoutine(Action<> cb);

  static inline bool _IsInit = false;
  static inline std::string _SharePath;
  Action<> _CallbackShareComplete;
  bool _IsOpenShare = false;
  Plugins::Outcome last_;
};

}  // namespace Frostline::Core
