/*
 * Keeps process-wide settings and state in one lazily built AppState that the Application and
 * Screen functions read and write. The data path and system language are worked out from the
 * environment on first request and then kept, unless a setter supplied a value earlier. Quit only
 * records a request for the host to poll, while pause and focus changes are stored and then passed
 * to the current world, if there is one.
 */
#include "engine/core/Application.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace Engine {

namespace fs = std::filesystem;

namespace {
struct AppState {
  std::string dataDir;
  std::string contentDir;
  SystemLanguage language = SystemLanguage::Unknown;
  bool languageSet = false;
  bool headless = false;
  bool quit = false;
  int exitCode = 0;
  bool focused = true;
  bool paused = false;
  int targetFrameRate = -1;
  int screenWidth = 640;
  int screenHeight = 1136;
  float dpi = 326.0f;
  Rect safeArea{0, 0, 640, 1136};
  bool safeAreaSet = false;
};
// A function-local static is built on the first call, so code running during static initialisation
// can already use it.
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

const std::string& Application::persistentDataPath() {
  AppState& s = S();
  // An empty dataDir means not chosen yet, so SetDataDir with an empty string brings this lookup
  // back. Variables that are set but empty count as unset, and the temp directory is the last
  // resort.
  if (s.dataDir.empty()) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    if (xdg && *xdg) {
      s.dataDir = (fs::path(xdg) / "frostline").string();
    } else if (home && *home) {
      s.dataDir = (fs::path(home) / ".local" / "share" / "frostline").string();
    } else {
      s.dataDir = (fs::temp_directory_path() / "frostline").string();
    }
  }
  return s.dataDir;
}

std::string Application::internalDataPath() { return (fs::path(persistentDataPath()) / "internal").string(); }

void Application::SetDataDir(const std::string& dir) { S().dataDir = dir; }

bool Application::EnsureDirectory(const std::string& dir) {
  std::error_code ec;
  fs::create_directories(dir, ec);
  // create_directories also returns false when the directory already exists, so success is judged
  // by the error code.
  if (ec) {
    Log::Error("cannot create directory '" + dir + "': " + ec.message());
    return false;
  }
  return true;
}

const std::string& Application::contentPath() { return S().contentDir; }
void Application::SetContentPath(const std::string& dir) { S().contentDir = dir; }

std::string Application::DiscoverContentPath(const std::string& argv0) {
  // A directory counts as content only if it holds ProjectSettings.json; the error-code overload
  // turns a failed lookup into a plain no instead of an exception.
  auto isContent = [](const fs::path& p) {
    std::error_code ec;
    return fs::is_regular_file(p / "ProjectSettings.json", ec);
  };
  // An override that fails the check is ignored and the search goes on.
  if (const char* env = std::getenv("FROSTLINE_CONTENT"); env && *env && isContent(env)) return env;
  std::error_code ec;
  fs::path exe = fs::weakly_canonical(fs::path(argv0), ec);
  if (!ec) {
    // An installed program: the content under the data prefix, at the same place relative to the
    // program wherever the tree was installed.
    if (const fs::path installed = (exe.parent_path() / FROSTLINE_INSTALLED_CONTENT).lexically_normal();
        isContent(installed)) {
      return installed.string();
    }
    // Walks up from the executable's directory: for /a/build/bin/game it tries
    // /a/build/bin/content, /a/build/content, /a/content and /content.
    for (fs::path dir = exe.parent_path(); !dir.empty(); dir = dir.parent_path()) {
      if (isContent(dir / "content")) return (dir / "content").string();
      // The root is its own parent, so without this the loop would never end.
      if (dir == dir.root_path()) break;
    }
  }
  if (isContent(SourceContentPath())) return SourceContentPath();
  return {};
}

