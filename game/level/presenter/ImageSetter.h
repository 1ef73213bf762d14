#pragma once
// A picture with a Chinese variant: on Chinese devices the image shows the picture keyed as its own
// with "_cn" before the file extension ("Assets/Textures/UI/Logo.png" -> ".../Logo_cn.png"), at that
// picture's native size. Other languages keep the picture.

#include <string>

#include "engine/core/Behaviour.h"

namespace Frostline::App::Presenter {

class ImageSetter : public Engine::Behaviour {
 public:
  // The key of the Chinese variant of `key`.
  static std::string ChineseKey(const std::string& key);

 protected:
  void Awake() override;
};

}  // namespace Frostline::App::Presenter
