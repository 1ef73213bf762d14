#include "engine/platform/UserDirs.h"

#include <cstdlib>
#include <fstream>

namespace Engine::UserDirs {

namespace {

std::string Home() {
  const char* home = std::getenv("HOME");
  return home && *home ? home : "";
}

// A value of user-dirs.dirs: "$HOME/Pictures" or an absolute path, in double quotes.
std::string ExpandUserDir(std::string value, const std::string& home) {
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
  if (value.rfind("$HOME", 0) == 0) return home.empty() ? "" : home + value.substr(5);
  return !value.empty() && value[0] == '/' ? value : "";
}

}  // namespace

std::string ConfigHome() {
  if (const char* xdg = std::getenv("XDG_CONFIG_HOME"); xdg && *xdg && xdg[0] == '/') return xdg;
  const std::string home = Home();
  return home.empty() ? "" : home + "/.config";
}

std::string PicturesDir() {
  const std::string home = Home();
  if (const char* env = std::getenv("XDG_PICTURES_DIR"); env && *env) {
    if (std::string dir = ExpandUserDir(env, home); !dir.empty()) return dir;
  }
  if (const std::string config = ConfigHome(); !config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    for (std::string line; std::getline(in, line);) {
      constexpr std::string_view key = "XDG_PICTURES_DIR=";
      if (line.rfind(key, 0) != 0) continue;
      // A folder set to the home itself means "not set up"; pictures would litter the home.
      if (std::string dir = ExpandUserDir(line.substr(key.size()), home); !dir.empty() && dir != home &&
                                                                          dir != home + "/") {
        return dir;
      }
    }
  }
  return home.empty() ? "" : home + "/Pictures";
}

}  // namespace Engine::UserDirs
