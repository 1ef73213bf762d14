// Content names of the holder templates, and the costume keys.
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Format.h"
#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "game/core/res/Holder.h"
#include "game/core/res/Skin.h"

namespace Frostline::App::Game::Res {

// Skin's blocking and deferred loads both take their name from here, so they agree on the asset:
// number 7 gives "Costumes/7", or "CNCostumes/7" when chinese is true.
std::string Skin::Key(int no, bool chinese) {
  return Engine::Format(chinese ? "CNCostumes/{0}" : "Costumes/{0}", no);
}

}  // namespace Frostline::App::Game::Res

FL_TYPE(Frostline::App::Game::Res::MaterialHolder)
FL_TYPE(Frostline::App::Game::Res::SpriteHolder)
FL_TYPE(Frostline::App::Game::Res::MaterialArrayHolder)
FL_TYPE(Frostline::App::Game::Res::TemplateArrayHolder)
