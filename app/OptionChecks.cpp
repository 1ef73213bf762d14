/*
 * Checks command-line values in two stages. Each validator sees one typed text during parsing and
 * returns an empty string to accept it or a message to refuse it; CheckCombination then looks for
 * clashes in the filled Options. Window size and safe area arrive as text, so their parse
 * functions run between the stages and rely on the validator having passed.
 */
#include "app/OptionChecks.h"

#include <charconv>
#include <filesystem>
#include <system_error>

#include "engine/core/Printable.h"

namespace Frostline::OptionChecks {

namespace {

// What was typed, cut short: a 300-digit number must not fill the terminal.
// Control bytes and broken UTF-8 come out escaped: a value may come from a settings file.
std::string Shown(const std::string& text) { return Engine::Printable(text, 24); }

// The text must be used up to its last character: "12x" stops at the x and returns false, though
// out already holds 12. A leading minus is accepted, a leading space or plus is not.
bool WholeNumber(const std::string& text, int64_t& out) {
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

CLI::Validator Count(int64_t lo, int64_t hi) {
  const std::string range = std::to_string(lo) + " to " + std::to_string(hi);
  return CLI::Validator(
      [lo, hi, range](std::string& text) -> std::string {
        int64_t value = 0;
        // Looks at the characters, not the parse result, so that a number too long for int64_t is
        // still reported as outside the range.
        const bool digits = !text.empty() && text.find_first_not_of("-0123456789") == std::string::npos;
        if (WholeNumber(text, value) && value >= lo && value <= hi) return {};
        if (digits) return Shown(text) + " is outside " + range;
        return "expected a whole number from " + range + ", got '" + Shown(text) + "'";
      },
      "INT in " + range);
}

CLI::Validator WindowSize() {
  const std::string limits =
      "each side from " + std::to_string(kMinWindowSide) + " to " + std::to_string(kMaxWindowSide) + " pixels";
  return CLI::Validator(
      [limits](std::string& text) -> std::string {
        const size_t x = text.find_first_of("xX");
        int64_t w = 0, h = 0;
        // The separator is tested first, as npos + 1 would wrap to 0. Once both halves have
        // parsed, neither is empty, so text[0] and text[x + 1] exist. "640x1136" splits into 640
        // and 1136; "640x480x2" fails on its second half, "480x2".
        if (x == std::string::npos || !WholeNumber(text.substr(0, x), w) || !WholeNumber(text.substr(x + 1), h) ||
            text[0] == '-' || text[x + 1] == '-') {
          return "expected WIDTHxHEIGHT (" + limits + "), e.g. 640x1136, got '" + Shown(text) + "'";
        }
        if (w < kMinWindowSide || h < kMinWindowSide || w > kMaxWindowSide || h > kMaxWindowSide) {
          return Shown(text) + ": " + limits;
        }
        return {};
      },
      "WIDTHxHEIGHT");
}

CLI::Validator SafeArea() {
  const std::string limits = "each from 0 to " + std::to_string(kMaxWindowSide) + " pixels";
  return CLI::Validator(
      [limits](std::string& text) -> std::string {
        const size_t comma = text.find(',');
        int64_t top = 0, bottom = 0;
        if (comma == std::string::npos || !WholeNumber(text.substr(0, comma), top) ||
            !WholeNumber(text.substr(comma + 1), bottom) || text[0] == '-' || text[comma + 1] == '-') {
          return "expected TOP,BOTTOM (" + limits + "), e.g. 132,102, got '" + Shown(text) + "'";
        }
        // Only the upper bound is left to test, because the minus checks above have already
        // refused negative margins.
        if (top > kMaxWindowSide || bottom > kMaxWindowSide) return Shown(text) + ": " + limits;
        return {};
      },
      "TOP,BOTTOM");
}

// "132,102" gives 132 and 102. The parse results can be ignored and the casts fit an int because
// SafeArea() has already checked the form and the bounds.
void ParseSafeArea(const std::string& text, int& top, int& bottom) {
  const size_t comma = text.find(',');
  int64_t t = 0, b = 0;
  WholeNumber(text.substr(0, comma), t);
  WholeNumber(text.substr(comma + 1), b);
  top = static_cast<int>(t);
  bottom = static_cast<int>(b);
}

CLI::Validator DataDirectory() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // Empty text would quietly mean the default directory: the player's real saves.
        if (text.empty()) return "expected a directory, got empty text";
        std::error_code ec;
        // With an error_code this does not throw; a missing path counts as not existing and
        // passes.
        const auto status = std::filesystem::status(text, ec);
        if (std::filesystem::exists(status) && !std::filesystem::is_directory(status)) {
          return Shown(text) + " is not a directory";
        }
        return {};
      },
      "DIR");
}