SystemLanguage Application::LanguageFromLocale(const std::string& locale) {
  auto starts = [&](const char* p) { return locale.rfind(p, 0) == 0; };
  if (starts("zh")) {
    // zh_TW.UTF-8 gives Traditional; zh_CN.UTF-8, or a bare zh, falls through to Simplified.
    if (locale.find("TW") != std::string::npos || locale.find("HK") != std::string::npos ||
        locale.find("Hant") != std::string::npos) {
      return SystemLanguage::ChineseTraditional;
    }
    return SystemLanguage::ChineseSimplified;
  }
  if (starts("ja")) return SystemLanguage::Japanese;
  if (starts("ko")) return SystemLanguage::Korean;
  if (starts("fr")) return SystemLanguage::French;
  if (starts("de")) return SystemLanguage::German;
  if (starts("es")) return SystemLanguage::Spanish;
  if (starts("it")) return SystemLanguage::Italian;
  if (starts("pt")) return SystemLanguage::Portuguese;
  if (starts("ru")) return SystemLanguage::Russian;
  // No locale at all, or the plain C one such as C.UTF-8, reads as English; nl_NL matches nothing
  // and gives Unknown.
  if (starts("en") || starts("C") || starts("POSIX") || locale.empty()) return SystemLanguage::English;
  return SystemLanguage::Unknown;
}

SystemLanguage Application::systemLanguage() {
  AppState& s = S();
  if (!s.languageSet) {
    std::string locale;
    // The first non-empty variable wins, in the POSIX order of precedence.
    for (const char* var : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
      const char* v = std::getenv(var);
      if (v && *v) {
        locale = v;
        break;
      }
    }
    s.language = LanguageFromLocale(locale);
    s.languageSet = true;
  }
  return s.language;
}

void Application::SetSystemLanguage(SystemLanguage language) {
  S().language = language;
  // Marks the value as known, so systemLanguage() does not replace it with the environment's.
  S().languageSet = true;
}

const char* Application::SourceContentPath() { return FROSTLINE_SOURCE_CONTENT_DIR; }

std::string Application::version() { return FROSTLINE_VERSION; }
bool Application::isHeadless() { return S().headless; }
void Application::SetHeadless(bool headless) { S().headless = headless; }

void Application::Quit(int exitCode) {
  S().quit = true;
  S().exitCode = exitCode;
}
bool Application::isQuitRequested() { return S().quit; }
int Application::exitCode() { return S().exitCode; }
void Application::ResetQuit() {
  S().quit = false;
  S().exitCode = 0;
}

bool Application::isFocused() { return S().focused; }
bool Application::isPaused() { return S().paused; }

void Application::NotifyPause(bool paused) {
  if (S().paused == paused) return;
  // Stored before the world is told, so a callback that asks isPaused() sees the new state.
  // Repeated reports have already returned above.
  S().paused = paused;
  if (World* w = World::Current()) w->SendApplicationPause(paused);
}

void Application::NotifyFocus(bool focused) {
  if (S().focused == focused) return;
  S().focused = focused;
  if (World* w = World::Current()) w->SendApplicationFocus(focused);
}

int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }

int Screen::width() { return S().screenWidth; }
int Screen::height() { return S().screenHeight; }
float Screen::dpi() { return S().dpi; }
Rect Screen::safeArea() {
  const AppState& s = S();
  // Until a safe area is set, the whole screen is returned and follows SetSize; once set, it stays
  // as given even if the size changes.
  if (s.safeAreaSet) return s.safeArea;
  return Rect{0, 0, static_cast<float>(s.screenWidth), static_cast<float>(s.screenHeight)};
}
void Screen::SetSize(int width, int height) {
  // Keeps both dimensions positive: SetSize(0, 720) gives 1 x 720.
  S().screenWidth = width > 0 ? width : 1;
  S().screenHeight = height > 0 ? height : 1;
}
void Screen::SetDpi(float dpi) { S().dpi = dpi; }
void Screen::SetSafeArea(const Rect& area) {
  S().safeArea = area;
  S().safeAreaSet = true;
}

}  // namespace Engine
