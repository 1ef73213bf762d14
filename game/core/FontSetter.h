#pragma once
// Makes a label's font follow the device language: styled labels switch to the Chinese font (and
// its matching style material) on Chinese devices; plain labels take the plain font when one is set.
#include "engine/core/Behaviour.h"

namespace Engine {
class Text;
class Label;
}  // namespace Engine

namespace Frostline::Utility {

class FontSetter : public Engine::Behaviour {
 public:
  // Plain UI label: sets the plain font when TextData has one.
  static void ChangeFont(Engine::Text& label);
  // Styled label, only when the Chinese font is in use: the font becomes the Chinese one and the
  // material "<Chinese font> <style>", where style is the part of the old material's name after its
  // last space (all of it when there is no space).
  static void ChangeFont(Engine::Label& label);

 protected:
  void Start() override;
};

}  // namespace Frostline::Utility