CLI::Validator ReadableFile() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        if (text.empty()) return "expected a file, got empty text";
        std::error_code ec;
        const auto status = std::filesystem::status(text, ec);
        if (!std::filesystem::exists(status)) return "no file " + Shown(text);
        if (!std::filesystem::is_regular_file(status)) return Shown(text) + " is not a file";
        return {};
      },
      "FILE");
}

CLI::Validator ReplaySpeed() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        double value = 0;
        const char* end = text.data() + text.size();
        const auto [ptr, ec] = std::from_chars(text.data(), end, value);
        // from_chars also reads exponents and "nan": "1e1" passes as 10, while nan fails the range
        // comparison and is refused.
        if (!text.empty() && ec == std::errc() && ptr == end && value >= kMinReplaySpeed && value <= kMaxReplaySpeed) {
          return {};
        }
        // The limits are written out here and in the label below, so a change to the constants
        // must be repeated in both.
        return "expected a speed from 0.1 to 16 (1 is real time), got '" + Shown(text) + "'";
      },
      "X in 0.1 to 16");
}

CLI::Validator SceneName() {
  return CLI::Validator(
      [](std::string& text) -> std::string {
        // "list" fits the allowed characters and needs no case of its own. Whether the scene
        // exists is checked later, once the content directory is known.
        const bool ok = !text.empty() && text.size() <= 64 &&
                        text.find_first_not_of("abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-_") ==
                            std::string::npos;
        if (ok) return {};
        return "expected a scene name (letters, digits, '-' or '_') or 'list', got '" + Shown(text) + "'";
      },
      "NAME|list");
}

void ParseWindowSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find_first_of("xX");
  int64_t w = 0, h = 0;
  WholeNumber(text.substr(0, x), w);
  WholeNumber(text.substr(x + 1), h);
  width = static_cast<int>(w);
  height = static_cast<int>(h);
}

// Returns the message of the first broken rule, so the order decides which one is reported. It
// runs after the settings file is merged, so the window height may come from there.
std::string CheckCombination(const Options& o) {
  if (o.screenshot.empty() && (o.screenshotFrame || o.screenshotEvery)) {
    return "--screenshot-frame and --screenshot-every need --screenshot FILE";
  }
  // The run would end before the picture is taken, and nothing would say so.
  if (!o.screenshot.empty() && o.frames && o.screenshotFrame > *o.frames) {
    return "--screenshot-frame " + std::to_string(o.screenshotFrame) + " is after the last frame (--frames " +
           std::to_string(*o.frames) + ")";
  }
  // Margins that meet leave no screen to lay anything out in.
  if (o.safeAreaTop >= 0 && o.windowHeight > 0 && o.safeAreaTop + o.safeAreaBottom >= o.windowHeight) {
    return "--safe-area " + std::to_string(o.safeAreaTop) + "," + std::to_string(o.safeAreaBottom) +
           " leaves nothing of the " + std::to_string(o.windowHeight) + " pixel high window";
  }
  // A demonstration scene replaces the game: nothing would play it or end its runs.
  if (!o.scene.empty() && (!o.autoplay.empty() || o.stages || o.renderDemo || o.uiDemo || o.checkContent)) {
    return "--scene shows a demonstration by itself; drop --autoplay, --stages, --check-content and the other demos";
  }
  // The frame rule above misses this case: with no --screenshot-frame its value is 0, and 0 > 0 is
  // false.
  if (!o.screenshot.empty() && o.frames && *o.frames == 0) {
    return "--screenshot needs at least one frame (--frames 0)";
  }
  // Zero means the option was not given, since its validator accepts nothing below
  // kMinReplaySpeed.
  if (o.replay.empty() && o.replaySpeed > 0) return "--replay-speed needs --replay FILE";
  // A replay brings its own input, generator and save; these would change or contradict them.
  if (!o.replay.empty() && (!o.autoplay.empty() || o.stages || o.benchmark || o.renderDemo || o.uiDemo ||
                            o.checkContent || o.seed || !o.dataDir.empty() || !o.scene.empty() ||
                            o.safeAreaTop >= 0)) {
    return "--replay plays the recorded run from its own save in a throw-away directory; drop --autoplay, "
           "--stages, --benchmark, --seed, --data-dir, --safe-area and the demos";
  }
  // The benchmark sets the bot and the run count itself; a demo or a content check is no play.
  if (o.benchmark && (!o.autoplay.empty() || o.stages || o.renderDemo || o.uiDemo || o.checkContent || !o.scene.empty())) {
    return "--benchmark plays by itself; drop --autoplay, --stages and the demos";
  }
  return {};
}

}  // namespace Frostline::OptionChecks
