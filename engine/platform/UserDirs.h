#pragma once
// The desktop user's well-known folders, as the freedesktop user-dirs convention names them.
// Pictures the player keeps (shared images, screenshots) go under one subfolder of the pictures
// folder so the game never scatters files over it.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class UserDirs {
 public:
  // The subfolder of the pictures folder that holds the game's pictures.
  static constexpr const char* kGameFolder = "Frostline";

  // $XDG_CONFIG_HOME when it is an absolute path, else ~/.config. Empty when no home is known.
  static std::string ConfigHome();
  // $XDG_CACHE_HOME when it is an absolute path, else ~/.cache. Empty when no home is known.
  static std::string CacheHome();

  // The pictures folder: XDG_PICTURES_DIR from $XDG_CONFIG_HOME/user-dirs.dirs (default
  // ~/.config/user-dirs.dirs), else $HOME/Pictures. Empty when no home is known. Not created.
  static std::string PicturesDir();
  // PicturesDir()/Frostline (empty when PicturesDir() is). Not created.
  static std::string GamePicturesDir();

  // Replaces the lookup (tests, --data-dir style sandboxes); std::nullopt restores it.
  static void SetPicturesDirOverride(std::optional<std::string> dir);

  // The XDG_PICTURES_DIR entry of a user-dirs.dirs text. Only the two forms the convention allows
  // are taken: "$HOME/..." (or "$HOME") and an absolute path; anything else (relative paths, other
  // variables, command substitutions) gives std::nullopt, since the file is shell syntax and a
  // value is never to be expanded beyond $HOME.
  static std::optional<std::string> ParsePicturesDir(std::string_view userDirsText, const std::string& home);

 private:
  static inline std::optional<std::string> override_;
};

}  // namespace Engine
