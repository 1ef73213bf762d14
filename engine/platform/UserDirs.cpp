/*
 * Works out the user's folders from environment variables and, for pictures, from the text of
 * user-dirs.dirs. PicturesDir takes the override first, then the entry ParsePicturesDir accepts
 * from the file under ConfigHome, then a folder in the home; GamePicturesDir adds the game's
 * subfolder. Apart from the override nothing is remembered between calls, so a changed environment
 * or file shows at the next one.
 */
#include "engine/platform/UserDirs.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace Engine {

namespace fs = std::filesystem;

namespace {

std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

std::string Env(const char* name) {
  const char* v = std::getenv(name);
  return v ? std::string(v) : std::string();
}

}  // namespace

std::optional<std::string> UserDirs::ParsePicturesDir(std::string_view text, const std::string& home) {
  std::optional<std::string> found;
  while (!text.empty()) {
    const size_t eol = text.find('\n');
    std::string_view line = Trim(text.substr(0, eol));
    // The line is cut off before any continue below, or the loop would never end; a last line
    // without a newline leaves the text empty.
    text = eol == std::string_view::npos ? std::string_view() : text.substr(eol + 1);
    constexpr std::string_view key = "XDG_PICTURES_DIR=";
    if (!line.starts_with(key)) continue;
    std::string_view value = line.substr(key.size());
    if (value.size() < 2 || value.front() != '"' || value.back() != '"') {
      // An unquoted value also cancels an earlier good entry, because the last assignment decides.
      found.reset();
      continue;
    }
    value = value.substr(1, value.size() - 2);
    // Inside the quotes only escaped characters are special; a later entry wins, as in the shell.
    std::string path;
    bool ok = true;
    for (size_t i = 0; i < value.size(); ++i) {
      const char c = value[i];
      if (c == '\\' && i + 1 < value.size()) {
        path += value[++i];
      } else if (c == '$' || c == '`' || c == '"') {
        if (c == '$' && i == 0 && value.substr(0, 5) == "$HOME" && (value.size() == 5 || value[5] == '/')) {
          if (home.empty()) ok = false;
          path += home;
          // With home /home/user, $HOME/Art appends /home/user, and this skip plus the loop's ++i
          // moves on to the slash, giving /home/user/Art. $HOMES/Art fails the test above and is
          // refused.
          i += 4;
        } else {
          ok = false;
        }
      } else {
        path += c;
      }
    }
    if (ok && !path.empty() && path.front() == '/')
      found = fs::path(path).lexically_normal().string();
    else
      found.reset();
  }
  // Normalising keeps a trailing slash, so /data/pics/ becomes /data/pics here, while the root /
  // stays whole.
  if (found && found->size() > 1 && found->back() == '/') found->pop_back();
  return found;
}

std::string UserDirs::ConfigHome() {
  const std::string config = Env("XDG_CONFIG_HOME");
  if (!config.empty() && config.front() == '/') return config;
  const std::string home = Env("HOME");
  return home.empty() ? std::string() : home + "/.config";
}

std::string UserDirs::CacheHome() {
  const std::string cache = Env("XDG_CACHE_HOME");
  if (!cache.empty() && cache.front() == '/') return cache;
  const std::string home = Env("HOME");
  return home.empty() ? std::string() : home + "/.cache";
}

std::string UserDirs::PicturesDir() {
  if (override_) return *override_;
  const std::string home = Env("HOME");
  const std::string config = ConfigHome();
  if (!config.empty()) {
    std::ifstream in(config + "/user-dirs.dirs");
    // A file that can't be opened, or one with no accepted entry, falls through to the default
    // below.
    if (in) {
      std::stringstream text;
      text << in.rdbuf();
      if (auto dir = ParsePicturesDir(text.str(), home)) return *dir;
    }
  }
  return home.empty() ? std::string() : home + "/Pictures";
}

std::string UserDirs::GamePicturesDir() {
  const std::string dir = PicturesDir();
  return dir.empty() ? std::string() : (fs::path(dir) / kGameFolder).string();
}

void UserDirs::SetPicturesDirOverride(std::optional<std::string> dir) { override_ = std::move(dir); }

}  // namespace Engine
