#pragma once
// The player's folders as the freedesktop base-directory and user-dirs conventions name them.

#include <string>

namespace Engine::UserDirs {

// $XDG_CONFIG_HOME, else ~/.config; empty when neither is known.
std::string ConfigHome();
// XDG_PICTURES_DIR from the environment or from <config>/user-dirs.dirs, else ~/Pictures; empty when
// there is no home either.
std::string PicturesDir();

}  // namespace Engine::UserDirs
