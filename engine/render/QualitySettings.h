#pragma once
// Picture-quality switches the player sets (the settings file, the command line). Optional
// passes that cost a frame's budget ask them each frame, so a change takes effect at once.

namespace Engine {

class QualitySettings {
 public:
  // Planar mirrors (the ice's reflection) render a second view of the scene each frame; off by
  // default, as a software rasteriser cannot afford it at 60 fps.
  static bool reflections() { return reflections_; }
  static void SetReflections(bool on) { reflections_ = on; }

 private:
  static inline bool reflections_ = false;
};

}  // namespace Engine
